#pragma once

// The kit's reports during a step, copied into queues and turned into
// messages once the step's poses are written: "OnTriggerEnter/Exit/Stay"
// with the other collider, "OnCollisionEnter/Exit/Stay" with the collision
// record, and "OnJointBreak" with the breaking force, after which the joint
// is destroyed.

#include "External/physicskit/PhysicsKit.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/SerializeTypes.h"

#include <memory>
#include <vector>

class Collider;
class Rigidbody;

struct TriggerRecord
{
    UInt32 status;  // 1 enter, 2 leave, 4 stay
    Collider* trigger;
    Collider* other;
};

struct CollisionContact
{
    Collider* collider0;  // null when that shape went away
    Collider* collider1;
    Vector3f point;
    Vector3f normal;  // from body B towards body A
};

// One pair's contact in one step; `flipped` says whose view a delivery gives
// (0: body A receives, 1: body B).
struct Collision
{
    UInt32 events;  // 2 start, 4 end, 8 continuing
    UInt8 flipped;
    Rigidbody* rigidbodyA;
    Rigidbody* rigidbodyB;
    Collider* colliderA;
    Collider* colliderB;
    Vector3f sumNormalForce;
    Vector3f sumFrictionForce;
    Vector3f relativeVelocity;  // A's minus B's
    std::vector<CollisionContact> points;
};

struct JointBreakRecord
{
    float impulse;
    int jointInstanceID;
};

class CollisionReports : public physicskit::TriggerReport,
                         public physicskit::ContactReport,
                         public physicskit::UserNotify
{
public:
    void onTrigger(physicskit::Shape& trigger, physicskit::Shape& other, unsigned status) override;
    void onContactNotify(const physicskit::ContactPair& pair, unsigned events) override;
    bool onJointBreak(float impulse, physicskit::Joint& joint) override;

    // Registers / unregisters the three report objects with the scene.
    void Attach(physicskit::Scene& scene);
    static void Detach(physicskit::Scene& scene);

    // Sends the queued messages and empties the queues, with immediate
    // destruction refused meanwhile.
    void Dispatch();
    void Clear();

    const std::vector<TriggerRecord>& GetTriggers() const { return m_Triggers; }
    size_t GetContactCount() const { return m_ContactCount; }

private:
    void DispatchTriggers();
    void DispatchContacts();
    void DispatchJointBreaks();

    std::vector<TriggerRecord> m_Triggers;
    // Records are reused between steps so that their point lists keep their
    // memory; m_ContactCount of them are live.
    std::vector<std::unique_ptr<Collision>> m_Contacts;
    size_t m_ContactCount = 0;
    std::vector<JointBreakRecord> m_JointBreaks;
};
