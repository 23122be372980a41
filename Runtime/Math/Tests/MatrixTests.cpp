/*
 * Pins down the matrix maths: storage layout, the builders for transforms and projections,
 * inversion, products, bulk point transforms and the matrix stack. SampleTRS, a move, turn and
 * uneven scale, is the shared input of many tests, and IsAllZero recognises the output of a failed
 * 4x4 inversion. Where two routines must agree exactly the tests use memcmp or plain equality;
 * elsewhere they allow a small tolerance. Several calls are made once with a separate output and
 * once in place, because the output may alias an input.
 */
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/MatrixStack.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// The scale differs on each axis, so the upper 3x3 is not a pure rotation and its transpose is not
// its inverse. A routine that takes that shortcut fails on this matrix.
Matrix4x4f SampleTRS()
{
    Matrix4x4f m;
    m.SetTRS(Vector3f(1, -2, 3), EulerToQuaternion(Vector3f(0.3F, 1.1F, -0.4F)), Vector3f(2, 0.5F, 3));
    return m;
}

// The comparison is exact. Negative zero counts as zero, and NaN does not, because NaN != 0 is
// true.
bool IsAllZero(const Matrix4x4f& m)
{
    for (float f : m.m_Data)
        if (f != 0.0F)
            return false;
    return true;
}
}

TEST(Matrix4x4, ColumnMajorLayout)
{
    // The constructor takes its arguments row by row, but element (r, c) is stored at m_Data[r + 4
    // * c]. So 5, at row 1 and column 0, is at index 1, and 4, at row 0 and column 3, is at index
    // 12.
    Matrix4x4f m(1, 2, 3, 4,
                 5, 6, 7, 8,
                 9, 10, 11, 12,
                 13, 14, 15, 16);
    EXPECT_EQ(5.0F, m.m_Data[1]);
    EXPECT_EQ(2.0F, m.m_Data[4]);
    EXPECT_EQ(4.0F, m.m_Data[12]);
    EXPECT_EQ(7.0F, m.Get(1, 2));
}

TEST(Matrix4x4, SetTRSLayout)
{
    // q = (0, 0, 1, 1) is a quarter turn about z scaled by sqrt(2); it is used
    // as given, so its rotation matrix has columns (-1, 2, 0), (-2, -1, 0), (0, 0, 1).
    Matrix4x4f m;
    m.SetTRS(Vector3f(1, 2, 3), Quaternionf(0, 0, 1, 1), Vector3f(2, 3, 4));
    // Each line of this table is one column in memory. Column 0 is (-1, 2, 0) times the x scale 2,
    // column 1 is (-2, -1, 0) times 3, and the translation fills the last column. Small integers
    // keep the comparison exact.
    const float expected[16] = {
        -2, 4, 0, 0,
        -6, -3, 0, 0,
        0, 0, 4, 0,
        1, 2, 3, 1,
    };
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(expected[i], m.m_Data[i]) << i;

    // Equals translation * rotation * scale.
    Matrix4x4f t, r, s;
    t.SetTranslate(Vector3f(1, -2, 3));
    r.SetTR(Vector3f::zero, EulerToQuaternion(Vector3f(0.3F, 1.1F, -0.4F)));
    s.SetScale(Vector3f(2, 0.5F, 3));
    EXPECT_TRUE(CompareApproximately(t * r * s, SampleTRS(), 1e-6F));
}

TEST(Matrix4x4, SetTRInverse)
{
    Vector3f p(4, 5, -6);
    Quaternionf q = EulerToQuaternion(Vector3f(0.5F, -0.2F, 1.3F));
    Matrix4x4f tr, inv;
    tr.SetTR(p, q);
    inv.SetTRInverse(p, q);
    EXPECT_TRUE(CompareApproximately(Matrix4x4f::identity, tr * inv, 1e-5F));
}

TEST(Matrix4x4, SetPerspective)
{
    Matrix4x4f m;
    // The first argument is the full vertical angle in degrees, so the cotangent is taken of half
    // of it, 30. The aspect of 2 divides only the x scale.
    m.SetPerspective(60.0F, 2.0F, 1.0F, 100.0F);
    const float cot = 1.0F / std::tan(Deg2Rad(30.0F));
    // tan's last bit depends on the math library.
    EXPECT_FLOAT_EQ(cot / 2.0F, m.Get(0, 0));
    EXPECT_FLOAT_EQ(cot, m.Get(1, 1));
    EXPECT_EQ(m.Get(1, 1) / 2.0F, m.Get(0, 0));
    // With near 1 and far 100 these are (near + far) / (near - far) and 2 x near x far / (near -
    // far).
    EXPECT_EQ(101.0F / -99.0F, m.Get(2, 2));
    EXPECT_EQ(200.0F / -99.0F, m.Get(2, 3));
    EXPECT_EQ(-1.0F, m.Get(3, 2));
    EXPECT_EQ(0.0F, m.Get(3, 3));
    EXPECT_EQ(0.0F, m.Get(0, 2));
    EXPECT_EQ(0.0F, m.Get(1, 3));

    // Near and far planes land on clip z -1 and 1.
    Vector3f p;
    // The view looks down -z. At z = -1 the clip z is (101 - 200) / 99 = -1 with w = 1. At z =
    // -100 it is (10100 - 200) / 99 = 100 with w = 100, which divides to 1.
    ASSERT_TRUE(m.PerspectiveMultiplyPoint3(Vector3f(0, 0, -1), p));
    EXPECT_NEAR(-1.0F, p.z, 1e-6F);
    ASSERT_TRUE(m.PerspectiveMultiplyPoint3(Vector3f(0, 0, -100), p));
    EXPECT_NEAR(1.0F, p.z, 1e-5F);

    Matrix4x4f c;
    // The cotangent is passed in ready made and there is no aspect, so x and y get the same scale.
    c.SetPerspectiveCotan(3.0F, 0.5F, 10.0F);
    EXPECT_EQ(3.0F, c.Get(0, 0));
    EXPECT_EQ(3.0F, c.Get(1, 1));
    EXPECT_EQ(10.5F / -9.5F, c.Get(2, 2));
    EXPECT_EQ(10.0F / -9.5F, c.Get(2, 3));
    EXPECT_EQ(-1.0F, c.Get(3, 2));
}

TEST(Matrix4x4, SetOrtho)
{
    Matrix4x4f m;
    m.SetOrtho(-2.0F, 6.0F, -1.0F, 3.0F, 0.5F, 10.5F);
    // The x range is 8 wide, so its scale is 2 / 8 = 0.25 and its offset -(6 - 2) / 8 = -0.5. The
    // z scale is negative because near and far are distances along -z.
    EXPECT_EQ(0.25F, m.Get(0, 0));
    EXPECT_EQ(0.5F, m.Get(1, 1));
    EXPECT_EQ(-0.2F, m.Get(2, 2));
    EXPECT_EQ(-0.5F, m.Get(0, 3));
    EXPECT_EQ(-0.5F, m.Get(1, 3));
    EXPECT_EQ(-1.1F, m.Get(2, 3));
    EXPECT_EQ(1.0F, m.Get(3, 3));
    EXPECT_EQ(0.0F, m.Get(3, 2));

    EXPECT_TRUE(CompareApproximately(Vector3f(-1, -1, -1), m.MultiplyPoint3(Vector3f(-2, -1, -0.5F))));
    EXPECT_TRUE(CompareApproximately(Vector3f(1, 1, 1), m.MultiplyPoint3(Vector3f(6, 3, -10.5F))));
}

TEST(Matrix4x4, InvertGeneral)
{
    const Matrix4x4f matrices[] = {
        SampleTRS(),
        // A permutation: zero on the diagonal needs the row swap.
        Matrix4x4f(0, 1, 0, 0,
                   0, 0, 1, 0,
                   1, 0, 0, 0,
                   0, 0, 0, 1),
        // A projection (not affine).
        Matrix4x4f().SetPerspective(70.0F, 1.5F, 0.3F, 1000.0F),
        Matrix4x4f(2, 0.5F, 0, 1,
                   0, 1, 3, 0,
                   1, 0, 1, 2,
                   0.25F, 1, 0, 1),
    };
    for (const Matrix4x4f& m : matrices)
    {
        Matrix4x4f inv;
        ASSERT_TRUE(Matrix4x4f::Invert(m, inv));
        // The product is checked in both orders, so each result must serve as a left and as a
        // right inverse.
        EXPECT_TRUE(CompareApproximately(Matrix4x4f::identity, m * inv, 1e-5F));
        EXPECT_TRUE(CompareApproximately(Matrix4x4f::identity, inv * m, 1e-5F));
    }
}

TEST(Matrix4x4, InvertInPlaceMatchesSeparateOutput)
{
    Matrix4x4f m = SampleTRS();
    Matrix4x4f separate;
    ASSERT_TRUE(Matrix4x4f::Invert(m, separate));
    // This call overwrites m, so the separate result has to be computed before it.
    ASSERT_TRUE(Matrix4x4f::Invert(m, m));
    EXPECT_EQ(0, std::memcmp(separate.m_Data, m.m_Data, sizeof(m.m_Data)));
}

TEST(Matrix4x4, SingularInvertGivesZerosAndFalse)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Matrix4x4f singular[] = {
        Matrix4x4f(),                                   // all zeros
        Matrix4x4f().SetScale(Vector3f(1, 0, 1)),       // a zero axis
        Matrix4x4f(1, 2, 3, 4,
                   2, 4, 6, 8,                          // row 1 = 2 x row 0
                   0, 1, 0, 1,
                   1, 1, 1, 1),
        Matrix4x4f(nan, nan, nan, nan,
                   nan, nan, nan, nan,
                   nan, nan, nan, nan,
                   nan, nan, nan, nan),
    };
    for (const Matrix4x4f& m : singular)
    {
        // Starting from identity shows that a failed inversion really writes the zeros and does
        // not merely leave the output alone.
        Matrix4x4f out = Matrix4x4f::identity;
        EXPECT_FALSE(Matrix4x4f::Invert(m, out));
        EXPECT_TRUE(IsAllZero(out));

        // The array is const and the failing call wipes its input, so the in-place case works on a
        // copy.
        Matrix4x4f inPlace = m;
        EXPECT_FALSE(Matrix4x4f::Invert(inPlace, inPlace));
        EXPECT_TRUE(IsAllZero(inPlace));
    }
}

TEST(Matrix4x4, InvertGeneral3D)
{
    Matrix4x4f m = SampleTRS();
    Matrix4x4f inv;
    ASSERT_TRUE(Matrix4x4f::InvertGeneral3D(m, inv));
    EXPECT_TRUE(CompareApproximately(Matrix4x4f::identity, m * inv, 1e-5F));
    // Exact equality: the bottom row of the inverse has to be precisely 0, 0, 0, 1, with no
    // rounding left in it.
    EXPECT_EQ(Vector4f(0, 0, 0, 1), inv.GetRow(3));

    ASSERT_TRUE(Matrix4x4f::InvertGeneral3D(m, m));
    EXPECT_TRUE(CompareApproximately(inv, m, 1e-6F));

    Matrix4x4f flat;
    flat.SetScale(Vector3f(1, 1, 0));
    EXPECT_FALSE(Matrix4x4f::InvertGeneral3D(flat, flat));
    EXPECT_TRUE(IsAllZero(flat));
}

TEST(Matrix4x4, ProductsAndTranspose)
{
    Matrix4x4f a = SampleTRS();
    Matrix4x4f b;
    b.SetTR(Vector3f(0, 1, 0), AxisAngleToQuaternion(Vector3f::zAxis, 0.7F));
    Vector3f v(0.5F, -1.0F, 2.0F);
    EXPECT_TRUE(CompareApproximately(a.MultiplyPoint3(b.MultiplyPoint3(v)), (a * b).MultiplyPoint3(v), 1e-5F));

    Matrix4x4f c3x4;
    // The whole 4x4 result is compared, so the bottom row must be filled in as well, although both
    // inputs are affine.
    MultiplyMatrices3x4(a, b, c3x4);
    EXPECT_TRUE(CompareApproximately(a * b, c3x4, 1e-6F));

    Matrix4x4f aliased = a;
    // The argument goes on the right: aliased becomes aliased * b.
    aliased.MultiplyInPlace(b);
    EXPECT_EQ(0, std::memcmp((a * b).m_Data, aliased.m_Data, sizeof(aliased.m_Data)));

    Matrix4x4f t = a;
    t.Transpose();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(a.Get(r, c), t.Get(c, r));

    float copy[16];
    CopyMatrix(a.m_Data, copy);
    EXPECT_EQ(0, std::memcmp(a.m_Data, copy, sizeof(copy)));
}

// Every element of a product is summed in the documented order,
// ((a(r,0) b(0,c) + a(r,1) b(1,c)) + a(r,2) b(2,c)) + a(r,3) b(3,c), to the
// bit, with the output aliasing either input or neither.
TEST(Matrix4x4, ProductIsBitExactInTheDocumentedOrder)
{
    Matrix4x4f perspective;
    perspective.SetPerspective(60.0F, 1.5F, 0.3F, 1000.0F);
    Matrix4x4f odd;
    // Mixed signs and values that binary floats cannot hold exactly make the sums round, so a
    // different order of addition is likely to show up in the last bits.
    for (int i = 0; i < 16; ++i)
        odd.m_Data[i] = (i % 3 == 0 ? -1.0F : 1.0F) * (0.1F + i * 0.37F) / 3.0F;
    const Matrix4x4f pairs[][2] = {
        { SampleTRS(), odd },
        { perspective, SampleTRS() },
        { odd, perspective },
        { odd, odd },
    };
    for (const auto& pair : pairs)
    {
        const Matrix4x4f& a = pair[0];
        const Matrix4x4f& b = pair[1];
        Matrix4x4f expected;
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
            {
                // volatile makes the program store and reload each partial sum as a float, so the
                // additions can't be regrouped or carried in a wider register.
                volatile float sum = a.Get(r, 0) * b.Get(0, c);
                sum = sum + a.Get(r, 1) * b.Get(1, c);
                sum = sum + a.Get(r, 2) * b.Get(2, c);
                sum = sum + a.Get(r, 3) * b.Get(3, c);
                expected.Get(r, c) = sum;
            }
        // intoA and intoB begin as copies of the inputs, because each serves as both an operand
        // and the output.
        Matrix4x4f separate, intoA = a, intoB = b;
        MultiplyMatrices4x4(a, b, separate);
        MultiplyMatrices4x4(intoA, b, intoA);
        MultiplyMatrices4x4(a, intoB, intoB);
        for (const Matrix4x4f* result : { &separate, &intoA, &intoB })
            EXPECT_EQ(0, std::memcmp(expected.m_Data, result->m_Data, sizeof(expected.m_Data)));
    }
}

TEST(Matrix4x4, FromAndToMatrix3x3)
{
    Matrix4x4f m = SampleTRS();
    Matrix3x3f m3(m);
    Matrix4x4f back(m3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(m.Get(r, c), back.Get(r, c));
    // The 3x3 form has no room for a translation, so the way back gives zero position and a plain
    // bottom row.
    EXPECT_EQ(Vector3f::zero, back.GetPosition());
    EXPECT_EQ(Vector4f(0, 0, 0, 1), back.GetRow(3));
}

TEST(Matrix3x3, InvertAndTranspose)
{
    Matrix3x3f m(SampleTRS());
    Matrix3x3f inv = m;
    ASSERT_TRUE(inv.Invert());
    EXPECT_TRUE(CompareApproximately(Matrix3x3f::identity, m * inv, 1e-5F));

    Matrix3x3f singular;
    singular.SetScale(Vector3f(1, 0, 2));
    // A failed 3x3 inversion leaves the matrix as it was, unlike the 4x4 versions, which fill the
    // output with zeros. Callers can't treat the two failures alike.
    Matrix3x3f before = singular;
    EXPECT_FALSE(singular.Invert());
    EXPECT_EQ(0, std::memcmp(before.m_Data, singular.m_Data, sizeof(before.m_Data)));

    Matrix3x3f t = m;
    t.Transpose();
    EXPECT_EQ(m.Get(0, 2), t.Get(2, 0));
}

// Supplies points spaced wider than a Vector3f, each followed by a marker float. A routine that
// ignores the stride reads the 99s as coordinates, and one that writes too much destroys them.
class TransformPointsTest : public ::testing::Test
{
protected:
    struct Strided { Vector3f p; float pad; };
    Matrix4x4f m = SampleTRS();
    std::vector<Strided> in;

    void SetUp() override
    {
        // 37 is not a multiple of 2, 4 or 8, so a routine working in batches is left with a
        // remainder to handle.
        for (int i = 0; i < 37; ++i)
            in.push_back({ Vector3f(i * 0.5F, -i * 0.25F, i * 1.5F - 3.0F), 99.0F });
    }
};

TEST_F(TransformPointsTest, MatchesMultiplyPoint3BitForBit)
{
    std::vector<Vector3f> out(in.size());
    TransformPoints(m, &in[0].p, sizeof(Strided), out.data(), sizeof(Vector3f), int(in.size()));
    for (size_t i = 0; i < in.size(); ++i)
        EXPECT_EQ(m.MultiplyPoint3(in[i].p), out[i]) << i;

    // The 3x3 variant matches MultiplyVector3, which leaves out the translation.
    TransformPoints3x3(m, &in[0].p, sizeof(Strided), out.data(), sizeof(Vector3f), int(in.size()));
    for (size_t i = 0; i < in.size(); ++i)
        EXPECT_EQ(m.MultiplyVector3(in[i].p), out[i]) << i;
}

TEST_F(TransformPointsTest, InPlaceWithStrideLeavesOtherBytes)
{
    // The fixture's points stay untouched, since the expected values are computed from them after
    // data has been overwritten.
    std::vector<Strided> data = in;
    TransformPoints(m, &data[0].p, sizeof(Strided), &data[0].p, sizeof(Strided), int(data.size()));
    for (size_t i = 0; i < data.size(); ++i)
    {
        EXPECT_EQ(m.MultiplyPoint3(in[i].p), data[i].p);
        EXPECT_EQ(99.0F, data[i].pad);
    }
    // A count of zero must simply return.
    TransformPoints(m, &data[0].p, sizeof(Strided), &data[0].p, sizeof(Strided), 0);
}

TEST(MatrixStack, PushStoresAtTheTopSoPopUncoversIt)
{
    Matrix4x4f a, b;
    a.SetTranslate(Vector3f(1, 0, 0));
    b.SetTranslate(Vector3f(0, 2, 0));

    LogCapture log;
    MatrixStack stack;
    stack.Reset();
    EXPECT_EQ(1, stack.GetDepth());
    EXPECT_TRUE(CompareApproximately(Matrix4x4f::identity, stack.GetMatrix(), 0.0F));

    // Push writes at the current top and then raises the depth. Here a replaces the identity in
    // slot 0, b goes to slot 1 and the depth becomes 3. Each Pop lowers the depth by one, so the
    // first shows b and the second shows a.
    stack.Push(a);
    stack.Push(b);
    EXPECT_EQ(3, stack.GetDepth());
    stack.Pop();
    EXPECT_EQ(b.GetPosition(), stack.GetTop().GetPosition());
    stack.Pop();
    EXPECT_EQ(a.GetPosition(), stack.GetTop().GetPosition());
    EXPECT_EQ(0u, log.Size());

    // The last level can't be popped: the depth stays at 1 and one error is logged.
    stack.Pop();
    EXPECT_EQ(1, stack.GetDepth());
    ASSERT_EQ(1u, log.Size());
    EXPECT_EQ("Matrix stack empty", log.Entries()[0].message);
    // mode is a set of flags, so only the error bit is tested.
    EXPECT_EQ(kError, log.Entries()[0].mode & kError);
}

TEST(MatrixStack, FifteenPushesFitTheSixteenthReportsFull)
{
    LogCapture log;
    MatrixStack stack;
    Matrix4x4f m;
    // A new stack already has depth 1, so 15 pushes bring it to 16.
    for (int i = 0; i < 15; ++i)
    {
        m.SetTranslate(Vector3f(float(i), 0, 0));
        stack.Push(m);
    }
    EXPECT_EQ(16, stack.GetDepth());
    EXPECT_EQ(0u, log.Size());

    stack.Push(Matrix4x4f::identity);
    EXPECT_EQ(16, stack.GetDepth());
    ASSERT_EQ(1u, log.Size());
    EXPECT_EQ("Matrix stack full depth reached", log.Entries()[0].message);
    EXPECT_EQ(kError, log.Entries()[0].mode & kError);

    stack.Pop();
    // The refused push left the depth at 16, so this Pop gives 15 and uncovers slot 14, where the
    // last accepted push stored x = 14.
    EXPECT_EQ(14.0F, stack.GetTop().GetPosition().x);
}
