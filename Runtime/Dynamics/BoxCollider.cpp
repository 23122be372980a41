/*
 * Keeps a box's center and size in local space and carries changes over to the physics kit shape
 * while one exists. Without a shape the setters only store their value, and Create later builds
 * the shape from the stored fields. The size reaches the kit as scaled half extents, so it is sent
 * again when the transform's scale changes. The center is no part of the kit box; it takes effect
 * through the shape's pose, which is why SetCenter reports a transform change instead of setting a
 * dimension.
 */
#include "Runtime/Dynamics/BoxCollider.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/PhysicsManager.h"

using namespace Ordel;

BoxCollider::BoxCollider(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_Center(Vector3f::zero), m_Size(Vector3f::one)
{
}

template<class TransferFunction>
void BoxCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Size, "m_Size", kSimpleEditorMask);
    transfer.Transfer(m_Center, "m_Center");
}

void BoxCollider::Reset()
{
    Super::Reset();
    m_Center = Vector3f::zero;
    m_Size = Vector3f::one;
}

void BoxCollider::ResetForContext()
{
    Super::ResetForContext();
    AABB bounds;
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr && GetLocalMeshBounds(*gameObject, bounds))
    {
        // The extent is half the size, so mesh extents of (1, 2, 3) give a size of (2, 4, 6).
        SetSize(bounds.GetExtent() * 2.0f);
        SetCenter(bounds.GetCenter());
    }
    else
    {
        SetSize(Vector3f::one);
        SetCenter(Vector3f::zero);
    }
}

void BoxCollider::PostLoad(int mode)
{
    // Loading writes the fields directly, so a live shape still has the old values. Passing each
    // field through its own setter brings the shape up to date.
    if (m_Shape != nullptr)
    {
        SetSize(m_Size);
        SetCenter(m_Center);
    }
    Super::PostLoad(mode);
}

Vector3f BoxCollider::GetScaledHalfExtents() const
{
    GameObject* gameObject = GetGameObjectPtr();
    const Vector3f scale = gameObject != nullptr ? gameObject->GetTransformPtr()->GetLossyScale() : Vector3f::one;
    // Abs keeps the half extents positive under a mirroring scale: size (2, 2, 2) with scale (-1,
    // 3, 1) gives (1, 3, 1).
    return Abs(Scale(scale, m_Size * 0.5f));
}

void BoxCollider::SetSize(const Vector3f& size)
{
    m_Size = size;
    if (m_Shape == nullptr)
        return;
    m_Shape->setDimensions(ToKit(GetScaledHalfExtents()));
    UpdateAttachedRigidbodyMass();
}

void BoxCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(kColliderGeometryChanged | kPositionChanged | kRotationChanged);
}

void BoxCollider::Create(Rigidbody* ignore)
{
    // The old shape has to go first, or the new one would replace the only pointer to it.
    if (m_Shape != nullptr)
        Cleanup();
    physicskit::ShapeDesc desc;
    desc.type = physicskit::kShapeBox;
    desc.dimensions = ToKit(GetScaledHalfExtents());
    CreateActor(desc, ignore);
}

void BoxCollider::ScaleChanged()
{
    if (m_Shape != nullptr)
        m_Shape->setDimensions(ToKit(GetScaledHalfExtents()));
}

bool BoxCollider::GetRelativeToParentPose(const Transform& own, const Transform& body, physicskit::Pose& pose) const
{
    return GetRelativeToParentPoseWithCenter(own, body, m_Center, pose);
}

physicskit::CCDSkeleton* BoxCollider::CreateCCDSkeleton(float scale)
{
    const Vector3f h = m_Size * 0.5f * scale;
    // The center is not multiplied by scale, so the skeleton grows or shrinks around it.
    const Vector3f c = m_Center;
    const Vector3f points[8] = {c + Vector3f(h.x, -h.y, -h.z), c + Vector3f(h.x, -h.y, h.z),  c + Vector3f(h.x, h.y, -h.z),
                                c + Vector3f(h.x, h.y, h.z),   c + Vector3f(-h.x, -h.y, -h.z), c + Vector3f(-h.x, -h.y, h.z),
                                c + Vector3f(-h.x, h.y, -h.z), c + Vector3f(-h.x, h.y, h.z)};
    // Two triangles for each of the six faces. In a corner's index, 4 stands for the negative x
    // side, 2 for positive y and 1 for positive z, so corner 6 is (-x, +y, -z).
    const UInt32 triangles[36] = {0, 1, 3, 0, 3, 2, 3, 7, 6, 3, 6, 2, 1, 5, 7, 1, 7, 3,
                                  4, 6, 7, 4, 7, 5, 1, 0, 4, 5, 1, 4, 4, 0, 2, 4, 2, 6};
    return CreateSkeleton(points, 8, triangles, 12);
}

IMPLEMENT_CLASS(BoxCollider)
IMPLEMENT_OBJECT_SERIALIZE(BoxCollider)
