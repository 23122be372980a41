// The axis slider and the slider group: the slider's ends, its notches and
// their tolerance, its stop on release and its refusal while disabled; the
// group's markers, its trigger only once no slider is held, its change
// sound and the state it hands down.

#include "Managed/Game/Tests/ItemTestWorld.h"

using namespace GameWorld;
using namespace ItemWorld;

namespace
{
class AxisSliderTest : public RoomTest
{
protected:
    AxisSliderTest() : RoomTest("SliderRoom") {}

    static float Offset(const char* slider) { return Float(Call("SliderCases", "Offset", {slider})); }
};

TEST_F(AxisSliderTest, DraggedPastItsEndTheSliderStopsThereAndComesBackFreely)
{
    DragAlongX("Axis A", 3.0f);
    EXPECT_NEAR(2.0f, Offset("Axis A"), 1e-4f);
    Call("TouchDriver", "MoveBy", {0, -0.5f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_NEAR(1.5f, Offset("Axis A"), 0.01f);
    // Let go, it stops at once.
    Call("TouchDriver", "MoveBy", {0, -0.3f, 0.0f, 0.0f});
    Call("TouchDriver", "Up", {0});
    Frames(5);
    EXPECT_NEAR(1.5f, Offset("Axis A"), 0.01f);
}

// Notches at 0, 0.5 and 1 of two units, tolerance 0.05 units; an axis given
// at any length is normalised.
TEST_F(AxisSliderTest, ASliderIsAtANotchOnlyWithinTheToleranceOfIt)
{
    struct Case
    {
        const char* slider;
        float along;
        int notch;
    };
    const Case cases[] = {{"Axis A", 1.04f, 1}, {"Axis A", 1.06f, -1}, {"Axis A", 0.0f, 0},
                          {"Axis A", 1.96f, 2}, {"Axis B", 0.5f, 1}, {"Plain Axis", 0.0f, -1}};
    for (const Case& c : cases)
    {
        Call("SliderCases", "PlaceOnAxis", {c.slider, c.along});
        Frames(1);
        EXPECT_EQ(c.notch, Int(Call("SliderCases", "Notch", {c.slider}))) << c.slider << " " << c.along;
    }
}

TEST_F(AxisSliderTest, ADisabledSliderDoesNotMoveWhenTouched)
{
    Call("ItemCasesCommon", "SetEnabled", {"Plain Axis", "PuzzleItemAxisSlider", false});
    DragAlongX("Plain Axis", 1.0f);
    EXPECT_TRUE(Bool(Call("TouchDriver", "Released", {0})));
    EXPECT_EQ(0.0f, Offset("Plain Axis"));
}

// The final marker needs its parent (A on notch 1) and B on notch 2; the
// lone marker has no condition and always shows.
TEST_F(AxisSliderTest, TheGroupIsSolvedWhenItsFinalMarkerShowsAndNoSliderIsHeld)
{
    Subscribe("Slider Group", "PuzzleItemSliderGroup");
    EXPECT_TRUE(Bool(Call("SliderCases", "Visible", {"Lone Marker"})));
    EXPECT_FALSE(Bool(Call("SliderCases", "Visible", {"Root Marker"})));
    DragAlongX("Axis A", 1.0f);
    Call("TouchDriver", "Up", {0});
    Frames(1);
    EXPECT_TRUE(Bool(Call("SliderCases", "Visible", {"Root Marker"})));
    EXPECT_EQ(1, Count(ScriptLog(), "sound Notch"));
    DragAlongX("Axis B", 2.0f);
    EXPECT_TRUE(Bool(Call("SliderCases", "Visible", {"Final Marker"})));
    EXPECT_EQ("sound Notch", ScriptLog());
    Call("TouchDriver", "Up", {0});
    Frames(1);
    EXPECT_EQ("Slider Group triggered", ScriptLog());
    // Away from the notch again: unsolved once.
    Call("SliderCases", "PlaceOnAxis", {"Axis A", 0.2f});
    Frames(3);
    const std::string log = ScriptLog();
    EXPECT_EQ(1, Count(log, "Slider Group untriggered")) << log;
    EXPECT_FALSE(Bool(Call("SliderCases", "Visible", {"Final Marker"})));
}

TEST_F(AxisSliderTest, TheGroupsStateGoesDownToItsSlidersAndItsAmbientLoopFollowsIt)
{
    Call("ItemCasesCommon", "SetState", {"Slider Group", 0});
    EXPECT_EQ(0, Int(Call("ItemCasesCommon", "State", {"Axis A"})));
    EXPECT_EQ(0, Int(Call("ItemCasesCommon", "State", {"Axis B"})));
    EXPECT_FALSE(Bool(Call("ItemCasesCommon", "ColliderOn", {"Axis A"})));
    EXPECT_FALSE(Bool(Call("SliderCases", "AmbientPlaying", {"Slider Group"})));
    EXPECT_FALSE(Bool(Call("ItemCasesCommon", "Enabled", {"Slider Group", "PuzzleItemSliderGroup"})));
    Call("ItemCasesCommon", "SetState", {"Slider Group", 2});
    EXPECT_TRUE(Bool(Call("SliderCases", "AmbientPlaying", {"Slider Group"})));
    EXPECT_EQ(2, Int(Call("ItemCasesCommon", "State", {"Axis B"})));
}

TEST_F(AxisSliderTest, TheAxisSlidersPositionIsSaved)
{
    Call("SliderCases", "PlaceOnAxis", {"Axis A", 1.25f});
    Call("ToggleCases", "Save", {"Axis A", "PuzzleItemAxisSlider"});
    Call("SliderCases", "PlaceOnAxis", {"Axis A", 0.0f});
    Call("ToggleCases", "Restore", {"Axis A", "PuzzleItemAxisSlider"});
    EXPECT_NEAR(1.25f, Offset("Axis A"), 1e-5f);
}
} // namespace
