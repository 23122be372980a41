/*
 * Runs the simulation in fixed steps and checks what comes out: collision and trigger messages,
 * ignored pairs, hinge motors and breaking joints, forces, and how poses pass between transforms
 * and bodies. Most tests build a small scene, add message recorders where needed, step a fixed
 * number of times and then read events, poses or velocities. Step counts are chosen to let the
 * motion finish, so changing gravity, the fixed delta or default sizes can call for new counts.
 */
#include "Runtime/Dynamics/Tests/PhysicsTestSupport.h"

#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/ConstantForce.h"
#include "Runtime/Dynamics/Joints.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SphereCollider.h"

#include <cmath>

using namespace Ordel;

namespace
{
using SimulationTest = PhysicsTest;

TEST_F(SimulationTest, SphereOnAFloorCollidesOnceWithItsImpactSpeedThenRestsAndSleeps)
{
    BoxCollider& floor = Floor();
    PhysicsMessageRecorder& floorLog = Add<PhysicsMessageRecorder>(*floor.GetGameObjectPtr());
    // The centre falls from 2 to its resting height 0.5, a drop of 1.5, so the impact speed is
    // near sqrt(2 * 9.81 * 1.5) = 5.4. The check allows 1.0 either way, as steps only approximate
    // that moment.
    Rigidbody& ball = Ball(Vector3f(0, 2.0f, 0));
    PhysicsMessageRecorder& ballLog = Add<PhysicsMessageRecorder>(*ball.GetGameObjectPtr());
    Step(250);
    ASSERT_EQ(1, ballLog.Count("OnCollisionEnter"));
    EXPECT_EQ(0, ballLog.Count("OnCollisionExit"));
    const PhysicsMessageRecorder::Event& hit = ballLog.events.front();
    EXPECT_EQ(&floor, hit.collider);
    // The floor has a collider but no rigid body.
    EXPECT_EQ(nullptr, hit.rigidbody);
    // Seen from the ball: the floor comes up at the falling speed.
    EXPECT_NEAR(std::sqrt(2.0f * 9.81f * 1.5f), hit.relativeVelocity.y, 1.0f);
    EXPECT_GT(hit.normal.y, 0.9f);
    // The floor hears of it through its collider, with the ball's body.
    ASSERT_EQ(1, floorLog.Count("OnCollisionEnter"));
    EXPECT_EQ(&ball, floorLog.events.front().rigidbody);
    // Both sides report the same impact, each as the other's velocity minus its own, so the values
    // are opposite.
    EXPECT_NEAR(-hit.relativeVelocity.y, floorLog.events.front().relativeVelocity.y, 1e-4f);
    EXPECT_NEAR(0.5f, ball.GetGameObjectPtr()->GetTransformPtr()->GetPosition().y, 0.05f);
    EXPECT_TRUE(ball.IsSleeping());
}

TEST_F(SimulationTest, BodyPassingThroughATriggerEntersStaysAndExitsOnce)
{
    GameObject& zone = Make("Zone", Vector3f(0, 0, 0));
    BoxCollider& trigger = Add<BoxCollider>(zone);
    // The zone reaches from -1 to 1 in height. The ball starts above it at 3 with a downward speed
    // of 5 and no floor to stop it, so it leaves again below.
    trigger.SetSize(Vector3f(2, 2, 2));
    trigger.SetIsTrigger(true);
    PhysicsMessageRecorder& zoneLog = Add<PhysicsMessageRecorder>(zone);
    Rigidbody& ball = Ball(Vector3f(0, 3, 0), 0.25f);
    PhysicsMessageRecorder& ballLog = Add<PhysicsMessageRecorder>(*ball.GetGameObjectPtr());
    ball.SetVelocity(Vector3f(0, -5, 0));
    Step(100);
    // The zone, which has no body, and the ball must both hear the whole sequence.
    for (PhysicsMessageRecorder* log : {&zoneLog, &ballLog})
    {
        ASSERT_GE(log->events.size(), 3u);
        EXPECT_EQ(1, log->Count("OnTriggerEnter"));
        EXPECT_EQ(1, log->Count("OnTriggerExit"));
        EXPECT_GE(log->Count("OnTriggerStay"), 1);
        // Counts alone would not show the order: enter has to be the first event and exit the
        // last.
        EXPECT_EQ("OnTriggerEnter", log->events.front().message);
        EXPECT_EQ("OnTriggerExit", log->events.back().message);
        EXPECT_EQ(0, log->Count("OnCollisionEnter"));
    }
    EXPECT_EQ(&trigger, ballLog.events.front().collider);
    EXPECT_EQ(ball.GetGameObjectPtr()->QueryComponent<Collider>(), zoneLog.events.front().collider);
}

TEST_F(SimulationTest, IgnoredLayersAndCollidersPassThrough)
{
    struct Case
    {
        const char* what;
        bool ignoreLayers;
        bool ignoreColliders;
        bool fallsThrough;
    };
    const Case cases[] = {{"colliding", false, false, false},
                          {"layers ignored", true, false, true},
                          {"colliders ignored", false, true, true}};
    for (const Case& c : cases)
    {
        // Ignored layers and the manager's other settings would carry over to the next case, so
        // each starts from a new world. References from the case before are dead after this; gtest
        // calls TearDown once more at the end.
        TearDown();
        SetUp();
        BoxCollider& floor = Floor();
        floor.GetGameObjectPtr()->SetLayer(9);
        Rigidbody& ball = Ball(Vector3f(0, 1, 0));
        ball.GetGameObjectPtr()->SetLayer(8);
        if (c.ignoreLayers)
            manager->IgnoreLayerCollision(8, 9, true);
        if (c.ignoreColliders)
            manager->IgnoreCollision(floor, *ball.GetGameObjectPtr()->QueryComponent<Collider>(), true);
        // A ball held by the floor rests at 0.5, while one that passes through is below the
        // floor's underside at -1 by the end of these steps.
        Step(75);
        EXPECT_EQ(c.fallsThrough, ball.GetPosition().y < -1.0f) << c.what;
    }
}

TEST_F(SimulationTest, HingeWithAMotorTurnsTheBody)
{
    GameObject& door = Make("Door", Vector3f(0, 1, 0));
    BoxCollider& box = Add<BoxCollider>(door);
    box.SetSize(Vector3f(1, 2, 0.1f));
    Rigidbody& body = Add<Rigidbody>(door);
    // Without gravity, only the motor acts on the door.
    body.SetUseGravity(false);
    HingeJoint& hinge = Add<HingeJoint>(door);
    // The box is 1 wide, so the anchor at x -0.5 puts the hinge on its edge, with the vertical
    // axis set next.
    hinge.SetAnchor(Vector3f(-0.5f, 0, 0));
    hinge.SetAxis(Vector3f(0, 1, 0));
    JointMotor motor;
    motor.targetVelocity = 90.0f;
    motor.force = 50.0f;
    hinge.SetMotor(motor);
    hinge.SetUseMotor(true);
    ASSERT_NE(nullptr, hinge.GetKitJoint());
    Step(100);
    // The motor's target is in degrees per second and the body's velocity in radians: 90 degrees
    // are about 1.571. The sign is left open, here and for the hinge's own velocity, which is in
    // degrees again.
    EXPECT_NEAR(90.0f * 3.14159265f / 180.0f, std::fabs(body.GetAngularVelocity().y), 0.1f);
    EXPECT_NEAR(90.0f, std::fabs(hinge.GetVelocity()), 5.0f);
}

TEST_F(SimulationTest, JointPastItsBreakForceSendsOnJointBreakAndIsDestroyed)
{
    GameObject& weight = Make("Weight", Vector3f(0, 1, 0));
    Add<SphereCollider>(weight);
    Rigidbody& body = Add<Rigidbody>(weight);
    body.SetMass(10.0f);
    HingeJoint& hinge = Add<HingeJoint>(weight);
    hinge.SetAnchor(Vector3f(0, 1, 0));
    PhysicsMessageRecorder& log = Add<PhysicsMessageRecorder>(weight);
    // Taken while the hinge exists. Once the joint breaks, the reference is dead and the ID is the
    // only way to ask whether the object is gone.
    const int hingeID = hinge.GetInstanceID();
    hinge.SetBreakForce(50.0f);  // the weight pulls with 98 N
    Step(5);
    ASSERT_EQ(1, log.Count("OnJointBreak"));
    EXPECT_GT(log.events.front().value, 50.0f);
    EXPECT_EQ(nullptr, Object::FindLoadedObject(hingeID));
    // With the hinge gone nothing holds the weight, so it falls from its starting height of 1.
    Step(20);
    EXPECT_LT(body.GetPosition().y, 0.5f);
}

TEST_F(SimulationTest, ConstantForceCancelsGravityAndKinematicBodiesIgnoreForces)
{
    Rigidbody& floating = Ball(Vector3f(0, 5, 0));
    ConstantForce& lift = Add<ConstantForce>(*floating.GetGameObjectPtr());
    // Equals the weight of a body of mass 1, the default, so the net force is zero.
    lift.m_Force = Vector3f(0, 9.81f, 0);
    Rigidbody& kinematic = Ball(Vector3f(3, 5, 0));
    kinematic.SetIsKinematic(true);
    ConstantForce& push = Add<ConstantForce>(*kinematic.GetGameObjectPtr());
    push.m_Force = Vector3f(100, 0, 0);
    Step(50);
    EXPECT_NEAR(0.0f, floating.GetVelocity().y, 1e-3f);
    EXPECT_NEAR(5.0f, floating.GetPosition().y, 1e-2f);
    // Compared exactly, since a kinematic body must not move at all under the push.
    EXPECT_EQ(Vector3f(3, 5, 0), kinematic.GetPosition());
    // Disabling the component has to stop the force, after which gravity alone speeds the ball
    // downward.
    lift.SetEnabled(false);
    Step(10);
    EXPECT_LT(floating.GetVelocity().y, -1.0f);
}

TEST_F(SimulationTest, KinematicBodyFollowsItsTransformAndIsNotWrittenBack)
{
    Rigidbody& body = Ball(Vector3f(0, 5, 0));
    body.SetIsKinematic(true);
    Transform& transform = *body.GetGameObjectPtr()->GetTransformPtr();
    // Moved through the transform alone; after one step the body must be there, and the step must
    // not have overwritten the transform.
    transform.SetPosition(Vector3f(2, 5, 0));
    Step(1);
    EXPECT_EQ(Vector3f(2, 5, 0), body.GetPosition());
    EXPECT_TRUE(body.IsTransformDriven());
    EXPECT_EQ(Vector3f(2, 5, 0), transform.GetPosition());
}

// The manager's own pose writes are the one change a body ignores: a move by
// a script, of the body's object or of a parent without a body, reaches the
// kit whether the body is awake or asleep, and the step after starts there.
TEST_F(SimulationTest, TransformMovedByAScriptMovesItsBodyAwakeOrAsleep)
{
    struct Case
    {
        const char* name;
        bool asleep;      // resting on the floor and asleep before the move
        bool moveParent;  // the move is the parent's (a plain object)
    };
    const Case cases[] = {
        {"awake, own transform", false, false},
        {"asleep, own transform", true, false},
        {"awake, parent moved", false, true},
        {"asleep, parent moved", true, true},
    };
    Floor();
    float x = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Balls of earlier cases stay in the scene, so each case moves 4 along x to keep clear of
        // them. The last stands at 16, still on the floor, which ends at 20.
        x += 4.0f;
        GameObject& parent = Make("Parent", Vector3f(x, 0, 0));
        // A ball that should sleep starts at its resting height, equal to its radius, and settles
        // without a fall. One that should be awake starts at 6 and is still in the air after two
        // steps.
        GameObject& ball = Make("Ball", Vector3f(x, c.asleep ? 0.5f : 6.0f, 0), parent.GetTransformPtr());
        Add<SphereCollider>(ball).SetRadius(0.5f);
        Rigidbody& body = Add<Rigidbody>(ball);
        Step(c.asleep ? 200 : 2);
        ASSERT_EQ(c.asleep, body.IsSleeping());
        Transform& ballTransform = *ball.GetTransformPtr();
        // Each step wrote the simulated pose back.
        EXPECT_NEAR(body.GetPosition().y, ballTransform.GetPosition().y, 1e-5f);

        const Vector3f shift(0, 3, 2);
        // Worked out from the pose before the move, so it holds for both ways of moving.
        const Vector3f expected = ballTransform.GetPosition() + shift;
        if (c.moveParent)
            parent.GetTransformPtr()->SetPosition(parent.GetTransformPtr()->GetPosition() + shift);
        else
            ballTransform.SetPosition(expected);
        // Read before any step: the move must reach the body at once, also when it comes through
        // the parent.
        EXPECT_NEAR(0.0f, Magnitude(body.GetPosition() - expected), 1e-4f);
        Step(1);
        // The step started from the new place: at most one step's fall below it.
        EXPECT_NEAR(expected.z, ballTransform.GetPosition().z, 1e-3f);
        EXPECT_NEAR(expected.y, ballTransform.GetPosition().y, 0.05f);
        // The step's result was written back to the transform, so both agree again, even for a
        // body that was asleep when moved.
        EXPECT_NEAR(body.GetPosition().y, ballTransform.GetPosition().y, 1e-5f);
    }
}

TEST_F(SimulationTest, BodySettingsAreCheckedAndPushedIntoTheKit)
{
    Rigidbody& body = Ball(Vector3f(0, 5, 0));
    // 0x7F has the seven lowest bits set; the lowest is dropped, leaving 0x7E.
    body.SetConstraints(0x7F);
    EXPECT_EQ(0x7E, body.GetConstraints());
    // Asks the kit's actor itself, to show that the setting went further than the component.
    EXPECT_TRUE(body.GetActor()->readBodyFlag(physicskit::kBodyFrozenRotZ));
    body.SetMass(5.0f);
    EXPECT_FLOAT_EQ(5.0f, body.GetMass());
    struct Case
    {
        float mass;
        float checked;
    };
    // Zero, negative and NaN masses all become 1e-7, while 2 is kept. NaN needs its own case
    // because comparisons with it are false, so a plain "less than the minimum" test would let it
    // through.
    for (const Case& c : {Case{0.0f, 1e-7f}, Case{-3.0f, 1e-7f}, Case{NAN, 1e-7f}, Case{2.0f, 2.0f}})
    {
        body.SetMass(c.mass);
        body.CheckConsistency();
        EXPECT_FLOAT_EQ(c.checked, body.GetMassSetting()) << c.mass;
    }
}
} // namespace
