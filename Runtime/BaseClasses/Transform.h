#pragma once

#include "Runtime/Math/TransformKind.h"

// Transform (class 4): the position, rotation and scale of a game object
// relative to its parent, and its place in the hierarchy (parent and ordered
// children).
//
// Every change is announced down the hierarchy (NotifyChanged): the cached
// world matrices of the transform and its descendants are dropped, and the
// message "OnTransformChanged" with a change mask goes to every game object
// of the hierarchy whose supported-message bit 3 is set; descendants receive
// the mask with the position bit added.

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/SerializeTypes.h"

#include <string>
#include <vector>

// The int mask of "OnTransformChanged".
enum TransformChangeMask
{
    kPositionChanged = 1,
    kRotationChanged = 2,
    kScaleChanged = 8,
    kAnimatePhysics = 16,  // moved by an animation that animates physics
    kParentingChanged = 32
};

class Transform : public Ordel::Component
{
    REGISTER_DERIVED_CLASS(Transform, Component)
    DECLARE_OBJECT_SERIALIZE(Transform)

    typedef std::vector<LazyPtr<Transform>> TransformList;

    Transform(MemLabelId label, ObjectCreationMode mode);
    // Leaves the parent's child list; the children lose their parent.
    ~Transform() override;

    void Reset() override;
    void PostLoad(int mode) override;
    // Removes children that are missing or do not name this transform as
    // their parent, and a parent that does not list this transform.
    void CheckConsistency() override;

    // Local values.
    const Vector3f& GetLocalPosition() const { return m_LocalPosition; }
    const Quaternionf& GetLocalRotation() const { return m_LocalRotation; }
    const Vector3f& GetLocalScale() const { return m_LocalScale; }
    void SetLocalPosition(const Vector3f& position);
    // Normalises the rotation (a zero quaternion becomes the identity).
    void SetLocalRotation(const Quaternionf& rotation);
    void SetLocalScale(const Vector3f& scale);
    // One notification with mask 1 | 2 | 8.
    void SetLocalTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale);
    // Degrees.
    Vector3f GetLocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3f& degrees);

    // World values.
    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    void GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const;
    void SetPosition(const Vector3f& position);
    // The same without any message (cached matrices are still dropped).
    void SetPositionSilently(const Vector3f& position);
    // SetPosition(p + TransformPoint(offset) - GetPosition()).
    void SetPositionWithLocalOffset(const Vector3f& position, const Vector3f& localOffset);
    void SetRotation(const Quaternionf& rotation);
    void SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation);
    void SetPositionAndRotationSilently(const Vector3f& position, const Quaternionf& rotation);
    // Approximate world scale from the world rotation-scale matrix (components
    // may be negative).
    Vector3f GetLossyScale() const;

    // Rotates by the angle (radians) about an axis given in world space /
    // in local space; an axis of squared length up to 1e-5 changes nothing.
    void RotateAround(const Vector3f& worldAxis, float angle);
    void RotateAroundLocal(const Vector3f& localAxis, float angle);

    Vector3f TransformPoint(const Vector3f& point) const;
    Vector3f InverseTransformPoint(const Vector3f& point) const;
    Vector3f TransformDirection(const Vector3f& direction) const;
    Vector3f InverseTransformDirection(const Vector3f& direction) const;

    // World matrices. GetLocalToWorldMatrix is cached until the transform or
    // an ancestor changes.
    const Matrix4x4f& GetLocalToWorldMatrix() const;
    // The world matrix and the kind bits (TransformKind).
    int GetLocalToWorldMatrix(Matrix4x4f& matrix) const;
    Matrix4x4f GetWorldToLocalMatrix() const;
    Matrix4x4f GetLocalToWorldMatrixNoScale() const;
    Matrix4x4f GetWorldToLocalMatrixNoScale() const;
    // The kind bits; the matrix is the identity unless the transform scales,
    // else the world scale as a matrix (inverse world rotation times the world
    // rotation-scale part).
    int GetWorldScaleMatrix(Matrix4x4f& matrix) const;
    // Splits the world matrix three ways: the part free of non-uniform scale,
    // the non-uniform scale alone (identity if there is none) and the uniform
    // factor.
    int GetTransformMatrixSplitScale(Matrix4x4f& matrix, Matrix4x4f& scaleMatrix, float& uniformScale) const;
    // The kind bits of the world matrix.
    int GetTransformKind() const;
    // The kind bits of the local scale.
    int GetLocalScaleKind() const { return m_LocalScaleKind; }
    // Reclassifies the local scale after it was written in place.
    void RecalculateScaleKind();

    // Hierarchy.
    Transform* GetParent() const { return m_Father.Resolve(); }
    int GetChildrenCount() const { return int(m_Children.size()); }
    // The child at an index, or null.
    Transform* GetChild(int index) const;
    const TransformList& GetChildrenInternal() const { return m_Children; }
    Transform& GetRoot();
    // Number of ancestors.
    int GetDepth() const;
    // True when the ancestor is this transform or lies above it.
    bool IsChildOf(const Transform& ancestor) const;

    enum ReparentFlags
    {
        kKeepWorldPose = 1
    };
    // Moves the transform under a new parent (null for the root), at the end
    // of its child list; with kKeepWorldPose the world rotation, position and
    // scale are kept. Refused (false) when either game object is being
    // destroyed, when the parent is this transform or one of its
    // descendants, and (with an error) for transforms in prefabs or assets.
    bool Reparent(Transform* parent, int flags = kKeepWorldPose);

    // The descendant named by a "/"-separated path: ".." is the parent, a
    // leading "/" searches from the root objects (FindTransformWithPath),
    // each element matches the first child with exactly that name. Paths of
    // more than 2000 elements give null.
    Transform* Find(const char* path);

    // Drops the cached matrices below and sends "OnTransformChanged" with the
    // mask to the game objects that handle it; descendants get mask | 1.
    void NotifyChanged(int mask);

    // The 16-bit flag word; bits 4-11 are the 8-bit mark of animation binding.
    UInt16 GetFlags() const { return m_Flags; }
    void SetFlags(UInt16 flags) { m_Flags = flags; }
    UInt8 GetAnimationMark() const { return UInt8((m_Flags >> 4) & 0xFF); }
    void SetAnimationMark(UInt8 mark) { m_Flags = UInt16((m_Flags & ~0x0FF0) | (UInt16(mark) << 4)); }

    // Only for the hierarchy code: the raw parent link and child list.
    void SetParentInternal(Transform* parent) { m_Father.SetObject(parent); }
    TransformList& GetChildrenForWrite() { return m_Children; }

private:
    // Drops the cached world matrices of this transform and its descendants.
    void InvalidateCacheBelow();
    void SetPositionInternal(const Vector3f& position);
    void SetRotationInternal(const Quaternionf& rotation);
    Matrix4x4f GetLocalMatrix() const;
    int RemoveChild(const Transform* child);
    bool IsOwnAncestor() const;
    void DetachFromFather(Transform* parent);

    Quaternionf m_LocalRotation;
    Vector3f m_LocalPosition;
    Vector3f m_LocalScale;
    LazyPtr<Transform> m_Father;
    TransformList m_Children;

    mutable Matrix4x4f m_CachedWorldMatrix;
    mutable int m_CachedWorldKind;
    mutable bool m_HasCachedWorldMatrix;
    int m_LocalScaleKind;
    UInt16 m_Flags;
};

// The transform of the first active game object that matches the path (see
// Transform::Find): empty path or "/" alone give null; a leading "/" allows
// only root objects for the first element; tagged game objects are tried
// before untagged ones; inactive results are dropped.
Transform* FindTransformWithPath(const char* path);
