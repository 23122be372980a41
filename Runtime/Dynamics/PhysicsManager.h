#pragma once

// The physics manager (class 55, global slot 10): it owns the physics kit for
// the whole process (the SDK, the simulated dynamics scene and the inactive
// scene that holds the bodies of inactive game objects), keeps the physics
// settings and the 32 x 32 layer collision matrix, steps the scene in the
// fixed steps, writes simulated poses back into transforms (parents before
// children), interpolates or extrapolates chosen bodies between fixed steps,
// answers ray casts and capsule sweeps, and turns the kit's contact, trigger
// and joint-break reports into messages after each step.

#include "External/physicskit/PhysicsKit.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Dynamics/CollisionReports.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/LinkedList.h"

#include <vector>

class Rigidbody;
class PhysicMaterial;
class Collider;
class Ray;

// A hit of a ray or a sweep; the layout the script struct RaycastHit shares,
// with the engine collider where the script has its managed one.
struct RaycastHit
{
    Vector3f point;
    Vector3f normal;
    UInt32 faceID;
    float distance;
    float u, v;
    Collider* collider;
};

// The pose of an interpolated body at the start of the last fixed step.
struct InterpolationRecord
{
    ListNode<InterpolationRecord> node{this};
    Vector3f previousPosition;
    Quaternionf previousRotation;
    Rigidbody* body = nullptr;
    int suppressed = 1;  // leave the body alone until the next fixed step
};

class PhysicsManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(PhysicsManager, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(PhysicsManager)

    enum { kLayerCount = 32, kDepthListCount = 64 };
    typedef List<InterpolationRecord> InterpolationList;
    typedef ListNode<Rigidbody> DepthNode;

    PhysicsManager(MemLabelId label, ObjectCreationMode mode);
    ~PhysicsManager() override;

    // Class callbacks: the kit's start-up (before any manager exists) and
    // shutdown.
    static void InitializeClass();
    static void CleanupClass();

    void PostLoad(int mode) override;
    void Reset() override;

    // Settings.
    const Vector3f& GetGravity() const { return m_Gravity; }
    void SetGravity(const Vector3f& gravity);
    int GetSolverIterationCount() const { return m_SolverIterationCount; }
    // Kept within 1..100; nothing without the kit.
    void SetSolverIterationCount(int count);
    bool GetRaycastsHitTriggers() const { return m_RaycastsHitTriggers; }
    void SetRaycastsHitTriggers(bool value) { m_RaycastsHitTriggers = value; }
    float GetBounceThreshold() const;
    void SetBounceThreshold(float value);
    float GetSleepVelocity() const;
    void SetSleepVelocity(float value);
    float GetSleepAngularVelocity() const;
    void SetSleepAngularVelocity(float value);
    float GetMaxAngularVelocity() const;
    void SetMaxAngularVelocity(float value);
    float GetMinPenetrationForPenalty() const;
    void SetMinPenetrationForPenalty(float value);
    PhysicMaterial* GetDefaultMaterial() const { return m_DefaultMaterialCache; }
    void SetDefaultMaterial(PhysicMaterial* material);

    // Layers (0..31). Out-of-range layers report "layer numbers must be
    // between 0 and 32" and change nothing (the query answers false).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    UInt32 GetLayerCollisionMask(int layer) const { return m_LayerCollisionMatrix[layer & 31]; }
    void IgnoreCollision(Collider& a, Collider& b, bool ignore);

    // Queries. Distances of +infinity are unbounded. A direction need not
    // be normalised: RaycastClosest and friends take unit directions.
    bool RaycastClosest(const Vector3f& origin, const Vector3f& direction, float distance, RaycastHit& hit,
                        UInt32 layerMask) const;
    bool RaycastAny(const Vector3f& origin, const Vector3f& direction, float distance, UInt32 layerMask) const;
    // Every hit in the kit's order, in a buffer kept until the next call.
    const std::vector<RaycastHit>& RaycastAll(const Vector3f& origin, const Vector3f& direction, float distance,
                                              UInt32 layerMask);
    bool CapsuleCast(const Vector3f& point1, const Vector3f& point2, float radius, const Vector3f& direction,
                     float distance, RaycastHit& hit, UInt32 layerMask) const;
    bool Raycast(const Vector3f& origin, const Vector3f& direction, float distance, int layerMask) override;

    // The player loop's slots.
    void Update() override;
    void BeginFixedSteps() override;
    void FixedStep() override;
    void EndFixedSteps() override;
    void UpdateWhileTimeStopped() override;
    void PreRender() override;
    void SceneObjectsDestroyed() override;

    // For the rigid bodies.
    void AddToDepthList(int depth, DepthNode& node);
    InterpolationList& GetInterpolationList() { return m_Interpolations; }
    // Colliders stop hearing transform changes while the manager writes poses.
    void SetTransformMessagesEnabled(bool enabled);
    bool IsTransformForwardingEnabled() const { return m_ForwardTransforms; }

    CollisionReports& GetReports() { return m_Reports; }

private:
    void ApplyLayerCollisionMatrix();
    void RefreshDefaultMaterial();
    void WritePosesBack();

    Vector3f m_Gravity;
    PPtr<PhysicMaterial> m_DefaultMaterial;
    int m_SolverIterationCount;
    bool m_RaycastsHitTriggers;
    std::vector<UInt32> m_LayerCollisionMatrix;

    PhysicMaterial* m_DefaultMaterialCache;
    bool m_ForwardTransforms;
    std::vector<int> m_ColliderClasses;
    InterpolationList m_Interpolations;
    List<Rigidbody> m_DepthLists[kDepthListCount];
    CollisionReports m_Reports;
    std::vector<RaycastHit> m_RaycastAllHits;
};

// The manager in slot 10 (null before the global managers exist).
PhysicsManager* GetPhysicsManagerPtr();
PhysicsManager& GetPhysicsManager();
// The kit: null when the SDK could not be created.
physicskit::SDK* GetPhysicsSDK();
physicskit::Scene* GetDynamicsScene();
physicskit::Scene* GetInactiveScene();

// Conversions between the engine's and the kit's small types.
inline physicskit::Vec3 ToKit(const Vector3f& v) { return physicskit::Vec3(v.x, v.y, v.z); }
inline physicskit::Quat ToKit(const Quaternionf& q) { return physicskit::Quat(q.x, q.y, q.z, q.w); }
inline Vector3f FromKit(const physicskit::Vec3& v) { return Vector3f(v.x, v.y, v.z); }
inline Quaternionf FromKit(const physicskit::Quat& q) { return Quaternionf(q.x, q.y, q.z, q.w); }
inline physicskit::Pose KitPose(const Vector3f& position, const Quaternionf& rotation)
{
    physicskit::Pose pose;
    pose.p = ToKit(position);
    pose.q = ToKit(rotation);
    return pose;
}
// How far the frame is past the last fixed step, in steps, within 0..1. The
// clocks stay in double: after hours of play a float difference of the two
// jitters by a good part of a step.
float InterpolationFraction(double frameTime, double lastFixedTime, double fixedStep);

// The engine's hit record of a kit hit (its shape's collider).
void FromKitHit(const physicskit::RaycastHit& kitHit, RaycastHit& hit);

// Ray lengths: +infinity becomes the largest finite float.
float KitRayDistance(float distance);
