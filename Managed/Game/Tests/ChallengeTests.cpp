// The timed challenge player and the swinging parts, followers and shaker:
// a countdown's ticks, warning and one expiry; arming; a chain's cancel,
// finish and abort; the saved countdown and its links; the sliding part's
// swings and saved state; each follower after its dial or slider; the
// shaker's entries.

#include "Managed/Game/Tests/ItemTestWorld.h"

#include "Runtime/Utilities/Tests/LogCapture.h"

#include <cmath>
#include <cstdio>

using namespace GameWorld;
using namespace ItemWorld;

namespace
{
class ChallengeTest : public RoomTest
{
protected:
    ChallengeTest() : RoomTest("ChallengeRoom") {}

    static int State(const char* item) { return Int(Call("ItemCasesCommon", "State", {item})); }
    static bool Running(const char* player) { return Bool(Call("ChallengeCases", "Running", {player})); }
};

// 5.5 seconds: a tick at each whole second passed (5 to 4 ... 0 to -1),
// the warning as four are left, and one expiry with Finished.
TEST_F(ChallengeTest, ACountdownTicksEverySecondWarnsAtFourAndExpiresOnce)
{
    Call("ChallengeCases", "SubscribeFinished", {"Player A"});
    Call("ChallengeCases", "PlayEntry", {"Player A", "Player B"});
    Frames(29);
    EXPECT_FALSE(Bool(Call("ChallengeCases", "WarningPlaying", {"Player A"})));
    Frames(2);
    EXPECT_TRUE(Bool(Call("ChallengeCases", "WarningPlaying", {"Player A"})));
    EXPECT_EQ(1, Count(ScriptLog(), "sound Tick"));
    Frames(301);
    const std::string log = ScriptLog();
    EXPECT_EQ(5, Count(log, "sound Tick")) << log;
    EXPECT_EQ(1, Count(log, "Player A finished")) << log;
    EXPECT_FALSE(Running("Player A"));
    EXPECT_EQ(0.0f, Float(Call("ChallengeCases", "Remaining", {"Player A"})));
    EXPECT_EQ(0, State("Item B1"));
    Frames(60);
    EXPECT_EQ("", ScriptLog());
}

// Arming: the included items active and unsolved, the others off, the
// door swung out and the gauge at 0; the starting player's items off.
TEST_F(ChallengeTest, ArmingMakesTheIncludedItemsActiveAndTheOthersOff)
{
    Call("ItemCases", "Trigger", {"Item A1"});
    Call("ChallengeCases", "Arm", {"Player A"});
    EXPECT_EQ(2, State("Item A1"));
    EXPECT_FALSE(Bool(Call("ItemCasesCommon", "Latched", {"Item A1"})));
    EXPECT_EQ(0, Int(Call("ChallengeCases", "DoorState", {"Door"})));
    Call("ChallengeCases", "PlayEntry", {"Player A", "Player B"});
    EXPECT_EQ(0, State("Item A1"));
    EXPECT_EQ(2, State("Item B1"));
    EXPECT_EQ(0, State("Item B2"));
    EXPECT_EQ("none Player B", Text(Call("ChallengeCases", "Links", {"Player A"})));
    EXPECT_EQ("Player A none", Text(Call("ChallengeCases", "Links", {"Player B"})));
}

// B started while A runs: A's countdown stops; when B's runs out, A (the
// first of the chain) is the one that says so.
TEST_F(ChallengeTest, AChildStartingCancelsItsParentAndTheFirstPlayerFinishes)
{
    Call("ChallengeCases", "SubscribeFinished", {"Player A"});
    Call("ChallengeCases", "SubscribeFinished", {"Player B"});
    Call("ChallengeCases", "PlayEntry", {"Player A", "Player B"});
    Call("ChallengeCases", "PlayEntry", {"Player B", "Player C"});
    EXPECT_FALSE(Running("Player A"));
    EXPECT_TRUE(Running("Player B"));
    EXPECT_EQ(2, State("Item C1"));
    Frames(181);
    const std::string log = ScriptLog();
    EXPECT_EQ(1, Count(log, "Player A finished")) << log;
    EXPECT_EQ(0, Count(log, "Player B finished")) << log;
    EXPECT_FALSE(Running("Player B"));
    EXPECT_EQ(0, State("Item C1"));
}

TEST_F(ChallengeTest, AbortingStopsEveryPlayerBackToTheFirstAndArmsItAgain)
{
    Call("ChallengeCases", "PlayEntry", {"Player A", "Player B"});
    Call("ChallengeCases", "PlayEntry", {"Player B", "Player C"});
    Call("ChallengeCases", "Abort", {"Player C"});
    EXPECT_FALSE(Running("Player B"));
    EXPECT_EQ(0, State("Item C1"));
    EXPECT_EQ(0, State("Item B1"));
    EXPECT_EQ(2, State("Item A1"));
}

TEST_F(ChallengeTest, ARestoredRunningPlayerCountsOnFromItsSavedTime)
{
    Call("ChallengeCases", "SubscribeFinished", {"Player A"});
    Call("ChallengeCases", "PlayEntry", {"Player A", "Player B"});
    Frames(60);
    Call("ToggleCases", "Save", {"Player A", "SavableAnimationPlayer"});
    Call("ChallengeCases", "Abort", {"Player A"});
    Call("ToggleCases", "Restore", {"Player A", "SavableAnimationPlayer"});
    EXPECT_TRUE(Running("Player A"));
    EXPECT_NEAR(4.5f, Float(Call("ChallengeCases", "Remaining", {"Player A"})), 1e-3f);
    EXPECT_EQ("none Player B", Text(Call("ChallengeCases", "Links", {"Player A"})));
    Frames(269);
    EXPECT_EQ(0, Count(ScriptLog(), "Player A finished"));
    Frames(2);
    EXPECT_EQ(1, Count(ScriptLog(), "Player A finished"));
    // A link to a player the level lacks is left empty, with a warning.
    LogCapture log;
    Call("ChallengeCases", "RestoreLinkedTo", {"Player A", "Gone"});
    EXPECT_EQ("none none", Text(Call("ChallengeCases", "Links", {"Player A"})));
    EXPECT_EQ(1, WarningLines(log, "childName \"Gone\" is not in the level"));
}

// Out in half a second to 90 degrees, back in half a second; Return only
// on the way out or out; Begin always starts again from home.
TEST_F(ChallengeTest, TheSlidingPartSwingsOutAndBackAndReturnsOnlyFromOut)
{
    Call("ChallengeCases", "Begin", {"Door"});
    Frames(15);
    EXPECT_NEAR(45.0f, Float(Call("ChallengeCases", "TurnAbout", {"Door", 1})), 0.01f);
    Frames(20);
    EXPECT_EQ(1, Int(Call("ChallengeCases", "DoorState", {"Door"})));
    EXPECT_NEAR(90.0f, Float(Call("ChallengeCases", "TurnAbout", {"Door", 1})), 0.01f);
    EXPECT_FALSE(Bool(Call("ItemCasesCommon", "Enabled", {"Door", "SlidingPart"})));
    Call("ChallengeCases", "Return", {"Door"});
    Frames(40);
    EXPECT_EQ(3, Int(Call("ChallengeCases", "DoorState", {"Door"})));
    EXPECT_NEAR(0.0f, Float(Call("ChallengeCases", "TurnAbout", {"Door", 1})), 0.01f);
    Call("ChallengeCases", "Return", {"Door"});
    EXPECT_EQ(3, Int(Call("ChallengeCases", "DoorState", {"Door"})));
    // Saved out, it comes back out at once; saved home, it stays as it is.
    Call("ChallengeCases", "Begin", {"Door"});
    Frames(40);
    Call("ToggleCases", "Save", {"Door", "SlidingPart"});
    Call("ChallengeCases", "Return", {"Door"});
    Frames(40);
    Call("ToggleCases", "Restore", {"Door", "SlidingPart"});
    EXPECT_NEAR(90.0f, Float(Call("ChallengeCases", "TurnAbout", {"Door", 1})), 0.01f);
    EXPECT_FALSE(Bool(Call("ItemCasesCommon", "Enabled", {"Door", "SlidingPart"})));
}

class FollowerTest : public ChallengeTest
{
protected:
    static void Dial(float total)
    {
        const float turns = std::floor(total / 360.0f);
        Call("KnobCases", "Place", {"Dial", total - 360.0f * turns, int(turns)});
        Frames(1);
    }
};

TEST_F(FollowerTest, TheFollowersMoveAfterTheirDialAndSlider)
{
    struct Case
    {
        float total;
        float turned;  // the rotation follower about z
        float tilt;    // the proximity tilt about x (target 0, range 20, most 45)
        float moved;   // the travel follower (2 units every 180 degrees, from 0 to 2)
    };
    const Case cases[] = {{0.0f, 0.0f, 45.0f, 0.0f},     {10.0f, 10.0f, 22.5f, 0.111f}, {358.0f, -2.0f, 40.5f, 2.0f},
                          {-30.0f, -30.0f, 0.0f, 0.0f}, {90.0f, 90.0f, 0.0f, 1.0f},    {370.0f, 10.0f, 22.5f, 2.0f}};
    for (const Case& c : cases)
    {
        Dial(c.total);
        EXPECT_NEAR(c.turned, Float(Call("ChallengeCases", "TurnAbout", {"Dial Follower", 2})), 0.01f) << c.total;
        EXPECT_NEAR(c.tilt, Float(Call("ChallengeCases", "TurnAbout", {"Tilt Follower", 0})), 0.01f) << c.total;
        float x = 0.0f, y = 0.0f, z = 0.0f;
        std::sscanf(Text(Call("ChallengeCases", "Position", {"Dial Mover"})).c_str(), "%f %f %f", &x, &y, &z);
        EXPECT_NEAR(-5.0f + c.moved, y, 0.01f) << c.total;
    }
    // The slider's travel, the other way along y.
    Call("SliderCases", "PlaceAlong", {"Slider", 1.0f});
    Frames(1);
    EXPECT_EQ("0 -1 0", Text(Call("ChallengeCases", "Position", {"Slider Follower"})));
    // One unit right of frame one is one unit up of frame two, turned a quarter.
    EXPECT_EQ("0 11 0", Text(Call("ChallengeCases", "Position", {"Pose Follower"})));
}

TEST_F(FollowerTest, TheShakerJittersItsEntryForItsTimeAndAnEntryBeyondTheListStartsNothing)
{
    Call("ChallengeCases", "Shake", {"Shaker", 3});
    EXPECT_TRUE(Bool(Call("ItemCasesCommon", "Enabled", {"Shaker", "Shaker"})));
    Frames(1);
    EXPECT_FALSE(Bool(Call("ItemCasesCommon", "Enabled", {"Shaker", "Shaker"})));
    EXPECT_EQ("0 4 0", Text(Call("ChallengeCases", "Position", {"Shaken"})));
    Call("ChallengeCases", "Shake", {"Shaker", 0});
    Frames(1);
    const std::string shaken = Text(Call("ChallengeCases", "Position", {"Shaken"}));
    EXPECT_NE("0 4 0", shaken);
    float x = 0.0f, y = 0.0f, z = 0.0f;
    std::sscanf(shaken.c_str(), "%f %f %f", &x, &y, &z);
    EXPECT_LE(std::fabs(x), 0.1f);
    EXPECT_LE(std::fabs(y - 4.0f), 0.1f);
    Frames(14);
    EXPECT_FALSE(Bool(Call("ItemCasesCommon", "Enabled", {"Shaker", "Shaker"})));
}
} // namespace
