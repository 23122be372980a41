/*
 * Tests the quaternion routines: conversion to and from Euler angles and matrices, normalising,
 * inversion, interpolation, and building rotations from directions. Angles are in radians, and
 * Degrees converts the inputs that read better in degrees. Since one rotation has many Euler
 * triples and two quaternions, most round trips are judged by SameRotation or by rotating a
 * vector, not by comparing the numbers. Exact equality is kept for cases that must take a
 * particular branch or return a fixed value.
 */
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Same rotation (q and -q are the same rotation).
bool SameRotation(const Quaternionf& a, const Quaternionf& b, float eps = 1e-5F)
{
    // The tolerance and the treatment of sign both come from CompareApproximately, so a test that
    // cares about the sign of a quaternion has to compare a component itself.
    return CompareApproximately(a, b, eps);
}

Vector3f Degrees(float x, float y, float z)
{
    return Vector3f(Deg2Rad(x), Deg2Rad(y), Deg2Rad(z));
}
}

TEST(Quaternion, EulerIsYThenXThenZProduct)
{
    // Three different angles, one of them negative, so that a wrong multiplication order can't
    // pass by symmetry.
    Vector3f e(0.3F, -1.1F, 2.0F);
    Quaternionf qx = AxisAngleToQuaternion(Vector3f::xAxis, e.x);
    Quaternionf qy = AxisAngleToQuaternion(Vector3f::yAxis, e.y);
    Quaternionf qz = AxisAngleToQuaternion(Vector3f::zAxis, e.z);
    EXPECT_TRUE(SameRotation(qy * qx * qz, EulerToQuaternion(e), 1e-6F));

    // z is applied first (x turns into y), then x (y turns into z).
    Quaternionf q = EulerToQuaternion(Degrees(90, 0, 90));
    EXPECT_TRUE(CompareApproximately(Vector3f(0, 0, 1), RotateVectorByQuat(q, Vector3f::xAxis), 1e-5F));
}

TEST(Quaternion, EulerRoundTrips)
{
    // The x angles stay within 85 degrees of level (275 is -85), where sin(85 deg) = 0.996 is
    // still under the pole threshold of 0.999.
    const Vector3f angles[] = {
        Degrees(10, 20, 30), Degrees(0, 0, 0), Degrees(45, 170, 300), Degrees(80, 359, 1),
        Degrees(275, 10, 100), Degrees(5, 190, 200), Degrees(85, 45, 45),
    };
    for (const Vector3f& e : angles)
    {
        Quaternionf q = EulerToQuaternion(e);
        Vector3f back = QuaternionToEuler(q);
        for (int i = 0; i < 3; ++i)
        {
            // Results lie in one turn that starts at -0.0001 instead of 0, so the upper limit is 2
            // pi less the same 0.0001.
            EXPECT_GE(back[i], -0.0001F);
            EXPECT_LE(back[i], 6.2830853F);
        }
        EXPECT_TRUE(SameRotation(q, EulerToQuaternion(back), 1e-4F)) << e.x << " " << e.y << " " << e.z;
    }
}

TEST(Quaternion, QuaternionToEulerPoles)
{
    const float halfPi = kPI * 0.5F;
    // Angles come back wrapped, so -90 degrees is reported as 270, about 4.712 radians.
    const float wrappedMinusHalfPi = -halfPi + 6.2831855F;
    struct Case { Vector3f euler; float expectedX; };
    const Case cases[] = {
        { Degrees(90, 30, 0), halfPi },                // m12 = -1
        { Degrees(90, 30, 50), halfPi },               // y and z fold into one angle
        { Degrees(-90, 30, 0), wrappedMinusHalfPi },   // m12 = +1
        { Degrees(-90, 200, 10), wrappedMinusHalfPi },
        { Degrees(88, 10, 0), halfPi },                // sin(88 deg) = 0.99939 >= 0.999: still a pole
    };
    for (const Case& c : cases)
    {
        Quaternionf q = EulerToQuaternion(c.euler);
        Vector3f e = QuaternionToEuler(q);
        EXPECT_EQ(c.expectedX, e.x);
        // At a pole y and z turn about the same axis, so z is reported as 0 and y carries both.
        // For (90, 30, 50) that leaves y equal to 30 - 50 = -20 degrees, give or take a full turn.
        EXPECT_EQ(0.0F, e.z);
        // The 88 degree case is snapped to exactly 90, so its rotation is about 2 degrees off and
        // can't be expected to round trip.
        if (std::fabs(Rad2Deg(c.euler.x)) > 89.0F)
        {
            EXPECT_TRUE(SameRotation(q, EulerToQuaternion(e), 1e-4F));
        }
    }

    // Just inside the threshold: sin(87 deg) = 0.99863 < 0.999, the normal branch.
    Vector3f e = QuaternionToEuler(EulerToQuaternion(Degrees(87, 10, 20)));
    // Getting 20 degrees back for z shows that the pole branch, which would return 0, was not
    // taken.
    EXPECT_NEAR(Deg2Rad(87), e.x, 1e-4F);
    EXPECT_NEAR(Deg2Rad(20), e.z, 1e-4F);
}

TEST(Quaternion, QuaternionToEulerWrapsAngles)
{
    // Negative angles below -1e-4 get one full turn added.
    Vector3f e = QuaternionToEuler(EulerToQuaternion(Vector3f(-0.5F, 0, 0)));
    // -0.5 + 2 pi is about 5.783.
    EXPECT_NEAR(-0.5F + 6.2831855F, e.x, 1e-5F);
    // -5e-5 is above -1e-4 and stays negative.
    e = QuaternionToEuler(EulerToQuaternion(Vector3f(0, -0.00005F, 0)));
    EXPECT_LT(e.y, 0.0F);
    EXPECT_NEAR(-0.00005F, e.y, 1e-6F);
}

TEST(Quaternion, MatrixRoundTrip)
{
    // The second and third matrices have negative traces too, 1 + 2 cos(3) = -0.98 and 1 + 2
    // cos(2.5) = -0.60, which a formula built on the square root of 1 + trace handles badly near
    // -1.
    const Quaternionf qs[] = {
        Quaternionf::identity,
        AxisAngleToQuaternion(Vector3f::xAxis, kPI),               // trace -1: largest-diagonal branch
        AxisAngleToQuaternion(Vector3f::yAxis, 3.0F),
        AxisAngleToQuaternion(Normalize(Vector3f(1, 2, 3)), 2.5F),
        EulerToQuaternion(Vector3f(0.2F, 0.4F, 0.6F)),
    };
    for (const Quaternionf& q : qs)
    {
        Matrix3x3f m;
        QuaternionToMatrix(q, m);
        Quaternionf back = MatrixToQuaternion(m);
        EXPECT_NEAR(1.0F, Magnitude(back), 1e-6F);
        EXPECT_TRUE(SameRotation(q, back)) << back.x << " " << back.y << " " << back.z << " " << back.w;
    }
}

TEST(Quaternion, NormalizeQuaternionSafe)
{
    EXPECT_EQ(Quaternionf::identity, NormalizeQuaternionSafe(Quaternionf(0, 0, 0, 0)));
    // A length of 9e-6 is nonzero but too short to give a reliable direction, so the answer is
    // identity, just as for zero.
    EXPECT_EQ(Quaternionf::identity, NormalizeQuaternionSafe(Quaternionf(0.000009F, 0, 0, 0)));
    EXPECT_TRUE(SameRotation(Quaternionf(0, 0.6F, 0, 0.8F), NormalizeQuaternionSafe(Quaternionf(0, 3, 0, 4))));
}

TEST(Quaternion, InverseAndRotate)
{
    Quaternionf q = EulerToQuaternion(Vector3f(0.3F, 1.2F, -0.7F));
    Vector3f v(1, 2, 3);
    EXPECT_TRUE(CompareApproximately(v, RotateVectorByQuat(Inverse(q), RotateVectorByQuat(q, v)), 1e-5F));
    EXPECT_TRUE(SameRotation(Quaternionf::identity, q * Inverse(q)));
    // Inverse of a non-unit quaternion.
    Quaternionf s = q * 3.0F;
    // The conjugate alone is not enough here: s times its conjugate has w = 9, so the inverse must
    // also divide by the squared length.
    EXPECT_TRUE(SameRotation(Quaternionf::identity, s * Inverse(s)));
}

TEST(Quaternion, QuaternionLerpTakesTheShortWay)
{
    Quaternionf a = AxisAngleToQuaternion(Vector3f::zAxis, 0.2F);
    Quaternionf b = AxisAngleToQuaternion(Vector3f::zAxis, 0.6F);
    Quaternionf r1 = QuaternionLerp(a, b, 0.5F);
    // -b is the same rotation as b but has a negative dot product with a. The lerp must flip it,
    // or it would blend the long way round.
    Quaternionf r2 = QuaternionLerp(a, -b, 0.5F);
    EXPECT_EQ(r1, r2);
    EXPECT_NEAR(1.0F, Magnitude(r1), 1e-6F);
    // Halfway between 0.2 and 0.6 is exactly 0.4 by symmetry. At other values of t a normalised
    // lerp only comes close to the true angle.
    EXPECT_TRUE(SameRotation(AxisAngleToQuaternion(Vector3f::zAxis, 0.4F), r1));
}

TEST(Quaternion, SlerpAroundTheLerpThreshold)
{
    // from = identity, so dot(from, to) = to.w exactly.
    const Quaternionf from = Quaternionf::identity;
    // The x part is chosen to make the length 1 for a given dot product. With d = 1 it is 0 and
    // the result is identity, where the spherical formula would divide by sin(0) = 0.
    auto withDot = [](float d) { return Quaternionf(std::sqrt(1.0F - d * d), 0.0F, 0.0F, d); };
    const float t = 0.3F;

    // At and above 0.95: exactly the normalised lerp.
    for (float d : { 0.95F, 0.97F, 1.0F })
    {
        Quaternionf to = withDot(d);
        EXPECT_EQ(QuaternionLerp(from, to, t), Slerp(from, to, t)) << d;
    }

    // Below: the spherical formula.
    const float d = std::nextafter(0.95F, 0.0F);
    Quaternionf to = withDot(d);
    Quaternionf s = Slerp(from, to, t);
    float angle = std::acos(d);
    // The order of operations matters because the result is compared with exact equality.
    Quaternionf expected = (from * std::sin((1.0F - t) * angle) + to * std::sin(t * angle)) / std::sin(angle);
    EXPECT_EQ(expected, s);
    // Without this check a Slerp that used the lerp here as well would be harder to tell apart
    // from the spherical one.
    EXPECT_NE(QuaternionLerp(from, to, t), s);
    EXPECT_NEAR(1.0F, Magnitude(s), 1e-6F);

    // The two paths meet without a visible jump.
    EXPECT_TRUE(SameRotation(s, Slerp(from, withDot(0.95F), t), 2e-3F));
}

TEST(Quaternion, SlerpNegatesTheSecondRotationWhenDotIsNegative)
{
    // The half angles are 0.05 and 0.75, so the dot product is cos(0.7) = 0.765, or -0.765 with
    // -to. Both are well below 0.95 in size, so the lerp shortcut plays no part.
    Quaternionf from = AxisAngleToQuaternion(Vector3f::yAxis, 0.1F);
    Quaternionf to = AxisAngleToQuaternion(Vector3f::yAxis, 1.5F);
    for (float t : { 0.0F, 0.25F, 0.5F, 1.0F })
    {
        Quaternionf a = Slerp(from, to, t);
        Quaternionf b = Slerp(from, -to, t);
        EXPECT_TRUE(CompareApproximately(a, b, 1e-6F));
        EXPECT_NEAR(a.w, b.w, 1e-6F); // same sign, not just the same rotation
    }
    EXPECT_TRUE(SameRotation(AxisAngleToQuaternion(Vector3f::yAxis, 0.8F), Slerp(from, to, 0.5F)));
}

TEST(Quaternion, LookRotation)
{
    Quaternionf q;
    // Forward becomes the z axis and up guides the y axis. Neither has to be unit length, as the 5
    // here and the 3 below show.
    ASSERT_TRUE(LookRotationToQuaternion(Vector3f(0, 0, 5), Vector3f(0, 1, 0), &q));
    EXPECT_TRUE(SameRotation(Quaternionf::identity, q));

    ASSERT_TRUE(LookRotationToQuaternion(Vector3f(1, 0, 0), Vector3f(0, 3, 0), &q));
    EXPECT_TRUE(SameRotation(AxisAngleToQuaternion(Vector3f::yAxis, kPI * 0.5F), q));
    EXPECT_TRUE(CompareApproximately(Vector3f(1, 0, 0), RotateVectorByQuat(q, Vector3f::zAxis)));

    Matrix3x3f m;
    ASSERT_TRUE(LookRotationToMatrix(Vector3f(0, -4, 0), Vector3f(0, 0, 1), &m));
    EXPECT_EQ(Vector3f(0, -1, 0), m.GetColumn(2));
    // Column 0 is up cross forward: (0, 0, 1) x (0, -1, 0) = (1, 0, 0). Column 1 is then column 2
    // x column 0.
    EXPECT_EQ(Vector3f(1, 0, 0), m.GetColumn(0));
    EXPECT_EQ(Vector3f(0, 0, 1), m.GetColumn(1));
}

TEST(Quaternion, LookRotationFailuresLeaveTheResultUntouched)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Case { const char* name; Vector3f forward, up; };
    // In the near-parallel case up x z is (1e-6, -1e-6, 0), only about 1.4e-6 long, although up
    // itself has length 1.
    const Case cases[] = {
        { "zero forward", Vector3f(0, 0, 0), Vector3f(0, 1, 0) },
        { "forward below 9.99999975e-6", Vector3f(0, 0, 9.0e-6F), Vector3f(0, 1, 0) },
        { "up parallel to forward", Vector3f(0, 2, 0), Vector3f(0, 1, 0) },
        { "up opposite to forward", Vector3f(0, 2, 0), Vector3f(0, -1, 0) },
        { "zero up", Vector3f(0, 0, 1), Vector3f(0, 0, 0) },
        { "up x z below 9.99999975e-6", Vector3f(0, 0, 1), Vector3f(0.000001F, 0.000001F, 1) },
        { "infinite forward (not orthonormal)", Vector3f(inf, 1, 0), Vector3f(0, 1, 0) },
        { "NaN up", Vector3f(0, 0, 1), Vector3f(std::numeric_limits<float>::quiet_NaN(), 1, 0) },
    };
    // Not of unit length, so it can't be mistaken for a rotation the routine computed.
    const Quaternionf sentinel(1, 2, 3, 4);
    const Matrix3x3f sentinelMatrix(1, 2, 3, 4, 5, 6, 7, 8, 9);
    for (const Case& c : cases)
    {
        Quaternionf q = sentinel;
        EXPECT_FALSE(LookRotationToQuaternion(c.forward, c.up, &q)) << c.name;
        EXPECT_EQ(sentinel, q) << c.name;

        Matrix3x3f m = sentinelMatrix;
        EXPECT_FALSE(LookRotationToMatrix(c.forward, c.up, &m)) << c.name;
        EXPECT_TRUE(CompareApproximately(sentinelMatrix, m, 0.0F)) << c.name;
    }
}

TEST(Quaternion, FromToQuaternionSafe)
{
    struct Case { Vector3f from, to; };
    const Case shortCases[] = {
        { Vector3f(0, 0, 0), Vector3f(1, 0, 0) },
        { Vector3f(1, 0, 0), Vector3f(0, 0, 0) },
        { Vector3f(9.9e-6F, 0, 0), Vector3f(0, 1, 0) },
        { Vector3f(0, 1, 0), Vector3f(0, 0, 9.9e-6F) },
    };
    // If either vector is shorter than the limit it has no usable direction, and the result is
    // exactly identity.
    for (const Case& c : shortCases)
        EXPECT_EQ(Quaternionf(0, 0, 0, 1), FromToQuaternionSafe(c.from, c.to));

    const Case cases[] = {
        { Vector3f(1, 0, 0), Vector3f(0, 3, 0) },
        { Vector3f(0.00002F, 0, 0), Vector3f(0, 0, 1) },   // short but above the limit
        { Vector3f(1, 2, 3), Vector3f(-3, 1, 0.5F) },
        { Vector3f(0, 0, 1), Vector3f(0, 0, -1) },          // opposite
        { Vector3f(1, 1, 0), Vector3f(2, 2, 0) },           // parallel
    };
    for (const Case& c : cases)
    {
        Quaternionf q = FromToQuaternionSafe(c.from, c.to);
        EXPECT_NEAR(1.0F, Magnitude(q), 1e-5F);
        // For opposite vectors the axis is not unique, so the test asks only that from lands on to
        // and leaves the choice of axis open.
        EXPECT_TRUE(CompareApproximately(Normalize(c.to), RotateVectorByQuat(q, Normalize(c.from)), 1e-5F));
    }
    // Shortest arc: x to y is a quarter turn about z.
    EXPECT_TRUE(SameRotation(AxisAngleToQuaternion(Vector3f::zAxis, kPI * 0.5F), FromToQuaternionSafe(Vector3f(1, 0, 0), Vector3f(0, 3, 0))));
}

TEST(Quaternion, FromToRotationMatrixNearlyParallel)
{
    // The vectors are about 1e-7 apart, so their cross product almost vanishes and an axis taken
    // from it would be mostly rounding error.
    Vector3f from = Normalize(Vector3f(1, 0.0000001F, 0));
    Matrix3x3f m;
    FromToRotationMatrix(from, Vector3f::xAxis, m);
    EXPECT_TRUE(CompareApproximately(Vector3f::xAxis, m.MultiplyVector3(from), 1e-6F));
    // A determinant of 1 rules out a reflection or a squashed matrix, which the single vector
    // above would not reveal.
    EXPECT_NEAR(1.0F, m.GetDeterminant(), 1e-5F);
}
