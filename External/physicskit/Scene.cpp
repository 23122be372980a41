/*
 * Runs one Bullet world and keeps the tables that decide which actors and shapes may touch.
 * simulate advances the world by one step, and fetchResults afterwards delivers triggers, contacts
 * and joint breaks, once per step. Bullet's broadphase puts candidate pairs to
 * needBroadphaseCollision, which consults the group matrix and the ignored pairs that the setters
 * maintain. Actors and shapes live in slot tables whose freed numbers are used again, so releasing
 * an actor first removes what is stored under its numbers.
 */
#include "External/physicskit/KitInternal.h"

#include <algorithm>
#include <cmath>

namespace physicskit
{
namespace
{
// The objects the broadphase pairs are ours: 1 an actor's body, 2 a trigger.
enum ObjectKind
{
    kOtherObject = 0,
    kBodyObject = 1,
    // ShapeImpl::AttachToActor writes this value as a plain 2 into the ghost's user index; the two
    // must stay equal.
    kTriggerObject = 2
};

int KindOf(const btCollisionObject* object)
{
    return object->getUserIndex();
}

// Puts the smaller group in the high half, so both orders of a pair give the same key: (3, 40) and
// (40, 3) both become 0x00030028. Only the low 16 bits of each group are kept.
uint32_t GroupKey(unsigned a, unsigned b)
{
    return a < b ? ((a & 0xFFFFu) << 16) | (b & 0xFFFFu) : ((b & 0xFFFFu) << 16) | (a & 0xFFFFu);
}
} // namespace

SceneImpl::SceneImpl(SDKImpl& sdk, const SceneDesc& desc)
    : m_SDK(sdk), m_Gravity(desc.gravity), m_ActorCount(0), m_TriggerReport(nullptr), m_ContactReport(nullptr),
      m_Notify(nullptr), m_PendingStep(0.0f), m_StepLength(0.0f), m_Stepped(false)
{
    btDefaultCollisionConfiguration& configuration = sdk.GetCollisionConfiguration();
    m_Dispatcher = std::make_unique<btCollisionDispatcher>(&configuration);
    m_Broadphase = std::make_unique<btDbvtBroadphase>();
    m_Solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_World = std::make_unique<btDiscreteDynamicsWorld>(m_Dispatcher.get(), m_Broadphase.get(), m_Solver.get(),
                                                        &configuration);
    // From here on Bullet asks needBroadphaseCollision instead of comparing its own filter groups
    // and masks. It is set before any object enters the world, so no pair is formed without it.
    m_World->getPairCache()->setOverlapFilterCallback(this);
    m_World->getSolverInfo().m_numIterations = 10;
    m_World->setGravity(ToBt(m_Gravity));
    // One row of 32 bits per group, all set: at first every group collides with every group.
    std::fill(m_GroupMatrix, m_GroupMatrix + 32, 0xFFFFFFFFu);
    MaterialDesc defaults;
    // Material 0 is the default. GetMaterial falls back on it without a check, so it must exist
    // for the whole life of the scene.
    m_Materials.push_back(std::make_unique<MaterialImpl>(0, defaults));
}

SceneImpl::~SceneImpl()
{
    // Joints are destroyed while the actors still exist, and actors while the world still exists.
    // Released actors leave null slots, on which delete does nothing.
    m_Joints.clear();
    for (ActorImpl* actor : m_ActorSlots)
        delete actor;
    m_ActorSlots.clear();
}

void SceneImpl::setGravity(const Vec3& gravity)
{
    if (!IsFinite(gravity))
    {
        PK_ERROR(kErrorInvalidParameter, "Scene::setGravity: the gravity is not finite");
        return;
    }
    m_Gravity = gravity;
    m_World->setGravity(ToBt(gravity));
    // Sleeping bodies too, so that they fall the new way when they wake.
    for (ActorImpl* actor : m_ActorSlots)
        if (actor != nullptr && actor->isDynamic() && !actor->readBodyFlag(kBodyDisableGravity))
            actor->GetBody()->setGravity(ToBt(gravity));
}

void SceneImpl::setActorGroupPairFlags(unsigned group1, unsigned group2, unsigned flags)
{
    // Both orders are written, so a lookup needs no sorting and WatchesContacts has to read only
    // half of the table.
    if (group1 < kTabledGroups && group2 < kTabledGroups)
        m_TabledGroupFlags[group1][group2] = m_TabledGroupFlags[group2][group1] = flags;
    else
        m_ActorGroupFlags[GroupKey(group1, group2)] = flags;
    m_WatchesContactsDirty = true;
}

// Used only for keys of the map. With lowBits 5 the result counts the actors in group 5 and also
// those in group 65541, whose low 16 bits are 5 as well.
unsigned SceneImpl::ActorsInGroup(unsigned lowBits) const
{
    // The pairs of the map hold groups by their low 16 bits, which a tabled
    // group shares with the large ones that wrap onto it.
    auto it = m_OtherGroupActors.find(lowBits & 0xFFFFu);
    const unsigned other = it != m_OtherGroupActors.end() ? it->second : 0u;
    return other + (lowBits < kTabledGroups ? m_TabledGroupActors[lowBits] : 0u);
}

// Moves one actor between the per-group counts; kNoGroup stands for the missing side when an actor
// is added or released. The cached answer of WatchesContacts can change only when a group becomes
// empty or gets its first actor, so only a count going from 1 to 0 or from 0 to 1 marks it dirty.
void SceneImpl::ActorGroupChanged(unsigned from, unsigned to)
{
    if (from != kNoGroup)
    {
        unsigned& count = from < kTabledGroups ? m_TabledGroupActors[from] : m_OtherGroupActors[from & 0xFFFFu];
        // The count is tested before it is lowered: 1 means that this was the group's last actor.
        m_WatchesContactsDirty = m_WatchesContactsDirty || count == 1;
        --count;
    }
    if (to != kNoGroup)
    {
        unsigned& count = to < kTabledGroups ? m_TabledGroupActors[to] : m_OtherGroupActors[to & 0xFFFFu];
        m_WatchesContactsDirty = m_WatchesContactsDirty || count == 0;
        ++count;
    }
}

// Tells whether some pair of groups has report flags and actors on both sides. simulate asks on
// every step, so the answer is cached and worked out again only after flags or group populations
// have changed.
bool SceneImpl::WatchesContacts()
{
    if (!m_WatchesContactsDirty)
        return m_WatchesContacts;
    m_WatchesContactsDirty = false;
    m_WatchesContacts = false;
    // The table is symmetric, so b starts at a. The loops stop at the first match.
    for (unsigned a = 0; a < kTabledGroups && !m_WatchesContacts; ++a)
        if (m_TabledGroupActors[a] != 0)
            for (unsigned b = a; b < kTabledGroups && !m_WatchesContacts; ++b)
                m_WatchesContacts = m_TabledGroupFlags[a][b] != 0 && m_TabledGroupActors[b] != 0;
    for (const auto& entry : m_ActorGroupFlags)
        m_WatchesContacts = m_WatchesContacts || (entry.second != 0 && ActorsInGroup(entry.first >> 16) != 0 &&
                                                  ActorsInGroup(entry.first & 0xFFFFu) != 0);
    return m_WatchesContacts;
}

// simulate calls through every pointer in this list, so an actor that goes away must not stay in
// it. All entries for the actor are removed, and the others keep their order.
void SceneImpl::ForgetKinematicMove(const ActorImpl* actor)
{
    m_KinematicMoves.erase(std::remove(m_KinematicMoves.begin(), m_KinematicMoves.end(), actor), m_KinematicMoves.end());
}

unsigned SceneImpl::getActorGroupPairFlags(unsigned group1, unsigned group2) const
{
    // Asked for every manifold of every step: the usual groups are a table.
    if (group1 < kTabledGroups && group2 < kTabledGroups)
        return m_TabledGroupFlags[group1][group2];
    auto it = m_ActorGroupFlags.find(GroupKey(group1, group2));
    return it != m_ActorGroupFlags.end() ? it->second : 0u;
}

// Sets the bit in both rows to keep the matrix symmetric, which GroupsCollide and the broadphase
// test can then read from either side. Groups above 31 are refused, as they have no bit in a row.
void SceneImpl::setGroupCollisionFlag(unsigned group1, unsigned group2, bool enable)
{
    if (group1 > 31 || group2 > 31)
    {
        PK_ERROR(kErrorInvalidParameter, "Scene::setGroupCollisionFlag: groups are 0 to 31");
        return;
    }
    // The earlier state is kept so that enabling a pair that already collides does not refresh
    // every actor in the scene.
    const bool before = getGroupCollisionFlag(group1, group2);
    if (enable)
    {
        m_GroupMatrix[group1] |= 1u << group2;
        m_GroupMatrix[group2] |= 1u << group1;
    }
    else
    {
        m_GroupMatrix[group1] &= ~(1u << group2);
        m_GroupMatrix[group2] &= ~(1u << group1);
    }
    // Pairs refused before may exist now: the broadphase looks again.
    if (enable && !before)
        for (ActorImpl* actor : m_ActorSlots)
            if (actor != nullptr)
                actor->RefreshBroadphase();
}

bool SceneImpl::getGroupCollisionFlag(unsigned group1, unsigned group2) const
{
    if (group1 > 31 || group2 > 31)
        return false;
    return GroupsCollide(group1, group2);
}

// Only the kIgnorePair bit of the flags is stored; getShapePairFlags can therefore return just
// that bit or 0.
void SceneImpl::setShapePairFlags(Shape& shape1, Shape& shape2, unsigned flags)
{
    const uint64_t key =
        PairKey(uint32_t(static_cast<ShapeImpl&>(shape1).GetSlot()), uint32_t(static_cast<ShapeImpl&>(shape2).GetSlot()));
    // True only if the set really changed: insert reports whether the key was new, erase how many
    // keys it removed. Repeating a setting costs no broadphase refresh.
    const bool changed = (flags & kIgnorePair) ? m_IgnoredPairs.insert(key).second : m_IgnoredPairs.erase(key) != 0;
    // The broadphase looks at the pair again: bodies that collide as their
    // one shape are kept apart (or let touch) there, not by a compound.
    if (changed)
    {
        static_cast<ShapeImpl&>(shape1).GetActorImpl().RefreshBroadphase();
        static_cast<ShapeImpl&>(shape2).GetActorImpl().RefreshBroadphase();
    }
}

unsigned SceneImpl::getShapePairFlags(Shape& shape1, Shape& shape2) const
{
    const uint64_t key =
        PairKey(uint32_t(static_cast<ShapeImpl&>(shape1).GetSlot()), uint32_t(static_cast<ShapeImpl&>(shape2).GetSlot()));
    return m_IgnoredPairs.count(key) != 0 ? unsigned(kIgnorePair) : 0u;
}

// The final test for two shapes, used both here and by the child pair callback: different actors,
// groups that collide, and no ignore entry. The set is searched only when it holds something.
bool SceneImpl::ShapesMayCollide(const ShapeImpl& a, const ShapeImpl& b) const
{
    if (&a.GetActorImpl() == &b.GetActorImpl() || !GroupsCollide(a.getGroup(), b.getGroup()))
        return false;
    return m_IgnoredPairs.empty() ||
           m_IgnoredPairs.count(PairKey(uint32_t(a.GetSlot()), uint32_t(b.GetSlot()))) == 0;
}

bool SceneImpl::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const
{
    const btCollisionObject* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const btCollisionObject* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    const int kind0 = KindOf(object0);
    const int kind1 = KindOf(object1);
    if (kind0 == kOtherObject || kind1 == kOtherObject)
        return true;
    if (kind0 == kTriggerObject && kind1 == kTriggerObject)
        return false;
    if (kind0 == kTriggerObject || kind1 == kTriggerObject)
    {
        // The user pointer is a shape for a trigger but an actor for a body, so the kinds must be
        // known before either cast.
        const ShapeImpl* trigger =
            static_cast<const ShapeImpl*>((kind0 == kTriggerObject ? object0 : object1)->getUserPointer());
        const ActorImpl* other = static_cast<const ActorImpl*>((kind0 == kTriggerObject ? object1 : object0)->getUserPointer());
        if (&trigger->GetActorImpl() == other)
            return false;
        // A trigger on a non-dynamic actor does not detect other non-dynamic actors.
        if (!trigger->GetActorImpl().isDynamic() && !other->isDynamic())
            return false;
        // A body colliding as its one shape has no compound to ask about
        // the pair of shapes later: it is decided here.
        if (const ShapeImpl* direct = other->GetDirectShape())
            return ShapesMayCollide(*trigger, *direct);
        // A coarse test on the groups of all the actor's shapes. With the trigger in group 3 and
        // shapes in groups 1 and 5, the pair passes if row 3 has bit 1 or bit 5 set; the child
        // pair callback then judges each shape by itself.
        return (m_GroupMatrix[trigger->getGroup()] & other->GetGroupUnion()) != 0;
    }
    const ActorImpl* a = static_cast<const ActorImpl*>(object0->getUserPointer());
    const ActorImpl* b = static_cast<const ActorImpl*>(object1->getUserPointer());
    if (a == b || (!a->IsSimulated() && !b->IsSimulated()))
        return false;
    const ShapeImpl* directA = a->GetDirectShape();
    const ShapeImpl* directB = b->GetDirectShape();
    // Two bodies that each collide as a single shape never reach the child pair callback, so the
    // exact answer, ignored pairs included, has to be given now.
    if (directA != nullptr && directB != nullptr)
        return ShapesMayCollide(*directA, *directB);
    const uint32_t groupsA = a->GetGroupUnion();
    const uint32_t groupsB = b->GetGroupUnion();
    uint32_t reach = 0;
    // Collects all groups that any shape of a can touch. Each round takes the lowest set bit and
    // clears it: groupsA of binary 101 visits rows 0 and 2.
    for (uint32_t bits = groupsA; bits != 0; bits &= bits - 1)
        reach |= m_GroupMatrix[__builtin_ctz(bits)];
    return (reach & groupsB) != 0;
}

Material* SceneImpl::createMaterial(const MaterialDesc& desc)
{
    // Starts at 1 because slot 0 belongs to the default material. The first released slot is used
    // again, so a shape that still carries that index takes on the new material.
    for (size_t i = 1; i < m_Materials.size(); ++i)
        if (!m_Materials[i])
        {
            m_Materials[i] = std::make_unique<MaterialImpl>(unsigned(i), desc);
            return m_Materials[i].get();
        }
    // The highest index handed out is 0xFFFE, since ShapeDesc::isValid refuses 0xFFFF.
    if (m_Materials.size() >= 0xFFFF)
    {
        PK_ERROR(kErrorOutOfMemory, "Scene::createMaterial: too many materials");
        return nullptr;
    }
    m_Materials.push_back(std::make_unique<MaterialImpl>(unsigned(m_Materials.size()), desc));
    return m_Materials.back().get();
}

void SceneImpl::releaseMaterial(Material& material)
{
    const unsigned index = material.getMaterialIndex();
    // Protects the default material and ignores one that belongs to another scene. The slot is
    // emptied but not removed, so the other indices stay valid.
    if (index == 0 || index >= m_Materials.size() || m_Materials[index].get() != &material)
        return;
    m_Materials[index].reset();
}

Material* SceneImpl::getMaterialFromIndex(unsigned index)
{
    return index < m_Materials.size() ? m_Materials[index].get() : nullptr;
}

const MaterialImpl* SceneImpl::GetMaterial(unsigned index) const
{
    // A released or unknown material acts as the default one.
    if (index < m_Materials.size() && m_Materials[index])
        return m_Materials[index].get();
    return m_Materials[0].get();
}

// Takes the most recently freed slot before growing the table. A slot number is thus unique only
// among living shapes.
int SceneImpl::AddShapeSlot(ShapeImpl* shape)
{
    if (!m_FreeShapeSlots.empty())
    {
        const int slot = m_FreeShapeSlots.back();
        m_FreeShapeSlots.pop_back();
        m_ShapeSlots[size_t(slot)] = shape;
        return slot;
    }
    m_ShapeSlots.push_back(shape);
    return int(m_ShapeSlots.size() - 1);
}

void SceneImpl::RemoveShapeSlot(int slot)
{
    if (slot < 0 || size_t(slot) >= m_ShapeSlots.size())
        return;
    m_ShapeSlots[size_t(slot)] = nullptr;
    m_FreeShapeSlots.push_back(slot);
}

ShapeImpl* SceneImpl::ShapeFromSlot(int slot) const
{
    return slot >= 0 && size_t(slot) < m_ShapeSlots.size() ? m_ShapeSlots[size_t(slot)] : nullptr;
}

int SceneImpl::AddActor(ActorImpl* actor)
{
    ++m_ActorCount;
    ActorGroupChanged(kNoGroup, actor->getGroup());
    if (!m_FreeActorSlots.empty())
    {
        const int slot = m_FreeActorSlots.back();
        m_FreeActorSlots.pop_back();
        m_ActorSlots[size_t(slot)] = actor;
        return slot;
    }
    m_ActorSlots.push_back(actor);
    return int(m_ActorSlots.size() - 1);
}

// Checks the whole description before anything is built, so a refused one leaves the scene
// unchanged. A body may come without shapes, and a mass of 0 is accepted. The actor is deleted by
// releaseActor or by the scene's destructor.
Actor* SceneImpl::createActor(const ActorDesc& desc)
{
    if (!IsFinite(desc.globalPose))
    {
        PK_ERROR(kErrorInvalidParameter, "Scene::createActor: the pose is not finite");
        return nullptr;
    }
    for (unsigned i = 0; i < desc.shapeCount; ++i)
        if (desc.shapes[i] == nullptr || !desc.shapes[i]->isValid())
        {
            PK_ERROR(kErrorInvalidParameter, "Scene::createActor: a shape description is not valid");
            return nullptr;
        }
    if (desc.body == nullptr && desc.shapeCount == 0)
    {
        PK_ERROR(kErrorInvalidParameter, "Scene::createActor: a static actor needs a shape");
        return nullptr;
    }
    if (desc.body != nullptr && (!std::isfinite(desc.body->mass) || desc.body->mass < 0.0f))
    {
        PK_ERROR(kErrorInvalidParameter, "Scene::createActor: the body's mass is not valid");
        return nullptr;
    }
    return new ActorImpl(*this, desc);
}

void SceneImpl::releaseActor(Actor& actor)
{
    ActorImpl& impl = static_cast<ActorImpl&>(actor);
    const int slot = impl.GetSlot();
    // The slot must point back at this very actor, so an actor of another scene is ignored.
    if (slot < 0 || size_t(slot) >= m_ActorSlots.size() || m_ActorSlots[size_t(slot)] != &impl)
        return;
    // Everything that refers to the actor or its shapes is dropped before the slot is free,
    // because a later actor with the same number would otherwise inherit the old pairs. The delete
    // comes last, as the steps before still read the actor.
    ForgetActorJoints(impl);
    ForgetActorPairs(impl);
    for (ShapeImpl* shape : impl.GetShapeImpls())
        ForgetShapePairs(*shape);
    m_ActorSlots[size_t(slot)] = nullptr;
    m_FreeActorSlots.push_back(slot);
    --m_ActorCount;
    ActorGroupChanged(impl.getGroup(), kNoGroup);
    delete &impl;
}

void SceneImpl::ForgetActorPairs(const ActorImpl& actor)
{
    const uint32_t slot = uint32_t(actor.GetSlot());
    for (auto it = m_Pairs.begin(); it != m_Pairs.end();)
    {
        // A key holds one slot in its upper and one in its lower 32 bits; the actor may be on
        // either side.
        if (uint32_t(it->first >> 32) == slot || uint32_t(it->first) == slot)
            it = m_Pairs.erase(it);
        else
            ++it;
    }
}

void SceneImpl::ForgetShapePairs(const ShapeImpl& shape)
{
    const uint32_t slot = uint32_t(shape.GetSlot());
    auto touches = [slot](uint64_t key) { return uint32_t(key >> 32) == slot || uint32_t(key) == slot; };
    for (auto it = m_TriggerPairs.begin(); it != m_TriggerPairs.end();)
        it = touches(it->first) ? m_TriggerPairs.erase(it) : std::next(it);
    for (auto it = m_IgnoredPairs.begin(); it != m_IgnoredPairs.end();)
        it = touches(*it) ? m_IgnoredPairs.erase(it) : std::next(it);
}

unsigned SceneImpl::getNbStaticShapes() const
{
    unsigned count = 0;
    for (const ActorImpl* actor : m_ActorSlots)
        if (actor != nullptr && !actor->isDynamic())
            count += actor->getNbShapes();
    return count;
}

unsigned SceneImpl::getNbDynamicShapes() const
{
    unsigned count = 0;
    for (const ActorImpl* actor : m_ActorSlots)
        if (actor != nullptr && actor->isDynamic())
            count += actor->getNbShapes();
    return count;
}

// Shortens a query to the distance of the farthest corner of the world's bounds plus 1, beyond
// which nothing can be hit. With bounds of -10 to 10 on each axis and a start at the origin, a
// length of 1000 becomes about 18.3.
float SceneImpl::ClampQueryLength(const btVector3& from, float length) const
{
    btVector3 lo, hi;
    m_Broadphase->getBroadphaseAabb(lo, hi);
    float reach = 0.0f;
    for (int corner = 0; corner < 8; ++corner)
    {
        const btVector3 p((corner & 1) ? hi.x() : lo.x(), (corner & 2) ? hi.y() : lo.y(), (corner & 4) ? hi.z() : lo.z());
        reach = std::max(reach, (p - from).length());
    }
    return std::min(length, reach + 1.0f);
}

void SceneImpl::simulate(float elapsedTime)
{
    // Cleared before the time is checked, so fetchResults delivers nothing after a refused step.
    // The negated comparison below also catches NaN.
    m_Stepped = false;
    if (!(elapsedTime > 0.0f) || !std::isfinite(elapsedTime))
        return;
    // Only the bodies that move are visited, and only for what this step
    // needs: static actors and sleeping bodies cost nothing.
    btAlignedObjectArray<btRigidBody*>& bodies = m_World->getNonStaticRigidBodies();
    if (WatchesContacts())
        for (int i = 0; i < bodies.size(); ++i)
            static_cast<ActorImpl*>(bodies[i]->getUserPointer())->RecordPreStepVelocity();
    for (ActorImpl* actor : m_KinematicMoves)
        actor->ApplyKinematicTarget();
    // A kinematic target counts for one step; it has to be given again for the next.
    m_KinematicMoves.clear();
    m_StepLength = elapsedTime;
    // With 0 substeps Bullet takes exactly one step of the given length and does not split it or
    // carry time over.
    m_World->stepSimulation(elapsedTime, 0, elapsedTime);
    // Read from Bullet's bodies, still in the cache from the step; an actor
    // is looked at only for a spin over the limit or trigger shapes to move.
    const float maxAngular = m_SDK.getParameter(kParamMaxAngularVelocity);
    for (int i = 0; i < bodies.size(); ++i)
    {
        btRigidBody* body = bodies[i];
        if (!body->isActive())
            continue;
        // Compares squares to avoid a root per body: a limit of 7 is tested as 49. A limit of 0 or
        // less turns clamping off.
        if (maxAngular > 0.0f && body->getAngularVelocity().length2() > maxAngular * maxAngular)
            static_cast<ActorImpl*>(body->getUserPointer())->ClampAngularVelocity(maxAngular);
        if (m_GhostCount > 0)
            static_cast<ActorImpl*>(body->getUserPointer())->SyncGhostsAfterStep();
    }
    BreakJoints();
    m_Stepped = true;
}

bool SceneImpl::fetchResults(bool)
{
    if (!m_Stepped)
        return true;
    // Cleared before the callbacks run, so another call to fetchResults delivers nothing until the
    // next step.
    m_Stepped = false;
    DeliverTriggers();
    DeliverContacts();
    std::vector<BrokenJoint> broken;
    // The list is moved out first, so a callback that leads to changes in m_Broken does not
    // disturb the loop. A joint is released only if the notify object returns true for it.
    broken.swap(m_Broken);
    for (const BrokenJoint& entry : broken)
        if (m_Notify != nullptr && m_Notify->onJointBreak(entry.force, *entry.joint))
            releaseJoint(*entry.joint);
    return true;
}
} // namespace physicskit
