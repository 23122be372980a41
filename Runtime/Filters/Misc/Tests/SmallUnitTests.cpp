// Vertex welding and the particle line and curve helpers.

#include "Runtime/Filters/Misc/ParticleHelpers.h"
#include "Runtime/Filters/Misc/VertexWelding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Each cube corner is shared by three faces, so the 24 vertices must weld to 24 / 3 = 8.
TEST(VertexWelding, CubeOfTwentyFourVerticesWeldsToEight)
{
    dynamic_array<Vector3f> positions;
    dynamic_array<uint16_t> indices;
    const float s[2] = {-0.5f, 0.5f};
    // Six faces of four corners each, every corner repeated on three faces.
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side)
        {
            const uint16_t base = uint16_t(positions.size());
            for (int i = 0; i < 4; ++i)
            {
                float p[3];
                // The face's own axis takes the side, and bits 0 and 1 of i pick the sign on the
                // other two, so all of p is set. For axis 1, i = 2 gives p[2] = -0.5 and p[0] =
                // 0.5.
                p[axis] = s[side];
                p[(axis + 1) % 3] = s[i & 1];
                p[(axis + 2) % 3] = s[(i >> 1) & 1];
                positions.push_back(Vector3f(p[0], p[1], p[2]));
            }
            const uint16_t quad[6] = {base, uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 2), uint16_t(base + 1),
                                      uint16_t(base + 3)};
            indices.insert(indices.end(), quad, quad + 6);
        }
    // WeldVertices compacts positions in place, so a copy is needed to check every old vertex
    // against the place remap gives it.
    const dynamic_array<Vector3f> original = positions;
    dynamic_array<uint16_t> remap;
    ASSERT_TRUE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(8u, positions.size());
    ASSERT_EQ(24u, remap.size());
    for (size_t j = 0; j < original.size(); ++j)
        EXPECT_EQ(original[j], positions[remap[j]]);
    for (uint16_t index : indices)
        EXPECT_LT(index, 8);
}

// Vertices 0 and 1 differ only in the sign of their zeros and merge; the NaN vertices stay apart
// because NaN equals nothing, itself included. The remap becomes 0, 0, 1, 2, which turns indices 1
// and 3 into 0 and 2.
TEST(VertexWelding, SignedZerosMergeNaNsNeverAndNoDuplicatesChangeNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    dynamic_array<Vector3f> positions;
    positions.push_back(Vector3f(0.0f, 1.0f, 0.0f));
    positions.push_back(Vector3f(-0.0f, 1.0f, -0.0f));
    positions.push_back(Vector3f(nan, 0.0f, 0.0f));
    positions.push_back(Vector3f(nan, 0.0f, 0.0f));
    dynamic_array<uint16_t> indices;
    indices.push_back(1);
    indices.push_back(3);
    dynamic_array<uint16_t> remap;
    ASSERT_TRUE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(3u, positions.size());
    EXPECT_EQ(0, indices[0]);
    EXPECT_EQ(2, indices[1]);

    dynamic_array<Vector3f> distinct;
    distinct.push_back(Vector3f(1, 2, 3));
    distinct.push_back(Vector3f(3, 2, 1));
    dynamic_array<uint16_t> same;
    same.push_back(1);
    // With nothing to merge the call returns false and leaves positions and indices as they were.
    EXPECT_FALSE(WeldVertices(distinct, same, remap));
    EXPECT_EQ(2u, distinct.size());
    EXPECT_EQ(1, same[0]);
}

TEST(ParticleHelpers, Color32LerpMatchesThePerChannelFloor)
{
    ColorRGBA32 out;
    const ColorRGBA32 low(0, 255, 10, 200), high(255, 0, 20, 100);
    Color32Lerp(out, low, high, 0);
    EXPECT_EQ(low, out);
    Color32Lerp(out, low, high, 256);
    EXPECT_EQ(high, out);
    // At t = 255 the rising channel gives floor(255 * 255 / 256) = 254, while the falling one
    // gives 255 + floor(-254.004) = 0, since floor takes a negative step away from zero.
    Color32Lerp(out, low, high, 255);
    EXPECT_EQ(254, out.r); // a rising channel ends one short
    EXPECT_EQ(0, out.g);   // a falling one reaches its target
    Color32Lerp(out, low, high, 128);
    EXPECT_EQ(127, out.r);
    EXPECT_EQ(127, out.g);
    // Every t against the formula, for a rising and a falling channel pair.
    for (uint32_t t = 0; t <= 256; ++t)
    {
        Color32Lerp(out, low, high, t);
        for (int c = 0; c < 4; ++c)
        {
            const int a = low[c], b = high[c];
            // The difference becomes a double before it meets the unsigned t; multiplied as
            // integers, a negative one would wrap.
            const int expected = a + int(std::floor(double(b - a) * t / 256.0));
            ASSERT_EQ(expected, out[c]) << "t " << t << " channel " << c;
        }
    }
}

TEST(ParticleHelpers, FloatLerpNormaliseAndSideOffset)
{
    ColorRGBAf c;
    // The factor is not clamped: 2.0 extrapolates red to 2 and blue to 0.25 * 2 = 0.5.
    ColorRGBAfLerp(c, ColorRGBAf(0, 0, 0, 0), ColorRGBAf(1, 0.5f, 0.25f, 1), 2.0f);
    EXPECT_FLOAT_EQ(2.0f, c.r);
    EXPECT_FLOAT_EQ(0.5f, c.b);
    Vector2f v(3, 4);
    // Source and destination are the same vector, so the helper has to work in place. The length
    // is 5, giving 3 / 5 and 4 / 5.
    NormalizeVector2(v, v);
    EXPECT_FLOAT_EQ(0.6f, v.x);
    EXPECT_FLOAT_EQ(0.8f, v.y);
    Vector2f zero(0, 0);
    // A vector without length must come out as zero, not as the NaN of 0 / 0.
    NormalizeVector2(zero, zero);
    EXPECT_EQ(0.0f, zero.x);
    Vector2f side;
    // The results agree with the x and y of the two vectors' cross product, normalised and scaled:
    // here (0, 5) becomes (0, 0.5).
    SegmentSideOffset(side, Vector3f(0, 0, 5), Vector3f(1, 0, 0), 0.5f);
    EXPECT_FLOAT_EQ(0.0f, side.x);
    EXPECT_FLOAT_EQ(0.5f, side.y);
    // This cross product is (0, 0, -3), which has no x or y part, so the offset is zero.
    SegmentSideOffset(side, Vector3f(1, 2, 0), Vector3f(2, 1, 0), 1.0f);
    EXPECT_EQ(0.0f, side.x);
    EXPECT_EQ(0.0f, side.y);
}

TEST(ParticleHelpers, DualCubicAcceptsShortCurvesSpanningZeroToOne)
{
    const CurveKey accepted[] = {{0.00005f, 0, 0, 0}, {0.99995f, 1, 0, 0}};
    const CurveKey firstLate[] = {{0.0001f, 0, 0, 0}, {1, 1, 0, 0}};
    const CurveKey lastEarly[] = {{0, 0, 0, 0}, {0.9999f, 1, 0, 0}};
    const CurveKey four[] = {{0, 0, 0, 0}, {0.3f, 0, 0, 0}, {0.6f, 0, 0, 0}, {1, 0, 0, 0}};
    EXPECT_TRUE(CurveFitsDualCubic(nullptr, 0));
    EXPECT_TRUE(CurveFitsDualCubic(four, 1));
    EXPECT_TRUE(CurveFitsDualCubic(accepted, 2));
    EXPECT_FALSE(CurveFitsDualCubic(firstLate, 2));
    EXPECT_FALSE(CurveFitsDualCubic(lastEarly, 2));
    EXPECT_FALSE(CurveFitsDualCubic(four, 4));

    // The nines are a marker: a refused curve must leave the output as it was.
    DualCubicCurve untouched = {9, 9, 9, 9, 9, 9, 9, 9, 9};
    EXPECT_FALSE(BuildDualCubic(untouched, four, 4, 1.0f));
    EXPECT_FLOAT_EQ(9.0f, untouched.split);

    const CurveKey one[] = {{0.5f, 2, 0, 0}};
    DualCubicCurve curve;
    // A single key is a constant whatever its time: 2 * 3 = 6 in both halves, with the split at
    // the end.
    ASSERT_TRUE(BuildDualCubic(curve, one, 1, 3.0f));
    EXPECT_FLOAT_EQ(6.0f, curve.d0);
    EXPECT_FLOAT_EQ(6.0f, curve.d1);
    EXPECT_FLOAT_EQ(1.0f, curve.split);

    const CurveKey hill[] = {{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}};
    // Each half is a flat-ended cubic over 0.5. Rising by 2 gives a = -2 * 2 / 0.125 = -32 and b =
    // 3 * 2 / 0.25 = 24; falling by 2 flips both signs and starts from d1 = 2.
    ASSERT_TRUE(BuildDualCubic(curve, hill, 3, 2.0f));
    EXPECT_FLOAT_EQ(-32.0f, curve.a0);
    EXPECT_FLOAT_EQ(24.0f, curve.b0);
    EXPECT_FLOAT_EQ(32.0f, curve.a1);
    EXPECT_FLOAT_EQ(-24.0f, curve.b1);
    EXPECT_FLOAT_EQ(2.0f, curve.d1);
    EXPECT_FLOAT_EQ(0.5f, curve.split);
    const float times[] = {0, 0.25f, 0.5f, 0.75f, 1};
    const float values[] = {0, 1, 2, 1, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(values[i], curve.Evaluate(times[i]), 1e-5f) << "t " << times[i];
}

// The smallest curve type the template forms accept.
struct TestCurve
{
    std::vector<CurveKey> keys;
    // Counts the calls, so a test can tell that changing the keys also dropped the cache.
    int invalidations = 0;
    int GetKeyCount() const { return int(keys.size()); }
    const CurveKey& GetKey(int i) const { return keys[size_t(i)]; }
    void SetKeys(const CurveKey* k, int n) { keys.assign(k, k + n); }
    void InvalidateCache() { ++invalidations; }
};

TEST(ParticleHelpers, ConstantCurveHasTwoFlatKeys)
{
    TestCurve curve;
    // Starting from three keys shows that the old ones are replaced, not added to.
    curve.keys.resize(3);
    DualCubicCurve out;
    ASSERT_TRUE(MakeConstantCurve(curve, out, 0.5f));
    EXPECT_EQ(2, curve.GetKeyCount());
    EXPECT_EQ(1, curve.invalidations);
    // Entries 3 and 7 are the constants of the two halves and entry 8 is the split; the higher
    // powers are all zero.
    const float expected[9] = {0, 0, 0, 0.5f, 0, 0, 0, 0.5f, 1};
    const float* got = &out.a0;
    for (int i = 0; i < 9; ++i)
        EXPECT_FLOAT_EQ(expected[i], got[i]) << i;
}
}
