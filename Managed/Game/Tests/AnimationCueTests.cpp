// The animation helpers and sound cues of the props room: cues played by
// name with their gates, speeds and records, a clip's time kept while the
// keeper is off, and sounds that follow the way an animation runs.

#include "Managed/Game/Tests/GameTestWorld.h"

#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

using namespace GameWorld;

namespace
{
class PropsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (Text(Call("SaveCases", "LoadedLevel")) != "Props")
            LoadLevel("Props");
        Call("CueCases", "Reset");
        Frames(1, 0.1);
        ScriptLog();
    }

    static std::string Playing(const char* holder) { return Text(Call("CueCases", "Playing", {holder})); }
    static std::string Records() { return Text(Call("CueCases", "Records")); }
    static std::string Follow(const char* holder, const char* operation, int index = 0)
    {
        return Text(Call("CueCases", "Follow", {holder, operation, index}));
    }
};

TEST_F(PropsTest, ACuePlaysItsClipAtItsSpeedAndRecordsWhichWayItRan)
{
    Call("CueCases", "PlayCue", {"lift"});
    EXPECT_EQ("Lift 1 0", Playing("Lid"));
    EXPECT_EQ("Lift True 0", Records());
    // Backwards from the clip's end (0.5 s).
    Call("CueCases", "PlayCue", {"lower"});
    EXPECT_EQ("Lift -1 0.5", Playing("Lid"));
    Frames(2, 0.1);
    EXPECT_EQ("Lift -1 0.3", Playing("Lid"));
    EXPECT_EQ("Lift True 0 | Lift False 0", Records());
    // Every other state stopped first.
    Call("CueCases", "PlayCue", {"slide alone"});
    EXPECT_EQ("Slide 2 0", Playing("Lid"));
    // A target without a record list plays all the same.
    Call("CueCases", "PlayCue", {"plain"});
    EXPECT_EQ("Lift 1 0", Playing("Plain Lid"));
    EXPECT_EQ("Lift True 0 | Lift False 0 | Slide True 0", Records());
}

TEST_F(PropsTest, ThePlayersOwnAnimationGatesTheCuesByWhichWayItRuns)
{
    const struct
    {
        float ownSpeed;
        const char* cue;
        const char* lid;
    } cases[] = {
        {-1.0f, "lift", ""}, {-1.0f, "lower", "Lift -1 0.5"}, {1.0f, "lower", ""}, {1.0f, "lift", "Lift 1 0"},
        // A paused state gates nothing.
        {0.0f, "lift", "Lift 1 0"}, {0.0f, "lower", "Lift -1 0.5"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.cue) + " " + std::to_string(c.ownSpeed));
        Call("CueCases", "Reset");
        Call("CueCases", "Run", {"Cue Player", "Slide", c.ownSpeed});
        Call("CueCases", "PlayCue", {c.cue});
        EXPECT_EQ(c.lid, Playing("Lid"));
        EXPECT_EQ(std::string(c.lid).empty() ? "" : c.lid[5] == '-' ? "Lift False 0" : "Lift True 0", Records());
    }
}

TEST_F(PropsTest, CuesThatNameNothingPlayNothingAndAnUnknownCueIsOneError)
{
    const struct
    {
        const char* cue;
        int errors;
    } cases[] = {{"no clip", 0}, {"no target", 0}, {"nothing of the kind", 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.cue);
        LogCapture log;
        Call("CueCases", "PlayCue", {c.cue});
        EXPECT_EQ("", Playing("Lid"));
        EXPECT_EQ("", Records());
        EXPECT_EQ(c.errors, ErrorLines(log, std::string("AnimationCuePlayer: Cue Player has no cue \"") + c.cue + "\""));
        EXPECT_EQ(c.errors, ErrorLines(log));
    }
}

TEST_F(PropsTest, TheTimeKeeperPutsTheClipsTimeBackWhenSwitchedOnAgain)
{
    Call("CueCases", "Run", {"Keeper", "Slide", 1.0f});
    Frames(5, 0.1);
    Call("CueCases", "SetKeeperEnabled", {false});
    EXPECT_NEAR(0.5f, Float(Call("CueCases", "Time", {"Keeper", "Slide"})), 1e-4f);
    Call("CueCases", "SetTime", {"Keeper", "Slide", 0.9f});
    Call("CueCases", "SetKeeperEnabled", {true});
    EXPECT_NEAR(0.5f, Float(Call("CueCases", "Time", {"Keeper", "Slide"})), 1e-4f);
}

// The follower at (1, 2, 3) holds Tone and the list Tone, Chime.
TEST_F(PropsTest, SoundsFollowTheWayTheAnimationRuns)
{
    const struct
    {
        float slide;    // the speed of Slide, or below -9 for nothing playing
        float lift;     // the speed of Lift, blended in, or below -9 for none
        const char* forward;
        const char* reversed;
    } cases[] = {
        {-10.0f, -10.0f, "Tone at 1 2 3", "Tone at 1 2 3"},
        {1.0f, -10.0f, "Tone at 1 2 3", ""},
        {-1.0f, -10.0f, "", "Tone at 1 2 3"},
        {1.0f, -1.0f, "", ""},
        {0.0f, -10.0f, "Tone at 1 2 3", "Tone at 1 2 3"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.slide) + " " + std::to_string(c.lift));
        Call("CueCases", "Reset");
        if (c.slide > -9.0f)
            Call("CueCases", "Run", {"Follower", "Slide", c.slide});
        if (c.lift > -9.0f)
            Call("CueCases", "RunAlso", {"Follower", "Lift", c.lift});
        EXPECT_EQ(c.forward, Follow("Follower", "Apply"));
        EXPECT_EQ(c.reversed, Follow("Follower", "ApplyReversed"));
    }
}

TEST_F(PropsTest, IndexedSoundsPlayTheirClipAndAnIndexOutsideTheListPlaysNothing)
{
    LogCapture log;
    EXPECT_EQ("Chime at 1 2 3", Follow("Follower", "ApplyNamed", 1));
    EXPECT_EQ("", Follow("Follower", "ApplyNamed", 2));
    EXPECT_EQ("", Follow("Follower", "ApplyNamed", -1));
    EXPECT_EQ("Tone at 0 0 0", Follow("Follower Set", "ApplyIndexed", 0));
    EXPECT_EQ("", Follow("Follower Set", "ApplyIndexed", 2));
    EXPECT_EQ("", Follow("Follower Set", "ApplyIndexed", -3));
    Call("CueCases", "Run", {"Follower Set", "Slide", 1.0f});
    EXPECT_EQ("Chime at 0 0 0", Follow("Follower Set", "ApplyIndexed", 1));
    EXPECT_EQ("", Follow("Follower Set", "ApplyIndexedReversed", 1));
    // Without a clip or an animation nothing plays.
    EXPECT_EQ("", Follow("Silent Follower", "Apply"));
    EXPECT_EQ("", Follow("Silent Follower", "ApplyReversed"));
    EXPECT_EQ(0, ErrorLines(log));
}
} // namespace
