/*
 * Supplies the sphere's own part of a collider: building, scaling, bounding and posing the shape.
 * The setters store the local value first and touch the shape only if there is one, so they also
 * work before Create.
 */
#pragma once

// A sphere collider (class 135): radius and center in local space; the kit
// sphere takes the radius times the largest world scale axis.

#include "Runtime/Dynamics/Collider.h"

enum { CLASS_SphereCollider = 135 };

class SphereCollider : public Collider
{
    REGISTER_DERIVED_CLASS(SphereCollider, Collider)
    DECLARE_OBJECT_SERIALIZE(SphereCollider)

    SphereCollider(MemLabelId label, ObjectCreationMode mode);

    void PostLoad(int mode) override;
    void Reset() override;
    void ResetForContext() override;

    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    float GetScaledRadius() const;

    AABB GetBounds() override;
    void Create(Rigidbody* ignore) override;
    void ScaleChanged() override;
    void TransformChanged(int mask) override { ApplyTransformChange(mask); }

protected:
    bool GetRelativeToParentPose(const Transform& own, const Transform& body, physicskit::Pose& pose) const override;
    // The base class is handed the center because the field lives here.
    void FetchPoseFromTransform() override { FetchPoseFromTransformWithCenter(m_Center); }
    physicskit::CCDSkeleton* CreateCCDSkeleton(float scale) override;

private:
    // Kept as set, even when zero or negative; GetScaledRadius makes it positive for the kit.
    float m_Radius;
    Vector3f m_Center;
};
