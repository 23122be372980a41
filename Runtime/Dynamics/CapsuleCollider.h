#pragma once

// A capsule collider (class 136): radius, height, the local axis it lies
// along (0 x, 1 y, 2 z) and its center. The kit capsule lies along its own y
// axis; its height comes from the y scale and its radius from the x and z
// scales, whatever the direction.

#include "Runtime/Dynamics/Collider.h"

enum { CLASS_CapsuleCollider = 136 };

class CapsuleCollider : public Collider
{
    REGISTER_DERIVED_CLASS(CapsuleCollider, Collider)
    DECLARE_OBJECT_SERIALIZE(CapsuleCollider)

    CapsuleCollider(MemLabelId label, ObjectCreationMode mode);

    void PostLoad(int mode) override;
    void Reset() override;
    void ResetForContext() override;

    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    float GetHeight() const { return m_Height; }
    void SetHeight(float height);
    int GetDirection() const { return m_Direction; }
    void SetDirection(int direction);
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    // The kit's radius and height between the end centres.
    void GetScaledSize(float& radius, float& height) const;

    AABB GetBounds() override;
    void Create(Rigidbody* ignore) override;
    void ScaleChanged() override;
    void TransformChanged(int mask) override { ApplyTransformChange(mask); }

protected:
    bool GetRelativeToParentPose(const Transform& own, const Transform& body, physicskit::Pose& pose) const override;
    void FetchPoseFromTransform() override;
    physicskit::CCDSkeleton* CreateCCDSkeleton(float scale) override;

private:
    // The world pose of the kit capsule.
    void GetWorldPose(Vector3f& position, Quaternionf& rotation) const;

    float m_Radius;
    float m_Height;
    int m_Direction;
    Vector3f m_Center;
};
