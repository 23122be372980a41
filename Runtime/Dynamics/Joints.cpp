/*
 * Keeps a joint component's settings and mirrors them into a revolute joint of the physics kit.
 * Most setters store a value and, on an active game object, call ApplySettings, which fills a
 * description, lets SetupDesc add the bodies and the local frames, and then updates or creates the
 * kit joint. SetAxis and SetAnchor go through UpdateFrame instead, which changes only the frame of
 * an existing kit joint. Script-side angles are in degrees and the kit's are in radians. The
 * shared state is m_KitJoint, which is null whenever no kit joint exists.
 */
#include "Runtime/Dynamics/Joints.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsManager.h"

#include <cfloat>
#include <cmath>
#include <utility>

using namespace Ordel;

namespace
{
// Multiplying turns 90 degrees into about 1.5708 radians; the getters divide by it to go back.
const float kDegreesToRadians = 2.0f * 3.14159265358979f / 360.0f;

// Replaces positive infinity, the default break force and torque, with the largest finite float.
// Other values pass through unchanged.
float KitLimit(float value)
{
    return std::isinf(value) && value > 0.0f ? FLT_MAX : value;
}

// Null when the component has no game object or that has no transform, so callers test the result.
Transform* TransformOf(const Component& component)
{
    GameObject* gameObject = component.GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetTransformPtr() : nullptr;
}
} // namespace

template<class TransferFunction>
void JointLimits::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(min, "min", kSimpleEditorMask);
    transfer.Transfer(max, "max", kSimpleEditorMask);
    transfer.Transfer(minBounce, "minBounce", kSimpleEditorMask);
    transfer.Transfer(maxBounce, "maxBounce", kSimpleEditorMask);
}

template<class TransferFunction>
void JointSpring::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(spring, "spring", kSimpleEditorMask);
    transfer.Transfer(damper, "damper", kSimpleEditorMask);
    transfer.Transfer(targetPosition, "targetPosition", kSimpleEditorMask);
}

template<class TransferFunction>
void JointMotor::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(targetVelocity, "targetVelocity", kSimpleEditorMask);
    transfer.Transfer(force, "force");
    transfer.Transfer(freeSpin, "freeSpin", kTreatIntegerValueAsBoolean);
}

Joint::Joint(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_KitJoint(nullptr), m_Anchor(Vector3f::zero), m_Axis(Vector3f::xAxis),
      m_AnchorsComputed(false), m_BreakForce(INFINITY), m_BreakTorque(INFINITY)
{
}

Joint::~Joint()
{
    ReleaseKitJoint();
}

// Joint's fields are transferred in two halves so that HingeJoint can place its own between them.
template<class TransferFunction>
void Joint::TransferLeading(TransferFunction& transfer)
{
    transfer.Transfer(m_ConnectedBody, "m_ConnectedBody", kSimpleEditorMask);
    transfer.Transfer(m_Anchor, "m_Anchor", kSimpleEditorMask);
    transfer.Transfer(m_Axis, "m_Axis", kSimpleEditorMask);
}

template<class TransferFunction>
void Joint::TransferTrailing(TransferFunction& transfer)
{
    transfer.Transfer(m_BreakForce, "m_BreakForce");
    transfer.Transfer(m_BreakTorque, "m_BreakTorque");
}

template<class TransferFunction>
void Joint::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TransferLeading(transfer);
    TransferTrailing(transfer);
}

// Loaded values may differ from what the kit joint was built with, so an active joint applies them
// again and an inactive one gives its kit joint up.
void Joint::PostLoad(int mode)
{
    Super::PostLoad(mode);
    if (IsGameObjectActive())
        ApplySettings();
    else
        ReleaseKitJoint();
}

// A joint cannot connect a body to itself; such a reference is cleared, which leaves the joint
// attached to the world.
void Joint::CheckConsistency()
{
    Super::CheckConsistency();
    Rigidbody* own = QueryComponent<Rigidbody>();
    if (own != nullptr && m_ConnectedBody.GetInstanceID() == own->GetInstanceID())
        m_ConnectedBody = PPtr<Rigidbody>();
}

// Puts the anchor at the top of the mesh bounds: a centre at y 0.5 with an extent of 1 gives (0,
// 1.5, 0). Without bounds the anchor is the origin.
void Joint::Reset()
{
    Super::Reset();
    AABB bounds;
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr && GetLocalMeshBounds(*gameObject, bounds))
        m_Anchor = Vector3f(0.0f, bounds.GetCenter().y + bounds.GetExtent().y, 0.0f);
    else
        m_Anchor = Vector3f::zero;
    m_Axis = Vector3f::xAxis;
}

void Joint::Deactivate(int mode)
{
    ReleaseKitJoint();
    Super::Deactivate(mode);
}

// The check runs before the settings are applied, so a reference to the joint's own body does not
// reach the kit.
void Joint::SetConnectedBody(Rigidbody* body)
{
    m_ConnectedBody = body;
    CheckConsistency();
    if (IsGameObjectActive())
        ApplySettings();
}

void Joint::SetBreakForce(float force)
{
    m_BreakForce = force;
    if (IsGameObjectActive())
        ApplySettings();
}

void Joint::SetBreakTorque(float torque)
{
    m_BreakTorque = torque;
    if (IsGameObjectActive())
        ApplySettings();
}

// Can be called repeatedly. When the scene no longer exists, only the pointer is cleared.
void Joint::ReleaseKitJoint()
{
    if (m_KitJoint == nullptr)
        return;
    if (physicskit::Scene* scene = GetDynamicsScene())
        scene->releaseJoint(*m_KitJoint);
    m_KitJoint = nullptr;
}

// Gives the anchor, hinge axis and a normal perpendicular to it in world space. Anchor (0, 1, 0)
// with axis (1, 0, 0) yields the normal (0, 0, 1) before the transform is applied. An axis shorter
// than about 0.003 is replaced by the x axis.
void Joint::GetWorldFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const
{
    Vector3f a = SqrMagnitude(m_Axis) < 1e-5f ? Vector3f::xAxis : m_Axis;
    Vector3f n = Cross(-m_Anchor, a);
    OrthoNormalize(&a, &n);
    const Transform* transform = TransformOf(*this);
    if (transform == nullptr)
    {
        anchor = m_Anchor;
        axis = a;
        normal = n;
        return;
    }
    anchor = transform->TransformPoint(m_Anchor);
    axis = transform->TransformDirection(a);
    normal = transform->TransformDirection(n);
}

// Expresses the world frame in the local space of each body. An inactive or absent connected body
// means the world, so the second side then takes the world values as they are.
void Joint::ComputeAxes(physicskit::RevoluteJointDesc& desc, int parts) const
{
    Vector3f anchor, axis, normal;
    GetWorldFrame(anchor, axis, normal);
    const Transform* own = TransformOf(*this);
    Rigidbody* connected = m_ConnectedBody.Resolve();
    const Transform* other = connected != nullptr && connected->IsGameObjectActive() ? TransformOf(*connected) : nullptr;
    if (own == nullptr)
        return;
    if (parts & kAnchors)
    {
        // Subtracting the position and undoing only the rotation leaves the transform's scale out
        // of the kit's anchor. An unrotated body at (2, 0, 0) with a world anchor at (2, 1, 0)
        // gets (0, 1, 0), whereas the world side gets (2, 1, 0).
        desc.localAnchor[0] = ToKit(own->InverseTransformDirection(anchor - own->GetPosition()));
        desc.localAnchor[1] = ToKit(other != nullptr ? other->InverseTransformDirection(anchor - other->GetPosition()) : anchor);
    }
    if (parts & kAxesAndNormals)
    {
        desc.localNormal[0] = ToKit(own->InverseTransformDirection(normal));
        desc.localAxis[0] = ToKit(own->InverseTransformDirection(axis));
        desc.localNormal[1] = ToKit(other != nullptr ? other->InverseTransformDirection(normal) : normal);
        desc.localAxis[1] = ToKit(other != nullptr ? other->InverseTransformDirection(axis) : axis);
    }
}

// Completes a description whose hinge settings are already filled in. It may release the kit
// joint, so callers must test m_KitJoint again afterwards.
void Joint::SetupDesc(physicskit::RevoluteJointDesc& desc)
{
    desc.maxForce = KitLimit(m_BreakForce);
    desc.maxTorque = KitLimit(m_BreakTorque);
    desc.userData = this;
    Rigidbody* body = QueryComponent<Rigidbody>();
    physicskit::Actor* actor0 = nullptr;
    if (body != nullptr)
    {
        // The body needs an actor, posed as its transform is now, before the joint can refer to
        // it; the frames below are computed from the same transforms.
        body->Create(true);
        body->SetPoseFromTransform();
        actor0 = body->GetActor();
    }
    physicskit::Actor* actor1 = nullptr;
    Rigidbody* connected = m_ConnectedBody.Resolve();
    if (connected != nullptr && connected->IsGameObjectActive())
    {
        connected->Create(true);
        connected->SetPoseFromTransform();
        actor1 = connected->GetActor();
    }
    // A kit joint made for another pair of actors is released here, which makes the caller create
    // a new one. A description that was not loaded from a kit joint takes this path too once the
    // body has an actor.
    if (desc.actor[0] != actor0 || desc.actor[1] != actor1)
    {
        desc.actor[0] = actor0;
        desc.actor[1] = actor1;
        ReleaseKitJoint();
    }
    // Otherwise the frames saved from the kit joint are kept. Recomputing them on every settings
    // change would rebuild the hinge from wherever the bodies have moved to.
    if (!m_AnchorsComputed || m_KitJoint == nullptr)
    {
        ComputeAxes(desc, kAxesAndNormals | kAnchors);
        m_AnchorsComputed = true;
    }
}

HingeJoint::HingeJoint(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_UseLimits(false), m_UseMotor(false), m_UseSpring(false)
{
}

template<class TransferFunction>
void HingeJoint::Transfer(TransferFunction& transfer)
{
    // Skips Joint::Transfer on purpose: it would transfer the break limits before the hinge
    // fields, while here they come last.
    Joint::Super::Transfer(transfer);
    TransferLeading(transfer);
    transfer.Transfer(m_UseSpring, "m_UseSpring");
    transfer.Align();
    transfer.Transfer(m_Spring, "m_Spring");
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
    transfer.Transfer(m_UseLimits, "m_UseLimits");
    transfer.Align();
    transfer.Transfer(m_Limits, "m_Limits");
    TransferTrailing(transfer);
}

void HingeJoint::ApplySettings()
{
    physicskit::Scene* scene = GetDynamicsScene();
    // The joint goes with a rigid body on its own game object; without one
    // there is nothing to hinge.
    if (scene == nullptr || QueryComponent<Rigidbody>() == nullptr)
        return;
    physicskit::RevoluteJointDesc desc;
    // Starting from the live joint's own description preserves its actors and frames, which
    // SetupDesc compares and reuses.
    if (m_KitJoint != nullptr && m_KitJoint->getState() == physicskit::kJointSimulating)
        m_KitJoint->saveToDesc(desc);
    desc.motor.velTarget = m_Motor.targetVelocity * kDegreesToRadians;
    desc.motor.maxForce = m_Motor.force;
    desc.motor.freeSpin = m_Motor.freeSpin;
    desc.limit.low = {m_Limits.min * kDegreesToRadians, m_Limits.minBounce, m_Limits.minHardness};
    desc.limit.high = {m_Limits.max * kDegreesToRadians, m_Limits.maxBounce, m_Limits.maxHardness};
    // Reversed limits are swapped whole, so bounce travels with its angle: min 40 and max -20
    // become low -20 and high 40.
    if (desc.limit.low.value > desc.limit.high.value)
        std::swap(desc.limit.low, desc.limit.high);
    desc.spring.spring = m_Spring.spring;
    desc.spring.damper = m_Spring.damper;
    desc.spring.targetValue = m_Spring.targetPosition * kDegreesToRadians;
    desc.flags = (m_UseMotor ? unsigned(physicskit::kRevoluteMotorEnabled) : 0u) |
                 (m_UseLimits ? unsigned(physicskit::kRevoluteLimitEnabled) : 0u) |
                 (m_UseSpring ? unsigned(physicskit::kRevoluteSpringEnabled) : 0u);
    SetupDesc(desc);
    if (desc.actor[0] == nullptr)
        return;
    if (m_KitJoint != nullptr)
        m_KitJoint->loadFromDesc(desc);
    else
        m_KitJoint = scene->createJoint(desc);
}

// Rewrites only the requested parts: a new anchor leaves axes and normals alone, and a new axis
// leaves the anchors alone. With no kit joint the stored value waits until ApplySettings creates
// one.
void HingeJoint::UpdateFrame(int parts)
{
    if (!IsGameObjectActive() || m_KitJoint == nullptr)
        return;
    physicskit::RevoluteJointDesc desc;
    m_KitJoint->saveToDesc(desc);
    ComputeAxes(desc, parts);
    m_KitJoint->loadFromDesc(desc);
}

void HingeJoint::SetAxis(const Vector3f& axis)
{
    m_Axis = axis;
    UpdateFrame(kAxesAndNormals);
}

void HingeJoint::SetAnchor(const Vector3f& anchor)
{
    m_Anchor = anchor;
    UpdateFrame(kAnchors);
}

// On an inactive game object this and the setters below only store the value; it takes effect when
// ApplySettings next runs.
void HingeJoint::SetLimits(const JointLimits& limits)
{
    m_Limits = limits;
    if (IsGameObjectActive())
        ApplySettings();
}

void HingeJoint::SetSpring(const JointSpring& spring)
{
    m_Spring = spring;
    if (IsGameObjectActive())
        ApplySettings();
}

void HingeJoint::SetMotor(const JointMotor& motor)
{
    m_Motor = motor;
    if (IsGameObjectActive())
        ApplySettings();
}

void HingeJoint::SetUseLimits(bool use)
{
    m_UseLimits = use;
    if (IsGameObjectActive())
        ApplySettings();
}

void HingeJoint::SetUseMotor(bool use)
{
    m_UseMotor = use;
    if (IsGameObjectActive())
        ApplySettings();
}

void HingeJoint::SetUseSpring(bool use)
{
    m_UseSpring = use;
    if (IsGameObjectActive())
        ApplySettings();
}

// Zero can mean either a hinge at angle zero or that no kit joint exists.
float HingeJoint::GetAngle() const
{
    return m_KitJoint != nullptr ? m_KitJoint->getAngle() / kDegreesToRadians : 0.0f;
}

float HingeJoint::GetVelocity() const
{
    return m_KitJoint != nullptr ? m_KitJoint->getVelocity() / kDegreesToRadians : 0.0f;
}

IMPLEMENT_CLASS(Joint)
IMPLEMENT_OBJECT_SERIALIZE(Joint)
IMPLEMENT_CLASS(HingeJoint)
IMPLEMENT_OBJECT_SERIALIZE(HingeJoint)
