#pragma once

// The collider base (class 56): every collision shape of the engine. A
// collider owns at most one kit shape. When its game object or an ancestor
// carries an active rigid body the shape joins that body's actor, placed
// relative to the body; otherwise the collider makes a static actor of its
// own. The shape's group is the game object's layer, its user data this
// collider, so ray casts and reports lead back here.

#include "External/physicskit/PhysicsKit.h"
#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

class PhysicMaterial;
class Rigidbody;
class Transform;
struct RaycastHit;

// The collider's own geometry changed (center, direction): a transform mask bit.
enum { kColliderGeometryChanged = int(0x80000000u) };

class Collider : public Ordel::Component
{
    REGISTER_DERIVED_ABSTRACT_CLASS(Collider, Component)
    DECLARE_OBJECT_SERIALIZE(Collider)

    Collider(MemLabelId label, ObjectCreationMode mode);
    ~Collider() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void PostLoad(int mode) override;
    void Deactivate(int mode) override;
    void SupportedMessagesChanged(int messages) override;

    bool GetEnabled() const { return m_Enabled; }
    virtual void SetEnabled(bool enabled);
    bool GetIsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger);
    PhysicMaterial* GetMaterial() const;
    void SetMaterial(PhysicMaterial* material);

    // World bounds (center and extents) of the shape; without one the
    // transform's position and zero extents.
    virtual AABB GetBounds();
    // The ray against this collider's shape alone.
    bool Raycast(const Vector3f& origin, const Vector3f& direction, float distance, RaycastHit& hit);
    // The rigid body whose actor holds the shape, or null.
    Rigidbody* GetRigidbody() const;
    physicskit::Shape* GetShape() const { return m_Shape; }

    // Makes the shape (after releasing any old one); the rigid body to pass
    // over when looking for the body to join.
    virtual void Create(Rigidbody* ignore) = 0;
    // False (reported) when the game object has no transform to place a shape by.
    bool HasTransformToPlaceBy() const;
    virtual void ScaleChanged() = 0;
    // Releases the shape (and the collider's own static actor).
    virtual void Cleanup();
    // Makes the shape again when one exists.
    virtual void ReCreate();
    virtual void TransformChanged(int mask);
    // The body its old actor is going away: join the next one or go static.
    void ReCreateIgnoring(Rigidbody* body);
    void CreateIfActive();
    // Asks the body holding the shape to recompute its centre of mass.
    void UpdateAttachedRigidbodyMass();

protected:
    // The shape's pose relative to the body's transform; false (reported)
    // when not finite.
    virtual bool GetRelativeToParentPose(const Transform& own, const Transform& body, physicskit::Pose& pose) const;
    bool GetRelativeToParentPoseWithCenter(const Transform& own, const Transform& body, const Vector3f& center,
                                           physicskit::Pose& pose) const;
    // A world pose in the body transform's frame without scale; false
    // (reported) when not finite.
    bool PoseRelativeTo(const Transform& body, const Vector3f& position, const Quaternionf& rotation,
                        physicskit::Pose& pose) const;
    // Places a static shape in the world.
    virtual void FetchPoseFromTransform();
    void FetchPoseFromTransformWithCenter(const Vector3f& center);
    // A continuous-collision skeleton of the shape at the scale (none by default).
    virtual physicskit::CCDSkeleton* CreateCCDSkeleton(float scale) { return nullptr; }
    // Sets flags, material, group and user data, finds the body and makes
    // the shape there or on a static actor of its own.
    void CreateActor(physicskit::ShapeDesc& desc, Rigidbody* ignore);
    Rigidbody* FindNewAttachedRigidbody(Rigidbody* ignore) const;
    unsigned GetMaterialIndex() const;
    // The common rules of a transform change for shapes with a center: a
    // body's shape is posed again (and the body's mass refreshed), a static
    // one placed; then a scale change resizes.
    void ApplyTransformChange(int mask);
    // Skeleton and shape kept in the kit between Create and Cleanup.
    physicskit::Shape* m_Shape;

    PPtr<PhysicMaterial> m_Material;
    bool m_IsTrigger;
    bool m_Enabled;

private:
    void LayersChanged();
};

// A continuous-collision skeleton made of the points and triangles (three
// indices each); null without the kit.
physicskit::CCDSkeleton* CreateSkeleton(const Vector3f* points, int pointCount, const UInt32* triangles,
                                        int triangleCount);
// The size of the kit's capsule from a capsule's radius and height under a
// scale: the height between the end centres and the radius, each at least
// 0.00001 (the height from the unclamped radius).
void ScaledCapsuleSize(float radius, float height, const Vector3f& lossyScale, float& kitRadius, float& kitHeight);
// The local bounds of what the game object shows (its renderer, else its
// mesh filter's mesh); false when it shows nothing.
bool GetLocalMeshBounds(const Ordel::GameObject& gameObject, AABB& bounds);
