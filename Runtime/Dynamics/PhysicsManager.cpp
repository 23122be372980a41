/*
 * Owns the kit SDK and its two scenes and keeps the physics settings in step with them.
 * InitializeClass brings up the SDK, cooking, the scenes and the character controllers in that
 * order, and CleanupClass takes them down. The SDK and scene pointers are globals shared by all
 * manager objects; gSDK stays null when the kit can't start, and settings methods then skip the
 * kit or answer a fixed value. Gravity and layer rules live in members and reach the scene through
 * PostLoad, while thresholds are stored only in the kit. SceneObjectsDestroyed replaces an empty
 * dynamics scene and applies the settings again.
 */
#include "Runtime/Dynamics/PhysicsManager.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/CollisionMeshData.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
// The kit's allocations under the physics label, aligned to 16.
class PhysicsKitAllocator : public physicskit::Allocator
{
public:
    void* malloc(size_t size) override
    {
        return AllocateWithLabel(size, 16, kMemPhysics, kAllocateOptionNone, __FILE__, __LINE__);
    }
    void* realloc(void* memory, size_t size) override
    {
        return ReallocateWithLabel(memory, size, 16, kMemPhysics, kAllocateOptionNone, __FILE__, __LINE__);
    }
    void free(void* memory) override { FreeWithLabel(memory, kMemPhysics); }
};

// The kit's messages into the engine log; its chatter (code 206) is dropped.
class PhysicsKitErrorStream : public physicskit::OutputStream
{
public:
    void reportError(int code, const char* message, const char* file, int line) override
    {
        if (code != physicskit::kDebugWarning)
            ReportMessage(message, 0, file, line, kError, 0, 0);
    }
    int reportAssertViolation(const char* message, const char* file, int line) override
    {
        ReportMessage(message, 0, file, line, kAssert, 0, 0);
        return 0;
    }
    void print(const char* message) override { ReportMessage(message, 0, __FILE__, __LINE__, kLog, 0, 0); }
};

PhysicsKitAllocator gAllocator;
PhysicsKitErrorStream gErrorStream;
physicskit::SDK* gSDK = nullptr;
physicskit::Scene* gDynamicsScene = nullptr;
physicskit::Scene* gInactiveScene = nullptr;

const UInt32 kAllLayers = 0xFFFFFFFFu;

void CreateScenes()
{
    physicskit::SceneDesc desc;
    // The inactive scene is made once and survives rebuilds; the dynamics scene is made anew on
    // each call, so the caller must have released the old one.
    if (gInactiveScene == nullptr)
        gInactiveScene = gSDK->createScene(desc);
    gDynamicsScene = gSDK->createScene(desc);
    gDynamicsScene->setGravity(physicskit::Vec3(0.0f, -9.81f, 0.0f));
    gDynamicsScene->setTiming(1.0f, 8, 0);
    // Actor group 0 reports nothing, 1 the start and end of contacts, 2 also
    // continuing contact.
    const unsigned notify[3] = {0u, 6u, 14u};
    // A pair takes the reports of both groups: 0 with 1 gives 0 | 6 = 6, and 1 with 2 gives 6 | 14
    // = 14. Both orders are set, nine calls in all.
    for (unsigned i = 0; i < 3; ++i)
        for (unsigned j = 0; j < 3; ++j)
            gDynamicsScene->setActorGroupPairFlags(i, j, notify[i] | notify[j]);
    // These two materials, one plain and one without friction, are made before PhysicMaterial adds
    // others, so their place in the order is the same after each rebuild.
    physicskit::MaterialDesc material;
    gDynamicsScene->createMaterial(material);
    material.flags |= physicskit::kMaterialDisableFriction;
    gDynamicsScene->createMaterial(material);
}

bool LayersValid(int a, int b)
{
    if (a >= 0 && a < PhysicsManager::kLayerCount && b >= 0 && b < PhysicsManager::kLayerCount)
        return true;
    ErrorString(Format("layer numbers must be between 0 and %d", int(PhysicsManager::kLayerCount)));
    return false;
}
} // namespace

physicskit::SDK* GetPhysicsSDK()
{
    return gSDK;
}

physicskit::Scene* GetDynamicsScene()
{
    return gDynamicsScene;
}

physicskit::Scene* GetInactiveScene()
{
    return gInactiveScene;
}

PhysicsManager* GetPhysicsManagerPtr()
{
    return static_cast<PhysicsManager*>(GetGlobalManagerPtr(ManagerContext::kPhysicsManager));
}

PhysicsManager& GetPhysicsManager()
{
    return *GetPhysicsManagerPtr();
}

// Only positive infinity is replaced, by the largest finite float; other values, NaN included,
// pass through.
float KitRayDistance(float distance)
{
    return std::isinf(distance) && distance > 0.0f ? FLT_MAX : distance;
}

void PhysicsManager::InitializeClass()
{
    RegisterFieldRename("PhysicsManager", "m_BounceTreshold", "m_BounceThreshold");
    // Runs before the early return, so the hooks are installed on every call, SDK or not.
    CollisionMeshData::InstallMeshHooks();
    if (gSDK != nullptr)
        return;
    gSDK = physicskit::CreateSDK(&gAllocator, &gErrorStream, physicskit::SDKDesc());
    if (gSDK == nullptr)
    {
        ErrorString("Couldn't load physics");
        return;
    }
    if (!physicskit::InitCooking(&gErrorStream))
        ErrorString("Couldn't load physics ");
    gSDK->setParameter(98, 0.0f);
    CreateScenes();
    CharacterController::InitializeControllerManager();
}

void PhysicsManager::CleanupClass()
{
    if (gSDK == nullptr)
        return;
    CharacterController::CleanupControllerManager();
    // Called for its releases; the returned list is dropped. Kit materials must go while their
    // scene exists, and the cleared pointers keep later PhysicMaterial destructors from touching
    // them.
    PhysicMaterial::SaveMaterials();
    CollisionReports::Detach(*gDynamicsScene);
    gSDK->releaseScene(*gDynamicsScene);
    gSDK->releaseScene(*gInactiveScene);
    physicskit::CloseCooking();
    physicskit::ReleaseSDK(gSDK);
    // The null pointers tell managers and materials destroyed later that the kit is gone; their
    // destructors test the scene before using it.
    gSDK = nullptr;
    gDynamicsScene = nullptr;
    gInactiveScene = nullptr;
}

PhysicsManager::PhysicsManager(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_Gravity(0.0f, -9.81f, 0.0f), m_SolverIterationCount(6), m_RaycastsHitTriggers(true),
      m_LayerCollisionMatrix(kLayerCount, kAllLayers), m_DefaultMaterialCache(nullptr), m_ForwardTransforms(true)
{
    // Filled before the SDK check because SetTransformMessagesEnabled uses the list even without a
    // kit.
    Object::FindAllDerivedClasses(ClassID(Collider), m_ColliderClasses, true);
    if (gSDK == nullptr)
        return;
    gSDK->setParameter(physicskit::kParamSkinWidth, 0.01f);
    gSDK->setParameter(physicskit::kParamContinuousCD, 1.0f);
    gSDK->setParameter(physicskit::kParamCCDEpsilon, 0.01f);
    RefreshDefaultMaterial();
    m_Reports.Attach(*gDynamicsScene);
}

PhysicsManager::~PhysicsManager()
{
    // Another manager may have attached its own reports since, and those must stay.
    if (gDynamicsScene != nullptr && gDynamicsScene->getUserContactReport() == &m_Reports)
        CollisionReports::Detach(*gDynamicsScene);
    // The nodes are handed in by reference through AddToDepthList and aren't owned here, so the
    // lists only let go of them.
    for (List<Rigidbody>& list : m_DepthLists)
        list.Clear();
    m_Interpolations.Clear();
}

template<class TransferFunction>
void PhysicsManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Gravity, "m_Gravity");
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
    // These settings live in the kit: read from there, written back there.
    float bounce = GetBounceThreshold();
    float sleep = GetSleepVelocity();
    float sleepAngular = GetSleepAngularVelocity();
    float maxAngular = GetMaxAngularVelocity();
    float penetration = GetMinPenetrationForPenalty();
    transfer.Transfer(bounce, "m_BounceThreshold");
    transfer.Transfer(sleep, "m_SleepVelocity");
    transfer.Transfer(sleepAngular, "m_SleepAngularVelocity");
    transfer.Transfer(maxAngular, "m_MaxAngularVelocity");
    transfer.Transfer(penetration, "m_MinPenetrationForPenalty");
    transfer.Transfer(m_SolverIterationCount, "m_SolverIterationCount");
    transfer.Transfer(m_RaycastsHitTriggers, "m_RaycastsHitTriggers");
    transfer.Align();
    transfer.Transfer(m_LayerCollisionMatrix, "m_LayerCollisionMatrix");
    // The setters carry the values into the kit. The solver count passes through its setter for
    // the clamp, so with an SDK a loaded 0 becomes 1 and 500 becomes 100.
    if (transfer.IsReading())
    {
        SetBounceThreshold(bounce);
        SetSleepVelocity(sleep);
        SetSleepAngularVelocity(sleepAngular);
        SetMaxAngularVelocity(maxAngular);
        SetMinPenetrationForPenalty(penetration);
        SetSolverIterationCount(m_SolverIterationCount);
        // Data with another row count is made whole: missing rows collide
        // with everything, extra rows are dropped.
        m_LayerCollisionMatrix.resize(kLayerCount, kAllLayers);
    }
}

void PhysicsManager::Reset()
{
    Super::Reset();
    if (gSDK == nullptr)
        return;
    // Only the member changes here; the scene gets it with PostLoad.
    m_Gravity = Vector3f(0.0f, -9.81f, 0.0f);
    m_LayerCollisionMatrix.resize(kLayerCount, kAllLayers);
    m_SolverIterationCount = 6;
    gSDK->setParameter(physicskit::kParamSkinWidth, 0.01f);
}

void PhysicsManager::PostLoad(int mode)
{
    Super::PostLoad(mode);
    if (gSDK == nullptr)
        return;
    gDynamicsScene->setGravity(ToKit(m_Gravity));
    ApplyLayerCollisionMatrix();
    if (GetGlobalManagerPtr(ManagerContext::kPhysicsManager) == this)
        RefreshDefaultMaterial();
}

void PhysicsManager::ApplyLayerCollisionMatrix()
{
    // j starts at i because a pair has one flag in the kit: row i, bit j decides for i <= j. For
    // layers 3 and 8 that is bit 8 of row 3; bit 3 of row 8 isn't read.
    for (unsigned i = 0; i < kLayerCount; ++i)
        for (unsigned j = i; j < kLayerCount; ++j)
            gDynamicsScene->setGroupCollisionFlag(i, j, ((m_LayerCollisionMatrix[i] >> j) & 1u) != 0);
}

void PhysicsManager::RefreshDefaultMaterial()
{
    m_DefaultMaterialCache = m_DefaultMaterial.Resolve();
    if (gDynamicsScene == nullptr)
        return;
    // The default material may resolve before its kit material exists. The fallback friction then
    // applies until PhysicMaterial::PostLoad creates it and, finding itself the default, copies it
    // in.
    if (m_DefaultMaterialCache != nullptr && m_DefaultMaterialCache->GetKitMaterial() != nullptr)
    {
        m_DefaultMaterialCache->CopyToDefaultMaterial();
        return;
    }
    physicskit::MaterialDesc desc;
    desc.dynamicFriction = 0.6f;
    desc.staticFriction = 0.6f;
    gDynamicsScene->getMaterialFromIndex(0)->loadFromDesc(desc);
}

void PhysicsManager::SetDefaultMaterial(PhysicMaterial* material)
{
    m_DefaultMaterial = material;
    RefreshDefaultMaterial();
}

void PhysicsManager::SetGravity(const Vector3f& gravity)
{
    m_Gravity = gravity;
    if (gDynamicsScene != nullptr)
        gDynamicsScene->setGravity(ToKit(gravity));
}

void PhysicsManager::SetSolverIterationCount(int count)
{
    if (gSDK != nullptr)
        m_SolverIterationCount = std::max(1, std::min(count, 100));
}

float PhysicsManager::GetBounceThreshold() const
{
    // The kit holds the threshold as a negative number, so the sign is turned both here and in the
    // setter: 2 is stored as -2.
    return gSDK != nullptr ? -gSDK->getParameter(physicskit::kParamBounceThreshold) : 0.0f;
}

void PhysicsManager::SetBounceThreshold(float value)
{
    if (gSDK != nullptr)
        gSDK->setParameter(physicskit::kParamBounceThreshold, -value);
}

float PhysicsManager::GetSleepVelocity() const
{
    // The kit stores the square: 0.5 goes in as 0.25 and the root gives 0.5 back. A negative value
    // therefore reads back positive.
    return gSDK != nullptr ? std::sqrt(gSDK->getParameter(physicskit::kParamSleepLinearVelocitySquared)) : 0.0f;
}

void PhysicsManager::SetSleepVelocity(float value)
{
    if (gSDK != nullptr)
        gSDK->setParameter(physicskit::kParamSleepLinearVelocitySquared, value * value);
}

float PhysicsManager::GetSleepAngularVelocity() const
{
    return gSDK != nullptr ? std::sqrt(gSDK->getParameter(physicskit::kParamSleepAngularVelocitySquared)) : 0.0f;
}

void PhysicsManager::SetSleepAngularVelocity(float value)
{
    if (gSDK != nullptr)
        gSDK->setParameter(physicskit::kParamSleepAngularVelocitySquared, value * value);
}

float PhysicsManager::GetMaxAngularVelocity() const
{
    return gSDK != nullptr ? gSDK->getParameter(physicskit::kParamMaxAngularVelocity) : 0.0f;
}

void PhysicsManager::SetMaxAngularVelocity(float value)
{
    if (gSDK != nullptr)
        gSDK->setParameter(physicskit::kParamMaxAngularVelocity, value);
}

float PhysicsManager::GetMinPenetrationForPenalty() const
{
    return gSDK != nullptr ? gSDK->getParameter(physicskit::kParamSkinWidth) : 1.0f;
}

void PhysicsManager::SetMinPenetrationForPenalty(float value)
{
    if (gSDK != nullptr)
        gSDK->setParameter(physicskit::kParamSkinWidth, value);
}

void PhysicsManager::IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    // The range check guards both the row index and the shift count below.
    if (!LayersValid(layerA, layerB))
        return;
    if (gDynamicsScene != nullptr)
        gDynamicsScene->setGroupCollisionFlag(unsigned(layerA), unsigned(layerB), !ignore);
    if (ignore)
    {
        // Both rows are changed so the two stay in agreement: for layers 8 and 9, row 8 loses bit
        // 9 and row 9 loses bit 8.
        m_LayerCollisionMatrix[size_t(layerA)] &= ~(1u << layerB);
        m_LayerCollisionMatrix[size_t(layerB)] &= ~(1u << layerA);
    }
    else
    {
        m_LayerCollisionMatrix[size_t(layerA)] |= 1u << layerB;
        m_LayerCollisionMatrix[size_t(layerB)] |= 1u << layerA;
    }
}

bool PhysicsManager::GetIgnoreLayerCollision(int layerA, int layerB) const
{
    // The answer comes from the scene, not from the matrix; invalid layers or a missing scene
    // answer false, the same as a pair that collides.
    if (!LayersValid(layerA, layerB) || gDynamicsScene == nullptr)
        return false;
    return !gDynamicsScene->getGroupCollisionFlag(unsigned(layerA), unsigned(layerB));
}

void PhysicsManager::IgnoreCollision(Collider& a, Collider& b, bool ignore)
{
    // The flag is set for the pair of kit shapes, not for the colliders, so both shapes must
    // exist.
    if (a.GetShape() == nullptr || b.GetShape() == nullptr || gDynamicsScene == nullptr)
    {
        ErrorString("Ignore collision failed. Both colliders need to be activated when calling this IgnoreCollision");
        return;
    }
    gDynamicsScene->setShapePairFlags(*a.GetShape(), *b.GetShape(), ignore ? unsigned(physicskit::kIgnorePair) : 0u);
}

void PhysicsManager::SetTransformMessagesEnabled(bool enabled)
{
    MessageHandler& handler = GetMessageHandler();
    for (int classID : m_ColliderClasses)
        handler.SetClassHandlesMessage(classID, kTransformChangedID, enabled);
    m_ForwardTransforms = enabled;
}

void PhysicsManager::AddToDepthList(int depth, DepthNode& node)
{
    // The last list collects everything too deep. If the count were 10, depths 0 to 8 would have a
    // list each, and 9 or more would be reported and go to list 9. A negative depth goes to list
    // 0.
    if (depth > kDepthListCount - 2)
    {
        ErrorString("Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange");
        depth = kDepthListCount - 1;
    }
    m_DepthLists[std::max(depth, 0)].PushBack(node);
}

void PhysicsManager::Update()
{
    if (IsPlaying())
        CharacterController::UpdateControllers();
}

void PhysicsManager::PreRender()
{
    // Skinning is the player loop's own pass; no renderer carries cloth here.
}

void PhysicsManager::SceneObjectsDestroyed()
{
    // One remaining actor, static shape or joint is enough to stop the rebuild, because its owner
    // still points into the scene that would be released.
    if (gSDK == nullptr || gDynamicsScene->getNbActors() != 0 || gDynamicsScene->getNbStaticShapes() != 0 ||
        gDynamicsScene->getNbJoints() != 0)
        return;
    // An empty scene is built anew so the kit's memory goes back; materials
    // keep their settings across.
    std::vector<PhysicMaterial*> materials = PhysicMaterial::SaveMaterials();
    CollisionReports::Detach(*gDynamicsScene);
    gSDK->releaseScene(*gDynamicsScene);
    CreateScenes();
    m_Reports.Clear();
    m_Reports.Attach(*gDynamicsScene);
    PhysicMaterial::RestoreMaterials(materials);
    // Comes last because CreateScenes gave the new scene its standard gravity and none of the
    // manager's layer rules or default material; PostLoad sends them again.
    PostLoad(kPostLoadReapply);
}

IMPLEMENT_CLASS_HAS_INIT(PhysicsManager)
IMPLEMENT_OBJECT_SERIALIZE(PhysicsManager)
