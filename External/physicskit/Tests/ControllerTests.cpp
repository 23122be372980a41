/*
 * Drives capsule controllers through small worlds of static boxes and checks where they end up,
 * which collision flags move gives back and which shapes were reported. The fixture adds a
 * controller manager and a ground box to KitTest's scene. Make places a capsule by the height of
 * its foot, Walk moves it in small steps, and the shared HitLog gathers shape hits until the test
 * ends.
 */
#include "External/physicskit/Tests/KitTestSupport.h"

#include <cmath>

namespace physicskit
{
namespace
{
// Shapes are appended in the order they are reported and the list is not cleared between moves, so
// a test that counts hits does so after its first move.
struct HitLog : ControllerHitReport
{
    int onShapeHit(const ControllerShapeHit& hit) override
    {
        shapes.push_back(hit.shape);
        return kActionNone;
    }
    int onControllerHit(const ControllersHit&) override { return kActionNone; }
    std::vector<Shape*> shapes;
};

class ControllerTest : public KitTest
{
protected:
    void SetUp() override
    {
        // The base SetUp has to run first because it creates the scene that the ground box and the
        // controllers go into. TearDown runs the other way round: the manager goes before the SDK.
        KitTest::SetUp();
        manager = CreateControllerManager(nullptr);
        StaticBox(Vec3(0, -0.5f, 0), Vec3(50, 0.5f, 50));  // the ground, top at 0
    }
    void TearDown() override
    {
        ReleaseControllerManager(manager);
        KitTest::TearDown();
    }
    // Radius 0.3, height 1.4 between the end centres: the capsule's foot is
    // 1 below its centre.
    Controller* Make(float x, float footY, float stepOffset = 0.3f, float slopeDegrees = 45.0f)
    {
        CapsuleControllerDesc desc;
        // The centre is half of 1.4 plus 0.3, so 1.0, above the capsule's foot, and the skin adds
        // 0.08. A footY of 0.5 puts the centre at 1.58, and Foot subtracts the same amounts to get
        // 0.5 back.
        desc.position = ExtVec3(x, footY + 1.0 + 0.08, 0);
        desc.radius = 0.3f;
        desc.height = 1.4f;
        desc.skinWidth = 0.08f;
        desc.stepOffset = stepOffset;
        // The limit is given as the cosine of the angle, so a steeper limit is a smaller number:
        // 45 degrees gives about 0.707.
        desc.slopeLimit = std::cos(slopeDegrees * 3.14159265f / 180.0f);
        desc.callback = &hits;
        return manager->createController(scene, desc);
    }
    double Foot(const Controller* c) const { return c->getPosition().y - 1.0 - 0.08; }
    // Walks along +x in steps of 0.05 with a little gravity.
    unsigned Walk(Controller* c, int steps)
    {
        // The flags of each move are gathered into one value, so a side touched in just one step
        // is still seen at the end.
        unsigned flags = 0, all = 0;
        for (int i = 0; i < steps; ++i)
        {
            c->move(Vec3(0.05f, -0.05f, 0), 0xFFFFFFFFu, 0.0f, flags);
            all |= flags;
        }
        return all;
    }

    ControllerManager* manager = nullptr;
    HitLog hits;
};

TEST_F(ControllerTest, MovingDownOntoTheGroundReportsBelow)
{
    Controller* c = Make(0, 0.5f);
    ASSERT_NE(nullptr, c);
    unsigned flags = 0;
    // The foot starts at 0.5 and the move asks for 2 down, 1.5 further than the ground allows. The
    // second move, with an empty mask, covers its full 2 and ends at -2.
    c->move(Vec3(0, -2, 0), 0xFFFFFFFFu, 0.0f, flags);
    EXPECT_EQ(unsigned(kCollisionDown), flags);
    EXPECT_NEAR(0.0, Foot(c), 0.01);
    ASSERT_EQ(1u, hits.shapes.size());
    // No group in the mask: nothing stops the fall.
    c->move(Vec3(0, -2, 0), 0u, 0.0f, flags);
    EXPECT_EQ(0u, flags);
    EXPECT_NEAR(-2.0, Foot(c), 0.01);
}

TEST_F(ControllerTest, ClimbsAStepBelowItsOffsetAndStopsAtAHigherOne)
{
    struct Case
    {
        float stepHeight;
        bool climbs;
    };
    for (const Case& c : {Case{0.2f, true}, Case{0.5f, false}})
    {
        // The framework has already run SetUp, so each case takes that world down and builds a new
        // one. The framework's own TearDown then removes the last.
        TearDown();
        SetUp();
        StaticBox(Vec3(3, c.stepHeight * 0.5f, 0), Vec3(1, c.stepHeight * 0.5f, 5));
        Controller* controller = Make(0, 0.0f);
        // Sixty steps of 0.05 ask for 3.0 along x. The box starts at x = 2, so a climber ends well
        // onto it, past 2.5, while a blocked capsule's centre stops a radius short of it, at 1.7
        // or less.
        const unsigned flags = Walk(controller, 60);
        if (c.climbs)
        {
            EXPECT_NEAR(c.stepHeight, Foot(controller), 0.02) << c.stepHeight;
            EXPECT_GT(controller->getPosition().x, 2.5) << c.stepHeight;
        }
        else
        {
            EXPECT_NEAR(0.0, Foot(controller), 0.02) << c.stepHeight;
            EXPECT_LT(controller->getPosition().x, 2.0 - 0.3 + 0.01) << c.stepHeight;
            EXPECT_NE(0u, flags & kCollisionSides);
        }
    }
}

TEST_F(ControllerTest, WalksUpGentleSlopesAndStopsAtSteepOnes)
{
    struct Case
    {
        float slopeDegrees;
        bool climbs;
    };
    for (const Case& c : {Case{20.0f, true}, Case{60.0f, false}})
    {
        TearDown();
        SetUp();
        const float angle = c.slopeDegrees * 3.14159265f / 180.0f;
        // A long plank turned about z, rising along +x from x = 1.
        const float half = 5.0f;
        Quat q(0, 0, std::sin(angle * 0.5f), std::cos(angle * 0.5f));
        StaticBox(Vec3(1.0f + half * std::cos(angle), half * std::sin(angle) - 0.05f, 0), Vec3(half, 0.05f, 5), 0, q);
        // The cosine of 20 degrees, 0.94, is above the limit of 0.707 and that of 60 degrees, 0.5,
        // is below it. The small step offset of 0.1 keeps a single step up within the 0.2 allowed
        // on the steep plank.
        Controller* controller = Make(0, 0.0f, 0.1f, 45.0f);
        Walk(controller, 80);
        if (c.climbs)
            EXPECT_GT(Foot(controller), 0.5) << c.slopeDegrees;
        else
            EXPECT_LT(Foot(controller), 0.2) << c.slopeDegrees;
    }
}

TEST_F(ControllerTest, EachTouchedShapeIsReportedOncePerMove)
{
    Actor* wall = StaticBox(Vec3(1.0f, 1, 0), Vec3(0.2f, 1, 5));
    Controller* c = Make(0, 0.0f);
    unsigned flags = 0;
    // The wall's near face is at x = 0.8, so a move of 2 runs into it while the downward part
    // presses on the ground. That makes two shapes, with the wall expected first.
    c->move(Vec3(2, -0.1f, 0), 0xFFFFFFFFu, 0.0f, flags);
    EXPECT_EQ(unsigned(kCollisionSides | kCollisionDown), flags);
    ASSERT_EQ(2u, hits.shapes.size());
    EXPECT_EQ(wall->getShapes()[0], hits.shapes[0]);
}

TEST_F(ControllerTest, RefusedDescriptionsCreateNoController)
{
    CapsuleControllerDesc desc;
    desc.radius = 0.3f;
    desc.height = 1.0f;
    desc.skinWidth = -0.1f;
    EXPECT_EQ(nullptr, manager->createController(scene, desc));
    // The skin width is made valid again before the radius is spoiled, so the second refusal comes
    // from the radius and not from the earlier value.
    desc.skinWidth = 0.1f;
    desc.radius = 0.0f;
    EXPECT_EQ(nullptr, manager->createController(scene, desc));
    EXPECT_EQ(0u, manager->getNbControllers());
}
} // namespace
} // namespace physicskit
