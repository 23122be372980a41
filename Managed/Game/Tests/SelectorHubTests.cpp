// The selector hub: its table of slider states by detent and phase, the
// phases and their panels, the touches it refuses while a slider is half
// way, the item that makes D active, E solving the hub only in the last
// phase, and its saved phase and position.

#include "Managed/Game/Tests/ItemTestWorld.h"

#include "Runtime/Utilities/Tests/LogCapture.h"

using namespace GameWorld;
using namespace ItemWorld;

namespace
{
class SelectorHubTest : public RoomTest
{
protected:
    SelectorHubTest() : RoomTest("HubRoom") {}

    static std::string States()
    {
        return std::to_string(Int(Call("ItemCasesCommon", "State", {"Slider B"}))) + " " +
               std::to_string(Int(Call("ItemCasesCommon", "State", {"Slider D"}))) + " " +
               std::to_string(Int(Call("ItemCasesCommon", "State", {"Slider E"})));
    }
    static std::string Hub(const char* field) { return Get("Hub", "PuzzleItemSelectorHub", field); }
    static bool Shown(const char* name) { return Get(name, "VisibilityToggle", "visible") == "True"; }

    // Let go near the detent, the hub snaps into it.
    static void SettleAt(float angle)
    {
        Call("TouchDriver", "Reset");
        Call("KnobCases", "Place", {"Hub", angle + 4.0f, 0});
        Call("KnobCases", "Spin", {"Hub", 0.0f});
        Frames(10);
    }
    static bool TouchTaken()
    {
        Call("TouchDriver", "Down", {"Hub", 0, 0.5f, 0.0f, -0.1f});
        const bool taken = !Bool(Call("TouchDriver", "Released", {0}));
        Call("TouchDriver", "Up", {0});
        return taken;
    }
};

TEST_F(SelectorHubTest, AtStartBAndEAreEnabledDIsOffAndOnlyBsPanelShows)
{
    EXPECT_EQ("1 0 1", States());
    EXPECT_TRUE(Shown("Slider B"));
    EXPECT_FALSE(Shown("Slider D"));
    EXPECT_FALSE(Shown("Panel C"));
    // Turned by the finger it is between detents: in phase 0 that is the same.
    SettleAt(180.0f);
    Call("TouchDriver", "Down", {"Hub", 0, 0.5f, 0.0f, -0.1f});
    Call("KnobCases", "Spin", {"Hub", 60.0f});
    Frames(1);
    EXPECT_EQ("Between", Hub("position"));
    EXPECT_EQ("1 0 1", States());
}

// Phase 0, detent 2: B active. A touch with B half way is refused; with B
// at its far end it is taken and the phase becomes 1 (panel C shows).
TEST_F(SelectorHubTest, InDetentTwoBIsActiveAndBAtItsEndOpensTheSecondPhase)
{
    SettleAt(180.0f);
    EXPECT_EQ("Detent2", Hub("position"));
    EXPECT_EQ("2 0 1", States());
    Call("SliderCases", "PlaceSpring", {"Slider B", 0.5f, 0.0f});
    EXPECT_FALSE(TouchTaken());
    EXPECT_EQ("First", Hub("phase"));
    Call("SliderCases", "PlaceSpring", {"Slider B", 1.0f, 0.0f});
    EXPECT_TRUE(TouchTaken());
    EXPECT_EQ("Second", Hub("phase"));
    EXPECT_TRUE(Shown("Panel C"));
    EXPECT_FALSE(Shown("Slider B"));
}

// Phase 1, detent 1: the phase becomes 2; D is active only once A is
// solved, and A solved later makes it active.
TEST_F(SelectorHubTest, InTheLastPhaseDIsActiveOnlyOnceAIsSolved)
{
    Call("KnobCases", "SetPhase", {"Hub", 1});
    SettleAt(60.0f);
    EXPECT_EQ("Last", Hub("phase"));
    EXPECT_EQ("0 1 1", States());
    EXPECT_TRUE(Shown("Slider D"));
    Call("ItemCases", "Trigger", {"Item A"});
    EXPECT_EQ("0 2 1", States());
    // Away and back into detent 1 with A solved: D active at once.
    SettleAt(300.0f);
    EXPECT_EQ("0 1 2", States());
    SettleAt(60.0f);
    EXPECT_EQ("0 2 1", States());
}

TEST_F(SelectorHubTest, ESolvesTheHubOnlyInTheLastPhase)
{
    Subscribe("Hub", "PuzzleItemSelectorHub");
    Call("ItemCases", "Trigger", {"Slider E"});
    EXPECT_EQ("", ScriptLog());
    Call("ItemCases", "Untrigger", {"Slider E"});
    Call("KnobCases", "SetPhase", {"Hub", 2});
    Call("ItemCases", "Trigger", {"Slider E"});
    EXPECT_EQ("Hub triggered", ScriptLog());
    EXPECT_EQ(1, Int(Call("ItemCasesCommon", "State", {"Hub"})));
    EXPECT_EQ(1, Int(Call("ItemCasesCommon", "State", {"Slider E"})));
}

// In detent 1 of the last phase with D back at its start, a touch is taken
// and the phase returns to 1; in detent 3 a touch with E moved is refused.
TEST_F(SelectorHubTest, TouchesFollowTheSlidersThatMatterInEachDetent)
{
    Call("KnobCases", "SetPhase", {"Hub", 1});
    SettleAt(60.0f);
    Call("SliderCases", "PlaceSpring", {"Slider D", 0.5f, 0.0f});
    EXPECT_FALSE(TouchTaken());
    Call("SliderCases", "PlaceSpring", {"Slider D", 0.0f, 0.0f});
    EXPECT_TRUE(TouchTaken());
    EXPECT_EQ("Second", Hub("phase"));
    SettleAt(300.0f);
    Call("SliderCases", "PlaceSpring", {"Slider E", 0.3f, 0.0f});
    EXPECT_FALSE(TouchTaken());
}

TEST_F(SelectorHubTest, ThePhaseAndPositionAreSavedWithoutApplyingTheTable)
{
    SettleAt(180.0f);
    Call("KnobCases", "SetPhase", {"Hub", 2});
    Call("ToggleCases", "Save", {"Hub", "PuzzleItemSelectorHub"});
    Call("KnobCases", "SetPhase", {"Hub", 0});
    SettleAt(300.0f);
    const std::string states = States();
    Call("ToggleCases", "Restore", {"Hub", "PuzzleItemSelectorHub"});
    EXPECT_EQ("Last", Hub("phase"));
    EXPECT_EQ("Detent2", Hub("position"));
    EXPECT_EQ(states, States());
}
} // namespace
