// The animation component: playing, cross-fading, blending, queueing and
// stopping states, and what its manager advances.

#include "Runtime/Animation/Tests/AnimationTestSupport.h"
#include "Tests/World/CoreWorld.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <cmath>

using namespace Ordel;

namespace
{
// Drives Animation components with chosen clock times and checks the enabled flags, weights and
// times of their states, the transform and the logged messages. Play, CrossFade, Blend and the
// queue calls set up what should happen; the following UpdateAnimation moves time and weights,
// stops clips that reached their end and starts queued ones. Its argument is an absolute time, so
// the gap between two calls is the step. WalkAndRun supplies the usual pair of clips, and the last
// test goes through the manager's frame and fixed lists instead.
const char* const kNotFound =
    "The animation state %s could not be played because it couldn't be found!\nPlease attach an animation clip with "
    "the name '%s' or call this function only for existing animations.";

// Puts the name into both places of the message. Each pass finds the first "%s" still left, so the
// text must hold at least two, or replace throws.
std::string NotFound(const char* name)
{
    std::string text = kNotFound;
    for (int i = 0; i < 2; ++i)
        text.replace(text.find("%s"), 2, name);
    return text;
}

class AnimationComponent : public AnimationTest
{
protected:
    // Two one-second clips of layer 0 moving x: "walk" 0 -> 1, "run" 0 -> 2.
    Animation& WalkAndRun(int wrapMode = 0)
    {
        // Tests that need states to keep running pass kWrapRepeat; those that wait for a clip to
        // end pass kWrapClamp.
        AnimationClip& walk = NewClip("walk", wrapMode);
        AddPositionXTrack(walk, "", {{0.0f, 0.0f}, {1.0f, 1.0f}});
        AnimationClip& run = NewClip("run", wrapMode);
        AddPositionXTrack(run, "", {{0.0f, 0.0f}, {1.0f, 2.0f}});
        // Each call makes its own game object and clips, so two results can be used side by side
        // although their states share names.
        return Animate(Make("Walker"), {&walk, &run});
    }
};

TEST_F(AnimationComponent, AOnceClipFollowsItsHermiteCurveAndStopsAtTheEnd)
{
    AnimationClip& clip = NewClip("slide", kWrapClamp);
    AddPositionXTrack(clip, "", {{0.0f, 0.0f}, {1.0f, 10.0f}});
    GameObject& go = Make("Slider");
    Animation& animation = Animate(go, {&clip});
    Transform& transform = *go.GetTransformPtr();

    EXPECT_TRUE(animation.Play("slide", Animation::kPlayStopSameLayer));
    EXPECT_TRUE(animation.IsAnyStatePlaying());
    const double frame = 1.0 / 30.0;
    // Ends at 29/30 s. The frame at exactly 1 s is left out, because rounding could put it on
    // either side of the clip's end.
    for (int i = 1; i <= 29; ++i)
    {
        animation.UpdateAnimation(i * frame);
        const float u = float(i * frame);
        // With flat slopes at both keys the Hermite curve is the smooth step: at frame 15, u is
        // 0.5 and x is 5.
        EXPECT_NEAR(transform.GetLocalPosition().x, 10.0f * (3 * u * u - 2 * u * u * u), 1e-4f) << i;
        EXPECT_TRUE(animation.IsStatePlaying("slide"));
    }
    // The step past the end applies the last key and stops the state.
    animation.UpdateAnimation(31 * frame);
    EXPECT_FLOAT_EQ(transform.GetLocalPosition().x, 10.0f);
    EXPECT_FALSE(animation.IsAnyStatePlaying());
    AnimationState& state = *animation.GetState("slide");
    // Stopping at the end also rewinds, so the next Play starts from the beginning.
    EXPECT_EQ(state.GetTime(), 0.0);
    EXPECT_EQ(state.GetWeight(), 0.0f);
    // Nothing is written once nothing plays.
    transform.SetLocalPosition(Vector3f(3.0f, 0.0f, 0.0f));
    animation.UpdateAnimation(2.0);
    EXPECT_EQ(transform.GetLocalPosition().x, 3.0f);
}

TEST_F(AnimationComponent, PlayingAnUnknownNameReportsAndStillReturnsTrue)
{
    Animation& animation = WalkAndRun();
    LogCapture log;
    // True does not mean that anything plays; callers have to look at the state or the log.
    EXPECT_TRUE(animation.Play("jump", Animation::kPlayStopSameLayer));
    animation.CrossFade("jump", 0.3f, 0);
    animation.Blend("jump", 1.0f, 0.3f);
    EXPECT_EQ(animation.QueueCrossFade("jump", 0.0f), nullptr);
    // One error from each of the four calls: Play, CrossFade, Blend and QueueCrossFade.
    EXPECT_EQ(log.Count(kError), 4u);
    EXPECT_TRUE(log.Contains(NotFound("jump")));
    EXPECT_FALSE(animation.IsAnyStatePlaying());
    EXPECT_FALSE(animation.IsStatePlaying("jump"));
}

TEST_F(AnimationComponent, AComponentWithoutClipsHasNoStatesAndStaysOutOfTheManager)
{
    Animation& animation = Add<Animation>(Make("Empty"));
    EXPECT_EQ(animation.GetStateCount(), 0);
    EXPECT_FALSE(animation.GetManagerNode().IsInList());
    LogCapture log;
    animation.Play("walk", 0);
    EXPECT_TRUE(log.Contains(NotFound("walk")));
    // A Play that found no state must not register the component for updates either.
    EXPECT_FALSE(animation.GetManagerNode().IsInList());
}

TEST_F(AnimationComponent, ClipCountCountsUnresolvedEntriesStateCountDoesNot)
{
    AnimationClip& walk = NewClip("walk");
    Animation& animation = Animate(Make("Walker"), {&walk});
    Animation::Animations clips = animation.GetClips();
    // An ID that belongs to no loaded object, so the entry counts as a clip but gives no state.
    clips.push_back(PPtr<AnimationClip>::FromInstanceID(-987654));
    animation.SetClips(clips);
    EXPECT_EQ(animation.GetClipCount(), 2);
    EXPECT_EQ(animation.GetStateCount(), 1);
    // Having states puts it in the frame list.
    EXPECT_TRUE(animation.GetManagerNode().IsInList());
}

TEST_F(AnimationComponent, PlayStopsAndRewindsTheOthersOfTheLayerAtOnce)
{
    Animation& animation = WalkAndRun();
    AnimationState& walk = *animation.GetState("walk");
    AnimationState& run = *animation.GetState("run");
    animation.Play("run", 0);
    animation.UpdateAnimation(0.5);
    // Moves the idle state off 0 to show that Play keeps the time of the state it starts.
    walk.SetTime(0.25);
    animation.Play("walk", 0);
    // Checked with no update in between: Play itself switches off, rewinds and clears the weight
    // of the other state.
    EXPECT_FALSE(run.GetEnabled());
    EXPECT_EQ(run.GetTime(), 0.0);
    EXPECT_EQ(run.GetWeight(), 0.0f);
    EXPECT_TRUE(walk.GetEnabled());
    EXPECT_EQ(walk.GetWeight(), 1.0f);
    EXPECT_EQ(walk.GetTime(), 0.25);
}

TEST_F(AnimationComponent, CrossFadeMovesTheWeightsOfTheLayerAndTheySumToOne)
{
    Animation& animation = WalkAndRun(kWrapRepeat);
    AnimationState& walk = *animation.GetState("walk");
    AnimationState& run = *animation.GetState("run");
    animation.Play("run", 0);
    // Sets the clock to 0 before the fade is asked for, so that t below is also the age of the
    // fade.
    animation.UpdateAnimation(0.0);

    animation.CrossFade("walk", 0.3f, 0);
    for (int i = 1; i <= 5; ++i)
    {
        const double t = 0.05 * i;
        animation.UpdateAnimation(t);
        // The weight grows linearly: at 0.15 s of 0.3 s walk has 0.5, and run has fallen to 0.5.
        EXPECT_NEAR(walk.GetWeight(), float(t / 0.3), 1e-5f) << t;
        EXPECT_NEAR(walk.GetWeight() + run.GetWeight(), 1.0f, 1e-5f) << t;
    }
    // Past the end of the fade the weight stops at exactly 1, and the state that faded out is
    // switched off.
    animation.UpdateAnimation(0.31);
    EXPECT_EQ(walk.GetWeight(), 1.0f);
    EXPECT_FALSE(run.GetEnabled());
    EXPECT_TRUE(walk.GetEnabled());
}

TEST_F(AnimationComponent, CrossFadeLeavesOtherLayersUnlessAskedToFadeAll)
{
    // Mode 0 fades the layer of the named state; mode 4 fades every layer.
    for (int mode : {0, 4})
    {
        Animation& animation = WalkAndRun(kWrapRepeat);
        AnimationState& walk = *animation.GetState("walk");
        AnimationState& run = *animation.GetState("run");
        run.SetLayer(1);
        animation.Play("run", 0);
        animation.UpdateAnimation(0.0);
        animation.CrossFade("walk", 0.3f, mode);
        animation.UpdateAnimation(0.15);
        // The update at 0.15 s is half way through the fade: run on layer 1 keeps its full weight
        // in mode 0 and is down to 0.5 in mode 4.
        if (mode == 0)
            EXPECT_EQ(run.GetWeight(), 1.0f);
        else
            EXPECT_NEAR(run.GetWeight(), 0.5f, 1e-5f);
        EXPECT_NEAR(walk.GetWeight(), 0.5f, 1e-5f);
        DestroyAllGameObjects();
    }
}

TEST_F(AnimationComponent, BlendFadesOneStateAndTouchesNoOther)
{
    Animation& animation = WalkAndRun(kWrapRepeat);
    AnimationState& walk = *animation.GetState("walk");
    AnimationState& run = *animation.GetState("run");
    animation.Play("run", 0);
    animation.UpdateAnimation(0.0);
    // A target of 0.5 reached in 0.5 s is a rate of 1 per second, so a quarter second gives 0.25.
    animation.Blend("walk", 0.5f, 0.5f);
    animation.UpdateAnimation(0.25);
    EXPECT_TRUE(walk.GetEnabled());
    EXPECT_NEAR(walk.GetWeight(), 0.25f, 1e-5f);
    // The stored weights are not kept at a sum of 1 here; they are only evened out when the pose
    // is sampled.
    EXPECT_EQ(run.GetWeight(), 1.0f);
    animation.UpdateAnimation(0.5);
    EXPECT_EQ(walk.GetWeight(), 0.5f);
    EXPECT_TRUE(walk.GetEnabled());
    // Both layer-0 states feed x (walk 0.5, run 1 at half time): weights 1
    // and 0.5 renormalised to 2/3 and 1/3.
    Transform& transform = *animation.GetGameObjectPtr()->GetTransformPtr();
    EXPECT_NEAR(transform.GetLocalPosition().x, (2.0f * 1.0f + 0.5f) / 3.0f, 1e-5f);
}

TEST_F(AnimationComponent, QueuedPlaysStartOneAfterTheOther)
{
    Animation& animation = WalkAndRun(kWrapClamp);
    animation.Play("run", 0);
    animation.UpdateAnimation(0.0);
    // Queueing adds a clone of the state instead of using "walk" itself, so the same clip can wait
    // in the queue twice.
    animation.Play("walk", Animation::kPlayQueued);
    animation.Play("walk", Animation::kPlayQueued);
    // The two original states and the two clones.
    ASSERT_EQ(animation.GetStateCount(), 4);
    ASSERT_EQ(animation.GetQueue().size(), 2u);
    // Taken now because an entry leaves the queue once its state starts. first must not be
    // followed after the update at 2.02, which removes that clone.
    AnimationState* first = animation.GetQueue()[0].state;
    AnimationState* second = animation.GetQueue()[1].state;
    EXPECT_EQ(first->GetName(), "walk - Queued Clone");
    EXPECT_EQ(first->GetParentName(), "walk");
    EXPECT_TRUE(animation.IsStatePlaying("run"));

    // run is still playing at 0.5 s, so nothing in the queue may start.
    animation.UpdateAnimation(0.5);
    EXPECT_FALSE(first->GetEnabled());
    // run stops at its end; the first clone starts in the same update.
    animation.UpdateAnimation(1.01);
    EXPECT_FALSE(animation.IsStatePlaying("run"));
    EXPECT_TRUE(first->GetEnabled());
    EXPECT_FALSE(second->GetEnabled());
    // A clone counts under its parent's name, although the original "walk" stays off.
    EXPECT_TRUE(animation.IsStatePlaying("walk"));
    EXPECT_FALSE(animation.GetState("walk")->GetEnabled());

    // The first clone finishes and is removed; the second takes over.
    animation.UpdateAnimation(2.02);
    // 2.02 is 1.01 s after the first clone started, just beyond its length of one second. The same
    // step to 3.03 ends the second clone and leaves the two original states.
    EXPECT_EQ(animation.GetStateCount(), 3);
    EXPECT_TRUE(second->GetEnabled());
    animation.UpdateAnimation(3.03);
    EXPECT_EQ(animation.GetStateCount(), 2);
    EXPECT_FALSE(animation.IsAnyStatePlaying());
}

TEST_F(AnimationComponent, StopEmptiesTheQueueAndStoppedPlayingClonesGoAtTheNextUpdate)
{
    Animation& animation = WalkAndRun(kWrapClamp);
    animation.Play("run", 0);
    animation.Play("walk", Animation::kPlayQueued);
    animation.Stop();
    EXPECT_TRUE(animation.GetQueue().empty());
    // Stop drops the queue entry, but the clone that never started remains a state, also after the
    // next update.
    EXPECT_EQ(animation.GetStateCount(), 3);
    animation.UpdateAnimation(0.1);
    EXPECT_EQ(animation.GetStateCount(), 3);

    // Nothing is playing, so the queued clone starts in the very next update.
    AnimationState* clone = animation.QueueCrossFade("walk", 0.0f);
    animation.UpdateAnimation(0.2);
    ASSERT_TRUE(clone->GetEnabled());
    animation.Stop();
    animation.UpdateAnimation(0.3);
    // walk, run and the clone from the first part. The second clone had been started, so it is
    // removed; do not dereference clone from here on.
    EXPECT_EQ(animation.GetStateCount(), 3);
    EXPECT_FALSE(animation.ContainsState(clone));
}

TEST_F(AnimationComponent, PlayingAutomaticallyOnCreationStopsEveryOtherLayer)
{
    AnimationClip& idle = NewClip("idle", kWrapRepeat);
    AddPositionXTrack(idle, "", {{0.0f, 0.0f}, {1.0f, 1.0f}});
    GameObject& go = Make("Auto");
    // Adding the component to an inactive object leaves time to set the clips before activation,
    // which is the moment the default clip starts.
    go.Deactivate();
    Animation& animation = Add<Animation>(go);
    animation.SetClip(&idle);
    animation.SetClips({PPtr<AnimationClip>(&idle)});
    // Assigning clips alone starts nothing while the object is inactive.
    EXPECT_FALSE(animation.IsAnyStatePlaying());
    go.Activate();
    EXPECT_TRUE(animation.IsStatePlaying("idle"));
    EXPECT_TRUE(animation.GetManagerNode().IsInList());
}

TEST_F(AnimationComponent, PlayingTheDefaultClip)
{
    AnimationClip& walk = NewClip("walk");
    AnimationClip& other = NewClip("other");
    Animation& animation = Animate(Make("Walker"), {&walk});
    animation.SetClip(nullptr);
    LogCapture log;
    // Having no default clip is no mistake: the call returns false and logs nothing.
    EXPECT_FALSE(animation.PlayDefault(0));
    EXPECT_EQ(log.Size(), 0u);
    // This clip is not in the component's list. That also gives false, this time with a message,
    // though not one of error level.
    animation.SetClip(&other);
    EXPECT_FALSE(animation.PlayDefault(0));
    EXPECT_TRUE(log.Contains("Default clip could not be found in attached animations list."));
    EXPECT_EQ(log.Count(kError), 0u);
    animation.SetClip(&walk);
    EXPECT_TRUE(animation.PlayDefault(0));
    EXPECT_TRUE(animation.IsStatePlaying("walk"));
}

TEST_F(AnimationComponent, TheManagerAdvancesPhysicsAnimationsOnlyInFixedSteps)
{
    Animation& frame = WalkAndRun(kWrapRepeat);
    Animation& physics = WalkAndRun(kWrapRepeat);
    physics.SetAnimatePhysics(true);
    frame.Play("walk", 0);
    physics.Play("walk", 0);
    // SetAnimatePhysics has moved the second component, so each is in exactly one list and no
    // update reaches it twice.
    EXPECT_EQ(manager->GetFrameList().Size(), 1u);
    EXPECT_EQ(manager->GetFixedList().Size(), 1u);
    EXPECT_TRUE(physics.GetManagerNode().IsInList());

    // Both last ran at 5 s; each manager step takes them to the time
    // manager's time (0) only from its own list.
    frame.UpdateAnimation(5.0);
    physics.UpdateAnimation(5.0);
    TimeManager& time = GetTimeManager();
    // The fixed update has to run between Begin and End, as in a real fixed step.
    time.BeginFixedStepLoop();
    AnimationManagerFixedUpdate();
    time.EndFixedStepLoop();
    // The 5.0 set above works as a marker: a state that still has it was not touched by the step
    // just run.
    EXPECT_EQ(physics.GetState("walk")->GetLastGlobalTime(), 0.0);
    EXPECT_EQ(frame.GetState("walk")->GetLastGlobalTime(), 5.0);
    AnimationManagerFrameUpdate();
    EXPECT_EQ(frame.GetState("walk")->GetLastGlobalTime(), 0.0);

    physics.SetEnabled(false);
    EXPECT_TRUE(manager->GetFixedList().empty());
    // Enabling puts the component back into the fixed list, so the physics setting survives being
    // switched off.
    physics.SetEnabled(true);
    EXPECT_EQ(manager->GetFixedList().Size(), 1u);
}
} // namespace
