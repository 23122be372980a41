/*
 * Checks the physics manager's settings, layer masks and interpolation, the random generator's
 * sequence, and that a level can be unloaded and played again with the same result. Settings are
 * written through the manager and read back both there and from the kit, since the two hold some
 * of them in different forms. The level test plays one scene twice with an unload between and
 * compares messages and positions.
 */
#include "Runtime/Dynamics/Tests/PhysicsTestSupport.h"

#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Utilities/RandomGenerator.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Tests/World/CoreWorld.h"

#include <cmath>

using namespace Ordel;

namespace
{
using ManagerTest = PhysicsTest;

TEST_F(ManagerTest, FreshManagerHasTheDefaultSettings)
{
    EXPECT_EQ(Vector3f(0, -9.81f, 0), manager->GetGravity());
    EXPECT_EQ(6, manager->GetSolverIterationCount());
    EXPECT_TRUE(manager->GetRaycastsHitTriggers());
    EXPECT_FLOAT_EQ(0.01f, manager->GetMinPenetrationForPenalty());
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b)
            ASSERT_FALSE(manager->GetIgnoreLayerCollision(a, b));
}

TEST_F(ManagerTest, KitSettingsAreStoredInTheKitAsItWantsThem)
{
    manager->SetSleepVelocity(0.2f);
    // The kit holds the square, 0.2 * 0.2 = 0.04, and the getter takes the root again, hence the
    // tolerance.
    EXPECT_NEAR(0.04f, GetPhysicsSDK()->getParameter(physicskit::kParamSleepLinearVelocitySquared), 1e-6f);
    EXPECT_NEAR(0.2f, manager->GetSleepVelocity(), 1e-6f);
    manager->SetBounceThreshold(2.0f);
    // The kit wants the threshold as a negative speed, so the sign is turned on the way in and
    // out.
    EXPECT_FLOAT_EQ(-2.0f, GetPhysicsSDK()->getParameter(physicskit::kParamBounceThreshold));
    EXPECT_FLOAT_EQ(2.0f, manager->GetBounceThreshold());
    // Pairs of the count asked for and the count kept: values are limited to 1 to 100, and 12
    // passes unchanged.
    const int counts[][2] = {{0, 1}, {500, 100}, {-4, 1}, {12, 12}};
    for (const auto& c : counts)
    {
        manager->SetSolverIterationCount(c[0]);
        EXPECT_EQ(c[1], manager->GetSolverIterationCount()) << c[0];
    }
}

TEST_F(ManagerTest, LayerCollisionStaysSymmetricAndOutOfRangeLayersAreRefused)
{
    manager->IgnoreLayerCollision(8, 9, true);
    EXPECT_TRUE(manager->GetIgnoreLayerCollision(9, 8));
    // A set bit in the mask means that the layers collide, so ignoring a pair clears one bit in
    // each layer's mask.
    EXPECT_EQ(0u, manager->GetLayerCollisionMask(8) & (1u << 9));
    EXPECT_EQ(0u, manager->GetLayerCollisionMask(9) & (1u << 8));
    manager->IgnoreLayerCollision(8, 9, false);
    EXPECT_FALSE(manager->GetIgnoreLayerCollision(8, 9));
    EXPECT_NE(0u, manager->GetLayerCollisionMask(9) & (1u << 8));

    LogCapture log;
    const int bad[][2] = {{-1, 3}, {32, 3}, {3, 40}};
    for (const auto& layers : bad)
    {
        manager->IgnoreLayerCollision(layers[0], layers[1], true);
        EXPECT_FALSE(manager->GetIgnoreLayerCollision(layers[0], layers[1]));
    }
    // Three bad pairs, each reported once by the setter and once by the getter, which answers
    // false.
    EXPECT_EQ(6u, log.Count(kError));
    EXPECT_EQ("layer numbers must be between 0 and 32", log.Entries().front().message);
    // The pair 8 and 9 was restored above, so any cleared bit here would come from a refused call.
    for (int a = 0; a < 32; ++a)
        EXPECT_EQ(0xFFFFFFFFu, manager->GetLayerCollisionMask(a));
}

TEST_F(ManagerTest, IgnoreCollisionNeedsBothShapes)
{
    Floor();
    BoxCollider& box = Add<BoxCollider>(Make("Box", Vector3f(0, 5, 0)));
    BoxCollider& other = Add<BoxCollider>(Make("Other", Vector3f(0, 8, 0)));
    // Disabling releases the shape, which leaves the call with only one of the two it needs.
    other.SetEnabled(false);
    LogCapture log;
    manager->IgnoreCollision(box, other, true);
    EXPECT_TRUE(log.Contains("Ignore collision failed. Both colliders need to be activated when calling this "
                             "IgnoreCollision"));
}

TEST_F(ManagerTest, InterpolationFractionKeepsItsPrecisionAfterHoursOfPlay)
{
    // Ten hours in, 13 ms past a 20 ms step: a float difference of the two
    // clocks would be off by a quarter of a step.
    const double hours = 36000.0;
    EXPECT_NEAR(0.65f, InterpolationFraction(hours + 0.013, hours, 0.02), 1e-5f);
    // Half a step past the last one gives 0.5. Beyond the ends the result is held: 2.5 steps give
    // 1, and a time before the step gives 0.
    EXPECT_FLOAT_EQ(0.5f, InterpolationFraction(1.01, 1.0, 0.02));
    EXPECT_FLOAT_EQ(1.0f, InterpolationFraction(1.05, 1.0, 0.02));
    EXPECT_FLOAT_EQ(0.0f, InterpolationFraction(0.99, 1.0, 0.02));
}

TEST_F(ManagerTest, InterpolatedBodyIsShownBetweenItsLastTwoKitPoses)
{
    Rigidbody& body = Ball(Vector3f(0, 10, 0));
    body.SetInterpolation(kInterpolate);
    // Without gravity the body moves only along x, at speed 1, so its previous pose lies exactly
    // one fixed delta behind.
    body.SetUseGravity(false);
    body.SetVelocity(Vector3f(1, 0, 0));
    Step(1);
    // This reads the kit's pose, which is ahead of the transform while the body is interpolated.
    const float x = body.GetPosition().x;
    const float previous = x - FixedDelta();
    // The steps already showed the frame's fraction (0 here: no frame time
    // passed); the body sits at its previous kit pose.
    Transform& transform = *body.GetGameObjectPtr()->GetTransformPtr();
    EXPECT_NEAR(previous, transform.GetPosition().x, 1e-4f);
    // A teleport is not interpolated in its frame.
    transform.SetPosition(Vector3f(5, 10, 0));
    // Shows the poses again without a step in between. If the old pair were still blended, the
    // body would jump back from 5 to near 0.
    manager->EndFixedSteps();
    EXPECT_NEAR(5.0f, transform.GetPosition().x, 1e-4f);
}

TEST(RandomGenerator, SeedsAndRangesFollowTheGeneratorRule)
{
    RandomGenerator random(1);
    // The first word is the seed and each next one is the last times 1812433253 plus 1, cut to 32
    // bits; the cast below makes the expected value wrap the same way.
    EXPECT_EQ(1u, random.x);
    EXPECT_EQ(1812433254u, random.y);
    EXPECT_EQ(uint32_t(1812433253u * 1812433254u + 1u), random.z);
    RandomGenerator again(1);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(again.NextUInt32(), random.NextUInt32());
    // An empty range must give back its bound exactly.
    EXPECT_EQ(5.0f, random.Range(5.0f, 5.0f));
    for (int i = 0; i < 1000; ++i)
    {
        const float r = random.Range(0.0f, 1.0f);
        // The checks let the upper end of the range occur but not the lower.
        EXPECT_GT(r, 0.0f);
        EXPECT_LE(r, 1.0f);
    }
}
} // namespace

namespace
{
// The messages a level's balls received, in order, and where they came to
// be: one lands on the floor, one falls into a trigger and lands there.
struct LevelPlay
{
    std::vector<std::string> messages;
    std::vector<float> positions;
};

class LevelUnloadTest : public PhysicsTest
{
protected:
    // Builds the level from nothing and steps it 150 times, so two calls are comparable only if
    // the scene is empty before each.
    LevelPlay PlayLevel()
    {
        Floor();
        GameObject& zone = Make("Zone", Vector3f(4, 0.5f, 0));
        BoxCollider& trigger = Add<BoxCollider>(zone);
        // The trigger reaches up to y 1.5 and the second ball starts above it at 3, so it enters
        // the trigger before it meets the floor.
        trigger.SetSize(Vector3f(2, 2, 2));
        trigger.SetIsTrigger(true);
        // A braced list is evaluated from left to right, so the balls are made in the same order
        // each time; their index here is the number in front of each message.
        const std::vector<Rigidbody*> balls = {&Ball(Vector3f(0, 2, 0)), &Ball(Vector3f(4, 3, 0), 0.25f)};
        std::vector<PhysicsMessageRecorder*> logs;
        for (Rigidbody* ball : balls)
            logs.push_back(&Add<PhysicsMessageRecorder>(*ball->GetGameObjectPtr()));
        Step(150);
        LevelPlay play;
        for (size_t i = 0; i < balls.size(); ++i)
        {
            for (const PhysicsMessageRecorder::Event& e : logs[i]->events)
                if (e.message != "OnCollisionStay" && e.message != "OnTriggerStay")
                    play.messages.push_back(std::to_string(i) + " " + e.message);
            const Vector3f p = balls[i]->GetGameObjectPtr()->GetTransformPtr()->GetPosition();
            play.positions.insert(play.positions.end(), {p.x, p.y, p.z});
        }
        return play;
    }
};

TEST_F(LevelUnloadTest, LevelPlayedAgainAfterAnUnloadCollidesAsBeforeWithNothingLeftOfTheOldScene)
{
    const LevelPlay first = PlayLevel();
    // The messages are listed ball by ball, so the order between the two balls says nothing about
    // time.
    const std::vector<std::string> expected = {"0 OnCollisionEnter", "1 OnTriggerEnter", "1 OnCollisionEnter"};
    ASSERT_EQ(expected, first.messages);

    // The level's objects go, and the emptied scene is made again.
    DestroyAllGameObjects();
    // Comes after the objects are gone, since it is the emptied scene that gets made again.
    manager->SceneObjectsDestroyed();
    // Fetched only now, because a pointer taken before the scene was made again could be stale.
    physicskit::Scene* scene = GetDynamicsScene();
    EXPECT_EQ(0u, scene->getNbActors());
    EXPECT_EQ(0u, scene->getNbStaticShapes());

    // Both balls were touching when the level went: a pair kept from then
    // would swallow the enter messages of the bodies that take their places.
    const LevelPlay second = PlayLevel();
    EXPECT_EQ(first.messages, second.messages);
    // Compared without a tolerance: the second run has to repeat the first to the last bit, so
    // even a small leftover influence shows.
    EXPECT_EQ(first.positions, second.positions);
}
} // namespace
