/*
 * Tests revolute joints between one dynamic box and the world: motor, limits, breaking, release
 * and refusal. WorldHinge creates a joint with the given flags; a test that needs other settings
 * reads the description back with saveToDesc, changes it and loads it again. Step then runs the
 * simulation, and the results are read from the body, the joint, the scene or BreakLog.
 */
#include "External/physicskit/Tests/KitTestSupport.h"

#include <cmath>

namespace physicskit
{
namespace
{
struct BreakLog : UserNotify
{
    bool onJointBreak(float impulse, Joint& joint) override
    {
        ++breaks;
        lastImpulse = impulse;
        // A broken joint is released by the scene after this call, so the stored pointer serves
        // for comparing addresses and must not be followed later.
        broken = &joint;
        return true;
    }
    int breaks = 0;
    float lastImpulse = 0.0f;
    Joint* broken = nullptr;
};

class JointTest : public KitTest
{
protected:
    // A box hanging from a world hinge about z through the origin.
    Joint* WorldHinge(Actor* body, unsigned flags)
    {
        RevoluteJointDesc desc;
        // The second actor is left unset, which ties the hinge to the world, and the second anchor
        // is then the world origin. The two anchors meet only if the body is made at (0, -1, 0),
        // as the tests here do.
        desc.actor[0] = body;
        desc.localAnchor[0] = Vec3(0, 1, 0);  // the origin, in the body's frame
        desc.localAxis[0] = Vec3(0, 0, 1);
        desc.localNormal[0] = Vec3(1, 0, 0);
        desc.localAnchor[1] = Vec3(0, 0, 0);
        desc.localAxis[1] = Vec3(0, 0, 1);
        desc.localNormal[1] = Vec3(1, 0, 0);
        desc.flags = flags;
        return scene->createJoint(desc);
    }
};

TEST_F(JointTest, MotorTurnsTheBodyAboutTheAxis)
{
    Actor* body = DynamicBox(Vec3(0, -1, 0), Vec3(0.2f, 0.5f, 0.2f));
    scene->setGravity(Vec3(0, 0, 0));
    Joint* joint = WorldHinge(body, kRevoluteMotorEnabled);
    ASSERT_NE(nullptr, joint);
    RevoluteJointDesc desc;
    // Reading the description first keeps the anchors, axes and flags, so loading it back changes
    // just the motor fields.
    joint->saveToDesc(desc);
    desc.motor.velTarget = 3.14159f;
    desc.motor.maxForce = 100.0f;
    joint->loadFromDesc(desc);
    Step(100);
    EXPECT_NEAR(3.14159f, body->getAngularVelocity().z, 0.1f);
    EXPECT_NEAR(0.0f, body->getAngularVelocity().x, 0.01f);
    // The anchor stays put while the body swings around it.
    const Vec3 p = body->getGlobalPosition();
    // The body's centre starts 1 below the anchor, so that distance has to stay 1 while it
    // circles.
    EXPECT_NEAR(1.0f, std::sqrt(p.x * p.x + p.y * p.y), 0.02f);
}

TEST_F(JointTest, LimitsHoldTheAngle)
{
    Actor* body = DynamicBox(Vec3(0, -1, 0), Vec3(0.2f, 0.5f, 0.2f));
    scene->setGravity(Vec3(0, 0, 0));
    Joint* joint = WorldHinge(body, kRevoluteMotorEnabled | kRevoluteLimitEnabled);
    RevoluteJointDesc desc;
    joint->saveToDesc(desc);
    desc.motor.velTarget = 3.0f;
    desc.motor.maxForce = 10.0f;
    desc.limit.low.value = -0.5f;
    desc.limit.high.value = 0.5f;
    joint->loadFromDesc(desc);
    // The motor keeps pushing towards positive angles, so the joint ends against the high limit of
    // 0.5.
    Step(150);
    EXPECT_NEAR(0.5f, joint->getAngle(), 0.05f);
}

TEST_F(JointTest, JointPastItsBreakForceBreaksOnceAndIsReleased)
{
    BreakLog log;
    scene->setUserNotify(&log);
    Actor* body = DynamicBox(Vec3(0, -1, 0), Vec3(0.2f, 0.5f, 0.2f), 0, 10.0f);
    Joint* joint = WorldHinge(body, 0);
    RevoluteJointDesc desc;
    joint->saveToDesc(desc);
    desc.maxForce = 50.0f;  // the body weighs 98 N
    joint->loadFromDesc(desc);
    Step(10);
    EXPECT_EQ(1, log.breaks);
    EXPECT_EQ(joint, log.broken);
    EXPECT_GT(log.lastImpulse, 50.0f);
    EXPECT_EQ(0u, scene->getNbJoints());
    Step(20);
    // The body started at y = -1; with the hinge gone it drops more than another 0.5 within these
    // steps.
    EXPECT_LT(body->getGlobalPosition().y, -1.5f);  // falls freely
}

TEST_F(JointTest, StrongJointHoldsAndReleasedActorsLeaveTheJointInactive)
{
    BreakLog log;
    scene->setUserNotify(&log);
    Actor* body = DynamicBox(Vec3(0, -1, 0), Vec3(0.2f, 0.5f, 0.2f), 0, 10.0f);
    Joint* joint = WorldHinge(body, 0);
    Step(50);
    EXPECT_EQ(0, log.breaks);
    EXPECT_NEAR(-1.0f, body->getGlobalPosition().y, 0.02f);
    // The actor goes before its joint. The joint then stays in the scene as inactive, the steps
    // below have to cope with it, and the test releases it itself.
    scene->releaseActor(*body);
    EXPECT_EQ(kJointInactive, joint->getState());
    Step(2);
    scene->releaseJoint(*joint);
    EXPECT_EQ(0u, scene->getNbJoints());
}

TEST_F(JointTest, RefusedWithoutADynamicFirstActor)
{
    Actor* floor = StaticBox(Vec3(0, 0, 0), Vec3(1, 1, 1));
    RevoluteJointDesc desc;
    desc.actor[0] = floor;
    EXPECT_EQ(nullptr, scene->createJoint(desc));
    desc.actor[0] = nullptr;
    EXPECT_EQ(nullptr, scene->createJoint(desc));
    // A static first actor and a null one each add one error.
    EXPECT_EQ(2u, output.errors.size());
}
} // namespace
} // namespace physicskit
