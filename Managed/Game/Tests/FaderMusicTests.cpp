// The screen fader's timing, colours, audio and drawing; the music player's
// tracks and main theme across their fades; the ambience's pauses.

#include "Managed/Game/Tests/GameTestWorld.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

using namespace GameWorld;

namespace
{
class FaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (Text(Call("SaveCases", "LoadedLevel")) != "MusicRoom")
            LoadLevel("MusicRoom");
        Call("FaderCases", "Reset");
        Frames(2);
        ScriptLog();
    }
};

// A second in quarter-second frames: the time left reaches exactly 0 on the
// fourth and drops below it on the fifth, where the fade ends.
TEST_F(FaderTest, AFadeEndsOnTheFrameItsTimeDropsBelowZero)
{
    Call("FaderCases", "FadeTo", {0.0f, 0.0f, 0.0f, 1.0f, false});
    Frames(2, 0.25);
    EXPECT_EQ("0 0.5 | 0 0 0 | True", Text(Call("FaderCases", "Fade")));
    Frames(2, 0.25);
    EXPECT_EQ("0 1 | 0 0 0 | True", Text(Call("FaderCases", "Fade")));
    EXPECT_EQ("", ScriptLog());
    Frames(1, 0.25);
    EXPECT_EQ("faded in at 1", ScriptLog());
    EXPECT_EQ("1 1 | 0 0 0 | True", Text(Call("FaderCases", "Fade")));
    // The covered screen is black where the camera clears to white.
    Frames(1);
    const WidgetWorld::Pixel covered = WidgetWorld::PixelAt(160, 240);
    EXPECT_LT(covered.r + covered.g + covered.b, 10);
    Call("FaderCases", "FadeBack", {0.5f, false});
    Frames(3, 0.25);
    EXPECT_EQ("faded out", ScriptLog());
    EXPECT_EQ("3 0 | 0 0 0 | False", Text(Call("FaderCases", "Fade")));
    Frames(1);
    EXPECT_GT(WidgetWorld::PixelAt(160, 240).r, 245);
}

TEST_F(FaderTest, TheVolumeFollowsAFadeWithAudio)
{
    Call("FaderCases", "SetVolume", {0.8f});
    Call("FaderCases", "FadeTo", {0.0f, 0.0f, 0.0f, 1.0f, true});
    Frames(2, 0.25);
    EXPECT_NEAR(0.4f, Float(Call("FaderCases", "Volume")), 1e-5f);
    Frames(3, 0.25);
    EXPECT_EQ(0.0f, Float(Call("FaderCases", "Volume")));
    // A fade back without audio leaves the volume where the fade in left it.
    Call("FaderCases", "FadeBack", {0.5f, false});
    Frames(3, 0.25);
    EXPECT_EQ(0.0f, Float(Call("FaderCases", "Volume")));
    Call("FaderCases", "SetVolume", {0.8f});
    Call("FaderCases", "FadeTo", {0.0f, 0.0f, 0.0f, 0.5f, true});
    Frames(3, 0.25);
    EXPECT_EQ(0.0f, Float(Call("FaderCases", "Volume")));
    Call("FaderCases", "FadeBack", {1.0f, true});
    Frames(2, 0.25);
    EXPECT_NEAR(0.4f, Float(Call("FaderCases", "Volume")), 1e-5f);
    Frames(3, 0.25);
    EXPECT_NEAR(0.8f, Float(Call("FaderCases", "Volume")), 1e-5f);
}

// The fader outlives a level load, the behaviour that asked for a fade may
// not: the callback of one destroyed while the fade ran is dropped, the fade
// itself ends as ever.
TEST_F(FaderTest, AFadeEndsWithoutItsCallbackWhenItsAskerIsGone)
{
    for (bool destroyed : {false, true})
    {
        SCOPED_TRACE(destroyed ? "destroyed" : "kept");
        LogCapture log;
        Call("FaderCases", "FadeForAsker", {0.5f, destroyed});
        Frames(4, 0.25);
        EXPECT_EQ(destroyed ? "" : "faded for Asker", ScriptLog());
        EXPECT_EQ("1 1 | 0 0 0 | True", Text(Call("FaderCases", "Fade")));
        EXPECT_EQ(0, ErrorLines(log)) << LogText(log);
        Call("FaderCases", "Reset");
        Frames(2);
    }
}

TEST_F(FaderTest, AFadeBackFromIdleWaitsUntilSomethingActivatesTheFader)
{
    Call("FaderCases", "FadeBack", {0.25f, false});
    Frames(4, 0.25);
    EXPECT_EQ("", ScriptLog());
    EXPECT_EQ("2 0 | 0 0 0 | False", Text(Call("FaderCases", "Fade")));
}

TEST_F(FaderTest, ANewColourHalfWayShiftsTheHueFromWhereItIs)
{
    Call("FaderCases", "FadeTo", {1.0f, 0.0f, 0.0f, 1.0f, false});
    Frames(2, 0.25);
    Call("FaderCases", "FadeTo", {0.0f, 0.0f, 1.0f, 1.0f, false});
    Frames(2, 0.25);
    EXPECT_EQ("0 0.75 | 0.5 0 0.5 | True", Text(Call("FaderCases", "Fade")));
}

class MusicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (Text(Call("SaveCases", "LoadedLevel")) != "MusicRoom")
            LoadLevel("MusicRoom");
        Call("FaderCases", "StopMusic");
        Frames(1);
    }
};

// Calm, Tense, intro, loop: each source's volume while it plays.
TEST_F(MusicTest, TracksCrossFadeByName)
{
    Call("FaderCases", "PlayTrack", {"Calm"});
    Frames(2, 0.25);
    EXPECT_EQ("0.5 - - -", Text(Call("FaderCases", "Sources")));
    Frames(2, 0.25);
    EXPECT_EQ("1 - - -", Text(Call("FaderCases", "Sources")));
    Call("FaderCases", "PlayTrack", {"Tense"});
    Frames(2, 0.25);
    EXPECT_EQ("0.5 0.5 - -", Text(Call("FaderCases", "Sources")));
    Frames(3, 0.25);
    EXPECT_EQ("- 1 - -", Text(Call("FaderCases", "Sources")));
}

TEST_F(MusicTest, AnUnknownTrackKeepsTheSelectionAndItFadesBackIn)
{
    Call("FaderCases", "PlayTrack", {"Tense"});
    Frames(4, 0.25);
    Call("FaderCases", "PlayMainTheme");
    Frames(1, 0.25);
    Call("FaderCases", "PlayTrack", {"No Such Track"});
    EXPECT_EQ(1, Int(Call("FaderCases", "Selected")));
    EXPECT_EQ(1, Int(Call("FaderCases", "Mode")));
    Frames(8, 0.25);
    EXPECT_EQ("- 1 - -", Text(Call("FaderCases", "Sources")));
}

TEST_F(MusicTest, TheSameTrackAgainRestartsNothingAndASwitchStopsTheOthersAtOnce)
{
    Call("FaderCases", "PlayTrack", {"Calm"});
    Frames(4, 0.25);
    Call("FaderCases", "PlayTrack", {"Calm"});
    Frames(1);
    EXPECT_EQ("1 - - -", Text(Call("FaderCases", "Sources"))) << "a restarted track would fade in from 0";
    Call("FaderCases", "SwitchTrack", {"Tense"});
    EXPECT_EQ("- - - -", Text(Call("FaderCases", "Sources"))) << "the calm track stops at once";
    Frames(1, 0.25);
    EXPECT_EQ("- 0.25 - -", Text(Call("FaderCases", "Sources")));
}

TEST_F(MusicTest, TheThemeStartsAtFullVolumeFirstAndFadesInAfterATrack)
{
    Call("FaderCases", "PlayMainTheme");
    Frames(1, 0.125);
    EXPECT_EQ("- - 1 -", Text(Call("FaderCases", "Sources")));
    // The quarter-second intro ends; the loop follows at full volume.
    for (int i = 0; i < 600 && Text(Call("FaderCases", "Sources")) == "- - 1 -"; ++i)
        Frames(1);
    Frames(1);
    EXPECT_EQ("- - - 1", Text(Call("FaderCases", "Sources")));

    Call("FaderCases", "StopMusic");
    Call("FaderCases", "PlayTrack", {"Calm"});
    Frames(4, 0.25);
    Call("FaderCases", "PlayMainTheme");
    Frames(1, 0.125);
    EXPECT_EQ("0.88 - 0.13 -", Text(Call("FaderCases", "Sources")));
}

TEST(MusicPlayer, ALevelThatCarriesTheMusicEnteredAgainKeepsOnePlayer)
{
    LoadLevel("MusicRoom");
    LoadLevel("MusicRoom");
    EXPECT_EQ(1, Int(Call("FaderCases", "PlayerCount")));
}

TEST(RandomAmbience, EqualDelaysGiveEqualPausesEachEndedByTheClip)
{
    LoadLevel("MusicRoom");
    Call("FaderCases", "SetAmbienceCountdown", {1.0f});
    // A second's pause, in quarters: the clip starts when the count crosses below zero.
    Frames(4, 0.25);
    EXPECT_EQ("0 False", Text(Call("FaderCases", "Ambience"))) << "exactly 0 starts nothing";
    Frames(1, 0.25);
    EXPECT_EQ("-0.25 True", Text(Call("FaderCases", "Ambience")));
    // When the clip has played, the next pause is the same second.
    for (int i = 0; i < 600 && Text(Call("FaderCases", "Ambience")) == "-0.25 True"; ++i)
        Frames(1);
    EXPECT_EQ("-0.25 False", Text(Call("FaderCases", "Ambience")));
    Frames(1, 0.25);
    EXPECT_EQ("0.75 False", Text(Call("FaderCases", "Ambience")));
}
} // namespace
