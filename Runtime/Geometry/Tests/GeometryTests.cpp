/*
 * Checks box growth and transforms, the overlap tests, frustum corners, rays and strip unrolling
 * against values worked out by hand. The overlap and strip tests run through tables of cases, with
 * touching volumes, empty input and degenerate triangles among them. Results that pass through
 * rotations or matrix inverses are compared with a tolerance, while simple sums are compared
 * exactly. Each test builds its own data, so the order in which they run does not matter.
 */
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Geometry/TriangleStrip.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"

#include <gtest/gtest.h>

#include <vector>

TEST(AABB, EncapsulateAndMinMax)
{
    AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    // The box starts as [-1, 1] on each axis; the point moves only max x to 3 and min z to -2.
    box.Encapsulate(Vector3f(3, 0, -2));
    EXPECT_EQ(Vector3f(-1, -1, -2), box.GetMin());
    EXPECT_EQ(Vector3f(3, 1, 1), box.GetMax());
    box.Encapsulate(Vector3f(0, 0, 0)); // inside: unchanged
    EXPECT_EQ(Vector3f(3, 1, 1), box.GetMax());

    // A fresh MinMaxAABB holds no points and reports itself invalid until the first Encapsulate.
    MinMaxAABB mm;
    EXPECT_FALSE(mm.IsValid());
    mm.Encapsulate(Vector3f(1, 2, 3));
    EXPECT_TRUE(mm.IsValid());
    mm.Encapsulate(Vector3f(-1, 4, 3));
    // Bounds (-1, 2, 3) to (1, 4, 3) give centre (0, 3, 3) and half size (1, 1, 0); a box flat in
    // z is still valid.
    AABB fromMinMax(mm);
    EXPECT_EQ(Vector3f(0, 3, 3), fromMinMax.GetCenter());
    EXPECT_EQ(Vector3f(1, 1, 0), fromMinMax.GetExtent());
}

TEST(AABB, TransformAABB)
{
    Matrix4x4f m;
    // Doubles z, turns 45 degrees about z, then moves 10 along x. The centre (1, 0, 0) lands on
    // (10.707, 0.707, 0), and the x and y half sizes become cos 45 + sin 45 = 1.414.
    m.SetTRS(Vector3f(10, 0, 0), AxisAngleToQuaternion(Vector3f::zAxis, kPI * 0.25F), Vector3f(1, 1, 2));
    AABB in(Vector3f(1, 0, 0), Vector3f(1, 1, 1));
    AABB out;
    TransformAABB(in, m, out);
    const float s = std::sqrt(2.0F);
    EXPECT_TRUE(CompareApproximately(Vector3f(10 + s * 0.5F, s * 0.5F, 0), out.GetCenter(), 1e-5F));
    EXPECT_TRUE(CompareApproximately(Vector3f(s, s, 2), out.GetExtent(), 1e-5F));

    // In place.
    AABB same = in;
    // Input and output are the same object here, which fails if the function writes a result
    // before it has finished reading the box.
    TransformAABB(same, m, same);
    EXPECT_EQ(out, same);

    // Every transformed corner lies inside the result.
    Vector3f corners[8];
    in.GetVertices(corners);
    for (const Vector3f& c : corners)
    {
        Vector3f p = m.MultiplyPoint3(c);
        Vector3f d = Abs(p - out.GetCenter());
        EXPECT_LE(d.x, out.GetExtent().x + 1e-5F);
        EXPECT_LE(d.y, out.GetExtent().y + 1e-5F);
        EXPECT_LE(d.z, out.GetExtent().z + 1e-5F);
    }
}

TEST(AABB, TransformByPoseAndBack)
{
    Vector3f pos(1, 2, 3);
    // A quarter turn about y sends +x to -z: centre (1, 0, 0) becomes (0, 0, -1), and adding pos
    // gives (1, 2, 2). The x and z half sizes trade places.
    Quaternionf rot = EulerToQuaternion(Vector3f(0.0F, kPI * 0.5F, 0.0F));
    AABB in(Vector3f(1, 0, 0), Vector3f(1, 2, 3));
    AABB world;
    TransformAABBByPose(in, pos, rot, world);
    EXPECT_TRUE(CompareApproximately(Vector3f(1, 2, 2), world.GetCenter(), 1e-5F));
    EXPECT_TRUE(CompareApproximately(Vector3f(3, 2, 1), world.GetExtent(), 1e-5F));

    Matrix4x4f tr;
    tr.SetTR(pos, rot);
    AABB viaMatrix;
    TransformAABB(in, tr, viaMatrix);
    EXPECT_TRUE(CompareApproximately(viaMatrix.GetCenter(), world.GetCenter(), 1e-5F));

    AABB local;
    // The round trip gives back the same box only because a quarter turn keeps the faces on the
    // axes; at 45 degrees each direction would enlarge it.
    InverseTransformAABBByPose(world, pos, rot, local);
    EXPECT_TRUE(CompareApproximately(in.GetCenter(), local.GetCenter(), 1e-5F));
    EXPECT_TRUE(CompareApproximately(in.GetExtent(), local.GetExtent(), 1e-5F));
}

TEST(Intersection, AABBAABB)
{
    const AABB a(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    struct Case { AABB b; bool expected; };
    const Case cases[] = {
        { AABB(Vector3f(1.5F, 0, 0), Vector3f(1, 1, 1)), true },
        { AABB(Vector3f(2, 0, 0), Vector3f(1, 1, 1)), false },         // touching: distance not below the sum
        { AABB(Vector3f(0, 0, 2.5F), Vector3f(1, 1, 1)), false },
        { AABB(Vector3f(0.1F, 0.1F, 0.1F), Vector3f(0.1F, 0.1F, 0.1F)), true }, // inside
        { AABB(Vector3f(1.9F, -1.9F, 1.9F), Vector3f(1, 1, 1)), true },
    };
    // Each pair is tested in both orders, since overlap must not depend on which box comes first.
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.expected, IntersectAABBAABB(a, c.b));
        EXPECT_EQ(c.expected, IntersectAABBAABB(c.b, a));
    }
}

TEST(Intersection, AABBPlanesAndSpherePlanes)
{
    // The box x in [-1, 1] against single planes.
    const AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    struct Case { Plane plane; bool box; bool sphere; };
    const Case cases[] = {
        { Plane(Vector3f(1, 0, 0), 0.0F), true, true },     // through the middle
        { Plane(Vector3f(1, 0, 0), -0.999F), true, true },   // the box reaches the positive side
        { Plane(Vector3f(1, 0, 0), -1.5F), false, false },   // wholly negative
        { Plane(Vector3f(-1, 0, 0), -1.5F), false, false },
        { Plane(Vector3f(0.70710678F, 0.70710678F, 0), -1.4F), true, false }, // corner pokes through; sphere r=1 does not
    };
    // Along the diagonal normal the box reaches 1.414, past the plane's offset of 1.4, while the
    // sphere reaches only 1.
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.box, IntersectAABBPlanes(box, &c.plane, 1));
        EXPECT_EQ(c.sphere, IntersectSpherePlanes(Vector3f::zero, 1.0F, &c.plane, 1));
    }
    // Six planes of the cube [-2, 2]^3 facing inwards.
    Plane cube[6] = {
        Plane(Vector3f(1, 0, 0), 2), Plane(Vector3f(-1, 0, 0), 2), Plane(Vector3f(0, 1, 0), 2),
        Plane(Vector3f(0, -1, 0), 2), Plane(Vector3f(0, 0, 1), 2), Plane(Vector3f(0, 0, -1), 2),
    };
    EXPECT_TRUE(IntersectAABBPlanes(box, cube, 6));
    // Against the plane that bounds z at 2, the sum is -5 + 2 + 1 = -2, so the box is rejected.
    EXPECT_FALSE(IntersectAABBPlanes(AABB(Vector3f(0, 0, 5), Vector3f(1, 1, 1)), cube, 6));
    // The sphere sticks into the cube: -2.5 + 2 + 1 = 0.5. At z = 3.5 the sum is -0.5 and it is
    // out.
    EXPECT_TRUE(IntersectSpherePlanes(Vector3f(0, 0, 2.5F), 1.0F, cube, 6));
    EXPECT_FALSE(IntersectSpherePlanes(Vector3f(0, 0, 3.5F), 1.0F, cube, 6));
    // With no planes nothing can reject the box, so the answer is true.
    EXPECT_TRUE(IntersectAABBPlanes(box, cube, 0));
}

TEST(Intersection, AABBSphere)
{
    const AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    struct Case { Vector3f center; float radius; bool expected; };
    const Case cases[] = {
        { Vector3f(0, 0, 0), 0.1F, true },
        { Vector3f(2, 0, 0), 1.01F, true },
        { Vector3f(2, 0, 0), 1.0F, false },      // squared distance equal: not below
        { Vector3f(2, 2, 0), 1.5F, true },       // corner distance sqrt(2)
        { Vector3f(2, 2, 0), 1.4F, false },
        { Vector3f(0, -3, 0), 2.5F, true },
    };
    // Centre (2, 2, 0) is 1 away from the box on two axes, a squared distance of 2, which lies
    // between 1.4 squared (1.96) and 1.5 squared (2.25).
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.expected, IntersectAABBSphere(box, c.center, c.radius));
        EXPECT_EQ(c.expected, IntersectAABBSphere(box, Sphere(c.center, c.radius)));
    }
}

TEST(Intersection, FrustumCornersOfAnOrthographicProjection)
{
    Matrix4x4f proj, inv;
    // The view looks down -z, so near 1 and far 11 put the corners at z = -1 and z = -11.
    proj.SetOrtho(-2, 2, -1, 1, 1, 11);
    ASSERT_TRUE(Matrix4x4f::Invert(proj, inv));
    Vector3f corners[8];
    GetFrustumCorners(inv, corners);
    const Vector3f expected[8] = {
        Vector3f(-2, -1, -1), Vector3f(2, -1, -1), Vector3f(2, 1, -1), Vector3f(-2, 1, -1),
        Vector3f(-2, -1, -11), Vector3f(2, -1, -11), Vector3f(2, 1, -11), Vector3f(-2, 1, -11),
    };
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(CompareApproximately(expected[i], corners[i], 1e-4F)) << i;

    Matrix4x4f persp, pinv;
    // With a 90 degree field of view and aspect 1, the half width equals the distance: 1 at the
    // near plane and 10 at the far one. This case needs the divide by w, which the orthographic
    // one does not.
    persp.SetPerspective(90.0F, 1.0F, 1.0F, 10.0F);
    ASSERT_TRUE(Matrix4x4f::Invert(persp, pinv));
    GetFrustumCorners(pinv, corners);
    EXPECT_TRUE(CompareApproximately(Vector3f(-1, -1, -1), corners[0], 1e-4F));
    EXPECT_TRUE(CompareApproximately(Vector3f(10, 10, -10), corners[6], 1e-3F));
}

TEST(Ray, DirectionIsNormalised)
{
    // The direction of length 5 is normalised, so GetPoint(2) moves 2 units and not 10.
    Ray r(Vector3f(1, 0, 0), Vector3f(0, 0, 5));
    EXPECT_EQ(Vector3f(0, 0, 1), r.GetDirection());
    EXPECT_EQ(Vector3f(1, 0, 2), r.GetPoint(2));
}

TEST(TriangleStrip, CountAndDestripify)
{
    struct Case
    {
        std::vector<std::uint16_t> strip;
        std::vector<std::uint16_t> list;
    };
    // In the stitched case the windows at j = 2 to 5 repeat an index. The second strip then starts
    // at j = 6, an even window, and so keeps its order 6, 7, 8.
    const Case cases[] = {
        { {}, {} },
        { { 0, 1 }, {} },
        { { 0, 1, 2 }, { 0, 1, 2 } },
        { { 0, 1, 2, 3 }, { 0, 1, 2, 2, 1, 3 } },                        // odd triangle flipped
        { { 0, 1, 2, 2, 3, 4 }, { 0, 1, 2, 3, 2, 4 } },                  // j = 1, 2 degenerate; j = 3 odd
        { { 0, 1, 2, 3, 3, 6, 6, 7, 8 }, { 0, 1, 2, 2, 1, 3, 6, 7, 8 } }, // stitched strips
        { { 5, 5, 5, 5 }, {} },
    };
    for (const Case& c : cases)
    {
        const int count = int(c.strip.size());
        const std::uint16_t* s = c.strip.empty() ? nullptr : c.strip.data();
        EXPECT_EQ(int(c.list.size() / 3), CountTrianglesInStrip(s, count));

        // The three spare slots keep out[written] in range, and their 0xFFFF shows that nothing
        // was written past the returned count.
        std::vector<std::uint16_t> out(c.list.size() + 3, 0xFFFF);
        int written = Destripify(s, count, out.data(), int(out.size()));
        ASSERT_EQ(int(c.list.size()), written);
        EXPECT_EQ(c.list, std::vector<std::uint16_t>(out.begin(), out.begin() + written));
        EXPECT_EQ(0xFFFF, out[written]);

        // The container overload must append, so the 77 already there has to stay in front.
        std::vector<std::uint32_t> wide = { 77 };
        Destripify(s, count, wide);
        ASSERT_EQ(c.list.size() + 1, wide.size());
        EXPECT_EQ(77u, wide[0]);
        for (size_t i = 0; i < c.list.size(); ++i)
            EXPECT_EQ(c.list[i], wide[i + 1]);
    }
}

TEST(TriangleStrip, DestripifyStopsAtTheOutputCapacity)
{
    const std::uint16_t strip[] = { 0, 1, 2, 3, 4, 5 }; // four triangles
    std::uint16_t out[8] = { 0 };
    // A third triangle would need 6 + 3 = 9 slots, so writing stops at 6.
    EXPECT_EQ(6, Destripify(strip, 6, out, 8));         // two whole triangles fit in 8
    EXPECT_EQ(0, Destripify(strip, 6, out, 2));
}
