/*
 * Checks the manager's ray and capsule queries and a collider's own raycast against shapes at
 * known places. No test steps the simulation: shapes must be found as soon as their components are
 * added or changed. Expected distances follow from the default sizes, a box of edge 1 and a sphere
 * of radius 0.5.
 */
#include "Runtime/Dynamics/Tests/PhysicsTestSupport.h"

#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SphereCollider.h"

#include <cmath>

using namespace Ordel;

namespace
{
using QueryTest = PhysicsTest;

// Has length 1, so hit distances are in world units.
const Vector3f kDown(0, -1, 0);

TEST_F(QueryTest, RaycastNamesTheColliderPointNormalAndDistance)
{
    BoxCollider& floor = Floor();
    // The sphere's top is at 1 + 0.5 = 1.5, so the ray from height 10 above it travels 8.5, and a
    // ray of length 5 falls short.
    SphereCollider& sphere = Add<SphereCollider>(Make("Sphere", Vector3f(3, 1, 0)));
    RaycastHit hit;
    ASSERT_TRUE(manager->RaycastClosest(Vector3f(0, 10, 0), kDown, INFINITY, hit, 0xFFFFFFFFu));
    EXPECT_EQ(&floor, hit.collider);
    EXPECT_NEAR(10.0f, hit.distance, 1e-4f);
    EXPECT_TRUE(CompareApproximately(Vector3f(0, 0, 0), hit.point, 1e-4f));
    EXPECT_TRUE(CompareApproximately(Vector3f(0, 1, 0), hit.normal, 1e-4f));
    ASSERT_TRUE(manager->RaycastClosest(Vector3f(3, 10, 0), kDown, 100.0f, hit, 0xFFFFFFFFu));
    EXPECT_EQ(&sphere, hit.collider);
    EXPECT_NEAR(8.5f, hit.distance, 1e-4f);
    // Too short, or a mask without the layers, finds nothing.
    EXPECT_FALSE(manager->RaycastClosest(Vector3f(3, 10, 0), kDown, 5.0f, hit, 0xFFFFFFFFu));
    // A mask of 0 contains no layer, so even a ray that would hit finds nothing.
    EXPECT_FALSE(manager->RaycastAny(Vector3f(3, 10, 0), kDown, 100.0f, 0u));
    // The direction has length 5 here and the ray still hits; a zero direction gives no ray at all
    // and returns false.
    EXPECT_TRUE(manager->Raycast(Vector3f(3, 10, 0), kDown * 5.0f, 100.0f, -1));
    EXPECT_FALSE(manager->Raycast(Vector3f(3, 10, 0), Vector3f::zero, 100.0f, -1));
}

TEST_F(QueryTest, RaycastAllReturnsEveryHitNearestFirst)
{
    BoxCollider* boxes[3];
    // The boxes are centred at heights 0, 3 and 6, made from the bottom up. The ray comes from
    // above, so nearest first is the reverse of creation order, which rules out a result that is
    // merely unsorted.
    for (int i = 0; i < 3; ++i)
        boxes[i] = &Add<BoxCollider>(Make("Box", Vector3f(0, float(i) * 3.0f, 0)));
    const std::vector<RaycastHit>& hits = manager->RaycastAll(Vector3f(0, 20, 0), kDown, INFINITY, 0xFFFFFFFFu);
    ASSERT_EQ(3u, hits.size());
    EXPECT_EQ(boxes[2], hits[0].collider);
    EXPECT_EQ(boxes[1], hits[1].collider);
    EXPECT_EQ(boxes[0], hits[2].collider);
    // The top box ends at 6.5, so the first hit lies 13.5 from the start.
    EXPECT_NEAR(20.0f - 6.5f, hits[0].distance, 1e-4f);
}

TEST_F(QueryTest, TriggersAreHitUnlessTheManagerSaysOtherwise)
{
    BoxCollider& zone = Add<BoxCollider>(Make("Zone", Vector3f(0, 0, 0)));
    zone.SetIsTrigger(true);
    RaycastHit hit;
    EXPECT_TRUE(manager->RaycastClosest(Vector3f(0, 10, 0), kDown, 100.0f, hit, 0xFFFFFFFFu));
    manager->SetRaycastsHitTriggers(false);
    // The setting counts when the shape is made or its trigger flag set.
    EXPECT_TRUE(manager->RaycastAny(Vector3f(0, 10, 0), kDown, 100.0f, 0xFFFFFFFFu));
    // Setting the flag to the value it already has is enough to apply the manager's new setting to
    // the shape.
    zone.SetIsTrigger(true);
    EXPECT_FALSE(manager->RaycastClosest(Vector3f(0, 10, 0), kDown, 100.0f, hit, 0xFFFFFFFFu));
    EXPECT_FALSE(manager->RaycastAny(Vector3f(0, 10, 0), kDown, 100.0f, 0xFFFFFFFFu));
    EXPECT_TRUE(manager->RaycastAll(Vector3f(0, 10, 0), kDown, 100.0f, 0xFFFFFFFFu).empty());
}

TEST_F(QueryTest, CapsuleCastReportsTheSweptDistance)
{
    BoxCollider& wall = Add<BoxCollider>(Make("Wall", Vector3f(10, 0, 0)));
    // The wall's near face is at 10 - 1 = 9. A capsule of radius 0.5 around x 0 touches it after
    // 8.5, and one of radius 0 after 9.
    wall.SetSize(Vector3f(2, 10, 10));
    RaycastHit hit;
    ASSERT_TRUE(manager->CapsuleCast(Vector3f(0, -0.5f, 0), Vector3f(0, 0.5f, 0), 0.5f, Vector3f(1, 0, 0), INFINITY, hit,
                                     0xFFFFFFFFu));
    EXPECT_EQ(&wall, hit.collider);
    EXPECT_NEAR(8.5f, hit.distance, 0.05f);
    // A sweep fills no barycentric coordinate.
    EXPECT_EQ(0.0f, hit.u);
    // A sphere cast is a capsule with both ends at one point.
    ASSERT_TRUE(manager->CapsuleCast(Vector3f::zero, Vector3f::zero, 0.0f, Vector3f(1, 0, 0), 20.0f, hit, 0xFFFFFFFFu));
    EXPECT_NEAR(9.0f, hit.distance, 0.05f);
}

TEST_F(QueryTest, ColliderRaycastTestsItsOwnShapeOnly)
{
    // The floor lies under both rays below. The one at x 5 misses the box and would hit the floor,
    // yet the box's own raycast must return false.
    Floor();
    BoxCollider& box = Add<BoxCollider>(Make("Box", Vector3f(0, 5, 0)));
    RaycastHit hit;
    ASSERT_TRUE(box.Raycast(Vector3f(0, 10, 0), kDown, INFINITY, hit));
    EXPECT_EQ(&box, hit.collider);
    // The box's top is at 5.5, so the ray from 10 travels 4.5.
    EXPECT_NEAR(4.5f, hit.distance, 1e-4f);
    EXPECT_FALSE(box.Raycast(Vector3f(5, 10, 0), kDown, INFINITY, hit));
    // A disabled collider cannot be hit even when asked directly.
    box.SetEnabled(false);
    EXPECT_FALSE(box.Raycast(Vector3f(0, 10, 0), kDown, INFINITY, hit));
}
} // namespace
