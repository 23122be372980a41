// Animation states: time and wrap modes, stopping at the end, fades, speed,
// normalised time and mixing transforms.

#include "Runtime/Animation/Tests/AnimationTestSupport.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <limits>

using namespace Ordel;

namespace
{
// Steps single animation states by hand and checks their time, weight and enabled flag after each
// step. Playing builds a fresh clip, component and state, and the tests pass explicit global times
// to UpdateTime, so the results do not depend on the real clock. The first update at global time 0
// sets the starting point, and later ones move the state by the difference. Tests that loop over
// several cases destroy all objects before the next one.
class AnimationStateTest : public AnimationTest
{
protected:
    // A state of a clip with the range [start, end], enabled at weight 1,
    // last updated at global time 0.
    AnimationState& Playing(float start, float end, int wrapMode)
    {
        AnimationClip& clip = NewClip("clip");
        // The two keys alone set the clip's range, so `start` and `end` become the state's limits.
        AddPositionXTrack(clip, "", {{start, 0.0f}, {end, 1.0f}});
        animation = &Animate(Make("Animated"), {&clip});
        AnimationState& state = *animation->GetState("clip");
        // The mode is set on the state, not on the clip, which keeps its default.
        state.SetWrapMode(wrapMode);
        state.SetEnabled(true);
        state.SetWeight(1.0f);
        return state;
    }

    // Component of the latest state made by Playing, needed as an argument to UpdateTime. After
    // DestroyAllGameObjects it must not be used until Playing has run again.
    Animation* animation = nullptr;
};

TEST_F(AnimationStateTest, StepsOverTheClipEndByWrapMode)
{
    struct Case
    {
        int wrapMode;
        float wrapped;
        bool stops;
    };
    // Each case goes from 1.9 to 2.2 on a clip that ends at 2. Clamping holds 2.0, repeating gives
    // 2.2 - 2 = 0.2 and ping-pong gives 4 - 2.2 = 1.8. The default mode stops as well but keeps
    // the unclamped 2.2 for its last sample.
    const Case cases[] = {
        {kWrapClamp, 2.0f, true},
        {kWrapDefault, 2.2f, true},
        {kWrapClampForever, 2.0f, false},
        {kWrapRepeat, 0.2f, false},
        {kWrapPingPong, 1.8f, false},
    };
    for (const Case& c : cases)
    {
        AnimationState& state = Playing(0.0f, 2.0f, c.wrapMode);
        state.SetTime(1.9);
        state.UpdateTime(0.0, *animation);
        const AnimationState::UpdateResult result = state.UpdateTime(0.3, *animation);
        EXPECT_EQ(result == AnimationState::kStateStopped, c.stops) << c.wrapMode;
        if (c.stops)
        {
            // Stopped: disabled and rewound, weight forced to 0.
            EXPECT_FALSE(state.GetEnabled()) << c.wrapMode;
            EXPECT_EQ(state.GetTime(), 0.0) << c.wrapMode;
            EXPECT_EQ(state.GetWrappedTime(), 0.0f) << c.wrapMode;
            EXPECT_EQ(state.GetWeight(), 0.0f) << c.wrapMode;
            // The final sample happens where it stopped.
            state.BeginFinalSample();
            EXPECT_NEAR(state.GetWrappedTime(), c.wrapped, 1e-5f) << c.wrapMode;
            // Stopping set the weight to 0; during the final sample it is a tiny value instead, so
            // the state still takes part.
            EXPECT_FLOAT_EQ(state.GetWeight(), 0.0001001f);
            state.EndFinalSample();
            EXPECT_FALSE(state.GetEnabled());
        }
        else
        {
            EXPECT_NEAR(state.GetWrappedTime(), c.wrapped, 1e-5f) << c.wrapMode;
            EXPECT_NEAR(state.GetTime(), 2.2, 1e-6) << c.wrapMode;
            EXPECT_TRUE(state.GetEnabled());
        }
        DestroyAllGameObjects();
    }
}

TEST_F(AnimationStateTest, AnAutomaticFadeOutBeginsBeforeTheEnd)
{
    AnimationState& state = Playing(0.0f, 1.0f, kWrapClamp);
    // The clip ends at 1.0, so the fade starts at 0.5. A state exactly at 0.5 still has its full
    // weight.
    state.SetAutoFadeOutLength(0.5f);
    state.UpdateTime(0.0, *animation);
    EXPECT_EQ(state.UpdateTime(0.5, *animation), AnimationState::kStateRunning);
    EXPECT_EQ(state.GetWeight(), 1.0f);
    // 0.25 s into the fade-out (overshoot and step both count).
    state.UpdateTime(0.625, *animation);
    // The state is 0.125 past the start of the fade and the step was 0.125 too; together 0.25 of a
    // 0.5 s fade leaves half the weight.
    EXPECT_NEAR(state.GetWeight(), 0.5f, 1e-5f);
    EXPECT_EQ(state.UpdateTime(1.1, *animation), AnimationState::kStateStopped);
    EXPECT_FALSE(state.GetEnabled());
}

TEST_F(AnimationStateTest, FadesPassTheirTargetBeforeTheyComplete)
{
    AnimationState& state = Playing(0.0f, 10.0f, kWrapRepeat);
    state.UpdateTime(0.0, *animation);
    // From weight 1 to 0 in 0.5 s is a speed of -2 per second. The last argument makes the state
    // stop once the fade completes.
    state.FadeTo(0.0f, 0.5f, true);
    EXPECT_FLOAT_EQ(state.GetFadeSpeed(), -2.0f);
    state.UpdateTime(0.25, *animation);
    EXPECT_FLOAT_EQ(state.GetWeight(), 0.5f);
    // Exactly at the target is not past it.
    state.UpdateTime(0.5, *animation);
    EXPECT_EQ(state.GetWeight(), 0.0f);
    EXPECT_TRUE(state.GetEnabled());
    EXPECT_TRUE(state.IsFading());
    // This step would carry the weight below 0, so the fade completes and the state stops.
    EXPECT_EQ(state.UpdateTime(0.75, *animation), AnimationState::kStateStopped);
    EXPECT_FALSE(state.GetEnabled());
    EXPECT_EQ(state.GetWeight(), 0.0f);
}

TEST_F(AnimationStateTest, FadeSpeeds)
{
    AnimationState& state = Playing(0.0f, 10.0f, kWrapRepeat);
    // No length: the next update completes it.
    state.FadeTo(0.25f, 0.0f, false);
    // The change from 1 to 0.25 is -0.75, multiplied by the top speed of 100000 in place of a
    // division by zero.
    EXPECT_FLOAT_EQ(state.GetFadeSpeed(), -75000.0f);
    // Towards the weight it has: the fastest speed.
    state.SetWeightImmediate(0.5f, false);
    state.FadeTo(0.5f, 1.0f, false);
    // The difference is 0 here and would give no speed at all, so the fade gets the top speed and
    // ends soon.
    EXPECT_EQ(state.GetFadeSpeed(), 100000.0f);
    // A slower fade to the same target keeps the faster one.
    state.SetWeightImmediate(1.0f, false);
    state.FadeTo(0.0f, 0.5f, true);
    // This fade alone would run at -0.5 per second; the -2 already under way stays.
    state.FadeTo(0.0f, 2.0f, true);
    EXPECT_FLOAT_EQ(state.GetFadeSpeed(), -2.0f);
}

TEST_F(AnimationStateTest, NormalisedTimeIsMeasuredAgainstTheClipEnd)
{
    AnimationState& state = Playing(1.0f, 3.0f, kWrapRepeat);
    state.SetNormalizedTime(0.5f);
    // The factor is the clip's end, 3, not its span of 2: 0.5 * 3 = 1.5, and time 6 gives 6 / 3 =
    // 2. GetLength follows the same rule.
    EXPECT_EQ(state.GetTime(), 1.5);
    state.SetTime(6.0);
    EXPECT_EQ(state.GetNormalizedTime(), 2.0);
    EXPECT_EQ(state.GetLength(), 3.0f);
}

TEST_F(AnimationStateTest, EnablingMeasuresTheFirstStepFromNow)
{
    AnimationState& state = Playing(0.0f, 100.0f, kWrapRepeat);
    state.SetEnabled(false);
    state.UpdateTime(10.0, *animation);  // as the manager would, from now
    // Enabling resets the last global time from 10 to the time manager's 0. Without that, the next
    // step would count from 10 and run backwards.
    state.SetEnabled(true);
    // Enabled at the time manager's time (0): a step to 1/30 s moves 1/30 s.
    state.SetTime(0.0);
    state.UpdateTime(1.0 / 30.0, *animation);
    EXPECT_NEAR(state.GetTime(), 1.0 / 30.0, 1e-6);
    // A state that stays enabled catches up with everything elapsed.
    state.UpdateTime(10.0, *animation);
    EXPECT_NEAR(state.GetTime(), 10.0, 1e-5);
}

TEST_F(AnimationStateTest, TimesAndSpeedsThatAreNotNumbersAreRefused)
{
    AnimationState& state = Playing(0.0f, 1.0f, kWrapRepeat);
    state.SetTime(0.5);
    LogCapture log;
    // Refused values leave the earlier time of 0.5 and the speed of 1 in place, as one bad number
    // would spoil every later step.
    state.SetTime(std::numeric_limits<double>::quiet_NaN());
    state.SetSpeed(std::numeric_limits<float>::infinity());
    EXPECT_EQ(log.Count(kError), 2u);
    EXPECT_TRUE(log.Contains("The time of animation state clip must be a finite number"));
    EXPECT_EQ(state.GetTime(), 0.5);
    EXPECT_EQ(state.GetSpeed(), 1.0f);
}

TEST_F(AnimationStateTest, AClipOfNoLengthHoldsItsStartInEveryWrapMode)
{
    // Repeating and ping-pong wrap by the clip's length, which is 0 here, so these modes need a
    // result that does not divide by it.
    for (int wrapMode : {kWrapRepeat, kWrapPingPong, kWrapClampForever})
    {
        AnimationState& state = Playing(0.5f, 0.5f, wrapMode);
        state.UpdateTime(0.0, *animation);
        state.UpdateTime(1.25, *animation);
        EXPECT_EQ(state.GetWrappedTime(), 0.5f) << wrapMode;
        state.SetTime(3.0);
        EXPECT_EQ(state.GetWrappedTime(), 0.5f) << wrapMode;
        DestroyAllGameObjects();
    }
}

TEST_F(AnimationStateTest, AnUnknownWrapModeReportsAndRunsUnwrapped)
{
    // 3 is none of the modes that the state knows how to wrap.
    AnimationState& state = Playing(0.0f, 1.0f, 3);
    state.UpdateTime(0.0, *animation);
    LogCapture log;
    EXPECT_EQ(state.UpdateTime(1.5, *animation), AnimationState::kStateRunning);
    EXPECT_TRUE(log.Contains("Unknown wrapMode"));
    // The time runs on past the clip's end at 1.0, and the state neither stops nor is disabled.
    EXPECT_FLOAT_EQ(state.GetWrappedTime(), 1.5f);
    EXPECT_TRUE(state.GetEnabled());
}

TEST_F(AnimationStateTest, MixingTransforms)
{
    AnimationState& state = Playing(0.0f, 1.0f, kWrapRepeat);
    Transform& root = *animation->GetGameObjectPtr()->GetTransformPtr();
    Transform& spine = *Make("Spine", &root).GetTransformPtr();
    Transform& chest = *Make("Chest", &spine).GetTransformPtr();
    Transform& legs = *Make("Legs", &root).GetTransformPtr();
    // With no mixing transforms listed, the state applies to every transform.
    EXPECT_TRUE(state.ShouldMixTransform(legs));

    state.AddMixingTransform(spine, false);
    // Adding a transform that is already listed changes nothing, so it has to be removed before it
    // can be added as recursive.
    state.AddMixingTransform(spine, true);
    EXPECT_TRUE(state.ShouldMixTransform(spine));
    EXPECT_FALSE(state.ShouldMixTransform(chest));  // the first entry stays non-recursive
    state.RemoveMixingTransform(spine);
    state.AddMixingTransform(spine, true);
    EXPECT_TRUE(state.ShouldMixTransform(chest));
    EXPECT_FALSE(state.ShouldMixTransform(legs));

    LogCapture log;
    // Cleared first, so the flag checked below can only come from the failed removal.
    state.SetDirtyMask(0);
    state.RemoveMixingTransform(legs);
    EXPECT_TRUE(log.Contains("RemoveMixingTransform couldn't find transform 'Legs' in a list of mixing transforms. You "
                             "can only remove transforms that have been added through AddMixingTransform"));
    EXPECT_EQ(state.GetDirtyMask(), int(AnimationState::kRebindDirty));
}

TEST_F(AnimationStateTest, ClipsTellTheirStatesWhenTheyChangeOrGo)
{
    AnimationState& state = Playing(0.0f, 1.0f, kWrapRepeat);
    AnimationClip& clip = *state.GetClip();
    state.SetWrapMode(kWrapClamp);
    EXPECT_EQ(state.GetStopTime(), 1.0f);
    // An event beyond the last key at 1.0 stretches the clip's range to 3.0, and the state must
    // pick this up without being made again.
    AddEvent(clip, 3.0f, "Late");
    EXPECT_EQ(state.GetClipRange().second, 3.0f);
    // A clip read (post-loaded) after its state was made moves where it stops.
    EXPECT_EQ(state.GetStopTime(), 3.0f);
    EXPECT_TRUE(state.HasEvents());
    // From here on `clip` refers to a destroyed object; only the state may be asked, and it must
    // have let go of the clip.
    DestroySingleObject(&clip);
    EXPECT_EQ(state.GetClip(), nullptr);
    EXPECT_FALSE(state.HasEvents());
    // A state without a clip contributes nothing and breaks nothing.
    animation->UpdateAnimation(0.5);
    // Nothing is compared after these calls; the test passes if they run through with a state that
    // has no clip.
    animation->Sample();
}
} // namespace
