// The puzzle item base in the player: its states and collider, the trigger
// latch and its events, the hint registry it joins and leaves, its variants
// and its saved record.

#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

using namespace GameWorld;

namespace
{
class PuzzleItemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadLevel("ItemRoom");
        ScriptLog();
    }
};

TEST_F(PuzzleItemTest, StartSetsTheCollidersAndTheActiveItemsWithHintsJoinTheRegistry)
{
    EXPECT_TRUE(Bool(Call("ItemCases", "ColliderOn", {"Lever"})));
    EXPECT_FALSE(Bool(Call("ItemCases", "ColliderOn", {"Disabled"})));
    EXPECT_EQ("Lever: lever 1, lever 2 | Latch: latch | Variant: default", Text(Call("ItemCases", "Registry")));
}

TEST_F(PuzzleItemTest, SetStateChangesTheColliderAndTellsTheItemOnlyOnAChange)
{
    Call("ItemCases", "SetState", {"Plain", 2});
    EXPECT_EQ("", ScriptLog());
    Call("ItemCases", "SetState", {"Plain", 0});
    EXPECT_FALSE(Bool(Call("ItemCases", "ColliderOn", {"Plain"})));
    Call("ItemCases", "SetState", {"Plain", 1});
    EXPECT_TRUE(Bool(Call("ItemCases", "ColliderOn", {"Plain"})));
    EXPECT_EQ("Plain state 0|Plain state 1", ScriptLog());
}

TEST_F(PuzzleItemTest, TriggeredIsRaisedOnceUntilUntriggeredOrRearmed)
{
    Call("ItemCases", "Subscribe", {"Lever"});
    Call("ItemCases", "Trigger", {"Lever"});
    Call("ItemCases", "Trigger", {"Lever"});
    Call("ItemCases", "Untrigger", {"Lever"});
    Call("ItemCases", "Untrigger", {"Lever"});
    Call("ItemCases", "Trigger", {"Lever"});
    Call("ItemCases", "Rearm", {"Lever"});
    EXPECT_FALSE(Bool(Call("ItemCases", "Latched", {"Lever"})));
    Call("ItemCases", "Trigger", {"Lever"});
    Call("ItemCases", "Tap", {"Lever"});
    Call("ItemCases", "Tap", {"Lever"});
    EXPECT_EQ("Lever triggered in state 2|Lever untriggered in state 2|Lever triggered in state 2|"
              "Lever triggered in state 2|Lever tapped in state 2|Lever tapped in state 2",
              ScriptLog());
}

// Handlers see the item still enabled; then it disables itself and leaves the registry.
TEST_F(PuzzleItemTest, DisableOnTriggerComesAfterTheEvent)
{
    Call("ItemCases", "Subscribe", {"Latch"});
    Call("ItemCases", "Trigger", {"Latch"});
    EXPECT_EQ("Latch triggered in state 2|Latch state 0", ScriptLog());
    EXPECT_FALSE(Bool(Call("ItemCases", "ColliderOn", {"Latch"})));
    EXPECT_EQ("Lever: lever 1, lever 2 | Variant: default", Text(Call("ItemCases", "Registry")));
}

TEST_F(PuzzleItemTest, RegistrationFollowsStateAndTheRegisteredFlag)
{
    // Without hints the flag is not even stored.
    Call("ItemCases", "SetRegistered", {"Plain", false});
    EXPECT_TRUE(Bool(Call("ItemCases", "Registered", {"Plain"})));
    // Leaving state 2 removes the item even when it is unregistered...
    Call("ItemCases", "SetRegistered", {"Lever", false});
    EXPECT_EQ("Latch: latch | Variant: default", Text(Call("ItemCases", "Registry")));
    Call("ItemCases", "SetState", {"Variant", 1});
    EXPECT_EQ("Latch: latch", Text(Call("ItemCases", "Registry")));
    // ...and coming back to it joins only when registered.
    Call("ItemCases", "SetState", {"Lever", 1});
    Call("ItemCases", "SetState", {"Lever", 2});
    EXPECT_EQ("Latch: latch", Text(Call("ItemCases", "Registry")));
    Call("ItemCases", "SetRegistered", {"Lever", true});
    EXPECT_EQ("Latch: latch | Lever: lever 1, lever 2", Text(Call("ItemCases", "Registry")));
    // Registering a disabled item does not list it.
    Call("ItemCases", "SetRegistered", {"Disabled", false});
    Call("ItemCases", "SetRegistered", {"Disabled", true});
    EXPECT_EQ("Latch: latch | Lever: lever 1, lever 2", Text(Call("ItemCases", "Registry")));
}

TEST_F(PuzzleItemTest, AVariantReplacesTheHintsAtOnceAndMinusOneGoesBack)
{
    Call("ItemCases", "SelectVariant", {"Variant", 1});
    EXPECT_EQ("Lever: lever 1, lever 2 | Latch: latch | Variant: second a, second b", Text(Call("ItemCases", "Registry")));
    // Beyond the list: clamped to the last variant.
    Call("ItemCases", "SelectVariant", {"Variant", 5});
    EXPECT_EQ("Lever: lever 1, lever 2 | Latch: latch | Variant: second a, second b", Text(Call("ItemCases", "Registry")));
    Call("ItemCases", "SelectVariant", {"Variant", -1});
    EXPECT_EQ("Lever: lever 1, lever 2 | Latch: latch | Variant: default", Text(Call("ItemCases", "Registry")));
}

// A restore sets the state, latch, variant and enabled flag and the collider
// with them, without events or state-changed calls, and leaves the registry
// to its own restore.
TEST_F(PuzzleItemTest, RestoringAppliesTheRecordQuietly)
{
    Call("ItemCases", "Subscribe", {"Disabled"});
    Call("ItemCases", "SetState", {"Disabled", 2});
    ScriptLog();
    // The case changes the state through SetState before it restores: that
    // call alone is logged.
    EXPECT_EQ("2 False -1 True True", Text(Call("ItemCases", "RestoreOver", {"Disabled", 0, true, 1})));
    EXPECT_EQ("Disabled state 0", ScriptLog());
    Call("ItemCases", "SetState", {"Lever", 0});
    ScriptLog();
    EXPECT_EQ("0 False -1 True False", Text(Call("ItemCases", "RestoreOver", {"Lever", 2, true, 0})));
    EXPECT_EQ("Lever state 2", ScriptLog());
    // Restoring leaves the registry's list as it was: the lever restored to
    // state 0 stays listed, the item restored to state 2 is not added.
    EXPECT_EQ("Latch: latch | Variant: default | Lever: lever 1, lever 2", Text(Call("ItemCases", "Registry")));
    EXPECT_EQ(0, Int(Call("ItemCases", "RestoreForeign", {"Lever"})));
}
} // namespace
