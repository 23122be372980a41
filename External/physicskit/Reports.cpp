/*
 * Turns Bullet's contact manifolds into trigger and contact callbacks. Both deliveries compare
 * what the manifolds show now with the pairs remembered from the previous call, and derive begin,
 * continue and end events from the difference. Shapes and actors are remembered by slot number
 * rather than by pointer, so a pair whose member has gone can be recognised by an empty slot.
 */
#include "External/physicskit/KitInternal.h"

#include <algorithm>

namespace physicskit
{
namespace
{
// The user index tells what the user pointer refers to: 1 an ActorImpl, 2 a ShapeImpl. Check it
// before casting.
bool IsBody(const btCollisionObject* object)
{
    return object->getUserIndex() == 1;
}

bool IsTrigger(const btCollisionObject* object)
{
    return object->getUserIndex() == 2;
}

bool IsAwake(const ActorImpl& actor)
{
    return actor.isDynamic() && !actor.isSleeping();
}

// A trigger overlaps a shape once they interpenetrate.
const float kTriggerOverlap = 0.0f;
} // namespace

// Rebuilds the set of overlapping pairs, reports enter and stay from the new set and leave from
// the old one, then makes the new set current.
void SceneImpl::DeliverTriggers()
{
    // Without triggers no manifold involves one.
    if (m_GhostCount == 0 && m_TriggerPairs.empty())
        return;
    m_TriggerPairsNow.clear();
    const int count = m_Dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i)
    {
        btPersistentManifold* manifold = m_Dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* body0 = manifold->getBody0();
        const btCollisionObject* body1 = manifold->getBody1();
        const bool trigger0 = IsTrigger(body0);
        // Goes on only when exactly one side is a trigger and the other is an actor's body.
        if (trigger0 == IsTrigger(body1) || !(IsBody(body0) || IsBody(body1)))
            continue;
        const ShapeImpl* trigger = static_cast<const ShapeImpl*>((trigger0 ? body0 : body1)->getUserPointer());
        for (int p = 0; p < manifold->getNumContacts(); ++p)
        {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // A distance of exactly 0 still counts as overlap.
            if (point.getDistance() > kTriggerOverlap)
                continue;
            // The contact point's index carries the slot of the touched shape, which the body
            // alone can't tell when an actor has several.
            const int otherSlot = trigger0 ? point.m_index1 : point.m_index0;
            const ShapeImpl* other = ShapeFromSlot(otherSlot);
            if (other == nullptr || other->IsTrigger() || &other->GetActorImpl() == &trigger->GetActorImpl())
                continue;
            const uint64_t key = PairKey(uint32_t(trigger->GetSlot()), uint32_t(otherSlot));
            // Several contact points of the same two shapes share a key, and emplace ignores the
            // repeats. The value stores the trigger's slot first, so the roles needn't be
            // recovered from the key.
            m_TriggerPairsNow.emplace(key, std::make_pair(trigger->GetSlot(), otherSlot));
        }
    }
    if (m_TriggerReport != nullptr)
    {
        for (const auto& entry : m_TriggerPairsNow)
        {
            ShapeImpl* trigger = ShapeFromSlot(entry.second.first);
            ShapeImpl* other = ShapeFromSlot(entry.second.second);
            const bool stay = m_TriggerPairs.count(entry.first) != 0;
            const unsigned status = stay ? kTriggerStay : kTriggerEnter;
            // The status value doubles as the shape flag that asks for that event, so the two sets
            // of constants must agree.
            if (trigger->getFlag(ShapeFlag(status)) != 0)
                m_TriggerReport->onTrigger(*trigger, *other, status);
        }
        for (const auto& entry : m_TriggerPairs)
        {
            if (m_TriggerPairsNow.count(entry.first) != 0)
                continue;
            ShapeImpl* trigger = ShapeFromSlot(entry.second.first);
            ShapeImpl* other = ShapeFromSlot(entry.second.second);
            // No leave event is sent if either slot is empty by now.
            if (trigger != nullptr && other != nullptr && trigger->getFlag(kTriggerOnLeave) != 0)
                m_TriggerReport->onTrigger(*trigger, *other, kTriggerLeave);
        }
    }
    // Runs without a report too, so one registered later sees existing overlaps as stay, not
    // enter. The old set becomes scratch and is cleared on the next call.
    m_TriggerPairs.swap(m_TriggerPairsNow);
}

// Groups the manifolds by actor pair, sends at most one notification for each group, then closes
// the pairs that no longer have a manifold.
void SceneImpl::DeliverContacts()
{
    // No actors in a pair of groups that reports: every manifold would be
    // passed over.
    if (!WatchesContacts() && m_Pairs.empty())
        return;
    m_ManifoldScratch.clear();
    const int count = m_Dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i)
    {
        btPersistentManifold* manifold = m_Dispatcher->getManifoldByIndexInternal(i);
        if (!IsBody(manifold->getBody0()) || !IsBody(manifold->getBody1()))
            continue;
        const ActorImpl* a = static_cast<const ActorImpl*>(manifold->getBody0()->getUserPointer());
        const ActorImpl* b = static_cast<const ActorImpl*>(manifold->getBody1()->getUserPointer());
        // Pairs whose groups ask for nothing are dropped. If one was tracked before, it remains
        // unseen and the last loop erases it.
        if (getActorGroupPairFlags(a->getGroup(), b->getGroup()) == 0)
            continue;
        m_ManifoldScratch.push_back({PairKey(uint32_t(a->GetSlot()), uint32_t(b->GetSlot())), manifold});
    }
    // Sorting brings all manifolds of the same two actors together, so the loop below can treat
    // them as one run.
    std::stable_sort(m_ManifoldScratch.begin(), m_ManifoldScratch.end(),
                     [](const ManifoldEntry& x, const ManifoldEntry& y) { return x.key < y.key; });
    for (auto& pair : m_Pairs)
        pair.second.seen = false;

    // Force is impulse divided by step length: an impulse of 0.5 over a step of 0.02 gives 25. A
    // zero step gives zero forces instead of a division by zero.
    const float invStep = m_StepLength > 0.0f ? 1.0f / m_StepLength : 0.0f;
    for (size_t begin = 0; begin < m_ManifoldScratch.size();)
    {
        size_t end = begin;
        while (end < m_ManifoldScratch.size() && m_ManifoldScratch[end].key == m_ManifoldScratch[begin].key)
            ++end;
        btPersistentManifold* first = m_ManifoldScratch[begin].manifold;
        ActorImpl* a = static_cast<ActorImpl*>(first->getBody0()->getUserPointer());
        ActorImpl* b = static_cast<ActorImpl*>(first->getBody1()->getUserPointer());
        ContactPair pair;
        pair.actors[0] = a;
        pair.actors[1] = b;
        pair.velocities[0] = FromBt(a->GetPreStepVelocity());
        pair.velocities[1] = FromBt(b->GetPreStepVelocity());
        m_PointScratch.clear();
        btVector3 normalForce(0, 0, 0), frictionForce(0, 0, 0);
        for (size_t m = begin; m < end; ++m)
        {
            btPersistentManifold* manifold = m_ManifoldScratch[m].manifold;
            // Manifolds of one pair may list the bodies in either order. The first one fixes which
            // actor is a, and the others are turned to match.
            const bool swapped = manifold->getBody0()->getUserPointer() != a;
            for (int p = 0; p < manifold->getNumContacts(); ++p)
            {
                const btManifoldPoint& point = manifold->getContactPoint(p);
                ContactPointRecord record;
                record.shapes[0] = ShapeFromSlot(swapped ? point.m_index1 : point.m_index0);
                record.shapes[1] = ShapeFromSlot(swapped ? point.m_index0 : point.m_index1);
                // Bullet's normal points from its second body to its first; after the flip it
                // points from actors[1] to actors[0] in every record.
                const btVector3 normal = swapped ? -point.m_normalWorldOnB : point.m_normalWorldOnB;
                record.point = FromBt(point.m_positionWorldOnB);
                record.normal = FromBt(normal);
                record.separation = point.getDistance();
                m_PointScratch.push_back(record);
                normalForce += normal * (point.m_appliedImpulse * invStep);
                frictionForce += (point.m_lateralFrictionDir1 * point.m_appliedImpulseLateral1 +
                                  point.m_lateralFrictionDir2 * point.m_appliedImpulseLateral2) *
                                 invStep;
            }
        }
        pair.sumNormalForce = FromBt(normalForce);
        pair.sumFrictionForce = FromBt(frictionForce);
        // Taken after the loop because push_back may move the buffer. The buffer is reused for the
        // next pair, so a report has to copy any points it wants to keep.
        pair.points = m_PointScratch.data();
        pair.pointCount = unsigned(m_PointScratch.size());

        PairState& state = m_Pairs[m_ManifoldScratch[begin].key];
        state.seen = true;
        // A manifold can exist without contact points while the bodies are merely close, so its
        // presence alone doesn't mean touching.
        const bool touching = !m_PointScratch.empty();
        unsigned events = 0;
        if (touching && !state.touching)
            events |= kNotifyStartTouch;
        else if (touching && (IsAwake(*a) || IsAwake(*b)))
            events |= kNotifyTouch;
        else if (!touching && state.touching)
            events |= kNotifyEndTouch;
        // Stored before the events are filtered, so the tracking stays right even for events the
        // groups didn't ask for.
        state.touching = touching;
        events &= getActorGroupPairFlags(a->getGroup(), b->getGroup());
        if (events != 0 && m_ContactReport != nullptr)
            m_ContactReport->onContactNotify(pair, events);
        begin = end;
    }

    // Pairs whose manifolds went away stopped touching.
    for (auto it = m_Pairs.begin(); it != m_Pairs.end();)
    {
        // Only pairs still in contact are kept. A pair seen without points had its end event in
        // the loop above, so it is erased with no second one.
        if (it->second.seen && it->second.touching)
        {
            ++it;
            continue;
        }
        if (!it->second.seen && it->second.touching && m_ContactReport != nullptr)
        {
            // The key holds one slot in each half: with 3 in the upper 32 bits and 7 in the lower,
            // these are slots 3 and 7.
            ActorImpl* a = m_ActorSlots[size_t(it->first >> 32)];
            ActorImpl* b = m_ActorSlots[size_t(uint32_t(it->first))];
            if (a != nullptr && b != nullptr && (getActorGroupPairFlags(a->getGroup(), b->getGroup()) & kNotifyEndTouch))
            {
                // With no manifold left to read, only the actors are filled in; points, forces and
                // velocities keep their defaults.
                ContactPair pair;
                pair.actors[0] = a;
                pair.actors[1] = b;
                m_ContactReport->onContactNotify(pair, kNotifyEndTouch);
            }
        }
        // erase returns the next element, so the iterator stays valid without an increment.
        it = m_Pairs.erase(it);
    }
}
} // namespace physicskit
