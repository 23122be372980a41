// Degenerate settings and damaged saved records: every item driven with
// touches, velocities and frames (some of no time) keeps its numbers
// numbers, and a saved record naming what the item does not have is not
// applied, with a warning, the item keeping what it had.

#include "Managed/Game/Tests/ItemTestWorld.h"

#include "Runtime/Utilities/Tests/LogCapture.h"

using namespace GameWorld;
using namespace ItemWorld;

namespace
{
const char* const kOddItems[] = {"No Axis", "No Notches", "Equal Stops", "One Notch", "No Track", "No Ramp", "No Travel",
                                 "No Steps", "No Teeth", "No Rail", "Far Clock", "Far Clock Hand", "No Spin-up"};

class DegenerateInputTest : public RoomTest
{
protected:
    DegenerateInputTest() : RoomTest("OddRoom") {}

    static void ExpectNumbers(const char* when)
    {
        for (const char* item : kOddItems)
            EXPECT_EQ("", Text(Call("OddCases", "FirstNotANumber", {item}))) << item << " " << when;
    }
};

// Touched, dragged, spun and run through frames of no time and of a normal
// frame's: no position, angle or speed of any of them stops being a number.
TEST_F(DegenerateInputTest, ItemsOfDegenerateSettingsKeepTheirNumbersNumbers)
{
    LogCapture log;
    ExpectNumbers("at start");
    const char* touched[] = {"No Axis", "No Notches", "Equal Stops", "One Notch", "No Track", "No Ramp", "No Travel", "Far Clock",
                             "No Spin-up"};
    for (const char* item : touched)
    {
        Call("TouchDriver", "Down", {item, 0, 0.0f, 0.0f, 0.0f});
        Frames(1, 0.0);
        Call("TouchDriver", "MoveBy", {0, 0.4f, 0.3f, 0.0f});
        Frames(1, 0.0);
        Call("TouchDriver", "MoveBy", {0, -0.2f, 0.5f, 0.0f});
        Frames(1);
        Call("TouchDriver", "Up", {0});
    }
    for (const char* item : {"No Axis", "No Notches", "Equal Stops", "One Notch", "No Track", "No Ramp", "No Travel", "Far Clock"})
        Call("OddCases", "SetVelocity", {item, 50.0f});
    Frames(2, 0.0);
    Frames(30);
    Call("TiltCases", "InView", {"No Rail", true});
    Call("TiltCases", "Tilt", {0.0f, 0.5f, 0.0f, 4});
    Frames(10);
    EXPECT_EQ(0.0f, Float(Call("OddCases", "Drive", {"No Teeth", 2.5f})));
    ExpectNumbers("after the drags");
    EXPECT_EQ(0.0f, Float(Call("OddCases", "Fraction", {"No Track"})));
    EXPECT_EQ(0.0f, Float(Call("OddCases", "Fraction", {"No Ramp"})));
    EXPECT_EQ(-12.0f, GetFloat("Far Clock", "PuzzleItemClockKnob", "startOffset"));
    EXPECT_EQ(0, ErrorLines(log));
}

// A saved phase, position, count or state the item does not have, or a
// position or angle that is no number, is not applied: one warning each.
TEST_F(DegenerateInputTest, ASavedRecordOutOfRangeIsIgnoredWithOneWarning)
{
    LogCapture log;
    EXPECT_EQ("0 0", Text(Call("OddCases", "RestoreHubAt", {7, 1})));
    EXPECT_EQ("0 0", Text(Call("OddCases", "RestoreHubAt", {1, -2})));
    EXPECT_EQ(0, Int(Call("OddCases", "RestoreSequenceWith", {9})));
    EXPECT_EQ(0, Int(Call("OddCases", "RestoreSequenceWith", {-1})));
    EXPECT_EQ(1, Int(Call("OddCases", "RestoreSequenceWith", {1})));
    EXPECT_EQ(3, Int(Call("OddCases", "RestoreDoorIn", {9})));
    const std::string at = Text(Call("ItemCasesCommon", "LocalPosition", {"One Notch"}));
    EXPECT_EQ(at, Text(Call("OddCases", "RestoreSliderAtNoPoint", {"One Notch"})));
    EXPECT_EQ(0.0f, Float(Call("OddCases", "RestoreKnobAtNoAngle", {"No Notches"})));
    EXPECT_EQ(7, WarningLines(log, "is not all restored as saved")) << LogText(log);
    EXPECT_EQ(2, WarningLines(log, "\"Saved Hub\" (PuzzleItemSelectorHub)"));
    EXPECT_EQ(1, WarningLines(log, "stepsDone 9 is not one"));
    EXPECT_EQ(0, ErrorLines(log));
}
} // namespace
