/*
 * Ties a game object's body settings to an actor in the physics kit. The serialized fields hold
 * the settings; while an actor exists the setters update both sides, and most state queries ask
 * the actor first. PostLoad creates the actor and Create moves it between the dynamics and
 * inactive scenes by releasing and rebuilding it, which also makes the attached colliders rebuild
 * their shapes. Poses flow both ways: TransformChanged pushes transform edits into the kit, while
 * the manager writes simulated poses out. The transform-driven flag and the interpolation record's
 * suppressed flag keep those two directions from fighting over a body.
 */
#include "Runtime/Dynamics/Rigidbody.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Ordel;

namespace
{
const float kMinimumMass = 1e-7f;

// Zero, negative and NaN masses all fail the comparison and become the minimum, so the kit is
// always given a positive mass.
float KitMass(float mass)
{
    return mass > kMinimumMass ? mass : kMinimumMass;
}

Transform* TransformOf(const Component& component)
{
    GameObject* gameObject = component.GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetTransformPtr() : nullptr;
}
} // namespace

// No actor is made here; until PostLoad calls Create, the setters only store their values.
Rigidbody::Rigidbody(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_Mass(1.0f), m_Drag(0.0f), m_AngularDrag(0.05f), m_UseGravity(true), m_IsKinematic(false),
      m_Interpolate(kNoInterpolation), m_Constraints(0), m_CollisionDetection(0), m_DepthNode(this), m_Actor(nullptr),
      m_ActorInDynamicsScene(false), m_AppliedCollisionDetection(0), m_TransformDriven(0), m_Interpolation(nullptr)
{
}

Rigidbody::~Rigidbody()
{
    // False because the body is going away: its colliders are cleaned up but not built again here.
    ReleaseActor(false);
}

template<class TransferFunction>
void Rigidbody::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The order of the transfers below is the order of the data in the stream, so fields cannot be
    // reordered freely.
    transfer.SetVersion(2);
    transfer.Transfer(m_Mass, "m_Mass", kSimpleEditorMask);
    transfer.Transfer(m_Drag, "m_Drag", kSimpleEditorMask);
    transfer.Transfer(m_AngularDrag, "m_AngularDrag", kSimpleEditorMask);
    transfer.Transfer(m_UseGravity, "m_UseGravity", kSimpleEditorMask);
    transfer.Transfer(m_IsKinematic, "m_IsKinematic");
    transfer.Transfer(m_Interpolate, "m_Interpolate");
    // Pads the stream after the small flag fields, so that the constraints start on an aligned
    // position.
    transfer.Align();
    transfer.Transfer(m_Constraints, "m_Constraints", kGenerateBitwiseDifferences | kHideInEditorMask);
    transfer.Transfer(m_CollisionDetection, "m_CollisionDetection");
}

void Rigidbody::InitializeClass()
{
    // The message's int payload arrives in TransformChanged as the mask of what changed.
    REGISTER_MESSAGE(Rigidbody, kTransformChanged, TransformChanged, int);
}

void Rigidbody::Reset()
{
    Super::Reset();
    m_Interpolate = kNoInterpolation;
    // With an actor the defaults must go through the setters so that the kit sees them too;
    // without one, storing the fields is enough, as Create reads them later.
    if (m_Actor != nullptr)
    {
        SetMass(1.0f);
        SetAngularDrag(0.05f);
        SetDrag(0.0f);
        SetConstraints(0);
        SetIsKinematic(false);
        SetUseGravity(true);
        SetCollisionDetectionMode(0);
        return;
    }
    m_Mass = 1.0f;
    m_Drag = 0.0f;
    m_AngularDrag = 0.05f;
    m_UseGravity = true;
    m_IsKinematic = false;
    m_Constraints = 0;
    m_CollisionDetection = 0;
    m_AppliedCollisionDetection = 0;
}

void Rigidbody::CheckConsistency()
{
    Super::CheckConsistency();
    // Written as a negated test so that a NaN mass is repaired as well.
    if (!(m_Mass > kMinimumMass))
        m_Mass = kMinimumMass;
}

// The actor must exist first, since the steps after it act on it. The depth placement comes last
// because Create may release an old actor, which takes the body out of its depth list.
void Rigidbody::PostLoad(int mode)
{
    Super::PostLoad(mode);
    const bool active = IsGameObjectActive();
    Create(active);
    // Outside a load from file the actor may already exist, in which case Create returns early and
    // changed fields would not reach the kit. The setters push them through.
    if ((mode & kPostLoadFromFile) == 0)
    {
        SetIsKinematic(m_IsKinematic);
        SetMass(m_Mass);
        SetDrag(m_Drag);
        SetAngularDrag(m_AngularDrag);
        SetUseGravity(m_UseGravity);
        SetCollisionDetectionMode(m_CollisionDetection);
        SetConstraints(m_Constraints);
    }
    UpdateInterpolationRecord();
    // The transform has the last word on activation: Create carries over the old actor's pose,
    // which may differ from it.
    if (active)
        SetPoseFromTransform();
    // A stale flag on a simulated body would make WritePosesBack skip it, and its transform would
    // stop following the simulation.
    if (m_Actor != nullptr && !m_Actor->readBodyFlag(physicskit::kBodyKinematic))
        m_TransformDriven = 0;
    // Activated, or added at run time: the colliders below join this body.
    if (active && (mode & (kPostLoadActivate | kPostLoadCreated)) != 0)
        if (Transform* transform = TransformOf(*this))
        {
            MessageData none;
            SendMessageToHierarchy(*transform, kForceRecreateCollider, none);
        }
    UpdateDepthPlacement();
}

void Rigidbody::Deactivate(int mode)
{
    // A body that is not being destroyed keeps an actor, parked in the inactive scene. One about
    // to be destroyed skips the move, as the destructor releases its actor anyway.
    if (mode != kWillDestroyDeactivate)
        Create(false);
    // Still needed after Create, which returns early when the actor is already in the inactive
    // scene.
    m_DepthNode.RemoveFromList();
    Super::Deactivate(mode);
}

// Ensures an actor in the scene that matches the active state, and does nothing if it is already
// there. Without that scene the body is left as it was.
void Rigidbody::Create(bool active)
{
    if (m_Actor != nullptr && m_ActorInDynamicsScene == active)
        return;
    physicskit::Scene* scene = active ? GetDynamicsScene() : GetInactiveScene();
    if (scene == nullptr)
        return;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    physicskit::BodyDesc body;
    body.solverIterationCount = unsigned(manager != nullptr ? manager->GetSolverIterationCount() : 6);
    physicskit::ActorDesc desc;
    desc.body = &body;
    desc.userData = this;
    if (m_Actor != nullptr)
    {
        // State and pose are read out before ReleaseActor destroys the actor and clears the
        // pointer. The new actor thus continues from the kit's state and not from the serialized
        // fields.
        m_Actor->saveBodyToDesc(body);
        desc.globalPose = m_Actor->getGlobalPose();
        ReleaseActor(true);
    }
    else
    {
        // The new actor starts without shapes to derive inertia from, so it gets a unit tensor, as
        // in UpdateMassDistribution when there is no solid shape.
        body.massSpaceInertia = physicskit::Vec3(1, 1, 1);
        body.mass = KitMass(m_Mass);
        body.linearDamping = m_Drag;
        body.angularDamping = m_AngularDrag;
        if (!m_UseGravity)
            body.flags |= physicskit::kBodyDisableGravity;
        if (m_IsKinematic)
            body.flags |= physicskit::kBodyKinematic;
        // The mask keeps stray bits in the stored constraints from switching on unrelated body
        // flags.
        body.flags |= unsigned(m_Constraints) & physicskit::kBodyFrozen;
        if (Transform* transform = TransformOf(*this))
            desc.globalPose = KitPose(transform->GetPosition(), transform->GetRotation());
    }
    m_Actor = scene->createActor(desc);
    // Stays false if the kit failed to create the actor, which keeps the body out of the
    // interpolation and depth lists.
    m_ActorInDynamicsScene = m_Actor != nullptr && active;
    if (m_ActorInDynamicsScene)
        if (GameObject* gameObject = GetGameObjectPtr())
            SupportedMessagesChanged(gameObject->GetSupportedMessages());
    UpdateInterpolationRecord();
}

void Rigidbody::ReleaseActor(bool reattach)
{
    if (m_Actor != nullptr)
    {
        // Collected up front, because cleaning up a collider can change the shape list being
        // walked. Shapes without a collider are skipped.
        std::vector<Collider*> colliders;
        for (unsigned i = 0; i < m_Actor->getNbShapes(); ++i)
            if (Collider* collider = static_cast<Collider*>(m_Actor->getShapes()[i]->userData))
                colliders.push_back(collider);
        for (Collider* collider : colliders)
            collider->Cleanup();
        m_Actor->getScene().releaseActor(*m_Actor);
        m_Actor = nullptr;
        // Runs after the pointer is cleared, so colliders that look at this body no longer find
        // the released actor.
        if (reattach)
            for (Collider* collider : colliders)
                collider->ReCreateIgnoring(this);
        delete m_Interpolation;
        m_Interpolation = nullptr;
        // Marks the mode as applied, so that setting the same mode later does not rebuild the
        // colliders for nothing.
        m_AppliedCollisionDetection = m_CollisionDetection;
    }
    m_DepthNode.RemoveFromList();
}

void Rigidbody::SetMass(float mass)
{
    // The raw value is stored and only the kit's copy is limited: after SetMass(0) the field holds
    // 0, while GetMass returns the actor's 1e-7.
    m_Mass = mass;
    UpdateMassDistribution();
}

void Rigidbody::SetDrag(float drag)
{
    m_Drag = drag;
    if (m_Actor != nullptr)
        m_Actor->setLinearDamping(drag);
}

void Rigidbody::SetAngularDrag(float drag)
{
    m_AngularDrag = drag;
    if (m_Actor != nullptr)
        m_Actor->setAngularDamping(drag);
}

void Rigidbody::SetUseGravity(bool use)
{
    m_UseGravity = use;
    if (m_Actor == nullptr)
        return;
    if (use)
    {
        m_Actor->clearBodyFlag(physicskit::kBodyDisableGravity);
        // A sleeping body would otherwise hang in place although gravity now applies to it.
        m_Actor->wakeUp(0.4f);
    }
    else
        m_Actor->raiseBodyFlag(physicskit::kBodyDisableGravity);
}

void Rigidbody::SetIsKinematic(bool kinematic)
{
    if (m_Actor != nullptr)
    {
        if (kinematic)
            m_Actor->raiseBodyFlag(physicskit::kBodyKinematic);
        else
            m_Actor->clearBodyFlag(physicskit::kBodyKinematic);
    }
    m_IsKinematic = kinematic;
    UpdateInterpolationRecord();
    // The flag describes a pose taken from the transform under the old mode. Clearing it lets
    // WritePosesBack handle the body until the transform moves it again.
    m_TransformDriven = 0;
}

void Rigidbody::SetInterpolation(int interpolation)
{
    m_Interpolate = UInt8(interpolation);
    UpdateInterpolationRecord();
}

void Rigidbody::SetConstraints(int constraints)
{
    if (m_Actor != nullptr)
    {
        // Raising flags only adds bits, so the old ones are cleared first; otherwise an axis
        // frozen earlier would stay frozen.
        m_Actor->clearBodyFlag(physicskit::kBodyFrozen);
        m_Actor->raiseBodyFlag(unsigned(constraints) & physicskit::kBodyFrozen);
    }
    m_Constraints = constraints & physicskit::kBodyFrozen;
}

void Rigidbody::SetCollisionDetectionMode(int mode)
{
    // Compared with the applied mode and not the stored one, since rebuilding every collider is
    // costly and pointless if nothing changed.
    if (mode == m_AppliedCollisionDetection)
        return;
    m_CollisionDetection = mode;
    m_AppliedCollisionDetection = mode;
    if (m_Actor == nullptr)
        return;
    // The mode is stored before the colliders are rebuilt, so they can read the new value. They
    // are collected first because ReCreate can change the actor's shape list.
    std::vector<Collider*> colliders;
    for (unsigned i = 0; i < m_Actor->getNbShapes(); ++i)
        if (Collider* collider = static_cast<Collider*>(m_Actor->getShapes()[i]->userData))
            colliders.push_back(collider);
    for (Collider* collider : colliders)
        collider->ReCreate();
}

float Rigidbody::GetMass() const
{
    return m_Actor != nullptr ? m_Actor->getMass() : m_Mass;
}

Vector3f Rigidbody::GetVelocity() const
{
    return m_Actor != nullptr ? FromKit(m_Actor->getLinearVelocity()) : Vector3f::zero;
}

void Rigidbody::SetVelocity(const Vector3f& velocity)
{
    if (m_Actor != nullptr)
        m_Actor->setLinearVelocity(ToKit(velocity));
}

Vector3f Rigidbody::GetAngularVelocity() const
{
    return m_Actor != nullptr ? FromKit(m_Actor->getAngularVelocity()) : Vector3f::zero;
}

void Rigidbody::SetAngularVelocity(const Vector3f& velocity)
{
    if (m_Actor != nullptr)
        m_Actor->setAngularVelocity(ToKit(velocity));
}

Vector3f Rigidbody::GetPosition() const
{
    if (m_Actor != nullptr)
        return FromKit(m_Actor->getGlobalPosition());
    Transform* transform = TransformOf(*this);
    return transform != nullptr ? transform->GetPosition() : Vector3f::zero;
}

Quaternionf Rigidbody::GetRotation() const
{
    if (m_Actor != nullptr)
        return FromKit(m_Actor->getGlobalOrientationQuat());
    Transform* transform = TransformOf(*this);
    return transform != nullptr ? transform->GetRotation() : Quaternionf::identity;
}

void Rigidbody::GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const
{
    if (m_Actor == nullptr)
    {
        position = GetPosition();
        rotation = GetRotation();
        return;
    }
    const physicskit::Pose pose = m_Actor->getGlobalPose();
    position = FromKit(pose.p);
    rotation = FromKit(pose.q);
}

bool Rigidbody::IsSleeping() const
{
    return m_Actor == nullptr || m_Actor->isSleeping();
}

bool Rigidbody::IsKinematicInKit() const
{
    return m_Actor != nullptr && m_Actor->readBodyFlag(physicskit::kBodyKinematic);
}

void Rigidbody::AddForce(const Vector3f& force, int mode)
{
    // Forces on a kinematic body are dropped silently, as its motion comes from poses and not from
    // the solver. The other force and torque methods follow the same rule.
    if (m_Actor != nullptr && !IsKinematicInKit())
        m_Actor->addForce(ToKit(force), mode, true);
}

void Rigidbody::AddRelativeForce(const Vector3f& force, int mode)
{
    if (m_Actor != nullptr && !IsKinematicInKit())
        m_Actor->addLocalForce(ToKit(force), mode, true);
}

void Rigidbody::AddTorque(const Vector3f& torque, int mode)
{
    if (m_Actor != nullptr && !IsKinematicInKit())
        m_Actor->addTorque(ToKit(torque), mode, true);
}

void Rigidbody::AddRelativeTorque(const Vector3f& torque, int mode)
{
    if (m_Actor != nullptr && !IsKinematicInKit())
        m_Actor->addLocalTorque(ToKit(torque), mode, true);
}

// Used after a jump, which must not be blended: going from 0 to 100 at t = 0.5 would show the body
// at 50. The next FixedStep clears the mark and records a fresh start pose.
void Rigidbody::SuppressInterpolation()
{
    if (m_Interpolation != nullptr)
        m_Interpolation->suppressed = 1;
}

void Rigidbody::SetPosition(const Vector3f& position)
{
    if (m_Actor == nullptr)
        return;
    if (IsKinematicInKit())
    {
        // The move target is set along with the pose, or a target left from an earlier move could
        // pull the body away again. Clearing the flag lets the next write-back bring the transform
        // to the new position.
        m_Actor->setGlobalPosition(ToKit(position));
        m_Actor->moveGlobalPosition(ToKit(position));
        m_TransformDriven = 0;
        return;
    }
    SuppressInterpolation();
    m_Actor->setGlobalPosition(ToKit(position));
}

void Rigidbody::SetRotation(const Quaternionf& rotation)
{
    if (m_Actor == nullptr)
        return;
    if (IsKinematicInKit())
    {
        m_Actor->setGlobalOrientationQuat(ToKit(rotation));
        m_Actor->moveGlobalOrientationQuat(ToKit(rotation));
        m_TransformDriven = 0;
        return;
    }
    SuppressInterpolation();
    m_Actor->setGlobalOrientationQuat(ToKit(rotation));
}

// For a kinematic body only the target is set, so it turns during the next step. A simulated body
// turns at once, but unlike SetRotation its interpolation is not suppressed, so the change is
// blended in.
void Rigidbody::MoveRotation(const Quaternionf& rotation)
{
    if (m_Actor == nullptr)
        return;
    if (IsKinematicInKit())
    {
        m_Actor->moveGlobalOrientationQuat(ToKit(rotation));
        m_TransformDriven = 0;
    }
    else
        m_Actor->setGlobalOrientationQuat(ToKit(rotation));
}

void Rigidbody::SetPoseFromTransform()
{
    Transform* transform = TransformOf(*this);
    if (m_Actor == nullptr || transform == nullptr)
        return;
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation);
    const physicskit::Pose pose = KitPose(position, rotation);
    m_Actor->setGlobalPose(pose);
    if (IsKinematicInKit())
    {
        m_Actor->moveGlobalPose(pose);
        // The transform already holds this pose, so write-back can skip the body.
        m_TransformDriven = 1;
    }
}

void Rigidbody::UpdateMassDistribution()
{
    if (m_Actor == nullptr)
        return;
    // A single non-trigger shape is enough for the kit to derive the centre of mass and inertia,
    // scaled to the total mass. Triggers are not solid and do not count.
    for (unsigned i = 0; i < m_Actor->getNbShapes(); ++i)
        if (m_Actor->getShapes()[i]->getFlag(physicskit::kTriggerEnable) == 0)
        {
            m_Actor->updateMassFromShapes(0.0f, KitMass(m_Mass));
            return;
        }
    // With no shape, or triggers only, the body acts as if its mass sat at its origin, with a unit
    // inertia tensor.
    m_Actor->setMass(KitMass(m_Mass));
    m_Actor->setCMassOffsetLocalPosition(physicskit::Vec3(0, 0, 0));
    m_Actor->setMassSpaceInertiaTensor(physicskit::Vec3(1, 1, 1));
}

void Rigidbody::SupportedMessagesChanged(int messages)
{
    if (m_Actor == nullptr)
        return;
    // Stay is tested first, so an object that supports both kinds of message gets group 2.
    m_Actor->setGroup((messages & kSupportsCollisionStay) ? 2u : (messages & kSupportsCollisionEnterExit) ? 1u : 0u);
}

// Keeps a record exactly while interpolation is on and the actor is in the dynamics scene, so it
// must be called after either changes. An existing record is kept, along with its start pose.
void Rigidbody::UpdateInterpolationRecord()
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (m_Interpolate != kNoInterpolation && m_Actor != nullptr && m_ActorInDynamicsScene && manager != nullptr)
    {
        if (m_Interpolation == nullptr)
        {
            // A new record starts suppressed, so its unset start pose is not used before a fixed
            // step fills it.
            m_Interpolation = new InterpolationRecord();
            m_Interpolation->body = this;
            manager->GetInterpolationList().PushBack(m_Interpolation->node);
        }
        return;
    }
    delete m_Interpolation;
    m_Interpolation = nullptr;
}

void Rigidbody::UpdateDepthPlacement()
{
    // Removed before anything is checked, so a body that no longer qualifies ends up in no list
    // and one whose depth changed is filed anew.
    m_DepthNode.RemoveFromList();
    PhysicsManager* manager = GetPhysicsManagerPtr();
    Transform* transform = TransformOf(*this);
    if (m_ActorInDynamicsScene && m_Actor != nullptr && manager != nullptr && transform != nullptr)
        manager->AddToDepthList(transform->GetDepth(), m_DepthNode);
}

void Rigidbody::TransformChanged(int mask)
{
    if (m_Actor == nullptr)
        return;
    // Kinematic bodies take part even while the manager has forwarding off, because the early
    // return below applies only to simulated ones.
    const bool kinematic = IsKinematicInKit();
    PhysicsManager* manager = GetPhysicsManagerPtr();
    // The manager's own writes: awake simulated bodies ignore them (asked
    // first: this is every awake body's message after every step).
    if (manager != nullptr && !manager->IsTransformForwardingEnabled() && !kinematic && !m_Actor->isSleeping())
        return;
    Transform* transform = TransformOf(*this);
    if (transform == nullptr)
        return;
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation);
    // A scale change is sent as a full pose as well, since it may come without position or
    // rotation bits. With a single bit set, only that half is written and the kit keeps its own
    // value for the other.
    if ((mask & (kPositionChanged | kRotationChanged)) == (kPositionChanged | kRotationChanged) || (mask & kScaleChanged))
    {
        const physicskit::Pose pose = KitPose(position, rotation);
        m_Actor->setGlobalPose(pose);
        if (kinematic)
            m_Actor->moveGlobalPose(pose);
    }
    else if (mask & kRotationChanged)
    {
        m_Actor->setGlobalOrientationQuat(ToKit(rotation));
        if (kinematic)
            m_Actor->moveGlobalOrientationQuat(ToKit(rotation));
    }
    else if (mask & kPositionChanged)
    {
        m_Actor->setGlobalPosition(ToKit(position));
        if (kinematic)
            m_Actor->moveGlobalPosition(ToKit(position));
    }
    else
        return;
    // A kinematic body is marked so that write-back leaves the transform alone. For a simulated
    // body this was a jump, which must not be smoothed over.
    if (kinematic)
        m_TransformDriven = 1;
    else
        SuppressInterpolation();
}

IMPLEMENT_CLASS_INIT_ONLY(Rigidbody)
IMPLEMENT_OBJECT_SERIALIZE(Rigidbody)
