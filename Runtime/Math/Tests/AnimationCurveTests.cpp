#include "Runtime/Math/AnimationCurve.h"

#include <gtest/gtest.h>

namespace
{
AnimationCurve TwoKeys(float a, float b, float endTime = 1.0f)
{
    AnimationCurve curve;
    curve.AddKey(Keyframe(0.0f, a));
    curve.AddKey(Keyframe(endTime, b));
    return curve;
}

TEST(AnimationCurve, FlatSlopesGiveASmoothStepAndTheEndsClamp)
{
    AnimationCurve curve = TwoKeys(0.0f, 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-3.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(3.0f), 1.0f);
    // Cached segments answer the same after a jump elsewhere.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.15625f);
}

TEST(AnimationCurve, EmptyAndSingleKeyCurves)
{
    AnimationCurve curve;
    EXPECT_EQ(curve.Evaluate(0.3f), 0.0f);
    EXPECT_EQ(curve.GetRange().first, std::numeric_limits<float>::infinity());
    curve.AddKey(Keyframe(0.5f, 0.7f));
    EXPECT_FLOAT_EQ(curve.Evaluate(-10.0f), 0.7f);
    EXPECT_EQ(curve.AddKey(Keyframe(0.5f, 1.0f)), -1);
    EXPECT_EQ(curve.AddKey(Keyframe(0.25f, 1.0f)), 0);
}

TEST(AnimationCurve, InfinityModesRepeatPingPongAndStep)
{
    AnimationCurve repeat = TwoKeys(0.0f, 1.0f, 2.0f);
    repeat.SetPostInfinity(AnimationCurve::kRepeat);
    EXPECT_FLOAT_EQ(repeat.Evaluate(5.0f), repeat.Evaluate(1.0f));
    AnimationCurve pingPong = TwoKeys(0.0f, 1.0f, 2.0f);
    pingPong.SetPostInfinity(AnimationCurve::kPingPong);
    EXPECT_FLOAT_EQ(pingPong.Evaluate(3.0f), pingPong.Evaluate(1.0f));
    EXPECT_FLOAT_EQ(pingPong.Evaluate(4.0f), 0.0f);
    Keyframe keys[2] = {Keyframe(0.0f, 0.0f), Keyframe(1.0f, 1.0f)};
    keys[0].outSlope = std::numeric_limits<float>::infinity();
    AnimationCurve step;
    step.Assign(keys, keys + 2);
    EXPECT_EQ(step.Evaluate(0.99f), 0.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 1.0f);
}
}
