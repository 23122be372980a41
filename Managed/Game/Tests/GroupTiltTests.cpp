// Puzzle item groups, the tilt level, the message trigger and the state
// link: a group's latch following its members and its state passed to the
// listed ones; the tilt level's lean (the landscape-right turn), its upright
// test and its righting; an item solved by a message; an item that follows
// another's latch.

#include "Managed/Game/Tests/ItemTestWorld.h"

using namespace GameWorld;
using namespace ItemWorld;

namespace
{
class GroupTiltTest : public RoomTest
{
protected:
    GroupTiltTest() : RoomTest("TiltRoom") {}
};

// Three members (two below the group, one listed): the last one latched
// solves the group; any member unsolved again unsolves it.
TEST_F(GroupTiltTest, AGroupIsSolvedWhenEveryMemberIsLatched)
{
    Subscribe("Group", "PuzzleItemGroup");
    Call("ItemCases", "Trigger", {"Member A"});
    Call("ItemCases", "Trigger", {"Listed Member"});
    EXPECT_EQ("", ScriptLog());
    Call("ItemCases", "Trigger", {"Member B"});
    EXPECT_EQ("Group triggered", ScriptLog());
    Call("ItemCases", "Untrigger", {"Listed Member"});
    EXPECT_EQ("Group untriggered", ScriptLog());
    // A group without members has nothing to hear.
    Subscribe("Empty Group", "PuzzleItemGroup");
    Frames(5);
    EXPECT_EQ("", ScriptLog());
}

TEST_F(GroupTiltTest, AGroupPassesItsStateToItsListedMembersOnly)
{
    Call("ItemCasesCommon", "SetState", {"Group", 1});
    EXPECT_EQ(1, Int(Call("ItemCasesCommon", "State", {"Listed Member"})));
    EXPECT_EQ(2, Int(Call("ItemCasesCommon", "State", {"Member A"})));
    EXPECT_EQ("Listed Member state 1", ScriptLog());
}

// Turned landscape right the device's x and y point the other way: a tilt
// there leans the level as the opposite tilt does in any other turn.
TEST_F(GroupTiltTest, LandscapeRightTurnsTheTiltTheOtherWay)
{
    Call("TiltCases", "Tilt", {0.2f, 0.1f, -0.97f, 4});
    const std::string right = Text(Call("TiltCases", "Target", {"Tilt Level"}));
    Call("TiltCases", "Tilt", {-0.2f, -0.1f, -0.97f, 3});
    EXPECT_EQ(right, Text(Call("TiltCases", "Target", {"Tilt Level"})));
    Call("TiltCases", "Tilt", {0.2f, 0.1f, -0.97f, 3});
    EXPECT_NE(right, Text(Call("TiltCases", "Target", {"Tilt Level"})));
    // No reading at all counts as the device lying flat.
    Call("TiltCases", "Tilt", {0.0f, 0.0f, 0.0f, 3});
    EXPECT_EQ("0 0 0 1", Text(Call("TiltCases", "Target", {"Tilt Level"})));
}

TEST_F(GroupTiltTest, TheTiltLevelMovesOnlyWhileSwitchedOnAndIsSolvedUpright)
{
    Subscribe("Tilt Level", "PuzzleItemTiltLevel");
    struct Case
    {
        float upDot;
        bool solved;
    };
    for (const Case& c : {Case{0.9695f, false}, Case{0.9705f, true}})
    {
        Call("TiltCases", "RestAt", {"Tilt Level", c.upDot});
        Call("TiltCases", "SetActive", {"Tilt Level", true});
        Frames(2);
        EXPECT_EQ(c.solved, Bool(Call("ItemCasesCommon", "Latched", {"Tilt Level"}))) << c.upDot;
    }
    // Solved, it rights itself and stops within 3 degrees of upright.
    Frames(300);
    EXPECT_GT(Float(Call("TiltCases", "UpDot", {"Tilt Level"})), 0.998f);
    EXPECT_FALSE(Bool(Call("ItemCasesCommon", "Enabled", {"Tilt Level", "PuzzleItemTiltLevel"})));
    // Solved, switching it on again does not wake it.
    Call("TiltCases", "SetActive", {"Tilt Level", true});
    EXPECT_FALSE(Bool(Call("ItemCasesCommon", "Enabled", {"Tilt Level", "PuzzleItemTiltLevel"})));
}

// Only the item's state is saved, not its turn: a level solved in an
// earlier run is back at its rest after a load and rights itself again;
// one unsolved stays as the load left it.
TEST_F(GroupTiltTest, ARestoredSolvedLevelRightsItselfAgain)
{
    Call("TiltCases", "RestAt", {"Tilt Level", 0.5f});
    Call("ToggleCases", "RoundTrip", {"Tilt Level", "PuzzleItemTiltLevel"});
    Frames(5);
    EXPECT_NEAR(0.5f, Float(Call("TiltCases", "UpDot", {"Tilt Level"})), 1e-4f);
    EXPECT_FALSE(Bool(Call("ItemCasesCommon", "Enabled", {"Tilt Level", "PuzzleItemTiltLevel"})));
    // Solved and left (switched off), saved, then loaded at its rest.
    Call("ItemCases", "Trigger", {"Tilt Level"});
    Call("TiltCases", "SetActive", {"Tilt Level", false});
    Call("ToggleCases", "Save", {"Tilt Level", "PuzzleItemTiltLevel"});
    Call("TiltCases", "RestAt", {"Tilt Level", 0.5f});
    Call("ToggleCases", "Restore", {"Tilt Level", "PuzzleItemTiltLevel"});
    EXPECT_TRUE(Bool(Call("ItemCasesCommon", "Enabled", {"Tilt Level", "PuzzleItemTiltLevel"})));
    Frames(600);
    EXPECT_GT(Float(Call("TiltCases", "UpDot", {"Tilt Level"})), 0.998f);
    EXPECT_FALSE(Bool(Call("ItemCasesCommon", "Enabled", {"Tilt Level", "PuzzleItemTiltLevel"})));
}

TEST_F(GroupTiltTest, AMessageTriggerIsSolvedByItsMessage)
{
    Subscribe("Message Item", "PuzzleItemMessageTrigger");
    Call("ItemCasesCommon", "Send", {"Message Item", "Trigger"});
    EXPECT_EQ("Message Item triggered", ScriptLog());
}

TEST_F(GroupTiltTest, AStateLinkMakesItsItemActiveWhileTheSourceIsSolved)
{
    EXPECT_EQ(1, Int(Call("ItemCasesCommon", "State", {"Follower"})));
    Call("ItemCases", "Trigger", {"Source"});
    EXPECT_EQ(2, Int(Call("ItemCasesCommon", "State", {"Follower"})));
    Call("ItemCases", "Untrigger", {"Source"});
    EXPECT_EQ(0, Int(Call("ItemCasesCommon", "State", {"Follower"})));
}
} // namespace
