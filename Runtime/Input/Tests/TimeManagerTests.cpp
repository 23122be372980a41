/*
 * Drives the time manager with a fake clock and checks frame deltas, fixed steps, scaling and
 * pausing. Frame moves the clock, updates the frame record and runs the whole fixed-step loop, as
 * a player loop would. The first update after ResetTime has a zero delta, so several tests spend a
 * Frame(0.0) on it before they measure.
 */
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/Clock.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
// A time manager in slot 7 driven by a fake clock.
class TimeManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The override must come before Produce, as the constructor reads the clock. ResetTime
        // then takes 100 as the start, and `now` has to begin at the same reading or the first
        // elapsed time would be off.
        SetMonotonicSecondsOverride(100.0);
        time = static_cast<TimeManager*>(Object::Produce(ClassID(TimeManager)));
        time->Reset();
        SetGlobalManager(ManagerContext::kTimeManager, time);
        time->ResetTime();
        now = 100.0;
    }
    void TearDown() override
    {
        DestroySingleObject(time);
        ClearMonotonicSecondsOverride();
    }

    // One frame after `seconds` of real time; returns its number of fixed steps.
    int Frame(double seconds)
    {
        now += seconds;
        SetMonotonicSecondsOverride(now);
        time->UpdateFrameTime();
        int steps = 0;
        time->BeginFixedStepLoop();
        while (time->StepFixedTime())
            ++steps;
        time->EndFixedStepLoop();
        return steps;
    }

    TimeManager* time = nullptr;
    // Absolute reading of the fake clock; Frame adds to it, so durations accumulate over a test.
    double now = 0.0;
};

TEST_F(TimeManagerTest, FixedDeltaIsClampedAndRaisesTheMaximumDelta)
{
    struct Case { float value; float fixed; };
    // The third case lifts the maximum delta from 1/3 to 10, and it stays there for the fourth: a
    // smaller fixed delta does not lower it again.
    const Case cases[] = {{0.0f, 0.0001f}, {-3.0f, 0.0001f}, {50.0f, 10.0f}, {0.05f, 0.05f}};
    for (const Case& c : cases)
    {
        time->SetFixedDeltaTime(c.value);
        EXPECT_FLOAT_EQ(c.fixed, time->GetFixedDeltaTime()) << c.value;
        EXPECT_FLOAT_EQ(1.0f / c.fixed, time->GetInvFixedDeltaTime()) << c.value;
        EXPECT_GE(time->GetMaximumDeltaTime(), time->GetFixedDeltaTime()) << c.value;
    }
    time->SetFixedDeltaTime(0.02f);
    // The limit also works from the other side: 0.001 is below the fixed delta and becomes 0.02.
    time->SetMaximumDeltaTime(0.001f);
    EXPECT_FLOAT_EQ(0.02f, time->GetMaximumDeltaTime());
}

TEST_F(TimeManagerTest, TimeScaleOf100IsRefusedAndKeepsTheOldScale)
{
    time->SetTimeScale(2.0f);
    {
        LogCapture log;
        // The bound is exclusive, so exactly 100 is the smallest refused value.
        time->SetTimeScale(100.0f);
        EXPECT_TRUE(log.Contains("Time.timeScale is out of range. Needs to be between 0.01 and 100."));
    }
    EXPECT_FLOAT_EQ(2.0f, time->GetTimeScale());
    time->SetTimeScale(0.0f);
    EXPECT_FLOAT_EQ(0.0f, time->GetTimeScale());
    EXPECT_TRUE(time->IsTimeStopped());
}

TEST_F(TimeManagerTest, FixedStepsFollowTheFrameTimeAndCatchUpAtMostTheMaximumDelta)
{
    EXPECT_EQ(0, Frame(0.5)); // the first frame after a reset has no delta
    EXPECT_EQ(0.0f, time->GetDeltaTime());
    EXPECT_EQ(2, Frame(0.05)); // 0.05: steps end at 0.02, 0.04
    EXPECT_EQ(3, Frame(0.05)); // 0.10: 0.06, 0.08, 0.10
    // Frame time is 0.11 and the next step would end at 0.12, so it waits for the following frame.
    EXPECT_EQ(0, Frame(0.01));
    EXPECT_EQ(1, Frame(0.01)); // 0.12
    // Read after the loop has ended, so this is the frame delta; inside the loop it would be the
    // fixed 0.02.
    EXPECT_FLOAT_EQ(0.01f, time->GetDeltaTime());
    // A 5 second hitch counts as the maximum delta (1/3 s): 16 steps of 0.02.
    EXPECT_EQ(16, Frame(5.0));
    EXPECT_FLOAT_EQ(1.0f / 3.0f, time->GetDeltaTime());
    // The zero-delta frame counts too: six calls of Frame, six frames.
    EXPECT_EQ(6, time->GetFrameCount());
}

TEST_F(TimeManagerTest, ScaledTimeAndActiveRecord)
{
    Frame(0.0);
    time->SetTimeScale(0.5f);
    // 0.04 s at half speed is 0.02 of game time, just enough for one step.
    EXPECT_EQ(1, Frame(0.04));
    EXPECT_NEAR(0.02, time->GetCurTime(), 1e-6);
    EXPECT_FALSE(time->IsUsingFixedTimeStep());
    time->BeginFixedStepLoop();
    EXPECT_TRUE(time->IsUsingFixedTimeStep());
    time->EndFixedStepLoop();
    // Negative scales are stored but never run time backwards.
    time->SetTimeScale(-1.0f);
    Frame(0.1);
    EXPECT_NEAR(0.02, time->GetCurTime(), 1e-6);
}

TEST_F(TimeManagerTest, PauseLevelOffsetAndRealtime)
{
    Frame(0.0);
    Frame(0.1);
    time->SetPause(true);
    // The paused frame adds nothing but still moves the last clock reading on, so the 3 seconds do
    // not turn up as a delta later.
    Frame(3.0);
    time->SetPause(false);
    Frame(2.0); // the first frame after resuming has no delta
    EXPECT_NEAR(0.1, time->GetCurTime(), 1e-6);
    time->DidFinishLoadingLevel();
    EXPECT_NEAR(-0.1, time->GetLevelLoadOffset(), 1e-6);
    Frame(0.1);
    EXPECT_NEAR(0.1, time->GetTimeSinceLevelLoad(), 1e-6);
    // Real time ignores pauses and dropped deltas: 0.1 + 3 + 2 + 0.1 = 5.2.
    EXPECT_NEAR(5.2, time->GetRealtimeSinceStartup(), 1e-9);
    EXPECT_FLOAT_EQ(10.0f, time->GetInvDeltaTime());
}
} // namespace
