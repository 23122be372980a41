/*
 * Keeps a kit sphere in step with a local radius and center. The fields hold the values as set;
 * GetScaledRadius turns the radius into the kit's size for creation, radius changes and scale
 * changes. The center goes into the shape's pose instead, through helpers of the base class.
 */
#include "Runtime/Dynamics/SphereCollider.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/PhysicsManager.h"

#include <cmath>

using namespace Ordel;

SphereCollider::SphereCollider(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_Radius(0.5f), m_Center(Vector3f::zero)
{
}

template<class TransferFunction>
void SphereCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Radius, "m_Radius", kSimpleEditorMask);
    transfer.Transfer(m_Center, "m_Center");
}

void SphereCollider::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Center = Vector3f::zero;
}

void SphereCollider::ResetForContext()
{
    Super::ResetForContext();
    AABB bounds;
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr && GetLocalMeshBounds(*gameObject, bounds))
    {
        const Vector3f& e = bounds.GetExtent();
        // The largest half size wins, so extents (1, 2, 0.5) give radius 2. The setters are used
        // so that a live shape follows.
        SetRadius(std::fmax(e.x, std::fmax(e.y, e.z)));
        SetCenter(bounds.GetCenter());
    }
    else
    {
        SetRadius(0.5f);
        SetCenter(Vector3f::zero);
    }
}

void SphereCollider::PostLoad(int mode)
{
    // Loading writes the fields without the setters, so a shape that already exists is brought up
    // to date here.
    if (m_Shape != nullptr)
    {
        SetRadius(m_Radius);
        SetCenter(m_Center);
    }
    Super::PostLoad(mode);
}

float SphereCollider::GetScaledRadius() const
{
    GameObject* gameObject = GetGameObjectPtr();
    const Vector3f s = gameObject != nullptr ? Abs(gameObject->GetTransformPtr()->GetLossyScale()) : Vector3f::one;
    // The lower bound keeps a zero radius or scale from giving an empty sphere: radius 0.5 under
    // scale (1, -3, 2) gives 1.5, radius 0 gives 0.00001.
    return std::fmax(std::fabs(m_Radius * std::fmax(s.x, std::fmax(s.y, s.z))), 0.00001f);
}

void SphereCollider::SetRadius(float radius)
{
    m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    m_Shape->setRadius(GetScaledRadius());
    UpdateAttachedRigidbodyMass();
}

void SphereCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(kColliderGeometryChanged | kPositionChanged | kRotationChanged);
}

void SphereCollider::Create(Rigidbody* ignore)
{
    if (m_Shape != nullptr)
        Cleanup();
    physicskit::ShapeDesc desc;
    desc.type = physicskit::kShapeSphere;
    desc.radius = GetScaledRadius();
    CreateActor(desc, ignore);
}

void SphereCollider::ScaleChanged()
{
    if (m_Shape != nullptr)
        m_Shape->setRadius(GetScaledRadius());
}

AABB SphereCollider::GetBounds()
{
    GameObject* gameObject = GetGameObjectPtr();
    if (m_Shape == nullptr || gameObject == nullptr)
        return Collider::GetBounds();
    const float r = GetScaledRadius();
    return AABB(gameObject->GetTransformPtr()->TransformPoint(m_Center), Vector3f(r, r, r));
}

bool SphereCollider::GetRelativeToParentPose(const Transform& own, const Transform& body, physicskit::Pose& pose) const
{
    return GetRelativeToParentPoseWithCenter(own, body, m_Center, pose);
}

physicskit::CCDSkeleton* SphereCollider::CreateCCDSkeleton(float scale)
{
    // The points form an octahedron: 0 is the bottom, 1 to 4 the ring, 5 the top. The scale acts
    // on the radius alone, so the center stays put.
    const float r = m_Radius * scale;
    const Vector3f c = m_Center;
    const Vector3f points[6] = {c + Vector3f(0, -r, 0), c + Vector3f(-r, 0, 0), c + Vector3f(0, 0, -r),
                                c + Vector3f(r, 0, 0),  c + Vector3f(0, 0, r),  c + Vector3f(0, r, 0)};
    // Four faces meet at point 0 and four at point 5, each wound so that its right-hand normal
    // points outwards.
    const UInt32 triangles[24] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 5, 2, 1, 5, 3, 2, 5, 4, 3, 5, 1, 4};
    return CreateSkeleton(points, 6, triangles, 8);
}

IMPLEMENT_CLASS(SphereCollider)
IMPLEMENT_OBJECT_SERIALIZE(SphereCollider)
