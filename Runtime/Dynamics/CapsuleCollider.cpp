/*
 * Keeps a capsule's radius, height, axis and center, and carries them over to a kit capsule that
 * can only lie along its own y axis. Radius and height go through GetScaledSize into the shape's
 * dimensions. Axis and center exist only in the pose, which GetWorldPose builds for placing the
 * actor, for attaching the shape to a body and for the bounds. As long as there is no shape, the
 * radius, height and center setters just store their value, and Create reads the sizes later.
 */
#include "Runtime/Dynamics/CapsuleCollider.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/PhysicsManager.h"

#include <cmath>

using namespace Ordel;

namespace
{
const float kHalfPi = 1.57079632679f;

// Turns the physics kit's capsule, which lies along y, onto the collider's axis.
Quaternionf DirectionRotation(int direction)
{
    // A quarter turn about z puts y on the x axis. Which end points to +x makes no difference,
    // because the capsule is symmetric.
    if (direction == 0)
        return AxisAngleToQuaternion(Vector3f::zAxis, kHalfPi);
    if (direction == 2)
        return AxisAngleToQuaternion(Vector3f::xAxis, kHalfPi);
    // Direction 1, and any value other than 0 and 2, ends here. The half turn about x only swaps
    // the two ends, so the capsule stays on y.
    return AxisAngleToQuaternion(Vector3f::xAxis, 2.0f * kHalfPi);
}
} // namespace

CapsuleCollider::CapsuleCollider(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_Radius(0.5f), m_Height(1.0f), m_Direction(1), m_Center(Vector3f::zero)
{
}

template<class TransferFunction>
void CapsuleCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Radius, "m_Radius", kSimpleEditorMask);
    transfer.Transfer(m_Height, "m_Height", kSimpleEditorMask);
    transfer.Transfer(m_Direction, "m_Direction");
    transfer.Transfer(m_Center, "m_Center");
}

void CapsuleCollider::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Height = 1.0f;
    m_Direction = 1;
    m_Center = Vector3f::zero;
}

void CapsuleCollider::ResetForContext()
{
    Super::ResetForContext();
    AABB bounds;
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr && GetLocalMeshBounds(*gameObject, bounds))
    {
        const Vector3f& e = bounds.GetExtent();
        // The wider of the two horizontal extents becomes the radius, and the full y size becomes
        // the height: extents of (0.3, 1, 0.5) give radius 0.5 and height 2.
        SetRadius(std::fmax(e.x, e.z));
        SetHeight(e.y * 2.0f);
        SetCenter(bounds.GetCenter());
    }
    else
    {
        SetRadius(0.5f);
        SetHeight(1.0f);
        SetCenter(Vector3f::zero);
    }
}

void CapsuleCollider::PostLoad(int mode)
{
    // The loaded fields bypassed the setters, so a shape that already exists is brought up to date
    // by setting each field to itself.
    if (m_Shape != nullptr)
    {
        SetRadius(m_Radius);
        SetHeight(m_Height);
        SetCenter(m_Center);
        SetDirection(m_Direction);
    }
    Super::PostLoad(mode);
}

void CapsuleCollider::GetScaledSize(float& radius, float& height) const
{
    GameObject* gameObject = GetGameObjectPtr();
    // Without a game object there is no transform, and the sizes are used unscaled.
    const Vector3f scale = gameObject != nullptr ? gameObject->GetTransformPtr()->GetLossyScale() : Vector3f::one;
    ScaledCapsuleSize(m_Radius, m_Height, scale, radius, height);
}

void CapsuleCollider::SetRadius(float radius)
{
    m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    float kitRadius, kitHeight;
    GetScaledSize(kitRadius, kitHeight);
    m_Shape->setRadius(kitRadius);
    UpdateAttachedRigidbodyMass();
}

void CapsuleCollider::SetHeight(float height)
{
    m_Height = height;
    if (m_Shape == nullptr)
        return;
    float kitRadius, kitHeight;
    GetScaledSize(kitRadius, kitHeight);
    m_Shape->setHeight(kitHeight);
    UpdateAttachedRigidbodyMass();
}

void CapsuleCollider::SetDirection(int direction)
{
    m_Direction = direction;
    // The kit capsule has no axis setting, so a new direction shows only once the pose is built
    // again.
    TransformChanged(kColliderGeometryChanged);
}

void CapsuleCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(kColliderGeometryChanged | kPositionChanged | kRotationChanged);
}

// Reads the game object's transform without a check, so one must be present;
// FetchPoseFromTransform and GetBounds test for it before they call this.
void CapsuleCollider::GetWorldPose(Vector3f& position, Quaternionf& rotation) const
{
    const Transform& transform = *GetGameObjectPtr()->GetTransformPtr();
    position = transform.TransformPoint(m_Center);
    // The order matters: the axis turn applies first, in local space, and the transform's rotation
    // then acts on the result.
    rotation = transform.GetRotation() * DirectionRotation(m_Direction);
}

void CapsuleCollider::Create(Rigidbody* ignore)
{
    if (m_Shape != nullptr)
        Cleanup();
    physicskit::ShapeDesc desc;
    desc.type = physicskit::kShapeCapsule;
    // The description gets sizes only; center and direction are left to the pose.
    GetScaledSize(desc.radius, desc.height);
    CreateActor(desc, ignore);
}

void CapsuleCollider::ScaleChanged()
{
    if (m_Shape == nullptr)
        return;
    float kitRadius, kitHeight;
    GetScaledSize(kitRadius, kitHeight);
    m_Shape->setRadius(kitRadius);
    m_Shape->setHeight(kitHeight);
}

// The collider's own transform goes unused here, because GetWorldPose fetches it and adds center
// and direction. The world pose is then expressed relative to the body.
bool CapsuleCollider::GetRelativeToParentPose(const Transform&, const Transform& body, physicskit::Pose& pose) const
{
    Vector3f position;
    Quaternionf rotation;
    GetWorldPose(position, rotation);
    return PoseRelativeTo(body, position, rotation, pose);
}

void CapsuleCollider::FetchPoseFromTransform()
{
    if (m_Shape == nullptr || GetGameObjectPtr() == nullptr)
        return;
    Vector3f position;
    Quaternionf rotation;
    GetWorldPose(position, rotation);
    m_Shape->getActor().setGlobalPosition(ToKit(position));
    m_Shape->getActor().setGlobalOrientationQuat(ToKit(rotation));
}

AABB CapsuleCollider::GetBounds()
{
    if (m_Shape == nullptr || GetGameObjectPtr() == nullptr)
        return Collider::GetBounds();
    float radius, height;
    GetScaledSize(radius, height);
    Vector3f position;
    Quaternionf rotation;
    GetWorldPose(position, rotation);
    // Half the capsule's axis in world space. With height 2, direction 1 and no rotation the end
    // centres lie 1 above and 1 below the position; the box first encloses these two points and
    // then grows by the radius to take in the round ends.
    const Vector3f end = RotateVectorByQuat(rotation, Vector3f(0.0f, height * 0.5f, 0.0f));
    AABB bounds(position + end, Vector3f::zero);
    bounds.Encapsulate(position - end);
    bounds.Expand(radius);
    return bounds;
}

physicskit::CCDSkeleton* CapsuleCollider::CreateCCDSkeleton(float scale)
{
    const float r = m_Radius * scale;
    const float d = m_Height * 0.5f * scale;
    // Point 0 is the bottom tip, 1 to 4 the ring around the lower end centre, 5 to 8 the ring
    // around the upper one and 9 the top tip. With radius 0.5, height 1 and scale 1 the rings lie
    // at y = -0.5 and 0.5 and the tips at -1 and 1.
    const Vector3f points[10] = {Vector3f(0, -r - d, 0), Vector3f(-r, -d, 0), Vector3f(0, -d, -r), Vector3f(r, -d, 0),
                                 Vector3f(0, -d, r),     Vector3f(-r, d, 0),  Vector3f(0, d, -r),  Vector3f(r, d, 0),
                                 Vector3f(0, d, r),      Vector3f(0, r + d, 0)};
    // Four triangles close the bottom, eight form the sides between the rings and four close the
    // top, 16 in all. Indices depend on the order of the points above.
    const UInt32 triangles[48] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 1, 5, 6, 1, 6, 2, 2, 6, 7, 2, 7, 3,
                                  3, 7, 8, 3, 8, 4, 4, 8, 5, 4, 5, 1, 9, 6, 5, 9, 7, 6, 9, 8, 7, 9, 5, 8};
    return CreateSkeleton(points, 10, triangles, 16);
}

IMPLEMENT_CLASS(CapsuleCollider)
IMPLEMENT_OBJECT_SERIALIZE(CapsuleCollider)
