#pragma once

// The rigid body (class 54) makes its game object simulated by the physics kit
// through one kit actor it owns; the colliders of its game object and of its
// children (up to the next rigid body) are shapes of that actor. Its settings
// are pushed into the actor on every change; moving the transform teleports the
// actor (kinematic bodies are moved to the new pose); the manager writes the
// simulated pose back and interpolates when asked.

#include "External/physicskit/PhysicsKit.h"
#include "Runtime/BaseClasses/Component.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/LinkedList.h"

struct InterpolationRecord;

enum RigidbodyInterpolation
{
    kNoInterpolation = 0,
    kInterpolate = 1,
    kExtrapolate = 2
};

class Rigidbody : public Ordel::Component
{
    REGISTER_DERIVED_CLASS(Rigidbody, Component)
    DECLARE_OBJECT_SERIALIZE(Rigidbody)

    Rigidbody(MemLabelId label, ObjectCreationMode mode);
    ~Rigidbody() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void PostLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(int mode) override;
    void SupportedMessagesChanged(int messages) override;

    // Serialized settings; each setter also sets the kit actor.
    float GetMassSetting() const { return m_Mass; }
    void SetMass(float mass);
    float GetDrag() const { return m_Drag; }
    void SetDrag(float drag);
    float GetAngularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag);
    bool GetUseGravity() const { return m_UseGravity; }
    void SetUseGravity(bool use);
    bool GetIsKinematic() const { return m_IsKinematic; }
    void SetIsKinematic(bool kinematic);
    int GetInterpolation() const { return m_Interpolate; }
    void SetInterpolation(int interpolation);
    int GetConstraints() const { return m_Constraints; }
    void SetConstraints(int constraints);
    int GetCollisionDetectionMode() const { return m_CollisionDetection; }
    void SetCollisionDetectionMode(int mode);

    // The kit actor's state (zero without an actor).
    float GetMass() const;
    Vector3f GetVelocity() const;
    void SetVelocity(const Vector3f& velocity);
    Vector3f GetAngularVelocity() const;
    void SetAngularVelocity(const Vector3f& velocity);
    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    // Both at once (the kit works the pose out once).
    void GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const;
    bool IsSleeping() const;
    bool IsKinematicInKit() const;

    // Forces in the kit's modes; a kinematic body ignores them.
    void AddForce(const Vector3f& force, int mode = 0);
    void AddRelativeForce(const Vector3f& force, int mode = 0);
    void AddTorque(const Vector3f& torque, int mode = 0);
    void AddRelativeTorque(const Vector3f& torque, int mode = 0);

    // Pose.
    void SetPosition(const Vector3f& position);
    void SetRotation(const Quaternionf& rotation);
    void MoveRotation(const Quaternionf& rotation);
    void SetPoseFromTransform();

    // Makes sure the actor exists in the dynamics scene (active) or the
    // inactive scene.
    void Create(bool active);
    // Drops the actor; with reattach its colliders move to the next body up
    // the hierarchy or become static.
    void ReleaseActor(bool reattach);
    void UpdateMassDistribution();
    void UpdateInterpolationRecord();
    void UpdateDepthPlacement();

    physicskit::Actor* GetActor() const { return m_Actor; }
    bool IsActorInDynamicsScene() const { return m_ActorInDynamicsScene; }
    bool IsTransformDriven() const { return m_TransformDriven != 0; }
    InterpolationRecord* GetInterpolationRecord() const { return m_Interpolation; }
    ListNode<Rigidbody>& GetDepthNode() { return m_DepthNode; }

private:
    void TransformChanged(int mask);
    void SuppressInterpolation();

    float m_Mass;
    float m_Drag;
    float m_AngularDrag;
    bool m_UseGravity;
    bool m_IsKinematic;
    UInt8 m_Interpolate;
    int m_Constraints;
    int m_CollisionDetection;

    ListNode<Rigidbody> m_DepthNode;
    physicskit::Actor* m_Actor;
    bool m_ActorInDynamicsScene;
    int m_AppliedCollisionDetection;
    int m_TransformDriven;
    InterpolationRecord* m_Interpolation;
};
