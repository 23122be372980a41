/*
 * Exercises the scalar conversions, the vector helpers and the rectangle with small inputs whose
 * results can be worked out by hand. Exact equality is used where the last bit or a chosen
 * constant matters, and a tolerance where square roots or rotations round. Several tests walk a
 * local table of cases, chosen so that the thresholds and fallback branches are reached as well as
 * the ordinary path.
 */
#include "Runtime/Math/FloatConversion.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"

#include <gtest/gtest.h>

#include <limits>

TEST(FloatConversion, Deg2RadRoundsEveryStepToFloat)
{
    // 0.37 degrees: the step-by-step float result differs in the last bit
    // from x * pi / 180.
    EXPECT_EQ(0x1.a7368ap-8F, Deg2Rad(0.37F));
    // These compare exactly, so a change in the order of the float operations can fail them even
    // when the angle is still right to six digits.
    EXPECT_EQ(3.14159274F, Deg2Rad(180.0F));
    EXPECT_EQ(0x1.921fb6p+0F, Deg2Rad(90.0F));
    EXPECT_EQ(-0x1.921fb6p-1F, Deg2Rad(-45.0F));
}

TEST(FloatConversion, Rad2DegUsesTheSinglePrecisionFactor)
{
    // The expected value is one float step below the float nearest to 180 / pi (about 57.29578),
    // so a factor rounded from double precision would fail here.
    EXPECT_EQ(57.295776F, Rad2Deg(1.0F));
    EXPECT_NEAR(180.0F, Rad2Deg(Deg2Rad(180.0F)), 0.0001F);
}

TEST(FloatConversion, Clamp01MapsNaNToZero)
{
    // Comparisons with NaN are false, so a clamp made of plain range checks could let it through;
    // the result must be a real zero, since NaN equals nothing.
    EXPECT_EQ(0.0F, clamp01(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(0.0F, clamp01(-3.0F));
    EXPECT_EQ(1.0F, clamp01(7.0F));
    EXPECT_EQ(0.25F, clamp01(0.25F));
}

TEST(Vector3, Constants)
{
    EXPECT_EQ(Vector3f(0, 0, 0), Vector3f::zero);
    EXPECT_EQ(Vector3f(1, 1, 1), Vector3f::one);
    EXPECT_EQ(Vector3f(1, 0, 0), Vector3f::xAxis);
}

TEST(Vector3, NormalizeSafeUsesThresholdAndFallback)
{
    struct Case { Vector3f in; Vector3f fallback; Vector3f expected; };
    // The first case has length 5, giving (3/5, 0, 4/5). The two tiny vectors lie on either side
    // of the 1e-5 threshold, which is exclusive.
    const Case cases[] = {
        { Vector3f(3, 0, 4), Vector3f::zero, Vector3f(0.6F, 0, 0.8F) },
        { Vector3f(0, 0, 0), Vector3f::zero, Vector3f::zero },
        { Vector3f(0.00001F, 0, 0), Vector3f::zero, Vector3f::zero },   // length not above 1e-5
        { Vector3f(0.000011F, 0, 0), Vector3f::zero, Vector3f::xAxis },
        { Vector3f(0, 0, 0), Vector3f::yAxis, Vector3f::yAxis },          // caller-chosen fallback
    };
    for (const Case& c : cases)
    {
        Vector3f r = NormalizeVector3Safe(c.in, c.fallback);
        EXPECT_TRUE(CompareApproximately(c.expected, r)) << c.in.x << " " << r.x << " " << r.y << " " << r.z;
    }
}

TEST(Vector3, OrthoNormalize)
{
    struct Case { Vector3f u, v; };
    const Case cases[] = {
        { Vector3f(2, 0, 0), Vector3f(1, 3, 0) },
        { Vector3f(0, 0, 5), Vector3f(0, 0, 1) },         // v parallel to u
        { Vector3f(0, 0, 0), Vector3f(0, 1, 0) },         // u too short: becomes x axis
        { Vector3f(1, 1, 1), Vector3f(-2, -2, -2) },      // v anti-parallel
    };
    // The exact direction of v is left open here, because parallel inputs allow many perpendicular
    // vectors; only unit lengths and a right angle are required.
    for (const Case& c : cases)
    {
        Vector3f u = c.u, v = c.v;
        OrthoNormalize(&u, &v);
        EXPECT_NEAR(1.0F, Magnitude(u), 1e-6F);
        EXPECT_NEAR(1.0F, Magnitude(v), 1e-6F);
        EXPECT_NEAR(0.0F, Dot(u, v), 1e-6F);
    }
    // Nothing is rounded on this path: u is replaced by the x axis, v has no part along it and
    // already has length 1, so exact equality holds.
    Vector3f u = Vector3f::zero, v(0, 1, 0);
    OrthoNormalize(&u, &v);
    EXPECT_EQ(Vector3f::xAxis, u);
    EXPECT_EQ(Vector3f(0, 1, 0), v);

    // With u = (1, 0, 0) the part of v along it is 1, leaving (0, 3, 0), which normalizes to the y
    // axis.
    u = Vector3f(2, 0, 0);
    v = Vector3f(1, 3, 0);
    OrthoNormalize(&u, &v);
    EXPECT_TRUE(CompareApproximately(Vector3f(0, 1, 0), v));
}

TEST(Vector3, SlerpVector3)
{
    // Quarter turn from x to y at half way: 45 degrees, length blended.
    Vector3f r = SlerpVector3(Vector3f(2, 0, 0), Vector3f(0, 4, 0), 0.5F);
    // The lengths 2 and 4 blend to 3 at t = 0.5, so x and y are both about 2.121.
    EXPECT_NEAR(3.0F, Magnitude(r), 1e-5F);
    EXPECT_NEAR(r.x, r.y, 1e-5F);
    EXPECT_NEAR(0.0F, r.z, 1e-6F);

    // Ends.
    EXPECT_TRUE(CompareApproximately(Vector3f(2, 0, 0), SlerpVector3(Vector3f(2, 0, 0), Vector3f(0, 4, 0), 0.0F)));
    EXPECT_TRUE(CompareApproximately(Vector3f(0, 4, 0), SlerpVector3(Vector3f(2, 0, 0), Vector3f(0, 4, 0), 1.0F)));
}

TEST(Vector3, SlerpVector3LinearCases)
{
    struct Case { Vector3f a, b; };
    const Case cases[] = {
        { Vector3f(0, 0, 0), Vector3f(0, 4, 0) },             // short from
        { Vector3f(1, 2, 3), Vector3f(0.000001F, 0, 0) },     // short to
        { Vector3f(1, 0, 0), Vector3f(3, 0.0001F, 0) },       // nearly parallel
    };
    for (const Case& c : cases)
    {
        Vector3f r = SlerpVector3(c.a, c.b, 0.25F);
        // Written with the same operations in the same order as the linear branch, which is what
        // lets the results be compared exactly. For the first case this is (0, 1, 0).
        Vector3f expected = c.b * 0.25F + c.a * 0.75F;
        EXPECT_EQ(expected, r);
    }
}

TEST(Vector3, SlerpVector3OppositeVectorsTurnAboutAPerpendicularAxis)
{
    // The x axis takes the x-y branch of OrthoNormalVector; the other two, whose unit z exceeds
    // 0.707, take the y-z branch.
    const Vector3f froms[] = { Vector3f(1, 0, 0), Vector3f(0, 0, 3), Vector3f(1, 2, 3) };
    for (const Vector3f& from : froms)
    {
        Vector3f to = -from * 2.0F;
        Vector3f mid = SlerpVector3(from, to, 0.5F);
        // The cross product of opposite vectors is zero or close to it, so an axis taken from it
        // could turn the result into NaNs.
        ASSERT_TRUE(IsFinite(mid));
        float expectedLen = 0.5F * Magnitude(to) + 0.5F * Magnitude(from);
        EXPECT_NEAR(expectedLen, Magnitude(mid), 1e-4F);
        EXPECT_NEAR(0.0F, Dot(mid, from), 1e-4F);  // half of a half turn: perpendicular

        Vector3f end = SlerpVector3(from, to, 1.0F);
        EXPECT_TRUE(CompareApproximately(to, end, 1e-4F));
    }
}

TEST(Vector2, NormalizeSafe)
{
    EXPECT_TRUE(CompareApproximately(Vector2f(0.6F, 0.8F), NormalizeSafe(Vector2f(3, 4))));
    EXPECT_EQ(Vector2f(0, 0), NormalizeSafe(Vector2f(0, 0)));
}

TEST(Vector4, Basics)
{
    Vector4f a(1, 2, 3, 4);
    EXPECT_EQ(30.0F, Dot(a, a));
    EXPECT_EQ(Vector4f(2, 4, 6, 8), a * 2.0F);
    EXPECT_EQ(Vector3f(1, 2, 3), a.xyz());
}

TEST(Rect, ContainsIsHalfOpen)
{
    // Position (1, 2) and size (3, 4) cover x from 1 up to 4 and y from 2 up to 6, with both upper
    // edges excluded.
    Rectf r(1, 2, 3, 4);
    EXPECT_TRUE(r.Contains(1, 2));
    EXPECT_FALSE(r.Contains(4, 2));
    EXPECT_FALSE(r.Contains(1, 6));
    EXPECT_TRUE(r.Contains(3.999F, 5.999F));
}

TEST(Rect, Clamp)
{
    struct Case { Rectf a, b, expected; };
    const Case cases[] = {
        { Rectf(0, 0, 10, 10), Rectf(2, 3, 4, 5), Rectf(2, 3, 4, 5) },
        { Rectf(0, 0, 10, 10), Rectf(5, 5, 10, 10), Rectf(5, 5, 5, 5) },
        { Rectf(0, 0, 2, 2), Rectf(5, 6, 1, 1), Rectf(5, 6, 0, 0) },   // no overlap: empty, position kept
    };
    for (const Case& c : cases)
    {
        Rectf r = c.a;
        // Clamp changes the rectangle in place, hence the copy. In the second case the left edge
        // moves to 5 while the right edge stays at 10, so the width shrinks to 5.
        r.Clamp(c.b);
        EXPECT_EQ(c.expected, r);
    }
}
