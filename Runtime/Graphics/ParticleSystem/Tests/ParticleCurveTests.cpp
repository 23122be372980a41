// Value curves, gradients and the particle buffer: the dual-cubic form of
// short curves agrees with the animation curve and is used only where it
// fits; the four curve states and the four gradient states blend as given;
// removal moves the last particle into the hole; script records round-trip.

#include "Runtime/Graphics/ParticleSystem/ParticleBuffer.h"
#include "Runtime/Graphics/ParticleSystem/ParticleModuleHelpers.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemCurves.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Replaces all keys of the curve. An empty list gives an empty range, which is how a curve without
// keys is made further down.
void SetKeys(AnimationCurve& curve, std::vector<Keyframe> keys)
{
    curve.Assign(keys.data(), keys.data() + keys.size());
}

// Slopes left out are 0, so the curve is flat on both sides of such a key.
Keyframe Key(float time, float value, float inSlope = 0.0f, float outSlope = 0.0f)
{
    Keyframe key(time, value);
    key.inSlope = inSlope;
    key.outSlope = outSlope;
    return key;
}

// Only the max curve gets the keys. The polynomials are derived from the keys, so the rebuild has
// to follow the assignment; without it polynomialReady would not describe the new keys.
MinMaxCurve CurveOf(std::vector<Keyframe> keys, int state = kMinMaxCurveCurve, float scalar = 1.0f)
{
    MinMaxCurve curve;
    SetKeys(curve.maxCurve, keys);
    curve.scalar = scalar;
    curve.SetState(state);
    curve.RebuildPolynomials();
    return curve;
}
} // namespace

TEST(MinMaxCurve, ShortCurvesTakeTheDualCubicAndAgreeWithTheAnimationCurve)
{
    const MinMaxCurve three = CurveOf({Key(0, 0, 0, 2), Key(0.4f, 1, 0.5f, -1), Key(1, 0.25f, 1, 1)}, kMinMaxCurveCurve, 2.0f);
    ASSERT_TRUE(three.polynomialReady);
    // With three keys the middle key's time is where the first cubic hands over to the second.
    EXPECT_FLOAT_EQ(0.4f, three.maxPolynomial.split);
    const MinMaxCurve four = CurveOf({Key(0, 0), Key(0.3f, 1), Key(0.6f, 0.5f), Key(1, 2)}, kMinMaxCurveCurve, 2.0f);
    EXPECT_FALSE(four.polynomialReady);
    for (float t = 0.0f; t <= 1.0f; t += 0.05f)
    {
        // The scalar is 2, so the expected value is twice the raw curve. The three-key curve goes
        // through the cubics and gets the wider tolerance; the four-key curve has no polynomial
        // form and must match almost exactly.
        EXPECT_NEAR(2.0f * three.maxCurve.Evaluate(t), three.Evaluate(t, 0.3f), 1e-4f) << t;
        EXPECT_NEAR(2.0f * four.maxCurve.Evaluate(t), four.Evaluate(t, 0.3f), 1e-6f) << t;
    }
}

TEST(MinMaxCurve, QualifyingNeedsTheEndKeysAtZeroAndOne)
{
    struct Case
    {
        float first, last;
        bool ready;
    };
    // The cases bracket the tolerance at the ends: a first key at 0.00005 still counts as 0 but
    // 0.0002 does not, and a last key at 1.00009 still counts as 1. The key at 0.5 is the same
    // throughout, so the end keys alone decide.
    const Case cases[] = {{0.00005f, 1.0f, true}, {0.0002f, 1.0f, false}, {0.0f, 0.9f, false}, {0.0f, 1.00009f, true}};
    for (const Case& c : cases)
        EXPECT_EQ(c.ready, CurveOf({Key(c.first, 1), Key(0.5f, 2), Key(c.last, 3)}).polynomialReady) << c.first << " " << c.last;
}

TEST(MinMaxCurve, TwoKeysUseTheSecondSegmentOnlyAfterOne)
{
    const MinMaxCurve curve = CurveOf({Key(0, 1, 0, 4), Key(1, 2, 4, 0)});
    ASSERT_TRUE(curve.polynomialReady);
    EXPECT_FLOAT_EQ(1.0f, curve.maxPolynomial.split);
    EXPECT_FLOAT_EQ(curve.maxPolynomial.a0, curve.maxPolynomial.a1);
    EXPECT_FLOAT_EQ(curve.maxPolynomial.d0, curve.maxPolynomial.d1);
    // At exactly t = 1 the first segment still applies and gives the last key's value, 2; the
    // second segment would start over at 1.
    EXPECT_NEAR(2.0f, curve.EvaluatePolynomial(1.0f, 1.0f), 1e-6f);
    // Past the split the copy starts again at its own start.
    EXPECT_NEAR(curve.EvaluatePolynomial(0.25f, 1.0f), curve.EvaluatePolynomial(1.25f, 1.0f), 1e-6f);
}

TEST(MinMaxCurve, StatesBlendAsStored)
{
    MinMaxCurve scalar;
    // No state is set, so a new curve must act as a plain scalar and ignore both time and random
    // weight.
    scalar.scalar = 7.0f;
    EXPECT_EQ(7.0f, scalar.Evaluate(0.3f, 0.9f));

    // In Curve state the random weight has no effect.
    const MinMaxCurve curve = CurveOf({Key(0, 1), Key(1, 3)});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f, 0.0f), curve.Evaluate(0.5f, 1.0f));

    MinMaxCurve two;
    two.scalar = 2.0f;
    SetKeys(two.maxCurve, {Key(0, 3), Key(1, 3)});
    SetKeys(two.minCurve, {Key(0, 1), Key(1, 1)});
    two.SetState(kMinMaxCurveTwoScalars);
    two.RebuildPolynomials();
    // The blend comes first and the scalar after it: 1 + (3 - 1) * 0.25 = 1.5, times 2 is 3.
    EXPECT_FLOAT_EQ(3.0f, two.Evaluate(0.6f, 0.25f));

    MinMaxCurve curves = two;
    curves.SetState(kMinMaxCurveTwoCurves);
    // The min curve is still the constant 1 copied from above and would qualify by itself, but
    // four keys in the max curve are enough to make the pair not ready. Both curves then go
    // through the animation curve, so the min side adds 0.5 * 2 * 1.
    SetKeys(curves.maxCurve, {Key(0, 0), Key(0.2f, 1), Key(0.4f, 0), Key(1, 4)});
    curves.RebuildPolynomials();
    ASSERT_FALSE(curves.polynomialReady);
    EXPECT_NEAR(0.5f * 2.0f * curves.maxCurve.Evaluate(0.7f) + 0.5f * 2.0f, curves.Evaluate(0.7f, 0.5f), 1e-6f);

    // A curve without keys in TwoScalars state counts as 0.
    MinMaxCurve empty;
    SetKeys(empty.maxCurve, {});
    empty.SetState(kMinMaxCurveTwoScalars);
    empty.RebuildPolynomials();
    EXPECT_FLOAT_EQ(0.0f, empty.Evaluate(0.5f, 1.0f));
}

TEST(MinMaxGradient, StatesAndTheByteBlend)
{
    MinMaxGradient gradient;
    gradient.minColor = ColorRGBA32(0, 0, 0, 0);
    gradient.maxColor = ColorRGBA32(255, 255, 255, 255);
    // The blend is done on bytes with a weight of at most 255 out of 256: 255 * 255 / 256 is just
    // over 254, hence the 254 below.
    gradient.SetState(kMinMaxGradientTwoColors);
    // r = 1 gives 255/256 of the way, not the whole way.
    EXPECT_EQ(ColorRGBA32(254, 254, 254, 254), gradient.Evaluate(0.5f, 1.0f).ToColor32());
    EXPECT_EQ(ColorRGBA32(0, 0, 0, 0), gradient.Evaluate(0.5f, 0.0f).ToColor32());

    gradient.SetState(kMinMaxGradientColor);
    EXPECT_EQ(ColorRGBA32(255, 255, 255, 255), gradient.Evaluate(0.0f, 0.0f).ToColor32());

    // Black to white over life: about grey at half.
    gradient.SetState(kMinMaxGradientGradient);
    gradient.maxGradient.GetKey(0) = ColorRGBA32(0, 0, 0, 255);
    gradient.maxGradient.GetKey(1) = ColorRGBA32(255, 255, 255, 255);
    const ColorRGBA32 half = EvaluateGradientColor32(gradient, 0.5f, 0.0f);
    // The midpoint is 127.5, so either neighbouring byte is accepted. Alpha is 255 in both keys
    // and must stay there.
    EXPECT_NEAR(128, half.r, 1);
    EXPECT_EQ(255, half.a);

    gradient.SetState(kMinMaxGradientTwoGradients);
    const ColorRGBAf blended = gradient.Evaluate(1.0f, 0.25f);
    EXPECT_NEAR(0.75f + 0.25f, blended.r, 1e-5f); // min gradient white, max gradient white at t = 1
}

TEST(ParticleHelpers, MultiplyDampenAndRandomTriple)
{
    // A factor of 128 is 128/255, slightly over a half: 200 gives 100.4, stored as 100, while 255
    // gives exactly 128.
    EXPECT_EQ(ColorRGBA32(100, 50, 25, 128), MultiplyColor32(ColorRGBA32(200, 100, 50, 255), ColorRGBA32(128, 128, 128, 128)));
    const struct
    {
        float value, limit, dampen, result;
    } dampens[] = {{10, 4, 1, 4}, {10, 4, 0.5f, 7}, {-10, 4, 1, -4}, {3, 4, 1, 3}};
    // Only the excess over the limit is dampened: 10 with limit 4 and dampen 0.5 loses half of 6
    // and ends at 7. The limit applies to the magnitude, so -10 becomes -4, and 3 is under the
    // limit and stays.
    for (const auto& d : dampens)
        EXPECT_FLOAT_EQ(d.result, Dampen(d.value, d.limit, d.dampen));
    float a[3], b[3];
    RandomTriple(0.375f, a);
    RandomTriple(0.375f, b);
    // The first number is the input itself; the other two are derived from it, repeat for the same
    // input and differ from each other.
    EXPECT_EQ(0.375f, a[0]);
    EXPECT_EQ(a[1], b[1]);
    EXPECT_EQ(a[2], b[2]);
    EXPECT_NE(a[1], a[2]);
}

TEST(ParticleBuffer, RemovalMovesTheLastParticleIntoTheHole)
{
    ParticleBuffer buffer;
    buffer.Resize(5);
    for (size_t i = 0; i < 5; ++i)
        buffer.size[i] = float(i);
    buffer.EnableRotationAxis();
    // Enabling the axis on a buffer that already holds particles must fill in the default axis for
    // them too.
    EXPECT_EQ(Vector3f(0, 1, 0), buffer.rotationAxis[4]);
    // The destination comes first: particle 4 is copied over particle 3. The copy has to precede
    // the shrink, which drops index 4.
    buffer.CopyParticle(3, 4);
    buffer.Resize(4);
    EXPECT_EQ(4.0f, buffer.size[3]);
    // Growing keeps what is there, whatever the capacity.
    buffer.Resize(1000);
    EXPECT_EQ(4.0f, buffer.size[3]);
    EXPECT_EQ(Vector3f(0, 1, 0), buffer.rotationAxis[3]);
}

TEST(ParticleBuffer, ScriptRecordsRoundTripAllTwelveFields)
{
    ParticleBuffer buffer;
    // The rotation axis and birth carry are optional arrays, so both are switched on to give those
    // two record fields a place in the buffer.
    buffer.EnableRotationAxis();
    buffer.EnableBirthEmitCarry();
    ScriptParticle in[2] = {};
    in[0].position = Vector3f(1, 2, 3);
    in[0].lifetimeVelocity = Vector3f(4, 5, 6);
    in[0].rotationAxis = Vector3f(0, 0, 1);
    in[0].color = ColorRGBA32(1, 2, 3, 4);
    in[0].birthEmitCarry = 0.5f;
    in[1].remainingLifetime = 7.0f;
    buffer.Resize(2);
    buffer.CopyFromScript(in, 2);
    ScriptParticle out[2] = {};
    buffer.CopyToScript(out, 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(0, std::memcmp(&in[i], &out[i], sizeof(ScriptParticle))) << i;
}
