/*
 * Implements hinge joints as Bullet six-degree-of-freedom spring constraints whose only movable
 * axis is rotation about the local x axis. Build creates the constraint from the stored
 * description and registers it with the scene's world; ApplySettings sets limit, motor and spring
 * on an existing one. BreakJoints measures the loads that Bullet left in the feedback record,
 * removes overloaded constraints and queues them in m_Broken. A joint object can outlive its
 * constraint, so the methods that read the constraint check for its absence first.
 */
#include "External/physicskit/KitInternal.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace physicskit
{
namespace
{
// btPlaneSpace1 expects a unit vector, so callers normalize n first.
btVector3 AnyPerpendicular(const btVector3& n)
{
    btVector3 p, q;
    btPlaneSpace1(n, p, q);
    return p;
}

// The frame of a hinge end: x along the axis, y along the normal.
btTransform HingeFrame(const Vec3& anchor, const Vec3& axis, const Vec3& normal)
{
    // Too short an axis falls back to world x, and a normal parallel to the axis to any
    // perpendicular, so the basis is always built from usable directions. Axis (0,0,2) and normal
    // (1,0,1) give x = (0,0,1), y = (1,0,0) after removing the part along x, and z = (0,1,0).
    btVector3 x = ToBt(axis);
    if (x.length2() < 1e-10f)
        x = btVector3(1, 0, 0);
    x.normalize();
    btVector3 y = ToBt(normal);
    y -= x * x.dot(y);
    if (y.length2() < 1e-10f)
        y = AnyPerpendicular(x);
    y.normalize();
    const btVector3 z = x.cross(y);
    // The constructor takes rows, so listing the components this way makes x, y and z the columns.
    btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    return btTransform(basis, ToBt(anchor));
}
} // namespace

JointImpl::JointImpl(SceneImpl& scene, const RevoluteJointDesc& desc)
    : m_Scene(scene), m_Desc(desc), m_State(kJointInactive)
{
    userData = desc.userData;
    Build();
}

JointImpl::~JointImpl()
{
    Destroy();
}

void JointImpl::Destroy()
{
    if (m_Constraint)
    {
        // The world holds a plain pointer, so the constraint must leave it before being freed.
        m_Scene.GetWorld().removeConstraint(m_Constraint.get());
        m_Constraint.reset();
    }
}

// Starts from a clean slate, so it serves both first creation and rebuilding. Without a dynamic
// first actor it returns with the joint inactive and no constraint.
void JointImpl::Build()
{
    Destroy();
    m_State = kJointInactive;
    ActorImpl* a = static_cast<ActorImpl*>(m_Desc.actor[0]);
    ActorImpl* b = static_cast<ActorImpl*>(m_Desc.actor[1]);
    if (a == nullptr || !a->isDynamic())
        return;
    // Frames in each body's own (centre-of-mass) frame; the world end is
    // the fixed body.
    const btTransform frameA = a->GetComLocal().inverse() * HingeFrame(m_Desc.localAnchor[0], m_Desc.localAxis[0],
                                                                       m_Desc.localNormal[0]);
    btTransform frameB = HingeFrame(m_Desc.localAnchor[1], m_Desc.localAxis[1], m_Desc.localNormal[1]);
    btRigidBody* bodyB = &btTypedConstraint::getFixedBody();
    if (b != nullptr)
    {
        frameB = b->GetComLocal().inverse() * frameB;
        bodyB = b->GetBody();
    }
    m_Constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*a->GetBody(), *bodyB, frameA, frameB, RO_XYZ);
    m_Constraint->setLinearLowerLimit(btVector3(0, 0, 0));
    m_Constraint->setLinearUpperLimit(btVector3(0, 0, 0));
    // Bullet writes the solved force and torque into m_Feedback, which CheckBreak reads; without
    // this no joint would break.
    m_Constraint->setJointFeedback(&m_Feedback);
    m_Constraint->enableFeedback(true);
    ApplySettings();
    // The true argument turns off collisions between the two linked bodies.
    m_Scene.GetWorld().addConstraint(m_Constraint.get(), true);
    a->GetBody()->activate(true);
    if (b != nullptr && b->isDynamic())
        b->GetBody()->activate(true);
    m_State = kJointSimulating;
}

// Needs an existing constraint. Index 3 is rotation about x, as 0 to 2 are the linear axes; the
// zero y and z limits in both branches keep the other rotations locked.
void JointImpl::ApplySettings()
{
    btGeneric6DofSpring2Constraint& c = *m_Constraint;
    if (m_Desc.flags & kRevoluteLimitEnabled)
    {
        c.setAngularLowerLimit(btVector3(m_Desc.limit.low.value, 0, 0));
        c.setAngularUpperLimit(btVector3(m_Desc.limit.high.value, 0, 0));
        // Bullet has one bounce value for both stops, so the larger wins: 0.2 and 0.5 give 0.5.
        c.setBounce(3, std::max(m_Desc.limit.low.restitution, m_Desc.limit.high.restitution));
    }
    else
    {
        // Lower above upper leaves the axis free.
        c.setAngularLowerLimit(btVector3(1, 0, 0));
        c.setAngularUpperLimit(btVector3(-1, 0, 0));
    }
    const bool motor = (m_Desc.flags & kRevoluteMotorEnabled) != 0;
    c.enableMotor(3, motor);
    if (motor)
    {
        // FLT_MAX counts as no target speed; the motor then aims for zero and acts as a brake up
        // to its maximum force.
        c.setTargetVelocity(3, m_Desc.motor.velTarget == FLT_MAX ? 0.0f : m_Desc.motor.velTarget);
        c.setMaxMotorForce(3, std::max(0.0f, m_Desc.motor.maxForce));
    }
    const bool spring = (m_Desc.flags & kRevoluteSpringEnabled) != 0;
    c.enableSpring(3, spring);
    if (spring)
    {
        c.setStiffness(3, std::max(0.0f, m_Desc.spring.spring));
        c.setDamping(3, std::max(0.0f, m_Desc.spring.damper));
        c.setEquilibriumPoint(3, m_Desc.spring.targetValue);
    }
}

void JointImpl::loadFromDesc(const RevoluteJointDesc& desc)
{
    // Both comparisons need the old description, so they come before it is overwritten. A missing
    // constraint also asks for a rebuild, which lets an inactive joint start working once it gets
    // a valid actor.
    const bool rebuild = desc.actor[0] != m_Desc.actor[0] || desc.actor[1] != m_Desc.actor[1] || !m_Constraint;
    const bool framesChanged =
        std::memcmp(desc.localAnchor, m_Desc.localAnchor, sizeof(desc.localAnchor)) != 0 ||
        std::memcmp(desc.localAxis, m_Desc.localAxis, sizeof(desc.localAxis)) != 0 ||
        std::memcmp(desc.localNormal, m_Desc.localNormal, sizeof(desc.localNormal)) != 0;
    m_Desc = desc;
    userData = desc.userData;
    // A broken joint takes the new description but is not revived.
    if (m_State == kJointBroken)
        return;
    if (rebuild || framesChanged)
        Build();
    else
        ApplySettings();
}

float JointImpl::getAngle() const
{
    if (!m_Constraint)
        return 0.0f;
    // Refreshes the cached frames from the bodies' present poses before the angle is read.
    m_Constraint->calculateTransforms();
    return m_Constraint->getAngle(0);
}

float JointImpl::getVelocity() const
{
    if (!m_Constraint)
        return 0.0f;
    // Column 0 is the hinge axis in the world. The speed is that of the first body relative to the
    // second: 3 and 1 about the axis give 2.
    const btVector3 axis = m_Constraint->getCalculatedTransformA().getBasis().getColumn(0);
    return axis.dot(m_Constraint->getRigidBodyA().getAngularVelocity() - m_Constraint->getRigidBodyB().getAngularVelocity());
}

// Measures without changing the joint; MarkBroken does the breaking. Force is tested before
// torque, and a load exactly at its limit holds.
float JointImpl::CheckBreak() const
{
    if (!m_Constraint || m_State != kJointSimulating)
        return -1.0f;
    const float force = m_Feedback.m_appliedForceBodyA.length();
    const float torque = m_Feedback.m_appliedTorqueBodyA.length();
    if (force > m_Desc.maxForce)
        return force;
    if (torque > m_Desc.maxTorque)
        return torque;
    return -1.0f;
}

void JointImpl::Detach(const ActorImpl& actor)
{
    Destroy();
    for (Actor*& end : m_Desc.actor)
        if (end == &actor)
            end = nullptr;
    // A joint that had already broken keeps that state.
    if (m_State == kJointSimulating)
        m_State = kJointInactive;
}

void JointImpl::MarkBroken()
{
    Destroy();
    m_State = kJointBroken;
}

Joint* SceneImpl::createJoint(const RevoluteJointDesc& desc)
{
    ActorImpl* a = static_cast<ActorImpl*>(desc.actor[0]);
    // NaN limits are refused because no load compares greater than NaN, so the joint could never
    // break. A null second actor is accepted and means the world.
    if (a == nullptr || !a->isDynamic() || desc.actor[0] == desc.actor[1] || !IsFinite(desc.localAnchor[0]) ||
        !IsFinite(desc.localAnchor[1]) || !IsFinite(desc.localAxis[0]) || !IsFinite(desc.localAxis[1]) ||
        std::isnan(desc.maxForce) || std::isnan(desc.maxTorque))
    {
        PK_ERROR(kErrorInvalidParameter, "Scene::createJoint: the joint description is not valid");
        return nullptr;
    }
    m_Joints.push_back(std::make_unique<JointImpl>(*this, desc));
    return m_Joints.back().get();
}

void SceneImpl::releaseJoint(Joint& joint)
{
    auto it = std::find_if(m_Joints.begin(), m_Joints.end(), [&](auto& j) { return j.get() == &joint; });
    if (it == m_Joints.end())
        return;
    // Queued break records point at the joint, so they must go before it is freed.
    m_Broken.erase(std::remove_if(m_Broken.begin(), m_Broken.end(), [&](const BrokenJoint& b) { return b.joint == &joint; }),
                   m_Broken.end());
    m_Joints.erase(it);
}

void SceneImpl::ForgetActorJoints(ActorImpl& actor)
{
    // The joint object stays for its owner to release; it no longer acts.
    for (auto& joint : m_Joints)
        if (joint->Involves(actor))
            joint->Detach(actor);
}

void SceneImpl::BreakJoints()
{
    for (auto& joint : m_Joints)
    {
        const float force = joint->CheckBreak();
        if (force < 0.0f)
            continue;
        // Leaving the simulating state makes CheckBreak answer -1 from then on, so one break is
        // queued once.
        joint->MarkBroken();
        m_Broken.push_back({joint.get(), force});
    }
}
} // namespace physicskit
