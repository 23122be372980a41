#include "External/physicskit/KitInternal.h"

#include <algorithm>
#include <cmath>

namespace physicskit
{
ActorImpl::ActorImpl(SceneImpl& scene, const ActorDesc& desc)
    : m_Scene(scene), m_Dynamic(desc.body != nullptr), m_Slot(-1), m_ComLocal(btTransform::getIdentity()),
      m_Inertia(1, 1, 1), m_Mass(0.0f), m_LinearDamping(0.0f), m_AngularDamping(0.05f), m_BodyFlags(0),
      m_ActorGroup(desc.group), m_HasKinematicTarget(false), m_KinematicTarget(btTransform::getIdentity()),
      m_PreStepVelocity(0, 0, 0)
{
    userData = desc.userData;
    m_Compound = std::make_unique<btCompoundShape>(true);
    m_Placeholder = std::make_unique<btEmptyShape>();
    m_Compound->addChildShape(btTransform::getIdentity(), m_Placeholder.get());
    if (m_Dynamic)
    {
        const BodyDesc& body = *desc.body;
        m_Mass = body.mass;
        m_Inertia = ToBt(body.massSpaceInertia);
        m_ComLocal = ToBt(body.massLocalPose);
        m_ComIsIdentity = IsExactIdentity(m_ComLocal);
        m_LinearDamping = body.linearDamping;
        m_AngularDamping = body.angularDamping;
        m_BodyFlags = body.flags;
    }
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, m_Compound.get(), btVector3(0, 0, 0));
    m_Body = std::make_unique<btRigidBody>(info);
    m_Body->setUserPointer(this);
    m_Body->setUserIndex(1);
    m_Body->setCollisionFlags(m_Body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    btTransform pose = ToBt(desc.globalPose);
    pose.setRotation(pose.getRotation().normalized());
    m_Body->setWorldTransform(pose * m_ComLocal);
    m_Body->setInterpolationWorldTransform(m_Body->getWorldTransform());
    m_Slot = scene.AddActor(this);
    if (m_Dynamic)
    {
        const SDK* sdk = GetSDK();
        const float sleepLin = sdk != nullptr ? sdk->getParameter(kParamSleepLinearVelocitySquared) : 0.0225f;
        const float sleepAng = sdk != nullptr ? sdk->getParameter(kParamSleepAngularVelocitySquared) : 0.0196f;
        m_Body->setSleepingThresholds(std::sqrt(std::max(0.0f, sleepLin)), std::sqrt(std::max(0.0f, sleepAng)));
        m_Body->setDamping(m_LinearDamping, m_AngularDamping);
        m_Body->setLinearVelocity(ToBt(desc.body->linearVelocity));
        m_Body->setAngularVelocity(ToBt(desc.body->angularVelocity));
        ApplyBodyFlags();
    }
    else
        m_Body->setCollisionFlags(m_Body->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    // The shapes first: a body in the world whose shape changes has its
    // broadphase pairs dropped, and dropping one body's pairs walks every
    // pair of the scene, so a level of N bodies took N times that.
    for (unsigned i = 0; i < desc.shapeCount; ++i)
        createShape(*desc.shapes[i]);
    m_Scene.GetWorld().addRigidBody(m_Body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (m_Dynamic)
        ApplyBodyFlags();
    if (m_Dynamic && desc.body->mass <= 0.0f && desc.shapeCount > 0)
        updateMassFromShapes(desc.density > 0.0f ? desc.density : 1.0f, 0.0f);
}

ActorImpl::~ActorImpl()
{
    // Out of the world first, so the shapes go without a pair walk each.
    m_Scene.GetWorld().removeRigidBody(m_Body.get());
    for (ShapeImpl* shape : m_Shapes)
    {
        shape->DetachFromActor();
        delete shape;
    }
    m_Shapes.clear();
    if (m_HasKinematicTarget)
        m_Scene.ForgetKinematicMove(this);
}

Scene& ActorImpl::getScene() const
{
    return m_Scene;
}

Shape* ActorImpl::createShape(const ShapeDesc& desc)
{
    if (!desc.isValid())
    {
        PK_ERROR(kErrorInvalidParameter, "Actor::createShape: the shape description is not valid");
        return nullptr;
    }
    ShapeImpl* shape = new ShapeImpl(*this, desc);
    m_Shapes.push_back(shape);
    m_ShapeList.assign(m_Shapes.begin(), m_Shapes.end());
    const btCollisionShape* before = m_Body->getCollisionShape();
    shape->AttachToActor();
    // A body whose collision shape changed has had its pairs looked at again.
    const bool bodyRefreshed = m_Body->getCollisionShape() != before;
    if (m_Dynamic && desc.ccdSkeleton != nullptr)
    {
        const float radius = desc.ccdSkeleton->getRadius();
        m_Body->setCcdMotionThreshold(radius);
        m_Body->setCcdSweptSphereRadius(radius * 0.5f);
    }
    RefreshBroadphase(!bodyRefreshed);
    return shape;
}

void ActorImpl::releaseShape(Shape& shape)
{
    auto it = std::find(m_Shapes.begin(), m_Shapes.end(), &shape);
    if (it == m_Shapes.end())
        return;
    ShapeImpl* impl = *it;
    m_Shapes.erase(it);
    m_ShapeList.assign(m_Shapes.begin(), m_Shapes.end());
    m_Scene.ForgetShapePairs(*impl);
    impl->DetachFromActor();
    delete impl;
    RefreshBroadphase();
}

void ActorImpl::RemovePlaceholder()
{
    if (m_Placeholder && m_Compound->getNumChildShapes() > 0 && m_Compound->getChildShape(0) == m_Placeholder.get())
        m_Compound->removeChildShapeByIndex(0);
}

void ActorImpl::CompoundChanged()
{
    if (m_Compound->getNumChildShapes() == 0)
        m_Compound->addChildShape(btTransform::getIdentity(), m_Placeholder.get());
    m_Compound->recalculateLocalAabb();
    // A static actor's body frame may be anywhere: on its one solid shape,
    // the shape is the body's own.
    if (!m_Dynamic)
    {
        const ShapeImpl* only = OnlySolidShape();
        SetComLocal(only != nullptr ? only->GetLocalTransform() : btTransform::getIdentity());
        return;
    }
    ChooseBodyShape();
    if (m_Body->getBroadphaseHandle() != nullptr)
        m_Scene.GetWorld().updateSingleAabb(m_Body.get());
}

const ShapeImpl* ActorImpl::OnlySolidShape() const
{
    if (m_Compound->getNumChildShapes() != 1 || m_Compound->getChildShape(0) == m_Placeholder.get())
        return nullptr;
    return static_cast<const ShapeImpl*>(m_Compound->getChildShape(0)->getUserPointer());
}

const ShapeImpl* ActorImpl::GetDirectShape() const
{
    return m_Body->getCollisionShape() != m_Compound.get() ? OnlySolidShape() : nullptr;
}

namespace
{
bool IsIdentity(const btTransform& t)
{
    const float kTolerance = 1e-5f;
    if (t.getOrigin().length2() > kTolerance * kTolerance)
        return false;
    const btMatrix3x3& basis = t.getBasis();
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            if (std::fabs(basis[row][column] - (row == column ? 1.0f : 0.0f)) > kTolerance)
                return false;
    return true;
}
} // namespace

void ActorImpl::ChooseBodyShape()
{
    // One solid shape that sits on the body frame collides as itself: a
    // compound around it costs a compound algorithm per pair, and the
    // compound-compound one per pair of bodies. Several shapes, or one
    // beside the centre of mass, need the compound.
    btCollisionShape* shape = m_Compound.get();
    if (OnlySolidShape() != nullptr && IsIdentity(m_Compound->getChildTransform(0)))
        shape = m_Compound->getChildShape(0);
    if (m_Body->getCollisionShape() == shape)
        return;
    m_Body->setCollisionShape(shape);
    // The broadphase pairs hold algorithms made for the old shape's kind.
    if (m_Body->getBroadphaseHandle() != nullptr)
        m_Scene.GetWorld().refreshBroadphaseProxy(m_Body.get());
}

void ActorImpl::RefreshBroadphase(bool body)
{
    if (body && m_Body->getBroadphaseHandle() != nullptr)
        m_Scene.GetWorld().refreshBroadphaseProxy(m_Body.get());
    for (ShapeImpl* shape : m_Shapes)
        if (shape->GetGhost() != nullptr && shape->GetGhost()->getBroadphaseHandle() != nullptr)
            m_Scene.GetWorld().refreshBroadphaseProxy(shape->GetGhost());
}

uint32_t ActorImpl::GetGroupUnion() const
{
    uint32_t groups = 0;
    for (const ShapeImpl* shape : m_Shapes)
        if (!shape->IsTrigger())
            groups |= 1u << shape->getGroup();
    return groups;
}

void ActorImpl::SyncGhosts()
{
    for (ShapeImpl* shape : m_Shapes)
        if (shape->GetGhost() != nullptr)
        {
            shape->SyncGhost();
            m_Scene.GetWorld().updateSingleAabb(shape->GetGhost());
        }
}

btTransform ActorImpl::GetPose() const
{
    // Read for every awake body after every step: most bodies have their
    // centre of mass at their origin, and their pose is the body's own.
    if (m_ComIsIdentity)
        return m_Body->getWorldTransform();
    return m_Body->getWorldTransform() * m_ComLocal.inverse();
}

void ActorImpl::SetPoseInternal(const btTransform& pose)
{
    btTransform normalized = pose;
    normalized.setRotation(pose.getRotation().normalized());
    const btTransform body = normalized * m_ComLocal;
    m_Body->setWorldTransform(body);
    m_Body->setInterpolationWorldTransform(body);
    m_HasKinematicTarget = false;
    if (m_Body->getBroadphaseHandle() != nullptr)
        m_Scene.GetWorld().updateSingleAabb(m_Body.get());
    SyncGhosts();
}

void ActorImpl::setGlobalPosition(const Vec3& position)
{
    if (!IsFinite(position))
    {
        PK_ERROR(kErrorInvalidParameter, "Actor::setGlobalPosition: the position is not finite");
        return;
    }
    btTransform pose = GetPose();
    pose.setOrigin(ToBt(position));
    SetPoseInternal(pose);
}

void ActorImpl::setGlobalOrientationQuat(const Quat& rotation)
{
    btTransform pose = GetPose();
    pose.setRotation(ToBt(rotation));
    if (!IsFinite(FromBt(pose)))
    {
        PK_ERROR(kErrorInvalidParameter, "Actor::setGlobalOrientationQuat: the rotation is not finite");
        return;
    }
    SetPoseInternal(pose);
}

void ActorImpl::setGlobalPose(const Pose& pose)
{
    if (!IsFinite(pose))
    {
        PK_ERROR(kErrorInvalidParameter, "Actor::setGlobalPose: the pose is not finite");
        return;
    }
    SetPoseInternal(ToBt(pose));
}

void ActorImpl::moveGlobalPose(const Pose& pose)
{
    if (!IsKinematic())
    {
        PK_ERROR(kErrorInvalidOperation, "Actor::moveGlobalPose: only kinematic bodies can be moved");
        return;
    }
    if (!IsFinite(pose))
    {
        PK_ERROR(kErrorInvalidParameter, "Actor::moveGlobalPose: the pose is not finite");
        return;
    }
    btTransform target = ToBt(pose);
    target.setRotation(target.getRotation().normalized());
    m_KinematicTarget = target * m_ComLocal;
    if (!m_HasKinematicTarget)
        m_Scene.QueueKinematicMove(this);
    m_HasKinematicTarget = true;
}

void ActorImpl::moveGlobalPosition(const Vec3& position)
{
    Pose pose = getGlobalPose();
    if (m_HasKinematicTarget)
        pose.q = FromBt((m_KinematicTarget * m_ComLocal.inverse()).getRotation());
    pose.p = position;
    moveGlobalPose(pose);
}

void ActorImpl::moveGlobalOrientationQuat(const Quat& rotation)
{
    Pose pose = getGlobalPose();
    if (m_HasKinematicTarget)
        pose.p = FromBt((m_KinematicTarget * m_ComLocal.inverse()).getOrigin());
    pose.q = rotation;
    moveGlobalPose(pose);
}

Vec3 ActorImpl::getLinearVelocity() const
{
    return m_Dynamic ? FromBt(m_Body->getLinearVelocity()) : Vec3();
}

void ActorImpl::setLinearVelocity(const Vec3& velocity)
{
    if (!m_Dynamic || !IsFinite(velocity))
        return;
    m_Body->setLinearVelocity(ToBt(velocity));
    if (velocity.x != 0.0f || velocity.y != 0.0f || velocity.z != 0.0f)
        m_Body->activate(true);
}

Vec3 ActorImpl::getAngularVelocity() const
{
    return m_Dynamic ? FromBt(m_Body->getAngularVelocity()) : Vec3();
}

void ActorImpl::setAngularVelocity(const Vec3& velocity)
{
    if (!m_Dynamic || !IsFinite(velocity))
        return;
    m_Body->setAngularVelocity(ToBt(velocity));
    if (velocity.x != 0.0f || velocity.y != 0.0f || velocity.z != 0.0f)
        m_Body->activate(true);
}

void ActorImpl::setLinearDamping(float damping)
{
    m_LinearDamping = std::max(0.0f, damping);
    if (m_Dynamic)
        m_Body->setDamping(m_LinearDamping, m_AngularDamping);
}

void ActorImpl::setAngularDamping(float damping)
{
    m_AngularDamping = std::max(0.0f, damping);
    if (m_Dynamic)
        m_Body->setDamping(m_LinearDamping, m_AngularDamping);
}

void ActorImpl::raiseBodyFlag(unsigned flags)
{
    if (!m_Dynamic)
        return;
    m_BodyFlags |= flags;
    ApplyBodyFlags();
}

void ActorImpl::clearBodyFlag(unsigned flags)
{
    if (!m_Dynamic)
        return;
    m_BodyFlags &= ~flags;
    ApplyBodyFlags();
}

void ActorImpl::ApplyBodyFlags()
{
    const int kindBits = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT;
    const int before = m_Body->getCollisionFlags();
    const bool kinematic = IsKinematic();
    m_Body->setCollisionFlags((before & ~btCollisionObject::CF_KINEMATIC_OBJECT) |
                              (kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0));
    ApplyMassProperties(false);
    if (kinematic)
        m_Body->setCollisionFlags(m_Body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
    const bool inWorld = m_Body->getBroadphaseHandle() != nullptr;
    // The world files bodies by kind when they are added: a change of kind
    // takes the body out and in again.
    const bool kindChanged = ((before ^ m_Body->getCollisionFlags()) & kindBits) != 0;
    if (kindChanged && inWorld)
        m_Scene.GetWorld().removeRigidBody(m_Body.get());
    m_Body->setLinearFactor(btVector3((m_BodyFlags & kBodyFrozenPosX) ? 0.0f : 1.0f,
                                      (m_BodyFlags & kBodyFrozenPosY) ? 0.0f : 1.0f,
                                      (m_BodyFlags & kBodyFrozenPosZ) ? 0.0f : 1.0f));
    m_Body->setAngularFactor(btVector3((m_BodyFlags & kBodyFrozenRotX) ? 0.0f : 1.0f,
                                       (m_BodyFlags & kBodyFrozenRotY) ? 0.0f : 1.0f,
                                       (m_BodyFlags & kBodyFrozenRotZ) ? 0.0f : 1.0f));
    if (kinematic)
    {
        m_Body->setLinearVelocity(btVector3(0, 0, 0));
        m_Body->setAngularVelocity(btVector3(0, 0, 0));
    }
    if (kindChanged && inWorld)
        m_Scene.GetWorld().addRigidBody(m_Body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    ApplyGravity();
    if (kinematic)
        m_Body->forceActivationState(DISABLE_DEACTIVATION);
    else if (m_Body->getActivationState() == DISABLE_DEACTIVATION || kindChanged)
        m_Body->forceActivationState(ACTIVE_TAG);
}

void ActorImpl::ApplyMassProperties(bool refile)
{
    const int before = m_Body->getCollisionFlags();
    if (IsSimulated() && m_Mass > 0.0f)
        m_Body->setMassProps(m_Mass, m_Inertia);
    else
        m_Body->setMassProps(0.0f, btVector3(0, 0, 0));
    m_Body->updateInertiaTensor();
    // A mass of 0 makes Bullet's body static, and the world files a body as
    // static or moving when it is added (a static one is never integrated):
    // a body whose mass came from its shapes after it was added (a mass of 0
    // described) was left lying where it was made.
    if (!refile || ((before ^ m_Body->getCollisionFlags()) & btCollisionObject::CF_STATIC_OBJECT) == 0 ||
        m_Body->getBroadphaseHandle() == nullptr)
        return;
    m_Scene.GetWorld().removeRigidBody(m_Body.get());
    m_Scene.GetWorld().addRigidBody(m_Body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    ApplyGravity();
    m_Body->forceActivationState(IsKinematic() ? DISABLE_DEACTIVATION : ACTIVE_TAG);
}

void ActorImpl::ApplyGravity()
{
    // Adding sets the world's gravity on every body: the flag comes after.
    if (m_BodyFlags & kBodyDisableGravity)
    {
        m_Body->setFlags(m_Body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        m_Body->setGravity(btVector3(0, 0, 0));
    }
    else
    {
        m_Body->setFlags(m_Body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        m_Body->setGravity(ToBt(m_Scene.getGravity()));
    }
}

void ActorImpl::wakeUp(float)
{
    if (m_Dynamic)
        m_Body->activate(true);
}

void ActorImpl::putToSleep()
{
    if (!m_Dynamic || IsKinematic())
        return;
    m_Body->setLinearVelocity(btVector3(0, 0, 0));
    m_Body->setAngularVelocity(btVector3(0, 0, 0));
    m_Body->setActivationState(ISLAND_SLEEPING);
}

bool ActorImpl::isSleeping() const
{
    if (!m_Dynamic)
        return true;
    return m_Body->getActivationState() == ISLAND_SLEEPING;
}

void ActorImpl::ApplyImpulse(const btVector3& value, int mode, bool torque)
{
    if (!IsSimulated() || m_Mass <= 0.0f)
        return;
    switch (mode)
    {
        case kForce:
            torque ? m_Body->applyTorque(value) : m_Body->applyCentralForce(value);
            break;
        case kImpulse:
        case kSmoothImpulse:
            torque ? m_Body->applyTorqueImpulse(value) : m_Body->applyCentralImpulse(value);
            break;
        case kVelocityChange:
        case kSmoothVelocityChange:
            if (torque)
                m_Body->setAngularVelocity(m_Body->getAngularVelocity() + value * m_Body->getAngularFactor());
            else
                m_Body->setLinearVelocity(m_Body->getLinearVelocity() + value * m_Body->getLinearFactor());
            break;
        case kAcceleration:
            if (torque)
                m_Body->applyTorque(m_Body->getInvInertiaTensorWorld().inverse() * value);
            else
                m_Body->applyCentralForce(value * m_Mass);
            break;
        default:
            PK_ERROR(kErrorInvalidParameter, "Actor: unknown force mode");
            break;
    }
}

void ActorImpl::addForce(const Vec3& force, int mode, bool wakeup)
{
    if (!IsSimulated() || !IsFinite(force))
        return;
    ApplyImpulse(ToBt(force), mode, false);
    if (wakeup)
        m_Body->activate(true);
}

void ActorImpl::addLocalForce(const Vec3& force, int mode, bool wakeup)
{
    addForce(FromBt(GetPose().getBasis() * ToBt(force)), mode, wakeup);
}

void ActorImpl::addTorque(const Vec3& torque, int mode, bool wakeup)
{
    if (!IsSimulated() || !IsFinite(torque))
        return;
    ApplyImpulse(ToBt(torque), mode, true);
    if (wakeup)
        m_Body->activate(true);
}

void ActorImpl::addLocalTorque(const Vec3& torque, int mode, bool wakeup)
{
    addTorque(FromBt(GetPose().getBasis() * ToBt(torque)), mode, wakeup);
}

void ActorImpl::setMass(float mass)
{
    if (!m_Dynamic || !std::isfinite(mass) || mass <= 0.0f)
    {
        PK_ERROR(kErrorInvalidParameter, "Actor::setMass: the mass must be finite and above 0");
        return;
    }
    m_Mass = mass;
    ApplyMassProperties();
}

void ActorImpl::setMassSpaceInertiaTensor(const Vec3& inertia)
{
    if (!m_Dynamic || !IsFinite(inertia))
        return;
    m_Inertia = ToBt(inertia);
    ApplyMassProperties();
}

void ActorImpl::SetComLocal(const btTransform& comLocal)
{
    const btTransform pose = GetPose();
    m_ComLocal = comLocal;
    m_ComIsIdentity = IsExactIdentity(m_ComLocal);
    const btTransform toCom = m_ComLocal.inverse();
    for (int i = 0; i < m_Compound->getNumChildShapes(); ++i)
        if (const ShapeImpl* shape = static_cast<const ShapeImpl*>(m_Compound->getChildShape(i)->getUserPointer()))
            m_Compound->updateChildTransform(i, toCom * shape->GetLocalTransform(), false);
    m_Compound->recalculateLocalAabb();
    const btTransform body = pose * m_ComLocal;
    m_Body->setWorldTransform(body);
    m_Body->setInterpolationWorldTransform(body);
    ChooseBodyShape();
    if (m_Body->getBroadphaseHandle() != nullptr)
        m_Scene.GetWorld().updateSingleAabb(m_Body.get());
}

void ActorImpl::setCMassOffsetLocalPosition(const Vec3& position)
{
    if (!m_Dynamic || !IsFinite(position))
        return;
    btTransform comLocal = m_ComLocal;
    comLocal.setOrigin(ToBt(position));
    SetComLocal(comLocal);
}

void ActorImpl::updateMassFromShapes(float density, float totalMass)
{
    if (!m_Dynamic)
        return;
    std::vector<const ShapeImpl*> solids;
    for (const ShapeImpl* shape : m_Shapes)
        if (!shape->IsTrigger())
            solids.push_back(shape);
    if (solids.empty())
        return;
    std::vector<float> masses;
    float sum = 0.0f;
    for (const ShapeImpl* shape : solids)
    {
        masses.push_back(std::max(0.0f, shape->GetVolume()) * (density > 0.0f ? density : 1.0f));
        sum += masses.back();
    }
    const float total = totalMass > 0.0f ? totalMass : sum;
    for (float& m : masses)
        m = sum > 0.0f ? m * total / sum : total / float(masses.size());
    if (solids.size() == 1)
    {
        // One shape: its own frame is a principal frame about its centre,
        // so the body frame is the shape's (and the shape the body's shape).
        const btVector3 unit = solids[0]->GetUnitInertia() * total;
        m_Mass = total;
        m_Inertia = btVector3(std::max(unit.x(), 1e-6f), std::max(unit.y(), 1e-6f), std::max(unit.z(), 1e-6f));
        SetComLocal(solids[0]->GetLocalTransform());
        ApplyMassProperties();
        return;
    }
    btVector3 com(0, 0, 0);
    for (size_t i = 0; i < solids.size(); ++i)
        com += solids[i]->GetLocalTransform().getOrigin() * masses[i];
    com /= total > 0.0f ? total : 1.0f;
    // Inertia tensor about the centre of mass in the actor frame.
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (size_t i = 0; i < solids.size(); ++i)
    {
        const btMatrix3x3& rotation = solids[i]->GetLocalTransform().getBasis();
        const btVector3 unit = solids[i]->GetUnitInertia() * masses[i];
        btMatrix3x3 local(unit.x(), 0, 0, 0, unit.y(), 0, 0, 0, unit.z());
        tensor = tensor + rotation * local * rotation.transpose();
        const btVector3 r = solids[i]->GetLocalTransform().getOrigin() - com;
        const float r2 = r.length2();
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b)
                tensor[a][b] += masses[i] * ((a == b ? r2 : 0.0f) - r[a] * r[b]);
    }
    btMatrix3x3 axes;
    axes.setIdentity();
    tensor.diagonalize(axes, 1e-5f, 20);
    m_Mass = total;
    m_Inertia = btVector3(std::max(tensor[0][0], 1e-6f), std::max(tensor[1][1], 1e-6f), std::max(tensor[2][2], 1e-6f));
    SetComLocal(btTransform(axes, com));
    ApplyMassProperties();
}

void ActorImpl::saveBodyToDesc(BodyDesc& desc) const
{
    if (!m_Dynamic)
        return;
    desc.mass = m_Mass;
    desc.massSpaceInertia = FromBt(m_Inertia);
    desc.massLocalPose = FromBt(m_ComLocal);
    desc.linearVelocity = getLinearVelocity();
    desc.angularVelocity = getAngularVelocity();
    desc.linearDamping = m_LinearDamping;
    desc.angularDamping = m_AngularDamping;
    desc.flags = m_BodyFlags;
}

void ActorImpl::RecordPreStepVelocity()
{
    m_PreStepVelocity = IsSimulated() ? m_Body->getLinearVelocity() : btVector3(0, 0, 0);
}

void ActorImpl::ApplyKinematicTarget()
{
    // The body reaches the target during the step; the step derives its
    // velocity from the previous pose. A body no longer kinematic drops it.
    if (IsKinematic() && m_HasKinematicTarget)
        m_Body->setWorldTransform(m_KinematicTarget);
    m_HasKinematicTarget = false;
}

void ActorImpl::ClampAngularVelocity(float maxAngularVelocity)
{
    if (!IsSimulated())
        return;
    const btVector3 w = m_Body->getAngularVelocity();
    if (w.length2() > maxAngularVelocity * maxAngularVelocity)
        m_Body->setAngularVelocity(w * (maxAngularVelocity / w.length()));
}

void ActorImpl::SyncGhostsAfterStep()
{
    if (m_Dynamic && m_GhostCount > 0)
        SyncGhosts();
}

void ActorImpl::setGroup(unsigned group)
{
    m_Scene.ActorGroupChanged(m_ActorGroup, group);
    m_ActorGroup = group;
}
} // namespace physicskit
