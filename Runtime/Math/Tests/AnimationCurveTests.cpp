/*
 * Checks curve evaluation and key editing against values small enough to work out by hand. Most
 * scalar cases start from a two-key curve, then change its infinity modes or slopes and sample
 * inside and outside the key range. Evaluate follows the infinity modes, while EvaluateClamp holds
 * the end keys. The last test repeats the stepping check on vector and quaternion curves, where an
 * infinite slope acts on one component or on the whole value.
 */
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
    // With flat slopes the segment is 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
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
    // A second key at an existing time is refused with -1; an earlier time is inserted in front
    // and returns index 0.
    EXPECT_EQ(curve.AddKey(Keyframe(0.5f, 1.0f)), -1);
    EXPECT_EQ(curve.AddKey(Keyframe(0.25f, 1.0f)), 0);
}

TEST(AnimationCurve, InfinityModesRepeatPingPongAndStep)
{
    AnimationCurve repeat = TwoKeys(0.0f, 1.0f, 2.0f);
    repeat.SetPostInfinity(AnimationCurve::kRepeat);
    // The curve spans 2 s, so 5 wraps to 5 - 2 * 2 = 1.
    EXPECT_FLOAT_EQ(repeat.Evaluate(5.0f), repeat.Evaluate(1.0f));
    AnimationCurve pingPong = TwoKeys(0.0f, 1.0f, 2.0f);
    pingPong.SetPostInfinity(AnimationCurve::kPingPong);
    // Past the end time runs backwards: 3 folds to 4 - 3 = 1, and 4 arrives back at the first key.
    EXPECT_FLOAT_EQ(pingPong.Evaluate(3.0f), pingPong.Evaluate(1.0f));
    EXPECT_FLOAT_EQ(pingPong.Evaluate(4.0f), 0.0f);
    Keyframe keys[2] = {Keyframe(0.0f, 0.0f), Keyframe(1.0f, 1.0f)};
    // An infinite slope turns the segment into a step: the left value holds until the next key's
    // time is reached, so 0.99 still gives 0 and 1.0 gives 1.
    keys[0].outSlope = std::numeric_limits<float>::infinity();
    AnimationCurve step;
    step.Assign(keys, keys + 2);
    EXPECT_EQ(step.Evaluate(0.99f), 0.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 1.0f);
}
}

namespace
{
TEST(AnimationCurve, ClampedEvaluationHoldsTheEndKeys)
{
    AnimationCurve curve = TwoKeys(3.0f, 7.0f, 2.0f);
    curve.SetPreInfinity(AnimationCurve::kRepeat);
    curve.SetPostInfinity(AnimationCurve::kPingPong);
    EXPECT_EQ(curve.EvaluateClamp(-10.0f), 3.0f);
    EXPECT_EQ(curve.EvaluateClamp(10.0f), 7.0f);
    EXPECT_EQ(curve.EvaluateClamp(2.0f), 7.0f);
    // Halfway between flat keys the blend is 0.5, giving 3 + 0.5 * (7 - 3) = 5.
    EXPECT_FLOAT_EQ(curve.EvaluateClamp(1.0f), 5.0f);
    // Both caches stay apart: the infinity modes still apply to Evaluate.
    EXPECT_FLOAT_EQ(curve.Evaluate(3.0f), curve.Evaluate(1.0f));
    EXPECT_EQ(AnimationCurve().EvaluateClamp(1.0f), 0.0f);
}

TEST(AnimationCurve, NarrowSegmentsAreWidenedToATenThousandthOfASecond)
{
    // The keys are 0.00005 s apart; without the widening the sample below would be the midpoint
    // and give 0.5.
    AnimationCurve curve = TwoKeys(0.0f, 1.0f, 0.00005f);
    // Over a width of 0.0001 s, 0.000025 s is a quarter of the segment.
    EXPECT_NEAR(curve.EvaluateClamp(0.000025f), 0.15625f, 1e-3f);
}

TEST(AnimationCurve, KeyEditing)
{
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKeySmooth(1.0f, 2.0f), 0);
    EXPECT_EQ(curve.GetKey(0).inSlope, 0.0f);
    EXPECT_EQ(curve.AddKeySmooth(1.0f, 5.0f), -1);
    curve.AddKeySmooth(0.0f, 0.0f);
    curve.AddKeySmooth(2.0f, 6.0f);
    // Inner key: the mean of the slopes on its two sides (2 and 4).
    EXPECT_FLOAT_EQ(curve.GetKey(1).outSlope, 3.0f);
    // Weight 1 takes the left side's slope alone, (2 - 0) / (1 - 0) = 2, where the even mix gave
    // 3.
    curve.SmoothTangents(1, 1.0f);
    EXPECT_FLOAT_EQ(curve.GetKey(1).inSlope, 2.0f);
    // A move next to a neighbour keeps the old time.
    EXPECT_EQ(curve.MoveKey(1, Keyframe(1.999999f, 4.0f)), 1);
    // Only the time is refused; the new value 4 is still stored.
    EXPECT_EQ(curve.GetKey(1).time, 1.0f);
    EXPECT_EQ(curve.GetKey(1).value, 4.0f);
    EXPECT_EQ(curve.MoveKey(1, Keyframe(1.5f, 4.0f)), 1);
    EXPECT_EQ(curve.GetKey(1).time, 1.5f);
    // A time equal to the first key's counts as before the curve and gives -1. Between keys the
    // result is the key on the left: 1.7 lies after the key at 1.5, index 1.
    EXPECT_EQ(curve.FindIndex(0.0f), -1);
    EXPECT_EQ(curve.FindIndex(1.7f), 1);
    curve.RemoveKey(0);
    EXPECT_EQ(curve.GetKeyCount(), 2);
}

TEST(AnimationCurve, ScriptWrapModesMapToInfinityCodes)
{
    // Modes 1 and 0 do not survive a round trip: both are stored as 2, the same code as mode 8,
    // and so read back as 8.
    const struct { int set; int stored; int read; } cases[] = {{8, 2, 8}, {2, 1, 2}, {4, 0, 4}, {1, 2, 8}, {0, 2, 8}};
    for (const auto& c : cases)
    {
        AnimationCurve curve;
        curve.SetPostWrapMode(c.set);
        EXPECT_EQ(curve.GetPostInfinity(), c.stored) << c.set;
        EXPECT_EQ(curve.GetPostWrapMode(), c.read) << c.set;
    }
}

TEST(AnimationCurve, VectorAndRotationCurvesStepPerComponentAndAsAWhole)
{
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurveVec3::Key vectorKeys[2] = {AnimationCurveVec3::Key(0.0f, Vector3f(0, 0, 0)),
                                             AnimationCurveVec3::Key(1.0f, Vector3f(1, 2, 3))};
    // Only y steps: it stays at the first key's 0 while x and z go on blending to half of 1 and 3.
    vectorKeys[0].outSlope.y = inf;
    AnimationCurveVec3 vector;
    vector.Assign(vectorKeys, vectorKeys + 2);
    const Vector3f v = vector.EvaluateClamp(0.5f);
    EXPECT_FLOAT_EQ(v.x, 0.5f);
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_FLOAT_EQ(v.z, 1.5f);

    AnimationCurveQuat::Key rotationKeys[2] = {AnimationCurveQuat::Key(0.0f, Quaternionf(0, 0, 0, 1)),
                                               AnimationCurveQuat::Key(1.0f, Quaternionf(0, 1, 0, 0))};
    AnimationCurveQuat rotation;
    rotation.Assign(rotationKeys, rotationKeys + 2);
    // The components are blended without renormalising: w goes from 1 to 0 and is 0.5 halfway,
    // whereas a unit result would have about 0.707.
    EXPECT_FLOAT_EQ(rotation.EvaluateClamp(0.5f).w, 0.5f);
    // One infinite component holds the whole rotation at the first key, even though z is 0 in both
    // keys. Here it sits on the right key's inSlope, so that side of the segment must be looked at
    // as well as the left key's outSlope.
    rotationKeys[1].inSlope.z = inf;
    rotation.Assign(rotationKeys, rotationKeys + 2);
    const Quaternionf q = rotation.EvaluateClamp(0.5f);
    EXPECT_EQ(q.y, 0.0f);
    EXPECT_EQ(q.w, 1.0f);
}
}
