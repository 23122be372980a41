// The orrery level with its graphs started: every named slot of every graph
// (and of the graphs they hold) holds the one object of its name, no graph
// logs an error; Earth's input stays uncalled whatever its items do; the
// hosts' properties are the graphs' variables both ways;
// and the scene graph's variables, the movie's name and the held light
// beam's and timer's among them, come back from its saved state.

#include "Managed/Game/Tests/GameTestWorld.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

using namespace GameWorld;

namespace
{
struct Registration
{
    Registration() { AddEnvironment(GAME_TEST_DATA); }
} gRegistration;

class OrreryLevelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadLevel("Orrery");
        Frames(2);
    }
};

TEST_F(OrreryLevelTest, EveryNamedSlotHoldsTheOneObjectOfItsName)
{
    LogCapture log;
    EXPECT_EQ("", Text(Call("GraphRoomCases", "UnmatchedSlots")));
    Frames(30);
    EXPECT_EQ(0, ErrorLines(log));
}

// Earth's input that nothing in the orrery calls stays uncalled, whatever
// the level's items do: every item triggered, and the graphs' chains run
// out, Earth's among them.
TEST_F(OrreryLevelTest, NothingCallsEarthsInput)
{
    Call("OrreryCases", "TriggerEveryItem");
    Frames(900);
    const std::string flows = Text(Call("OrreryCases", "FlowsRun", {"Orrery_Planet3Host"}));
    EXPECT_NE(std::string::npos, flows.find("flow Triggered of puzzleItem1")) << flows;
    EXPECT_EQ(std::string::npos, flows.find("AnimatePuzzleItem1")) << flows;
}

// Each exposed property writes its graph's variable and reads it back.
TEST_F(OrreryLevelTest, TheHostsPropertiesAreTheGraphsVariables)
{
    const struct
    {
        const char* host;
        const char* property;
        const char* variable;
        const char* value;
    } cases[] = {
        {"UnnamedGraphAComponent", "TextValue", "string1", "Movies/OrreryDusk.ogv"},
        {"UnnamedGraphAComponent", "EntryIndex", "int1", "1"},
        {"UnnamedGraphAComponent", "FirstSwitch", "flag1", "true"},
        {"UnnamedGraphAComponent", "SecondSwitch", "flag2", "true"},
        {"Orrery_Planet3Host", "flag1", "flag1", "true"},
        {"Orrery_Planet3Host", "flag4", "flag4", "true"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.value, Text(Call("OrreryCases", "WriteHostProperty", {c.host, c.property, c.variable, c.value})))
            << c.host << " " << c.property;
        const std::string back = std::string(c.value) == "true" ? "false" : (std::string(c.value) == "1" ? "0" : "Movies/Other.ogv");
        EXPECT_EQ(back, Text(Call("OrreryCases", "WriteGraphVariable", {c.host, c.property, c.variable, back.c_str()})))
            << c.host << " " << c.property;
    }
}

// Saved, changed and restored: the variables the graph saver keeps come
// back, the held graphs' through the scene graph's fields.
TEST_F(OrreryLevelTest, TheSceneGraphsVariablesComeBackFromItsSavedState)
{
    const struct
    {
        const char* property;
        const char* variable;
        const char* saved;
        const char* changed;
    } cases[] = {
        {"TextValue", "string1", "Movies/OrreryDusk.ogv", "Movies/OrreryDawn.ogv"},
        {"EntryIndex", "int1", "1", "0"},
        {"FirstSwitch", "flag1", "true", "false"},
        {"FirstSwitch", "orreryLightBeam1.flag1", "true", "false"},
    };
    for (const auto& c : cases)
        Call("OrreryCases", "WriteGraphVariable", {"UnnamedGraphAComponent", c.property, c.variable, c.saved});
    Call("ToggleCases", "Save", {"Orrery Graph", "SavableComponentLink"});
    for (const auto& c : cases)
        Call("OrreryCases", "WriteGraphVariable", {"UnnamedGraphAComponent", c.property, c.variable, c.changed});
    Call("ToggleCases", "Restore", {"Orrery Graph", "SavableComponentLink"});
    for (const auto& c : cases)
        EXPECT_EQ(c.saved, Text(Call("OrreryCases", "ReadGraphVariable", {"UnnamedGraphAComponent", c.variable}))) << c.variable;
}
} // namespace
