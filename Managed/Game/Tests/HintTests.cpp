// The hint registry's timing: the first hint of an object after the full
// delay of its level, each further one half a delay after the last was
// looked at, nothing while an available hint waits, the newest object
// current, and an available hint kept through a save and restore. On a
// clock of quarter seconds, so every countdown lands on exact values.

#include "Managed/Game/Tests/HudRoomTest.h"

using namespace GameWorld;

namespace
{
// Built with the namespace's other static objects, before the tests run, so the GAME_TEST_DATA
// environment is already added when the first test loads its room.
struct Registration
{
    Registration() { AddEnvironment(GAME_TEST_DATA); }
} gRegistration;

// A quarter has an exact binary form, so repeated steps add no rounding error and a countdown can
// be compared with exactly 0 or -0.25.
const double kStep = 0.25;

class HintTest : public HudRoomTest
{
protected:
    // The text reads: current object, index of its latest available hint (-1 before the first),
    // countdown (-1 while a hint waits), button, glow. "Quick 0 -1 button glow" is Quick with its
    // first hint waiting.
    static std::string State() { return Text(Call("HintCases", "State")); }
    // The cast drops any remainder, so pass multiples of kStep: 30 gives 120 frames, 30.25 gives
    // 121.
    static void Seconds(double seconds) { Frames(int(seconds / kStep), kStep); }
};

TEST_F(HintTest, EachLevelGivesItsFirstHintAfterItsDelayAndTheNextHalfADelayAfterTheLastWasShown)
{
    struct Case
    {
        const char* item;
        double delay;
        const char* first;
        const char* second;
    };
    const Case cases[] = {{"Quick", 30, "quick 1", "quick 2"}, {"Slow", 90, "slow 1", "slow 2"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.item);
        Call("HintCases", "Reset");
        Call("HintCases", "Add", {c.item});
        EXPECT_EQ(std::string(c.item) + " -1 " + std::to_string(int(c.delay)) + " - -", State());
        Seconds(c.delay);
        EXPECT_EQ(std::string(c.item) + " -1 0 - -", State()) << "a countdown at exactly 0 has not run out";
        // 30 seconds are 120 steps and end on 0; the 121st takes the countdown below 0, and only
        // that makes the hint available.
        Frames(1, kStep);
        EXPECT_EQ(std::string(c.item) + " 0 -1 button glow", State());
        Seconds(c.delay);
        EXPECT_EQ(std::string(c.item) + " 0 -1 button glow", State()) << "no countdown while a hint waits";

        Call("HintCases", "ShowHint");
        Frames(1, kStep);
        EXPECT_EQ(std::string(c.first) + " / 1 / 2", Text(Call("HintCases", "Caption")));
        // The frame after ShowHint already counts towards the half delay. For Quick that is 1
        // frame and then 59 (14.75 s), 60 in all, which brings 15 s to exactly 0; the next frame
        // brings the second hint.
        Seconds(c.delay / 2 - kStep);
        EXPECT_EQ(std::string(c.item) + " 0 0 button -", State()) << "the button stays, the glow goes";
        Frames(1, kStep);
        EXPECT_EQ(std::string(c.item) + " 1 -1 button glow", State());
        Call("HintCases", "ShowHint");
        Frames(1, kStep);
        EXPECT_EQ(std::string(c.second) + " / 2 / 2", Text(Call("HintCases", "Caption")));
    }
}

TEST_F(HintTest, AfterTheOnlyHintTheCountdownRunsOutAndNothingMoreComes)
{
    Call("HintCases", "Add", {"Medium"});
    Seconds(60 + kStep);
    EXPECT_EQ("Medium 0 -1 button glow", State());
    Call("HintCases", "ShowHint");
    // Half of Medium's 60 s takes 120 frames to reach 0 and the 121st gives -0.25; the other four
    // must leave it there.
    Seconds(30 + 5 * kStep);
    EXPECT_EQ("Medium 0 -0.25 button -", State()) << "the countdown stops where it fell below 0";
    Seconds(60);
    EXPECT_EQ("Medium 0 -0.25 button -", State());
}

TEST_F(HintTest, TheNewestObjectIsCurrentAndRemovingItRestartsThePreviousFromItsFirstHint)
{
    Call("HintCases", "Add", {"Quick"});
    Seconds(30 + kStep);
    EXPECT_EQ("Quick 0 -1 button glow", State());
    Call("HintCases", "Add", {"Medium"});
    EXPECT_EQ("Medium -1 60 - -", State());
    Frames(1, kStep);
    Call("HintCases", "Remove", {"Medium"});
    // Quick had a hint waiting before Medium came; that progress is dropped and its full 30 s
    // start over.
    EXPECT_EQ("Quick -1 30 - -", State());
    Call("HintCases", "Remove", {"Slow"});
    EXPECT_EQ("Quick -1 30 - -", State()) << "removing an object that was never added restarts the countdown";
}

// An item is listed with its hints when it is made active or registered;
// once it has triggered it is solved, and neither brings its hints back.
TEST_F(HintTest, ASolvedItemMadeActiveOrRegisteredAgainOffersNoHint)
{
    struct Case
    {
        bool solved;
        bool byState;
        const char* current;
    };
    const Case cases[] = {
        {false, false, "Medium"}, {true, false, "none"}, {false, true, "Medium"}, {true, true, "none"},
    };
    for (const Case& c : cases)
    {
        const std::string what = std::string(c.solved ? "solved, " : "open, ") + (c.byState ? "made active" : "registered");
        Call("HintCases", "Reset");
        Call("HintCases", "ResetItem", {"Medium"});
        if (c.solved)
            Call("HintCases", "Trigger", {"Medium"});
        if (c.byState)
        {
            // Going through state 1 makes the later 2 a real change of state, even for an item
            // that already stood at 2.
            Call("HintCases", "SetState", {"Medium", 1});
            Call("HintCases", "Register", {"Medium"});
            Call("HintCases", "SetState", {"Medium", 2});
        }
        else
            Call("HintCases", "Register", {"Medium"});
        // The object's name is the text before the first space; without a space, find gives npos
        // and substr keeps the whole text.
        const std::string state = State();
        EXPECT_EQ(c.current, state.substr(0, state.find(' '))) << what;
    }
    // The last case leaves Medium triggered, and the room stays loaded for the tests that follow.
    Call("HintCases", "ResetItem", {"Medium"});
    Call("HintCases", "Reset");
}

TEST_F(HintTest, QuickHintsMakeEveryDelayASecond)
{
    Call("HintCases", "Add", {"Slow"});
    Frames(2, kStep);
    Call("HintCases", "SetQuickHints");
    // Half a second of Slow's 90 had run, yet the countdown shows a whole 1, not a rest of the old
    // delay. Four frames then bring it to 0 and the fifth below.
    EXPECT_EQ("Slow -1 1 - -", State());
    Frames(5, kStep);
    EXPECT_EQ("Slow 0 -1 button glow", State());
}

TEST_F(HintTest, AnAvailableHintIsStillAvailableAfterARestoreAndACountdownGoesOnFromItsValue)
{
    Call("HintCases", "Add", {"Quick"});
    Call("HintCases", "Add", {"Slow"});
    Seconds(90 + kStep);
    Call("HintCases", "SaveClearRestore");
    EXPECT_EQ("Slow 0 -1 button -", State()) << "the button is restored, the glow comes with the next hint";
    Call("HintCases", "ShowHint");
    Seconds(10);
    Call("HintCases", "SaveClearRestore");
    // Slow's half delay is 45 s; 10 have passed since its hint was shown, so 35 must survive the
    // restore.
    EXPECT_EQ("Slow 0 35 button -", State());
    Seconds(35 + kStep);
    EXPECT_EQ("Slow 1 -1 button glow", State());
}
} // namespace
