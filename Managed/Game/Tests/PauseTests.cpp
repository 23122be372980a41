// The pause control (game time, sounds and touch routing) and the widget
// tint a panel fades with.

#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

using namespace GameWorld;

namespace
{
// The level is loaded only when another one is current, so consecutive tests share one room and
// depend on the Reset before and after each to drop the pause state.
class PauseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (Text(Call("SaveCases", "LoadedLevel")) != "TouchRoom")
            LoadLevel("TouchRoom");
        Call("PauseCases", "Reset");
        Frames(1);
    }
    void TearDown() override { Call("PauseCases", "Reset"); }
};

TEST_F(PauseTest, PausingFreezesTimePausesSoundsAndSuspendsTouchesUntilResumed)
{
    // Without this the silence checked during the pause would prove nothing, as the speaker might
    // never have played.
    ASSERT_TRUE(Bool(Call("PauseCases", "Playing", {"Speaker"})));
    Call("PauseCases", "SetPaused", {true, true});
    Frames(1);
    EXPECT_EQ(0.0f, Float(Call("PauseCases", "TimeScale")));
    EXPECT_EQ(0.0f, Float(Call("PauseCases", "DeltaTime")));
    EXPECT_FALSE(Bool(Call("PauseCases", "Playing", {"Speaker"})));
    EXPECT_TRUE(Bool(Call("PauseCases", "RouterSuspended")));
    Call("PauseCases", "SetPaused", {false, true});
    Frames(1);
    EXPECT_EQ(1.0f, Float(Call("PauseCases", "TimeScale")));
    EXPECT_TRUE(Bool(Call("PauseCases", "Playing", {"Speaker"})));
    EXPECT_FALSE(Bool(Call("PauseCases", "Playing", {"Silent Speaker"}))) << "what did not play is not started";
    EXPECT_FALSE(Bool(Call("PauseCases", "RouterSuspended")));
}

TEST_F(PauseTest, TheSoundsResumeOnlyWhenBothCallsAskForThem)
{
    struct Case
    {
        bool pauseWithAudio, resumeWithAudio, playingAfter;
    };
    // In the first row the pause silences the speaker and the resume does not ask for sound, so it
    // stays silent; in the second the sound was never paused, so it simply plays on.
    const Case cases[] = {{true, false, false}, {false, true, true}, {true, true, true}};
    for (const Case& c : cases)
    {
        // Each row needs its own reset, since the first one ends with the speaker silent.
        Call("PauseCases", "Reset");
        Frames(1);
        Call("PauseCases", "SetPaused", {true, c.pauseWithAudio});
        Call("PauseCases", "SetPaused", {false, c.resumeWithAudio});
        Frames(1);
        EXPECT_EQ(c.playingAfter, Bool(Call("PauseCases", "Playing", {"Speaker"})))
            << c.pauseWithAudio << " " << c.resumeWithAudio;
    }
}

TEST_F(PauseTest, ASecondPauseChangesNothingNotEvenTheAudioChoice)
{
    Call("PauseCases", "SetPaused", {true, false});
    // Already paused, so this call's request to pause the sounds must be ignored: had it counted,
    // the speaker would be silent below.
    Call("PauseCases", "SetPaused", {true, true});
    EXPECT_TRUE(Bool(Call("PauseCases", "Playing", {"Speaker"})));
    Call("PauseCases", "SetPaused", {false, true});
    EXPECT_TRUE(Bool(Call("PauseCases", "Playing", {"Speaker"})));
}

TEST(WidgetTint, AlphaOnlyKeepsEachWidgetsOwnColour)
{
    // The first flag extends the tint to the children, the second limits it to alpha. Black at
    // alpha 0.5 therefore turns the red parent into 1 0 0 0.5 and leaves the green child at 0 1 0
    // 1.
    Call("PauseCases", "MakeTint", {false, true});
    Call("PauseCases", "SetTint", {0.0f, 0.0f, 0.0f, 0.5f});
    Call("PauseCases", "CollectAndApply");
    EXPECT_EQ("1 0 0 0.5 | 0 1 0 1", Text(Call("PauseCases", "Colours"))) << "the child keeps its colour without children";
    Call("PauseCases", "DestroyTint");
}

TEST(WidgetTint, TheWholeColourReachesTheChildrenAndAnAlphaWaitsForTheNextApply)
{
    Call("PauseCases", "MakeTint", {true, false});
    Call("PauseCases", "SetTint", {0.2f, 0.4f, 0.6f, 1.0f});
    Call("PauseCases", "CollectAndApply");
    EXPECT_EQ("0.2 0.4 0.6 1 | 0.2 0.4 0.6 1", Text(Call("PauseCases", "Colours")));
    // Setting the alpha only stores it: the widgets still read 1 until the next frame applies 0.25
    // to parent and child, with the colour unchanged.
    Call("PauseCases", "SetAlpha", {0.25f});
    EXPECT_EQ("0.2 0.4 0.6 1 | 0.2 0.4 0.6 1", Text(Call("PauseCases", "Colours")));
    Frames(1);
    EXPECT_EQ("0.2 0.4 0.6 0.25 | 0.2 0.4 0.6 0.25", Text(Call("PauseCases", "Colours")));
    Call("PauseCases", "DestroyTint");
}
} // namespace
