/*
 * Runs timed emission for the emitters in one global list. Each update publishes the settings in
 * m_ParticleInfo, then TimedEmit turns rate and frame time into a whole particle count, and Emit
 * appends that many records and hands them to SetupParticles with a start velocity. The current
 * and previous emitter positions are kept between frames so that new particles can inherit the
 * emitter's motion.
 */
#include "Runtime/Graphics/ParticleSystem/ParticleEmitter.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Utilities/RandomGenerator.h"

#include <algorithm>

namespace
{
List<ParticleEmitter> gEmitters;
RandomGenerator gEmissionRandom(5);
} // namespace

ParticleEmitter::ParticleEmitter(MemLabelId label, ObjectCreationMode mode)
    : Component(label, mode), m_Particles(kMemParticles), m_ParticleInfo(), m_EmissionCarry(0.0f),
      m_MaxParticleSize(0.25f), m_MaxEnergy(5.0f), m_MinEmission(50.0f), m_MaxEmission(50.0f),
      m_EmitterVelocityScale(0.05f), m_UseWorldSpace(true), m_Enabled(true), m_Emit(false), m_OneShot(false),
      m_ResetPositionPending(true), m_ListNode(this)
{
}

// The list links to a node inside this object, so the node has to leave before the memory goes.
ParticleEmitter::~ParticleEmitter()
{
    m_ListNode.RemoveFromList();
}

IMPLEMENT_CLASS(ParticleEmitter)

size_t ParticleEmitter::GetEmitterListSize()
{
    return gEmitters.Size();
}

void ParticleEmitter::ResetRandomGenerator()
{
    gEmissionRandom.SetSeed(5);
}

void ParticleEmitter::UpdateAllEmitters()
{
    TimeManager* time = GetTimeManagerPtr();
    if (time != nullptr)
        UpdateAllEmitters(time->GetDeltaTime());
}

void ParticleEmitter::UpdateAllEmitters(float dt)
{
    if (dt < 0.0001f)
        return;
    SafeIterator<List<ParticleEmitter>> it(gEmitters);
    while (it.Next())
        (*it)->Update(dt);
}

// Only the game object's active state counts here; an emitter that has stopped emitting stays
// listed.
void ParticleEmitter::UpdateListMembership()
{
    if (IsGameObjectActive())
        gEmitters.PushBack(m_ListNode);
    else
        m_ListNode.RemoveFromList();
}

void ParticleEmitter::SetEmit(bool emit)
{
    if (m_Emit == emit)
        return;
    m_Emit = emit;
    UpdateListMembership();
    // The positions are not tracked while emission is off. Without this, a move made in the
    // meantime would count as one frame's motion.
    if (emit)
        ResetEmitterPosition();
}

void ParticleEmitter::ClearParticles()
{
    m_Particles.clear();
    UpdateListMembership();
}

void ParticleEmitter::ResetEmitterPosition()
{
    Transform* transform = QueryComponent<Transform>();
    m_EmitterPosition = m_UseWorldSpace && transform != nullptr ? transform->GetPosition() : Vector3f::zero;
    m_PreviousEmitterPosition = m_EmitterPosition;
}

void ParticleEmitter::Update(float dt)
{
    if (!IsGameObjectActive() || !m_Enabled)
        return;
    // Refreshed even when not emitting, so readers of the summary see current settings.
    m_ParticleInfo.maxParticleSize = m_MaxParticleSize;
    m_ParticleInfo.maxEmitterParticleSize = m_MaxParticleSize;
    m_ParticleInfo.maxEnergy = std::min(std::max(m_MaxEnergy, 0.0f), 1e20f);
    m_ParticleInfo.useWorldSpace = m_UseWorldSpace;
    m_ParticleInfo.isEmitting = m_Emit;
    if (m_Emit)
    {
        m_ParticleInfo.hadEverEmitted = true;
        // No animator companion exists that could ask to skip the emission.
        TimedEmit(dt);
    }
}

void ParticleEmitter::TimedEmit(float dt)
{
    unsigned capacity;
    if (!m_OneShot)
        capacity = unsigned(std::min(m_MaxEmission * m_MaxEnergy, float(kMaxParticles)) + 0.99999994f);
    else
        capacity = unsigned(std::min(m_MaxEmission, float(kMaxParticles)) + 0.5f);
    // Needed again after the rounding: in float, 16250 + 0.99999994 becomes 16251.
    capacity = std::min(capacity, unsigned(kMaxParticles));
    m_Particles.reserve(capacity);
    const float rate = std::min(gEmissionRandom.Range(m_MinEmission, m_MaxEmission), float(capacity));
    unsigned count;
    if (!m_OneShot)
    {
        // The fraction carries over to the next frame: rate 50 and dt 0.03 give 1.5, so one
        // particle now and 0.5 kept; the same frame again gives 2.0 and two particles.
        const float f = std::max(rate * dt + m_EmissionCarry, 0.0f);
        count = unsigned(f);
        m_EmissionCarry = f - float(count);
    }
    else
        count = m_Particles.empty() ? unsigned(std::max(rate, 0.0f) + 0.5f) : 0u;
    // Particles that find no room are dropped and do not return through the carry.
    const unsigned room = capacity > m_Particles.size() ? capacity - unsigned(m_Particles.size()) : 0u;
    count = std::min(count, room);
    Transform* transform = QueryComponent<Transform>();
    if (m_UseWorldSpace && transform != nullptr)
    {
        // The old position must be saved before it is overwritten, as Emit uses the difference.
        m_PreviousEmitterPosition = m_EmitterPosition;
        m_EmitterPosition = transform->GetPosition();
    }
    else
        m_PreviousEmitterPosition = m_EmitterPosition = Vector3f::zero;
    if (count > 0)
        Emit(count, dt > 0.00001f ? 1.0f / dt : 1.0f);
}

void ParticleEmitter::Emit(unsigned count, float invDeltaTime)
{
    // On the first emission both positions become equal, so the jump from the initial position to
    // the real one adds no velocity.
    if (m_ResetPositionPending)
    {
        ResetEmitterPosition();
        m_ResetPositionPending = false;
    }
    const size_t live = m_Particles.size();
    const size_t grown = std::min<size_t>(live + count, kMaxParticles);
    if (grown == live)
        return;
    m_Particles.resize(grown, Particle());
    Transform* transform = QueryComponent<Transform>();
    Matrix3x3f rotation = Matrix3x3f::identity;
    Vector3f velocity;
    if (m_UseWorldSpace)
    {
        if (transform != nullptr)
        {
            m_EmitterPosition = transform->GetPosition();
            rotation = QuaternionToMatrix3x3(transform->GetRotation());
        }
        // Emitter motion becomes a speed: 0.1 units in a 0.02 s frame at scale 0.05 adds 0.1 x
        // 0.05 x 50 = 0.25 units per second.
        velocity = rotation.MultiplyVector3(m_LocalVelocity) + m_WorldVelocity +
                   (m_EmitterPosition - m_PreviousEmitterPosition) * (m_EmitterVelocityScale * invDeltaTime);
    }
    else
        velocity = m_LocalVelocity + (transform != nullptr ? transform->InverseTransformDirection(m_WorldVelocity) : m_WorldVelocity);
    SetupParticles(m_Particles, velocity, rotation, int(live));
}
