/*
 * Builds and frees the component with its modules, loads and saves them, and carries out the
 * script calls that start, stop, empty or overwrite the particles. These calls work on m_State,
 * m_Particles and membership of the update list, through which the frame update reaches a system.
 * Transfer bounds the settings and has each module validate itself; PostLoad then readies the
 * modules before it may call Play. For drawing, the modules change copies of colour and size, so
 * the simulated particles stay as they were.
 */
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemEvents.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemRenderer.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>

// restartOnPlay starts true, so the first Play takes the full restart path and not the resume
// path.
ParticleSystemState::ParticleSystemState()
    : accumulatedTime(0.0f), delayRemaining(0.0f), playing(false), restartOnPlay(true), stopped(false),
      isSubEmitter(false), emitByDistance(false), pendingEmitCount(0), localToWorld(Matrix4x4f::identity),
      emitterScale(1.0f, 1.0f, 1.0f), time(0.0f), stepsRemaining(0), maxSize(1.0f), sheetTilesX(1), sheetTilesY(1),
      sortMode(0), events(nullptr), eventCount(0), eventCapacity(0), birthStartDelay(0.0f), birthDuration(0.0f),
      birthStartLifetime(0.0f), subSlotUsed{false, false, false}, gravity(0.0f, -9.81f, 0.0f)
{
}

// Initial, shape and emission are held by value; the settings, the state and the other modules
// live on the heap under kMemParticles, and the destructor must delete each with that same label.
ParticleSystem::ParticleSystem(MemLabelId label, ObjectCreationMode mode)
    : Component(label, mode), m_Settings(ORDEL_NEW(ParticleSystemSettings, kMemParticles)()),
      m_State(ORDEL_NEW(ParticleSystemState, kMemParticles)()), m_Size(ORDEL_NEW(SizeModule, kMemParticles)()),
      m_Rotation(ORDEL_NEW(RotationModule, kMemParticles)()), m_Color(ORDEL_NEW(ColorModule, kMemParticles)()),
      m_UV(ORDEL_NEW(UVModule, kMemParticles)()), m_Velocity(ORDEL_NEW(VelocityModule, kMemParticles)()),
      m_Force(ORDEL_NEW(ForceModule, kMemParticles)()), m_ClampVelocity(ORDEL_NEW(ClampVelocityModule, kMemParticles)()),
      m_SizeBySpeed(ORDEL_NEW(SizeBySpeedModule, kMemParticles)()),
      m_RotationBySpeed(ORDEL_NEW(RotationBySpeedModule, kMemParticles)()),
      m_ColorBySpeed(ORDEL_NEW(ColorBySpeedModule, kMemParticles)()),
      m_Collision(ORDEL_NEW(CollisionModule, kMemParticles)()), m_Sub(ORDEL_NEW(SubModule, kMemParticles)()),
      m_JobDeltaTime(1.0f), m_JobFixedStep(false), m_ListNode(this), m_LinkedTargets{0, 0, 0}, m_SubEmitterParents(0)
{
}

ParticleSystem::~ParticleSystem()
{
    // Targets count the systems that feed them, so this one withdraws from those counts before its
    // own parts go.
    LinkSubEmitterTargets(nullptr);
    m_ListNode.RemoveFromList();
    ORDEL_DELETE(m_State, kMemParticles);
    ORDEL_DELETE(m_Settings, kMemParticles);
    ORDEL_DELETE(m_Size, kMemParticles);
    ORDEL_DELETE(m_Rotation, kMemParticles);
    ORDEL_DELETE(m_Color, kMemParticles);
    ORDEL_DELETE(m_UV, kMemParticles);
    ORDEL_DELETE(m_Velocity, kMemParticles);
    ORDEL_DELETE(m_Force, kMemParticles);
    ORDEL_DELETE(m_ClampVelocity, kMemParticles);
    ORDEL_DELETE(m_SizeBySpeed, kMemParticles);
    ORDEL_DELETE(m_RotationBySpeed, kMemParticles);
    ORDEL_DELETE(m_ColorBySpeed, kMemParticles);
    ORDEL_DELETE(m_Collision, kMemParticles);
    ORDEL_DELETE(m_Sub, kMemParticles);
}

namespace
{
template<class Module, class TransferFunction>
void TransferModule(Module& module, TransferFunction& transfer)
{
    // Validate follows the transfer directly, on writing as well as on reading, so it works on the
    // values just read.
    transfer.Transfer(module, module.GetName());
    module.Validate();
}
} // namespace

template<class TransferFunction>
void ParticleSystem::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    ParticleSystemSettings& settings = *m_Settings;
    TransferParticleSystemSettings(settings, transfer);
    // The negated test also catches NaN, for which the comparison is false: a length of NaN or -3
    // becomes 0.1, while 5 stays 5. The two checks below do the same with a floor of 0.
    if (!(settings.lengthInSec >= 0.1f))
        settings.lengthInSec = 0.1f;
    if (!(settings.startDelay >= 0.0f))
        settings.startDelay = 0.0f;
    if (!(settings.speed >= 0.0f))
        settings.speed = 0.0f;
    TransferModule(m_Initial, transfer);
    TransferModule(m_Shape, transfer);
    TransferModule(m_Emission, transfer);
    TransferModule(*m_Size, transfer);
    TransferModule(*m_Rotation, transfer);
    TransferModule(*m_Color, transfer);
    TransferModule(*m_UV, transfer);
    TransferModule(*m_Velocity, transfer);
    TransferModule(*m_Force, transfer);
    TransferModule(*m_ClampVelocity, transfer);
    TransferModule(*m_SizeBySpeed, transfer);
    TransferModule(*m_RotationBySpeed, transfer);
    TransferModule(*m_ColorBySpeed, transfer);
    TransferModule(*m_Collision, transfer);
    TransferModule(*m_Sub, transfer);
}

void ParticleSystem::InitializeClass()
{
    // The shape caches its mesh, so a deleted mesh must be dropped from that cache and a modified
    // one must cause a rebuild.
    REGISTER_MESSAGE_VOID(ParticleSystem, kDidModifyMeshDelete, OnMeshDelete);
    REGISTER_MESSAGE_VOID(ParticleSystem, kDidModifyMesh, OnMeshModified);
}

IMPLEMENT_CLASS_INIT_ONLY(ParticleSystem)
IMPLEMENT_OBJECT_SERIALIZE(ParticleSystem)

void ParticleSystem::OnMeshDelete()
{
    m_Shape.GetMeshCache().ClearMesh();
}

void ParticleSystem::OnMeshModified()
{
    m_Shape.GetMeshCache().Rebuild();
}

void ParticleSystem::PostLoad(int mode)
{
    Super::PostLoad(mode);
    // The modules are readied before the activity test, so an inactive object gets this too, and
    // before Play, which may run a prewarm.
    m_Initial.AwakeFromLoad(*m_Settings);
    m_Shape.AwakeFromLoad(*this, *m_Settings);
    if (!IsGameObjectActive())
        return;
    // Set before Play so that the old position does not count as movement; without a Transform the
    // stored value stays.
    if (Transform* transform = QueryComponent<Transform>())
        m_State->previousPosition = transform->GetPosition();
    if (::IsPlaying() && m_Settings->playOnAwake)
        Play(true);
    // Needed even after Play, which returns before joining the list for a sub-emitter or a resume.
    PushToUpdateList();
}

void ParticleSystem::ResetForContext()
{
    Super::ResetForContext();
    Ordel::GameObject* gameObject = GetGameObjectPtr();
    // An existing renderer keeps its materials, and a repeated reset adds no second one.
    if (gameObject == nullptr || gameObject->QueryComponent<ParticleSystemRenderer>() != nullptr)
        return;
    std::string error;
    Ordel::Component* added = AddComponent(*gameObject, ClassID(ParticleSystemRenderer), nullptr, &error);
    if (added == nullptr)
    {
        // The system then stays without a renderer. Passing the text through %s keeps a percent
        // sign in it from being read as a format.
        LogString(Format("%s", error.c_str()));
        return;
    }
    ParticleSystemRenderer& renderer = static_cast<ParticleSystemRenderer&>(*added);
    // Slot 0 must exist before the material is set into it.
    if (renderer.GetMaterialCount() < 1)
        renderer.SetMaterialCount(1);
    Object* material = GetBuiltinResourceManager().GetResource(ClassID(Material), "Default-Particle.mat");
    renderer.SetMaterialAt(0, PPtr<Ordel::Material>(dynamic_pptr_cast<Ordel::Material>(material)));
}

void ParticleSystem::Deactivate(int mode)
{
    Super::Deactivate(mode);
    m_ListNode.RemoveFromList();
}

// ---------------------------------------------------------------------------
// Script operations

void ParticleSystem::Play(bool autoPrewarm)
{
    ParticleSystemState& state = *m_State;
    if (state.isSubEmitter)
        return;
    state.stopped = false;
    state.playing = true;
    // A resume ends here and keeps its time, emission state and remaining delay.
    if (!state.restartOnPlay)
        return;
    // The start delay is set only without prewarm. With prewarm on and autoPrewarm false, neither
    // branch runs and delayRemaining keeps its value.
    if (!m_Settings->prewarm)
        state.delayRemaining = m_Settings->startDelay;
    else if (autoPrewarm)
        AutoPrewarm();
    // These resets must follow the prewarm, so that the time it simulated does not count towards
    // the new cycle. The particles are not touched here.
    state.playing = true;
    state.time = 0.0f;
    state.accumulatedTime = 0.0f;
    state.emitState = EmissionState();
    PushToUpdateList();
}

void ParticleSystem::Stop()
{
    // Only flags change: living particles stay, and the next Play restarts the cycle.
    m_State->restartOnPlay = true;
    m_State->stopped = true;
}

void ParticleSystem::Clear()
{
    m_Particles.Resize(0);
    // With no particles left, a stopped system has nothing to wait for and finishes here;
    // otherwise playing keeps its value.
    if (m_State->stopped)
        m_State->playing = false;
    m_ListNode.RemoveFromList();
    UpdateBounds();
    EndUpdate();
}

void ParticleSystem::EnableScriptArrays()
{
    // Both script copies call this first, so the optional arrays exist before records are read
    // from or written to them.
    m_Particles.EnableRotationAxis();
    m_Particles.EnableBirthEmitCarry();
}

void ParticleSystem::GetParticles(ScriptParticle* records, int n)
{
    EnableScriptArrays();
    // A negative n must become 0 before the cast, since -1 as size_t would be the largest count.
    m_Particles.CopyToScript(records, size_t(std::max(n, 0)));
}

void ParticleSystem::SetParticles(const ScriptParticle* records, int n)
{
    EnableScriptArrays();
    const size_t count = size_t(std::max(n, 0));
    // The buffer is sized first so that every record has a slot; n of 0 or less empties it.
    m_Particles.Resize(count);
    m_Particles.CopyFromScript(records, count);
    size_t live = m_Particles.Count();
    for (size_t i = 0; i < live;)
    {
        // After a kill, i stays put, because another particle may now occupy that slot and needs
        // the same test. A lifetime of exactly 0 survives.
        if (m_Particles.remainingLifetime[i] < 0.0f)
            KillParticle(*m_Settings, *m_State, m_Particles, i, live);
        else
            ++i;
    }
}

void ParticleSystem::SetStartColor(const ColorRGBAf& color)
{
    // With two colours this moves only the maxColor end of the blend; minColor stays. The gradient
    // states do not read it.
    m_Initial.startColor.maxColor = color.ToColor32();
}

void ParticleSystem::UpdateModulesForRender(const ParticleBuffer& particles, const ParticleRenderData& data) const
{
    const size_t count = particles.Count();
    // The destination arrays need room for count elements. The modules below then modify these
    // copies in place, the by-speed ones working on what the lifetime ones left.
    std::copy(particles.color, particles.color + count, data.colors);
    std::copy(particles.size, particles.size + count, data.sizes);
    if (m_Color->enabled)
        m_Color->UpdateRender(particles, data.colors);
    if (m_ColorBySpeed->enabled)
        m_ColorBySpeed->UpdateRender(particles, data.colors);
    if (m_Size->enabled)
        m_Size->UpdateRender(particles, data.sizes);
    if (m_SizeBySpeed->enabled)
        m_SizeBySpeed->UpdateRender(particles, data.sizes);
    if (m_UV->enabled && data.sheetFrames != nullptr)
        m_UV->UpdateRender(particles, data.sheetFrames);
}
