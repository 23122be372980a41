/*
 * Tests rays and sweeps against shapes whose hit points can be worked out by hand. Each test fills
 * the fixture's scene, casts without stepping it, and compares the answer with the distance to a
 * known face or with no hit at all.
 */
#include "External/physicskit/Tests/KitTestSupport.h"

#include <cmath>
#include <vector>

namespace physicskit
{
namespace
{
using QueryTest = KitTest;

struct HitList : RaycastReport
{
    // Returning true asks for further hits; the three-box test relies on it to see every box.
    bool onHit(const RaycastHit& hit) override
    {
        hits.push_back(hit);
        return true;
    }
    std::vector<RaycastHit> hits;
};

// The direction has length 1, so a hit's distance equals the drop in y.
Ray DownFrom(float x, float y, float z)
{
    Ray ray;
    ray.orig = Vec3(x, y, z);
    ray.dir = Vec3(0, -1, 0);
    return ray;
}

TEST_F(QueryTest, ClosestRayNamesShapePointNormalAndDistanceOfEachPrimitive)
{
    struct Case
    {
        ShapeDesc shape;
        Quat rotation;
        float expectedTopY;
        Vec3 expectedNormal;
    };
    ShapeDesc capsule;
    capsule.type = kShapeCapsule;
    capsule.radius = 0.5f;
    // The height is the span between the cap centres, so the top is 2 / 2 + 0.5 = 1.5 above the
    // middle.
    capsule.height = 2.0f;
    const float s = std::sqrt(0.5f);
    const Case cases[] = {
        {BoxDesc(Vec3(1, 2, 1)), Quat(), 2.0f, Vec3(0, 1, 0)},
        {SphereDesc(1.5f), Quat(), 1.5f, Vec3(0, 1, 0)},
        {capsule, Quat(), 1.5f, Vec3(0, 1, 0)},
        // Turned a quarter about z, the capsule lies along x: its top is its radius.
        {capsule, Quat(0, 0, s, s), 0.5f, Vec3(0, 1, 0)},
    };
    for (const Case& c : cases)
    {
        // Each case gets a fresh world, or the ray could meet the shape of an earlier case. The
        // framework's own TearDown ends the last one.
        TearDown();
        SetUp();
        const ShapeDesc* shapes[] = {&c.shape};
        ActorDesc desc;
        desc.shapes = shapes;
        desc.shapeCount = 1;
        desc.globalPose.p = Vec3(0, 1, 0);
        desc.globalPose.q = c.rotation;
        Actor* actor = scene->createActor(desc);
        RaycastHit hit;
        ASSERT_EQ(actor->getShapes()[0], scene->raycastClosestShape(DownFrom(0, 10, 0), kAllShapes, hit));
        EXPECT_NEAR(1.0f + c.expectedTopY, hit.worldImpact.y, 1e-4f);
        // The box's top is at 1 + 2 = 3, so a ray from 10 travels 7.
        EXPECT_NEAR(10.0f - 1.0f - c.expectedTopY, hit.distance, 1e-4f);
        EXPECT_NEAR(c.expectedNormal.y, hit.worldNormal.y, 1e-4f);
    }
}

TEST_F(QueryTest, RaycastAllReportsEveryShapeAlongTheRayOnce)
{
    Actor* boxes[3];
    for (int i = 0; i < 3; ++i)
        boxes[i] = StaticBox(Vec3(0, float(i) * 3.0f, 0), Vec3(1, 1, 1));
    StaticBox(Vec3(5, 0, 0), Vec3(1, 1, 1));  // beside the ray
    HitList list;
    // Tops lie at y 1, 4 and 7, so from 20 the distances are 19, 16 and 13, and the last box made
    // comes first in the list.
    EXPECT_EQ(3u, scene->raycastAllShapes(DownFrom(0, 20, 0), list, kAllShapes));
    ASSERT_EQ(3u, list.hits.size());
    // Nearest first.
    EXPECT_LT(list.hits[0].distance, list.hits[1].distance);
    EXPECT_LT(list.hits[1].distance, list.hits[2].distance);
    for (Actor* box : boxes)
    {
        int seen = 0;
        for (const RaycastHit& hit : list.hits)
            if (hit.shape == box->getShapes()[0])
            {
                ++seen;
                EXPECT_NEAR(20.0f - box->getGlobalPosition().y - 1.0f, hit.distance, 1e-4f);
            }
        EXPECT_EQ(1, seen);
    }
}

TEST_F(QueryTest, MasksKindsAndTheNoRaycastFlagSelectShapes)
{
    StaticBox(Vec3(0, 0, 0), Vec3(1, 1, 1), 3);
    Actor* trigger = StaticTrigger(Vec3(0, 5, 0), Vec3(1, 1, 1));
    RaycastHit hit;
    // A mask of 0 admits no group; in the next check neither shape is dynamic.
    EXPECT_FALSE(scene->raycastAnyShape(DownFrom(0, 20, 0), kAllShapes, 0u));
    EXPECT_FALSE(scene->raycastAnyShape(DownFrom(0, 20, 0), kDynamicShapes));
    EXPECT_EQ(trigger->getShapes()[0], scene->raycastClosestShape(DownFrom(0, 20, 0), kAllShapes, hit));
    trigger->getShapes()[0]->setFlag(kShapeDisableRaycasting, true);
    Shape* box = scene->raycastClosestShape(DownFrom(0, 20, 0), kAllShapes, hit, 1u << 3);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(3u, box->getGroup());
    // The mask shuts out the box and the flag the trigger, so nothing is left to hit.
    EXPECT_FALSE(scene->raycastAnyShape(DownFrom(0, 20, 0), kAllShapes, ~(1u << 3)));
}

TEST_F(QueryTest, UnboundedAndZeroRays)
{
    StaticBox(Vec3(0, -500000.0f, 0), Vec3(1, 1, 1));
    RaycastHit hit;
    ASSERT_NE(nullptr, scene->raycastClosestShape(DownFrom(0, 0, 0), kAllShapes, hit, 0xFFFFFFFFu, FLT_MAX));
    // Floats near 500000 are 1/32 apart, so the tolerance is about three steps.
    EXPECT_NEAR(499999.0f, hit.distance, 0.1f);
    Ray zero = DownFrom(0, 0, 0);
    zero.dir = Vec3(0, 0, 0);
    EXPECT_FALSE(scene->raycastAnyShape(zero, kAllShapes));
}

TEST_F(QueryTest, CapsuleSweepFindsTheFirstShapeWithItsFraction)
{
    Actor* wall = StaticBox(Vec3(10, 0, 0), Vec3(1, 5, 5));
    Capsule capsule;
    capsule.p0 = Vec3(0, -0.5f, 0);
    capsule.p1 = Vec3(0, 0.5f, 0);
    capsule.radius = 0.5f;
    SweepHit hit;
    ASSERT_EQ(1u, scene->linearCapsuleSweep(capsule, Vec3(20, 0, 0), kSweepStatics | kSweepDynamics, &hit, 1));
    EXPECT_EQ(wall->getShapes()[0], hit.hitShape);
    // The wall's near face is at x 9 and the capsule's side leads by 0.5, so it travels 8.5 of 20:
    // t is 0.425.
    EXPECT_NEAR(8.5f, hit.t * 20.0f, 0.02f);
    EXPECT_NEAR(-1.0f, hit.normal.x, 1e-3f);
    EXPECT_EQ(0u, scene->linearCapsuleSweep(capsule, Vec3(-20, 0, 0), kSweepStatics | kSweepDynamics, &hit, 1));
    EXPECT_EQ(0u, scene->linearCapsuleSweep(capsule, Vec3(20, 0, 0), kSweepDynamics, &hit, 1));
    // A far motion (a sweep "without limit") is measured exactly too.
    ASSERT_EQ(1u, scene->linearCapsuleSweep(capsule, Vec3(1000000.0f, 0, 0), kSweepStatics, &hit, 1));
    EXPECT_NEAR(8.5f, hit.t * 1000000.0f, 0.05f);
}

TEST_F(QueryTest, ShapeRaycastTestsOnlyItsOwnShape)
{
    Actor* near = StaticBox(Vec3(0, 0, 0), Vec3(1, 1, 1));
    Actor* far = StaticBox(Vec3(0, -5, 0), Vec3(1, 1, 1));
    RaycastHit hit;
    ASSERT_TRUE(far->getShapes()[0]->raycast(DownFrom(0, 10, 0), 100.0f, hit));
    // The top is at -4, 14 below the start; the nearer box in the way does not count.
    EXPECT_NEAR(14.0f, hit.distance, 1e-4f);
    // This top is 9 away, past the limit of 5.
    EXPECT_FALSE(near->getShapes()[0]->raycast(DownFrom(0, 10, 0), 5.0f, hit));
    // A ray that starts inside a shape does not hit it.
    EXPECT_FALSE(near->getShapes()[0]->raycast(DownFrom(0, 0, 0), 100.0f, hit));
}
} // namespace
} // namespace physicskit
