/*
 * Drives character controllers through Move and the manager's Update and checks where they end up.
 * The movement tests push a capsule sideways and slightly down in many small moves, then judge the
 * result by the transform, the returned hit flags and IsGrounded. The others look at the kit
 * capsule's size, the hit messages and the way from kit position back to transform.
 */
#include "Runtime/Dynamics/Tests/PhysicsTestSupport.h"

#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/CharacterController.h"

#include <cmath>

using namespace Ordel;

namespace
{
using CharacterControllerTest = PhysicsTest;

TEST_F(CharacterControllerTest, FreshControllerHasTheDefaultCapsule)
{
    CharacterController& controller = Add<CharacterController>(Make("Player", Vector3f(0, 5, 0)));
    ASSERT_NE(nullptr, controller.GetKitController());
    EXPECT_FLOAT_EQ(0.3f, controller.GetKitController()->getRadius());
    EXPECT_FLOAT_EQ(1.4f, controller.GetKitController()->getHeight());
    controller.GetGameObjectPtr()->GetTransformPtr()->SetLocalScale(Vector3f(2, 1, 2));
    EXPECT_FLOAT_EQ(0.6f, controller.GetKitController()->getRadius());
    // The full height stays 2 while the radius doubles: 1.4 + 2 * 0.3 before, 0.8 + 2 * 0.6 after.
    EXPECT_FLOAT_EQ(0.8f, controller.GetKitController()->getHeight());
}

TEST_F(CharacterControllerTest, ClimbsAStepBelowItsOffsetAndStopsAtOneAbove)
{
    struct Case
    {
        float step;
        bool climbs;
    };
    for (const Case& c : {Case{0.2f, true}, Case{0.5f, false}})
    {
        // Gives each case an empty world, so that the stair and player of the case before are not
        // in the way.
        TearDown();
        SetUp();
        Floor();
        GameObject& stair = Make("Step", Vector3f(3, c.step * 0.5f, 0));
        // The stair is 2 wide around x 3, so its front is at x 2, and its top lies at the step
        // height.
        Add<BoxCollider>(stair).SetSize(Vector3f(2, c.step, 10));
        // A capsule of height 2 standing with its foot at 0 (centre at 1).
        CharacterController& controller = Add<CharacterController>(Make("Player", Vector3f(0, 1.1f, 0)));
        Transform& transform = *controller.GetGameObjectPtr()->GetTransformPtr();
        int flags = 0;
        for (int i = 0; i < 80; ++i)
            flags |= controller.Move(Vector3f(0.05f, -0.05f, 0));
        if (c.climbs)
        {
            EXPECT_GT(transform.GetPosition().x, 2.5f);
            // The centre rests 1 above the foot plus a gap of 0.08, so on the 0.2 step it is
            // expected at 1.28.
            EXPECT_NEAR(1.0f + c.step + 0.08f, transform.GetPosition().y, 0.05f);
        }
        else
        {
            // The capsule's radius of 0.3 stops its centre short of the stair's front.
            EXPECT_LT(transform.GetPosition().x, 2.0f - 0.3f);
            EXPECT_NEAR(1.08f, transform.GetPosition().y, 0.05f);
            EXPECT_NE(0, flags & 1);
        }
        EXPECT_TRUE(controller.IsGrounded());
    }
}

TEST_F(CharacterControllerTest, StopsAtASlopeAboveItsLimit)
{
    struct Case
    {
        float degrees;
        bool climbs;
    };
    for (const Case& c : {Case{20.0f, true}, Case{60.0f, false}})
    {
        TearDown();
        SetUp();
        Floor();
        const float angle = c.degrees * 3.14159265f / 180.0f;
        // Places the centre half a ramp length from the lower end, which puts that end at x 1 with
        // its upper face level with the floor at any angle.
        GameObject& ramp = Make("Ramp", Vector3f(1.0f + 5.0f * std::cos(angle), 5.0f * std::sin(angle) - 0.05f, 0));
        ramp.GetTransformPtr()->SetRotation(AxisAngleToQuaternion(Vector3f::zAxis, angle));
        Add<BoxCollider>(ramp).SetSize(Vector3f(10, 0.1f, 10));
        CharacterController& controller = Add<CharacterController>(Make("Player", Vector3f(0, 1.1f, 0)));
        controller.SetStepOffset(0.1f);
        for (int i = 0; i < 80; ++i)
            controller.Move(Vector3f(0.05f, -0.05f, 0));
        const float height = controller.GetGameObjectPtr()->GetTransformPtr()->GetPosition().y;
        // On the floor the centre stays near 1.08, so a height above 1.6 can only come from the
        // ramp.
        EXPECT_EQ(c.climbs, height > 1.6f) << c.degrees << " " << height;
    }
}

TEST_F(CharacterControllerTest, HitsReachTheGameObjectAndADisabledControllerStopsTheMove)
{
    BoxCollider& floor = Floor();
    GameObject& player = Make("Player", Vector3f(0, 1.5f, 0));
    CharacterController& controller = Add<CharacterController>(player);
    PhysicsMessageRecorder& log = Add<PhysicsMessageRecorder>(player);
    EXPECT_EQ(4, controller.Move(Vector3f(0, -1, 0)));
    ASSERT_EQ(1, log.Count("OnControllerColliderHit"));
    EXPECT_EQ(&floor, log.events.front().collider);
    EXPECT_GT(log.events.front().normal.y, 0.9f);

    const Vector3f before = player.GetTransformPtr()->GetPosition();
    // The recorder disables the controller from inside the hit message, in the middle of Move.
    // Move must then leave the transform alone, and later calls return 0.
    log.disableOnControllerHit = &controller;
    controller.Move(Vector3f(0.5f, -1, 0));
    EXPECT_EQ(nullptr, controller.GetKitController());
    EXPECT_EQ(before, player.GetTransformPtr()->GetPosition());
    EXPECT_EQ(0, controller.Move(Vector3f(1, 0, 0)));
}

TEST_F(CharacterControllerTest, UpdatePublishesPositionsWithTheCenterOffset)
{
    CharacterController& controller = Add<CharacterController>(Make("Player", Vector3f(0, 0, 0)));
    controller.SetCenter(Vector3f(0, 1, 0));
    // Moves only the kit's capsule; Update has to carry it over, less the center: (3, 1, 0) - (0,
    // 1, 0) is (3, 0, 0).
    controller.GetKitController()->setPosition(physicskit::ExtVec3(3, 1, 0));
    manager->Update();
    EXPECT_TRUE(CompareApproximately(Vector3f(3, 0, 0), controller.GetGameObjectPtr()->GetTransformPtr()->GetPosition()));
}
} // namespace
