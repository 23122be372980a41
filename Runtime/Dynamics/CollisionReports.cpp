/*
 * Collects what the physics kit reports during a step and later delivers it as messages to game
 * objects. The kit calls onTrigger, onContactNotify and onJointBreak, which only append to three
 * queues; Dispatch then sends triggers, contacts and joint breaks in that order. Trigger and
 * contact records hold raw pointers, so immediate destruction is refused while they are delivered.
 * Joint breaks hold instance IDs instead, because their delivery ends in destroying the joint.
 */
#include "Runtime/Dynamics/CollisionReports.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/Joints.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/GameCode/DestroyObject.h"

using namespace Ordel;

namespace
{
// Relies on each shape's userData holding its Collider, or null.
Collider* ColliderOf(physicskit::Shape* shape)
{
    return shape != nullptr ? static_cast<Collider*>(shape->userData) : nullptr;
}

// The first collider of the actor, whichever shape touched.
Collider* FirstCollider(physicskit::Actor* actor)
{
    return actor != nullptr && actor->getNbShapes() > 0 ? ColliderOf(actor->getShapes()[0]) : nullptr;
}

// Where a side of a contact hears of it: its rigid body, else its collider.
Component* Receiver(Rigidbody* body, Collider* collider)
{
    return body != nullptr ? static_cast<Component*>(body) : static_cast<Component*>(collider);
}

void Send(Component* receiver, const MessageIdentifier& message, MessageData& data)
{
    if (receiver != nullptr)
        SendMessageToComponentGameObject(*receiver, message, data);
}

// Restores the earlier state of immediate destruction when it goes.
class RefuseImmediateDestruction
{
public:
    // Remembers the earlier state rather than assuming it was off: if destruction was already
    // refused before Dispatch, it stays refused afterwards.
    RefuseImmediateDestruction() : m_Before(IsImmediateDestroyDisallowed()) { SetDisableImmediateDestruction(true); }
    ~RefuseImmediateDestruction() { SetDisableImmediateDestruction(m_Before); }

private:
    bool m_Before;
};
} // namespace

void CollisionReports::onTrigger(physicskit::Shape& trigger, physicskit::Shape& other, unsigned status)
{
    Collider* triggerCollider = ColliderOf(&trigger);
    Collider* otherCollider = ColliderOf(&other);
    // A pair is queued only when both colliders are known, so DispatchTriggers can use both
    // pointers without a null test.
    if (triggerCollider != nullptr && otherCollider != nullptr)
        m_Triggers.push_back({status, triggerCollider, otherCollider});
}

void CollisionReports::onContactNotify(const physicskit::ContactPair& pair, unsigned events)
{
    // Grows only when all records are live. After a step with three contacts, a step with one
    // reuses the first record and leaves the other two allocated.
    if (m_ContactCount == m_Contacts.size())
        m_Contacts.push_back(std::make_unique<Collision>());
    // The record may hold an earlier step's contact, so every field has to be written again below.
    Collision& record = *m_Contacts[m_ContactCount++];
    record.events = events;
    record.flipped = 0;
    record.rigidbodyA = pair.actors[0] != nullptr ? static_cast<Rigidbody*>(pair.actors[0]->userData) : nullptr;
    record.rigidbodyB = pair.actors[1] != nullptr ? static_cast<Rigidbody*>(pair.actors[1]->userData) : nullptr;
    record.colliderA = FirstCollider(pair.actors[0]);
    record.colliderB = FirstCollider(pair.actors[1]);
    record.sumNormalForce = FromKit(pair.sumNormalForce);
    record.sumFrictionForce = FromKit(pair.sumFrictionForce);
    // Velocities before the step: the impact, not what the solver left.
    record.relativeVelocity = FromKit(pair.velocities[0]) - FromKit(pair.velocities[1]);
    // Drops the old points but keeps the list's memory for the new ones.
    record.points.clear();
    for (unsigned i = 0; i < pair.pointCount; ++i)
    {
        const physicskit::ContactPointRecord& point = pair.points[i];
        CollisionContact contact;
        contact.collider0 = ColliderOf(point.shapes[0]);
        contact.collider1 = ColliderOf(point.shapes[1]);
        contact.point = FromKit(point.point);
        contact.normal = FromKit(point.normal);
        record.points.push_back(contact);
    }
}

bool CollisionReports::onJointBreak(float impulse, physicskit::Joint& kitJoint)
{
    Joint* joint = static_cast<Joint*>(kitJoint.userData);
    if (joint != nullptr)
    {
        // The kit releases its joint itself.
        joint->ForgetKitJoint();
        // Only the ID is kept, since the joint may be gone by the time the queue is dispatched.
        m_JointBreaks.push_back({impulse, joint->GetInstanceID()});
    }
    return true;
}

void CollisionReports::Attach(physicskit::Scene& scene)
{
    scene.setUserTriggerReport(this);
    scene.setUserContactReport(this);
    scene.setUserNotify(this);
}

// Leaves the scene with no pointer to a report object, which must not be destroyed while still
// attached.
void CollisionReports::Detach(physicskit::Scene& scene)
{
    scene.setUserTriggerReport(nullptr);
    scene.setUserContactReport(nullptr);
    scene.setUserNotify(nullptr);
}

// Resetting the count is enough for contacts; the records themselves stay for reuse.
void CollisionReports::Clear()
{
    m_Triggers.clear();
    m_ContactCount = 0;
    m_JointBreaks.clear();
}

// Joint breaks come last because their delivery briefly allows immediate destruction. By then the
// queues with raw pointers are empty.
void CollisionReports::Dispatch()
{
    RefuseImmediateDestruction refuse;
    DispatchTriggers();
    DispatchContacts();
    DispatchJointBreaks();
}

void CollisionReports::DispatchTriggers()
{
    for (const TriggerRecord& record : m_Triggers)
    {
        // Any status other than enter or leave is sent as a stay.
        const MessageIdentifier& message =
            record.status == physicskit::kTriggerEnter ? kTriggerEnter
            : record.status == physicskit::kTriggerLeave ? kTriggerExit : kTriggerStay;
        // Each side is told of the other's collider. The trigger's message goes through its
        // collider, while the other side's prefers the rigid body.
        MessageData toTrigger(record.other, ClassID(Collider));
        Send(record.trigger, message, toTrigger);
        MessageData toOther(record.trigger, ClassID(Collider));
        Send(Receiver(record.other->GetRigidbody(), record.other), message, toOther);
    }
    m_Triggers.clear();
}

void CollisionReports::DispatchContacts()
{
    const struct
    {
        UInt32 bit;
        const MessageIdentifier* message;
    } kinds[] = {{physicskit::kNotifyStartTouch, &kCollisionEnter},
                 {physicskit::kNotifyEndTouch, &kCollisionExit},
                 {physicskit::kNotifyTouch, &kCollisionStay}};
    for (size_t i = 0; i < m_ContactCount; ++i)
    {
        Collision& record = *m_Contacts[i];
        // One record can carry several events: bits 2 and 8 together send the enter message to
        // both sides, then the stay message to both sides.
        for (const auto& kind : kinds)
        {
            if ((record.events & kind.bit) == 0)
                continue;
            MessageData data(&record, CLASS_Collision);
            // Both sides receive the same record, so flipped has to be set right before each send
            // and is only meaningful during that delivery.
            record.flipped = 0;
            Send(Receiver(record.rigidbodyA, record.colliderA), *kind.message, data);
            record.flipped = 1;
            Send(Receiver(record.rigidbodyB, record.colliderB), *kind.message, data);
        }
    }
    m_ContactCount = 0;
}

void CollisionReports::DispatchJointBreaks()
{
    std::vector<JointBreakRecord> breaks;
    // Emptying the member first lets a break reported during delivery join the queue without
    // disturbing this loop.
    breaks.swap(m_JointBreaks);
    for (const JointBreakRecord& record : breaks)
    {
        Joint* joint = dynamic_pptr_cast<Joint>(Object::FindLoadedObject(record.jointInstanceID));
        if (joint != nullptr && joint->IsGameObjectActive())
        {
            MessageData data(record.impulse, CLASS_float);
            SendMessageToComponentGameObject(*joint, kJointBreak, data);
        }
        // Looked up again because the message handler may have destroyed the joint. An inactive
        // joint gets no message but is still destroyed here.
        joint = dynamic_pptr_cast<Joint>(Object::FindLoadedObject(record.jointInstanceID));
        if (joint != nullptr && joint->GetGameObjectPtr() != nullptr)
        {
            // The refusal set by Dispatch is lifted for this one destruction and restored before
            // the next message goes out.
            SetDisableImmediateDestruction(false);
            DestroyObjectHighLevel(joint);
            SetDisableImmediateDestruction(true);
        }
    }
}
