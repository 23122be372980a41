#pragma once

// A box collider (class 65): size and center in local space; the kit box
// takes the half size times the transform's world scale.

#include "Runtime/Dynamics/Collider.h"

enum { CLASS_BoxCollider = 65 };

class BoxCollider : public Collider
{
    REGISTER_DERIVED_CLASS(BoxCollider, Collider)
    DECLARE_OBJECT_SERIALIZE(BoxCollider)

    BoxCollider(MemLabelId label, ObjectCreationMode mode);

    void PostLoad(int mode) override;
    void Reset() override;
    void ResetForContext() override;

    const Vector3f& GetSize() const { return m_Size; }
    void SetSize(const Vector3f& size);
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    // The half extents handed to the kit.
    Vector3f GetScaledHalfExtents() const;

    void Create(Rigidbody* ignore) override;
    void ScaleChanged() override;
    void TransformChanged(int mask) override { ApplyTransformChange(mask); }

protected:
    bool GetRelativeToParentPose(const Transform& own, const Transform& body, physicskit::Pose& pose) const override;
    void FetchPoseFromTransform() override { FetchPoseFromTransformWithCenter(m_Center); }
    physicskit::CCDSkeleton* CreateCCDSkeleton(float scale) override;

private:
    Vector3f m_Center;
    Vector3f m_Size;
};
