/*
 * Ties a collider component to its kit shape: makes it, poses it, keeps it in step with the
 * component's state and releases it. CreateActor takes a shape description and either adds the
 * shape to the nearest active rigid body's actor or builds a static actor for it. m_Shape is the
 * shared state: while it is null, the setters just store their value and the next creation reads
 * it. The actor's user data tells the two cases apart, a Rigidbody or null, and pose updates and
 * release branch on it. The free functions at the end prepare skeletons, capsule sizes and mesh
 * bounds.
 */
#include "Runtime/Dynamics/Collider.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/LodMeshFilter.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <cmath>

using namespace Ordel;

namespace
{
const char* const kIllegalParameters =
    "This collider has some illegal parameters. Choose 'Reset' in the component popup menu to fix it.";
const char* const kCouldNotCreateActor =
    "Could not create actor. Maybe you are using too many colliders or rigidbodies in your scene?";
const float kSizeEpsilon = 0.00001f;

bool PoseIsFinite(const physicskit::Pose& pose)
{
    return std::isfinite(pose.p.x) && std::isfinite(pose.p.y) && std::isfinite(pose.p.z) && std::isfinite(pose.q.x) &&
           std::isfinite(pose.q.y) && std::isfinite(pose.q.z) && std::isfinite(pose.q.w);
}

// The pose of (position, rotation) in the body transform's frame without scale.
physicskit::Pose RelativeTo(const Transform& body, const Vector3f& position, const Quaternionf& rotation)
{
    // The offset and the rotation are both turned back by the body's rotation. With the body at
    // (10,0,0) turned 180 degrees about y, a position of (12,1,0) has the offset (2,1,0) and
    // becomes (-2,1,0).
    Vector3f bodyPosition;
    Quaternionf bodyRotation;
    body.GetPositionAndRotation(bodyPosition, bodyRotation);
    const Quaternionf inverse = Inverse(bodyRotation);
    return KitPose(RotateVectorByQuat(inverse, position - bodyPosition), inverse * rotation);
}
} // namespace

Collider::Collider(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_Shape(nullptr), m_IsTrigger(false), m_Enabled(true)
{
}

Collider::~Collider()
{
    // Virtual dispatch no longer reaches a derived Cleanup here, as the derived part is already
    // destroyed; the qualified name says so openly.
    Collider::Cleanup();
}

template<class TransferFunction>
void Collider::Transfer(TransferFunction& transfer)
{
    // The order of these calls is the order of the serialized fields; Align follows the two bools
    // so that what comes next starts on an aligned offset.
    Super::Transfer(transfer);
    transfer.Transfer(m_Material, "m_Material", kSimpleEditorMask);
    transfer.Transfer(m_IsTrigger, "m_IsTrigger", kSimpleEditorMask);
    transfer.Transfer(m_Enabled, "m_Enabled", kHideInEditorMask | kTreatIntegerValueAsBoolean);
    transfer.Align();
}

void Collider::InitializeClass()
{
    RegisterMessageHandler(ClassID(Collider), kLayersChanged,
                           [](Object* receiver, int, MessageData&) { static_cast<Collider*>(receiver)->LayersChanged(); }, 0);
    RegisterMessageHandler(ClassID(Collider), kForceRecreateCollider,
                           [](Object* receiver, int, MessageData&) {
                               Collider* collider = static_cast<Collider*>(receiver);
                               // Disabled colliders and inactive objects keep no shape.
                               if (collider->m_Enabled && collider->IsGameObjectActive())
                                   collider->Create(nullptr);
                           },
                           0);
    REGISTER_MESSAGE(Collider, kTransformChanged, TransformChanged, int);
}

void Collider::PostLoad(int mode)
{
    Super::PostLoad(mode);
    if (IsGameObjectActive() && m_Enabled)
    {
        // CreateIfActive does nothing when a shape exists, so freshly loaded values have to be
        // pushed into a live shape here.
        if (m_Shape != nullptr)
        {
            SetMaterial(m_Material);
            SetIsTrigger(m_IsTrigger);
        }
        CreateIfActive();
    }
    else
        Cleanup();
}

void Collider::Deactivate(int mode)
{
    Cleanup();
    Super::Deactivate(mode);
}

// Shapes are placed by their game object's transform: damaged data can leave
// a game object without one, and its colliders then stay out of the world.
bool Collider::HasTransformToPlaceBy() const
{
    // Without a game object the answer is true and nothing is reported; only an existing game
    // object lacking a transform counts as damaged.
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || gameObject->GetTransformPtr() != nullptr)
        return true;
    ErrorStringWithInstanceID(Format("The game object '%s' has no Transform; its collider stays out of the physics world.",
                                     gameObject->GetName()),
                              GetInstanceID());
    return false;
}

void Collider::CreateIfActive()
{
    // The transform test comes last because it logs an error, which should not appear for
    // colliders that are disabled, inactive or already have a shape.
    if (m_Shape == nullptr && IsGameObjectActive() && m_Enabled && HasTransformToPlaceBy())
        Create(nullptr);
}

void Collider::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    // The flag must change before CreateIfActive reads it: enabling then makes a shape, while
    // disabling stops after Cleanup.
    m_Enabled = enabled;
    Cleanup();
    CreateIfActive();
}

void Collider::SetIsTrigger(bool trigger)
{
    m_IsTrigger = trigger;
    if (m_Shape == nullptr)
        return;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    // Without a manager, triggers count as hit by rays, which matches CreateActor: there too the
    // raycast flag needs a manager that says otherwise.
    const bool hitsTriggers = manager == nullptr || manager->GetRaycastsHitTriggers();
    m_Shape->setFlag(physicskit::kTriggerEnable, trigger);
    // Written on both changes, so turning a trigger back into a solid collider also makes it
    // visible to rays again.
    m_Shape->setFlag(physicskit::kShapeDisableRaycasting, trigger && !hitsTriggers);
    UpdateAttachedRigidbodyMass();
}

PhysicMaterial* Collider::GetMaterial() const
{
    return m_Material.Resolve();
}

void Collider::SetMaterial(PhysicMaterial* material)
{
    // Stored first because GetMaterialIndex resolves the index from m_Material. A null material
    // gives index 0.
    m_Material = material;
    if (m_Shape != nullptr)
        m_Shape->setMaterial(GetMaterialIndex() & 0xFFFFu);
}

unsigned Collider::GetMaterialIndex() const
{
    PhysicMaterial* material = m_Material.Resolve();
    return material != nullptr ? unsigned(material->GetMaterialIndex()) & 0xFFFFu : 0u;
}

Rigidbody* Collider::GetRigidbody() const
{
    // CreateActor leaves the user data of a static actor unset, so null means either no shape or a
    // static one. The cast relies on any other actor holding its Rigidbody there.
    return m_Shape != nullptr ? static_cast<Rigidbody*>(m_Shape->getActor().userData) : nullptr;
}

void Collider::UpdateAttachedRigidbodyMass()
{
    if (Rigidbody* body = GetRigidbody())
        body->UpdateMassDistribution();
}

// Climbs from the collider's own transform to the root and returns the first body that is on an
// active object and is not the one to ignore. Bodies passed over do not end the search, so a body
// further up can still be found.
Rigidbody* Collider::FindNewAttachedRigidbody(Rigidbody* ignore) const
{
    GameObject* gameObject = GetGameObjectPtr();
    for (Transform* t = gameObject != nullptr ? gameObject->GetTransformPtr() : nullptr; t != nullptr; t = t->GetParent())
    {
        GameObject* owner = t->GetGameObjectPtr();
        if (owner == nullptr)
            continue;
        Rigidbody* body = owner->QueryComponent<Rigidbody>();
        if (body != nullptr && owner->IsActive() && body != ignore)
            return body;
    }
    return nullptr;
}

// Expects m_Shape to be null on entry, since the skeleton release at the end takes a null shape as
// the sign of failure. Each failure leaves m_Shape null, which the other methods treat as having
// no shape.
void Collider::CreateActor(physicskit::ShapeDesc& desc, Rigidbody* ignore)
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    physicskit::Scene* scene = GetDynamicsScene();
    GameObject* gameObject = GetGameObjectPtr();
    if (scene == nullptr || gameObject == nullptr)
        return;
    if (m_IsTrigger)
    {
        desc.flags |= physicskit::kTriggerEnable;
        if (manager != nullptr && !manager->GetRaycastsHitTriggers())
            desc.flags |= physicskit::kShapeDisableRaycasting;
    }
    Rigidbody* body = FindNewAttachedRigidbody(ignore);
    // These fields have to be in place before isValid judges the description.
    desc.userData = this;
    desc.materialIndex = GetMaterialIndex();
    desc.group = unsigned(gameObject->GetLayer());
    if (!desc.isValid())
    {
        ErrorStringWithInstanceID(kIllegalParameters, GetInstanceID());
        return;
    }
    if (body == nullptr)
    {
        const physicskit::ShapeDesc* shapes[] = {&desc};
        physicskit::ActorDesc actorDesc;
        actorDesc.shapes = shapes;
        actorDesc.shapeCount = 1;
        physicskit::Actor* actor = scene->createActor(actorDesc);
        if (actor == nullptr)
        {
            ErrorStringWithInstanceID(kCouldNotCreateActor, GetInstanceID());
            return;
        }
        // The actor was made from one shape, so index 0 is this collider's. The next two calls
        // return early while m_Shape is null and therefore must follow this line.
        m_Shape = actor->getShapes()[0];
        FetchPoseFromTransform();
        SupportedMessagesChanged(gameObject->GetSupportedMessages());
        return;
    }
    // Mode 0 gets no skeleton, any other mode gets one at half scale, and mode 2 also sets the
    // dynamic against dynamic flag. The skeleton may be null, as it is by default.
    if (body->GetCollisionDetectionMode() != 0)
    {
        if (body->GetCollisionDetectionMode() == 2)
            desc.flags |= physicskit::kShapeDynamicDynamicCCD;
        desc.ccdSkeleton = CreateCCDSkeleton(0.5f);
    }
    body->Create(true);
    physicskit::Actor* actor = body->GetActor();
    physicskit::Pose pose;
    Transform* own = gameObject->GetTransformPtr();
    Transform* bodyTransform = body->GetGameObjectPtr() != nullptr ? body->GetGameObjectPtr()->GetTransformPtr() : nullptr;
    if (actor == nullptr || own == nullptr || bodyTransform == nullptr)
        ErrorStringWithInstanceID(kCouldNotCreateActor, GetInstanceID());
    else if (GetRelativeToParentPose(*own, *bodyTransform, pose))
    {
        // A pose that is not finite was already reported by the pose check, so that path adds no
        // second message and simply makes no shape.
        desc.localPose = pose;
        m_Shape = actor->createShape(desc);
        if (m_Shape != nullptr && !m_IsTrigger)
            actor->updateMassFromShapes(0.0f, actor->getMass());
    }
    // With no shape to carry it, the skeleton would be lost; once a shape exists, Cleanup finds
    // the skeleton through it.
    if (m_Shape == nullptr && desc.ccdSkeleton != nullptr)
        GetPhysicsSDK()->releaseCCDSkeleton(*desc.ccdSkeleton);
}

void Collider::Cleanup()
{
    if (m_Shape == nullptr)
        return;
    // Skeleton and actor are read now because the shape cannot be asked once it is released.
    physicskit::CCDSkeleton* skeleton = m_Shape->getCCDSkeleton();
    physicskit::Actor& actor = m_Shape->getActor();
    // A body's actor loses just this shape and lives on; a static actor exists for this shape
    // alone and is released whole.
    if (actor.userData != nullptr)
        actor.releaseShape(*m_Shape);
    else
        actor.getScene().releaseActor(actor);
    // The skeleton goes after the shape that used it.
    if (skeleton != nullptr && GetPhysicsSDK() != nullptr)
        GetPhysicsSDK()->releaseCCDSkeleton(*skeleton);
    m_Shape = nullptr;
}

void Collider::ReCreate()
{
    if (m_Shape == nullptr)
        return;
    Cleanup();
    Create(nullptr);
}

void Collider::ReCreateIgnoring(Rigidbody* body)
{
    // Unlike ReCreate this needs no existing shape, and it hands the departing body on so that the
    // search skips it.
    if (IsGameObjectActive() && m_Enabled && HasTransformToPlaceBy())
        Create(body);
}

void Collider::TransformChanged(int mask)
{
    // Reparenting below the same body keeps the shape; it is made again only when the nearest
    // active body differs from the one holding it.
    if (m_Shape != nullptr && (mask & kParentingChanged) && GetRigidbody() != FindNewAttachedRigidbody(nullptr))
        ReCreate();
}

void Collider::ApplyTransformChange(int mask)
{
    // The qualified call bypasses overrides, so an override of TransformChanged can call this
    // method without recursion. The shape may have been replaced or lost here, hence the test that
    // follows.
    Collider::TransformChanged(mask);
    if (m_Shape == nullptr)
        return;
    GameObject* gameObject = GetGameObjectPtr();
    Rigidbody* body = GetRigidbody();
    if (body != nullptr && gameObject != nullptr)
    {
        GameObject* bodyObject = body->GetGameObjectPtr();
        physicskit::Pose pose;
        if (bodyObject != nullptr && GetRelativeToParentPose(*gameObject->GetTransformPtr(),
                                                             *bodyObject->GetTransformPtr(), pose))
            m_Shape->setLocalPose(pose);
        // A collider on the body's own object keeps its relative pose when the object moves, so
        // mass is refreshed only for a geometry or scale change. On a child object any change may
        // shift the shape against the body.
        if (bodyObject != gameObject || (mask & (kColliderGeometryChanged | kScaleChanged)))
            UpdateAttachedRigidbodyMass();
    }
    else
        FetchPoseFromTransform();
    if (mask & kScaleChanged)
        ScaleChanged();
}

bool Collider::PoseRelativeTo(const Transform& body, const Vector3f& position, const Quaternionf& rotation,
                              physicskit::Pose& pose) const
{
    // The pose is written even when the result is false, so callers may use it only on true.
    pose = RelativeTo(body, position, rotation);
    if (PoseIsFinite(pose))
        return true;
    ErrorString("Invalid parameter because it was infinity or nan.");
    return false;
}

bool Collider::GetRelativeToParentPose(const Transform& own, const Transform& body, physicskit::Pose& pose) const
{
    // A collider on the body's own object takes the default pose directly, free of rounding from
    // inverting and reapplying the same transform.
    if (&own == &body)
    {
        pose = physicskit::Pose();
        return true;
    }
    Vector3f position;
    Quaternionf rotation;
    own.GetPositionAndRotation(position, rotation);
    return PoseRelativeTo(body, position, rotation, pose);
}

bool Collider::GetRelativeToParentPoseWithCenter(const Transform& own, const Transform& body, const Vector3f& center,
                                                 physicskit::Pose& pose) const
{
    // The center goes through the collider's full transform first, then the resulting world point
    // is expressed in the body's frame.
    return PoseRelativeTo(body, own.TransformPoint(center), own.GetRotation(), pose);
}

void Collider::FetchPoseFromTransform()
{
    GameObject* gameObject = GetGameObjectPtr();
    if (m_Shape == nullptr || gameObject == nullptr)
        return;
    Vector3f position;
    Quaternionf rotation;
    gameObject->GetTransformPtr()->GetPositionAndRotation(position, rotation);
    m_Shape->setGlobalPose(KitPose(position, rotation));
}

void Collider::FetchPoseFromTransformWithCenter(const Vector3f& center)
{
    GameObject* gameObject = GetGameObjectPtr();
    if (m_Shape == nullptr || gameObject == nullptr)
        return;
    const Transform& transform = *gameObject->GetTransformPtr();
    m_Shape->setGlobalPose(KitPose(transform.TransformPoint(center), transform.GetRotation()));
}

void Collider::SupportedMessagesChanged(int messages)
{
    // Only a collider's own static actor is grouped here; an actor with a body is left alone.
    if (m_Shape == nullptr || m_Shape->getActor().userData != nullptr)
        return;
    // Stay outranks enter and exit: an object supporting both gets 2, enter or exit alone 1,
    // neither 0.
    const unsigned group = (messages & kSupportsCollisionStay) ? 2u : (messages & kSupportsCollisionEnterExit) ? 1u : 0u;
    m_Shape->getActor().setGroup(group);
}

void Collider::LayersChanged()
{
    if (m_Shape != nullptr && GetGameObjectPtr() != nullptr)
        m_Shape->setGroup(unsigned(GetGameObjectPtr()->GetLayer()));
}

AABB Collider::GetBounds()
{
    if (m_Shape != nullptr)
    {
        physicskit::Vec3 lo, hi;
        m_Shape->getWorldBounds(lo, hi);
        const Vector3f min = FromKit(lo), max = FromKit(hi);
        // Corners (1,0,0) and (3,4,6) give the center (2,2,3) and the extents (1,2,3).
        return AABB((min + max) * 0.5f, (max - min) * 0.5f);
    }
    GameObject* gameObject = GetGameObjectPtr();
    const Vector3f position = gameObject != nullptr ? gameObject->GetTransformPtr()->GetPosition() : Vector3f::zero;
    return AABB(position, Vector3f::zero);
}

bool Collider::Raycast(const Vector3f& origin, const Vector3f& direction, float distance, RaycastHit& hit)
{
    // On a missing shape or a miss the caller's hit is left untouched.
    if (m_Shape == nullptr)
        return false;
    physicskit::Ray ray;
    ray.orig = ToKit(origin);
    ray.dir = ToKit(direction);
    physicskit::RaycastHit kitHit;
    if (!m_Shape->raycast(ray, KitRayDistance(distance), kitHit))
        return false;
    FromKitHit(kitHit, hit);
    return true;
}

physicskit::CCDSkeleton* CreateSkeleton(const Vector3f* points, int pointCount, const UInt32* triangles,
                                        int triangleCount)
{
    physicskit::SDK* sdk = GetPhysicsSDK();
    if (sdk == nullptr)
        return nullptr;
    physicskit::SimpleTriangleMesh mesh;
    mesh.numVertices = unsigned(pointCount);
    mesh.numTriangles = unsigned(triangleCount);
    // The strides describe tightly packed arrays: one Vector3f per point and three UInt32 indices
    // per triangle.
    mesh.pointStrideBytes = sizeof(Vector3f);
    mesh.triangleStrideBytes = 3 * sizeof(UInt32);
    mesh.points = points;
    mesh.triangles = triangles;
    return sdk->createCCDSkeleton(mesh);
}

void ScaledCapsuleSize(float radius, float height, const Vector3f& s, float& kitRadius, float& kitHeight)
{
    // Absolute values let mirrored scales work. The radius follows the larger of the x and z
    // scales, since a capsule's cross-section stays round.
    const float h = std::fmax(std::fabs(height * s.y), kSizeEpsilon);
    const float r = radius * std::fmax(std::fabs(s.x), std::fabs(s.z));
    // Radius 0.5 and height 2 under scale (1,2,3) give h = 4 and r = 1.5, so the kit height is 4 -
    // 3 = 1. When the caps use up the whole height, as with radius 0.5 and height 1 unscaled, the
    // floor leaves nearly a sphere.
    kitHeight = std::fmax(h - 2.0f * r, kSizeEpsilon);
    kitRadius = std::fmax(r, kSizeEpsilon);
}

bool GetLocalMeshBounds(const GameObject& gameObject, AABB& bounds)
{
    // A renderer that is drawn: its bounds carried from its cached world
    // matrix into the transform's local space.
    Renderer* renderer = gameObject.QueryComponent<Renderer>();
    Transform* transform = gameObject.GetTransformPtr();
    if (renderer != nullptr && transform != nullptr && renderer->IsGameObjectActive() && renderer->GetVisible())
    {
        const TransformInfo& info = renderer->GetTransformInfo();
        Matrix4x4f toLocal;
        // Local to world by the renderer's cached matrix, then world to local by the transform,
        // joined so that the box is transformed once.
        MultiplyMatrices4x4(transform->GetWorldToLocalMatrix(), info.worldMatrix, toLocal);
        TransformAABB(info.localAABB, toLocal, bounds);
        return true;
    }
    // Also reached when a renderer exists but is hidden or inactive, so the mesh still supplies
    // bounds.
    MeshFilter* filter = gameObject.QueryComponent<MeshFilter>();
    Mesh* mesh = filter != nullptr ? filter->GetSharedMesh() : nullptr;
    if (mesh == nullptr)
    {
        bounds = AABB(Vector3f::zero, Vector3f::zero);
        return false;
    }
    bounds = mesh->GetBounds();
    return true;
}

IMPLEMENT_CLASS_HAS_INIT(Collider)
IMPLEMENT_OBJECT_SERIALIZE(Collider)
