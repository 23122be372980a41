// View points: what entering and leaving a view switches, what a view can
// reach, its hints in the hint registry, its lock, and its saved flags.

#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

using namespace GameWorld;

namespace
{
class ViewPointTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadLevel("ViewRoom");
        ScriptLog();
    }
};

TEST_F(ViewPointTest, ViewsStartWithTheirCollidersOffAndAutoLinksStayOnTheirLayer)
{
    for (const char* view : {"Hall", "Study", "Attic", "Cellar"})
    {
        EXPECT_FALSE(Bool(Call("ViewCases", "ColliderOn", {view}))) << view;
        EXPECT_FALSE(Bool(Call("ViewCases", "Enabled", {view}))) << view;
    }
    EXPECT_EQ("Study Cellar", Text(Call("ViewCases", "Links", {"Hall"})));
}

TEST_F(ViewPointTest, ASelfLinkingViewMadeLaterLinksEveryViewThatExistsAsItWakes)
{
    EXPECT_EQ("Hall Study Cellar|Late Hall(Clone) Hall Study Cellar", Text(Call("ViewCases", "LinksOfLateViews")));
}

TEST_F(ViewPointTest, EnteringLivensTheLinksAndItemsAndLeavingTakesThemAway)
{
    Call("ViewCases", "Subscribe", {"Study"});
    Call("ViewCases", "Enter", {"Study"});
    EXPECT_TRUE(Bool(Call("ViewCases", "ColliderOn", {"Hall"})));
    EXPECT_TRUE(Bool(Call("ViewCases", "Enabled", {"Study"})));
    EXPECT_EQ(0.75f, Float(Call("ViewCases", "GogglesValue")));
    Call("ViewCases", "Exit", {"Study"});
    EXPECT_FALSE(Bool(Call("ViewCases", "ColliderOn", {"Hall"})));
    EXPECT_FALSE(Bool(Call("ViewCases", "Enabled", {"Study"})));
    EXPECT_EQ(1.0f, Float(Call("ViewCases", "GogglesValue")));
    EXPECT_EQ("Lever in view True|Study entered|Lever in view False|Study exited", ScriptLog());
}

// A view joins the hint registry only when the graphs register or unlock it.
TEST_F(ViewPointTest, AViewWithoutHintsNeverTouchesTheRegistry)
{
    EXPECT_EQ("", Text(Call("ItemCases", "Registry")));
    Call("ViewCases", "Unlock", {"Hall"});
    EXPECT_EQ("Hall: hall", Text(Call("ItemCases", "Registry")));
    Call("ViewCases", "SetRegistered", {"Study", false});
    EXPECT_TRUE(Bool(Call("ViewCases", "Registered", {"Study"}))) << "the flag is not even stored";
    Call("ViewCases", "Lock", {"Study"});
    Call("ViewCases", "Unlock", {"Study"});
    EXPECT_FALSE(Bool(Call("ViewCases", "Answers", {"Study"})));
    EXPECT_EQ("Hall: hall", Text(Call("ItemCases", "Registry")));
}

TEST_F(ViewPointTest, ALockedViewKeepsOutOfTheRegistryUntilUnlocked)
{
    Call("ViewCases", "Unlock", {"Hall"});
    Call("ViewCases", "SetRegistered", {"Cellar", false});
    Call("ViewCases", "SetRegistered", {"Cellar", true});
    EXPECT_TRUE(Bool(Call("ViewCases", "Registered", {"Cellar"})));
    EXPECT_EQ("Hall: hall", Text(Call("ItemCases", "Registry")));
    Call("ViewCases", "Unlock", {"Cellar"});
    EXPECT_EQ("Hall: hall | Cellar: cellar", Text(Call("ItemCases", "Registry")));
    // Its hints need the goggles: entered with them off, it stays listed...
    Call("ViewCases", "Enter", {"Cellar"});
    EXPECT_EQ("Hall: hall | Cellar: cellar", Text(Call("ItemCases", "Registry")));
    // ...with them on, reaching the view withdraws its hints.
    Call("ViewCases", "SetGoggles", {true});
    Call("ViewCases", "Enter", {"Cellar"});
    EXPECT_EQ("Hall: hall", Text(Call("ItemCases", "Registry")));
    Call("ViewCases", "SetGoggles", {false});
    // Reaching the hall withdraws its hints whatever the goggles.
    Call("ViewCases", "Enter", {"Hall"});
    EXPECT_EQ("", Text(Call("ItemCases", "Registry")));
}

TEST_F(ViewPointTest, RestoringSetsTheFlagsAndLeavesTheRegistryAlone)
{
    EXPECT_EQ("False True", Text(Call("ViewCases", "RestoreOver", {"Hall", true, false})));
    EXPECT_EQ("True True", Text(Call("ViewCases", "RestoreOver", {"Cellar", false, false})));
    EXPECT_EQ("", Text(Call("ItemCases", "Registry")));
}
} // namespace
