// Visibility toggles and the small savables the graphs use: a recorded
// animation list, an audio fade, a material switch and a transform, each
// through a save and a load.

#include "Managed/Game/Tests/GameTestWorld.h"

#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

using namespace GameWorld;

namespace
{
class ToggleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadLevel("ToggleRoom");
        ScriptLog();
    }
};

// Parent, follower, loner, plain child, taker: shown (1) or not (0).
TEST_F(ToggleTest, AChildFollowsItsParentAndComesBackOnlyIfItWasVisible)
{
    EXPECT_EQ("11111", Text(Call("ToggleCases", "AllShown")));
    Call("ToggleCases", "SetVisible", {"Parent", false});
    // The loner does not follow, and the parent leaves its renderer to it;
    // the taker's own behaviour takes the change over.
    EXPECT_EQ("00101", Text(Call("ToggleCases", "AllShown")));
    EXPECT_EQ("Taker takes False", ScriptLog());
    Call("ToggleCases", "SetVisible", {"Parent", true});
    EXPECT_EQ("11111", Text(Call("ToggleCases", "AllShown")));
    Call("ToggleCases", "SetVisible", {"Follower", false});
    Call("ToggleCases", "SetVisible", {"Parent", false});
    Call("ToggleCases", "SetVisible", {"Parent", true});
    EXPECT_EQ("10111", Text(Call("ToggleCases", "AllShown"))) << "the follower was hidden before";
}

TEST_F(ToggleTest, AToggleUnderAHiddenParentStartsHidden)
{
    EXPECT_FALSE(Bool(Call("ToggleCases", "Shown", {"Hidden Parent"})));
    EXPECT_FALSE(Bool(Call("ToggleCases", "Shown", {"Hidden Child"})));
    Call("ToggleCases", "SetVisible", {"Hidden Parent", true});
    EXPECT_TRUE(Bool(Call("ToggleCases", "Shown", {"Hidden Child"})));
}

TEST_F(ToggleTest, VisibilityIsSavedAndRestored)
{
    // Hidden by its parent while it wants to show: both come back.
    Call("ToggleCases", "SetVisible", {"Parent", false});
    Call("ToggleCases", "Save", {"Follower", "VisibilityToggle"});
    Call("ToggleCases", "SetVisible", {"Parent", true});
    Call("ToggleCases", "SetVisible", {"Follower", false});
    Call("ToggleCases", "Restore", {"Follower", "VisibilityToggle"});
    EXPECT_FALSE(Bool(Call("ToggleCases", "Shown", {"Follower"})));
    Call("ToggleCases", "SetVisible", {"Parent", false});
    Call("ToggleCases", "SetVisible", {"Parent", true});
    EXPECT_TRUE(Bool(Call("ToggleCases", "Shown", {"Follower"}))) << "its own wish to show came back with it";
}

TEST_F(ToggleTest, RemovingAnUnrecordedAnimationWarnsOnceAndChangesNothing)
{
    Call("ToggleCases", "AddRecord", {"Open"});
    LogCapture log;
    Call("ToggleCases", "RemoveRecord", {"Never"});
    EXPECT_EQ(1u, log.Count(kScriptingWarning));
    EXPECT_TRUE(Logged(log, "\"Never\""));
    EXPECT_EQ(1, Int(Call("ToggleCases", "Records")));
    // A restored entry whose clip the animation lacks is skipped.
    Call("ToggleCases", "RoundTrip", {"Recorder", "SavableRecordList"});
    EXPECT_EQ(1, Int(Call("ToggleCases", "Records")));
    EXPECT_EQ(0, ErrorLines(log));
}

TEST_F(ToggleTest, AFadeRunsToItsTargetAndAFadeOfNoTimeEndsNextFrame)
{
    Call("ToggleCases", "FadeTo", {"One Source", 0.5f, 1.0f});
    Frames(30);
    const std::string half = Text(Call("ToggleCases", "Fader", {"One Source"}));
    EXPECT_EQ("True", half.substr(half.find(' ') + 1));
    Frames(40);
    EXPECT_EQ("0.5 False", Text(Call("ToggleCases", "Fader", {"One Source"})));
    Call("ToggleCases", "FadeTo", {"One Source", 0.25f, 0.0f});
    Frames(1);
    EXPECT_EQ("0.25 False", Text(Call("ToggleCases", "Fader", {"One Source"})));
    // With two sources and no clip there is no source to fade.
    Call("ToggleCases", "FadeTo", {"Two Sources", 0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ("1 False", Text(Call("ToggleCases", "Fader", {"Two Sources"})));
}

TEST_F(ToggleTest, TheMaterialAndTheTransformComeBackFromTheFile)
{
    EXPECT_EQ("Blue", Text(Call("ToggleCases", "Material")));
    Call("ToggleCases", "SetMaterial", {0});
    Call("ToggleCases", "RoundTrip", {"Switch", "SavableMaterialSwitch"});
    EXPECT_EQ("Red", Text(Call("ToggleCases", "Material")));

    Call("ToggleCases", "Move", {1.5f, -2.0f, 3.25f, 37.0f});
    const std::string pose = Text(Call("ToggleCases", "Pose"));
    Call("ToggleCases", "RoundTrip", {"Mover", "SavableTransform"});
    EXPECT_EQ(pose, Text(Call("ToggleCases", "Pose")));
}
} // namespace
