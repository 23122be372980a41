// Notched dials and the wheel: the nearest notch, the snap onto it and the
// target, the notch clip and the ticks; the wheel's notches, its drag, its
// coast and its snap onto a solution notch; the dial that waits for its
// turn flag.

#include "Managed/Game/Tests/ItemTestWorld.h"

#include <cmath>

using namespace GameWorld;
using namespace ItemWorld;

namespace
{
const float kFrame = 1.0f / 60.0f;

class NotchedDialTest : public RoomTest
{
protected:
    NotchedDialTest() : RoomTest("KnobRoom") {}
};

TEST_F(NotchedDialTest, TheNearestNotchRoundsPastHalfAStepAndAWholeTurnIsNotchZero)
{
    struct Case
    {
        const char* item;
        float angle;
        int notch;
    };
    // Five notches 72 apart; the wheel's seven 51.43 apart.
    const Case cases[] = {{"Notched Dial", 107.0f, 1}, {"Notched Dial", 109.0f, 2}, {"Notched Dial", 355.0f, 0},
                          {"Wheel", 357.9f, 0},        {"Wheel", 25.0f, 0},         {"Wheel", 26.0f, 1}};
    for (const Case& c : cases)
    {
        if (std::string(c.item) == "Wheel")
            Call("KnobCases", "SpinWheel", {c.item, c.angle, 0.0f});
        else
            Call("KnobCases", "Place", {c.item, c.angle, 0});
        EXPECT_EQ(c.notch, Int(Call("KnobCases", "NearestNotch", {c.item}))) << c.item << " " << c.angle;
    }
}

// Let go at 100 it moves at 360 degrees a second onto notch 1 (72) and
// lands exactly; notch 1 is its target.
TEST_F(NotchedDialTest, LetGoTheDialSnapsOntoTheNearestNotchAndIsSolvedOnItsTarget)
{
    Subscribe("Notched Dial", "PuzzleItemNotchedDial");
    Call("KnobCases", "Place", {"Notched Dial", 100.0f, 0});
    SetFloat("Notched Dial", "PuzzleItemNotchedDial", "currentNotch", 1.0f);
    Call("KnobCases", "Spin", {"Notched Dial", 0.0f});
    Frames(1);
    EXPECT_EQ(-360.0f, Float(Call("KnobCases", "Velocity", {"Notched Dial"})));
    Frames(6);
    EXPECT_NEAR(72.0f, Float(Call("KnobCases", "Total", {"Notched Dial"})), 1e-3f);
    const std::string log = ScriptLog();
    EXPECT_EQ(1, Count(log, "Notched Dial triggered")) << log;
    EXPECT_EQ(0, Count(log, "sound Click")) << log;
    // Turned on by the finger past the half step it clicks once (held, it is
    // not tested against its target).
    Call("TouchDriver", "Down", {"Notched Dial", 0, 0.5f, 0.0f, -0.1f});
    Call("KnobCases", "Spin", {"Notched Dial", 360.0f});
    Frames(7);
    const std::string turned = ScriptLog();
    EXPECT_EQ(1, Count(turned, "sound Click")) << turned;
    EXPECT_EQ(0, Count(turned, "Notched Dial untriggered")) << turned;
}

TEST_F(NotchedDialTest, TheTickingDialTicksEveryFifteenDegrees)
{
    struct Case
    {
        float from;
        float to;
        int ticks;
    };
    // A frame that passes several marks ticks once.
    for (const Case& c : {Case{14.0f, 16.0f, 1}, Case{16.0f, 29.0f, 0}, Case{29.0f, 61.0f, 1}})
    {
        Call("KnobCases", "Place", {"Ticking Dial", c.from, 0});
        ScriptLog();
        Call("TouchDriver", "Down", {"Ticking Dial", 0, 0.5f, 0.0f, -0.1f});
        Call("KnobCases", "Spin", {"Ticking Dial", (c.to - c.from) / kFrame});
        Frames(1);
        EXPECT_NEAR(c.to, Float(Call("KnobCases", "Total", {"Ticking Dial"})), 1e-3f);
        EXPECT_EQ(c.ticks, Count(ScriptLog(), "sound Stop")) << c.from << " " << c.to;
        Call("TouchDriver", "Up", {0});
    }
}

// The wheel's drag is the finger's move across its axis at a depth of 100,
// times the frame time, 10000 and the sensitivity.
TEST_F(NotchedDialTest, TheWheelFollowsTheDragAndCoastsDownWithoutSnap)
{
    Call("TouchDriver", "Down", {"Free Wheel", 0, 0.0f, 0.0f, 0.0f});
    Call("TouchDriver", "MoveBy", {0, 0.0f, 0.1f, 0.0f});
    // 0.1 at the wheel's depth (10) is 1 at 100; the wheel turns about x.
    const float velocity = Float(Call("KnobCases", "WheelVelocity", {"Free Wheel"}));
    EXPECT_NEAR(1.0f * kFrame * 10000.0f, std::fabs(velocity), 2.0f);
    Call("TouchDriver", "Up", {0});
    Frames(300);
    EXPECT_FALSE(Bool(Call("ItemCasesCommon", "Enabled", {"Free Wheel", "PuzzleItemNotchedWheel"})));
    EXPECT_EQ(0.0f, Float(Call("KnobCases", "WheelVelocity", {"Free Wheel"})));
}

// Seven notches, solution notch 3: let go near 3 it settles there solved,
// near 2 it settles unsolved; every notch passed restarts the notch sound.
TEST_F(NotchedDialTest, TheSnappingWheelSettlesOnANotchAndIsSolvedOnASolutionNotch)
{
    Subscribe("Wheel", "PuzzleItemNotchedWheel");
    const float step = 360.0f / 7.0f;
    Call("KnobCases", "SpinWheel", {"Wheel", 3.0f * step + 10.0f, 0.0f});
    Frames(200);
    EXPECT_NEAR(3.0f * step, Float(Call("KnobCases", "WheelAngle", {"Wheel"})), 1.0f);
    EXPECT_EQ("Wheel triggered", ScriptLog());
    EXPECT_FALSE(Bool(Call("ItemCasesCommon", "Enabled", {"Wheel", "PuzzleItemNotchedWheel"})));
    Call("KnobCases", "SpinWheel", {"Wheel", 2.0f * step - 10.0f, 0.0f});
    Frames(200);
    EXPECT_NEAR(2.0f * step, Float(Call("KnobCases", "WheelAngle", {"Wheel"})), 1.0f);
    EXPECT_EQ(2, Int(Call("KnobCases", "NearestNotch", {"Wheel"})));
    EXPECT_EQ("Wheel untriggered", ScriptLog());
}

// Only the puzzle-item state is saved: a wheel solved before comes back on
// its solution notch (3 of 7, 154 degrees), settled; one that was not
// stays on its start notch and turns on.
TEST_F(NotchedDialTest, ARestoredSolvedWheelIsOnItsSolutionNotch)
{
    const struct
    {
        bool solved;
        const char* restored;
    } cases[] = {{true, "3 154 asleep"}, {false, "0 0 awake"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.restored, Text(Call("KnobCases", "RestoreWheel", {"Wheel", c.solved}))) << (c.solved ? "solved" : "unsolved");
    EXPECT_EQ("", ScriptLog()) << "restoring raises no event";
}

TEST_F(NotchedDialTest, TheDialItemRefusesTheFingerUntilItsTurnFlagIsSetAndSavesIt)
{
    Call("TouchDriver", "Down", {"Dial Item", 0, 0.5f, 0.0f, -0.1f});
    EXPECT_TRUE(Bool(Call("TouchDriver", "Released", {0})));
    Call("KnobCases", "SetTurnFlag", {"Dial Item", true});
    Call("TouchDriver", "Down", {"Dial Item", 1, 0.5f, 0.0f, -0.1f});
    EXPECT_FALSE(Bool(Call("TouchDriver", "Released", {1})));
    Call("TouchDriver", "Up", {1});
    Call("ToggleCases", "Save", {"Dial Item", "DialPuzzleItem"});
    Call("KnobCases", "SetTurnFlag", {"Dial Item", false});
    Call("ToggleCases", "Restore", {"Dial Item", "DialPuzzleItem"});
    EXPECT_EQ("True", Get("Dial Item", "DialPuzzleItem", "turnFlag"));
}

// Solved once it may turn, let go within its tolerance (5) of its target
// (90), and only then.
TEST_F(NotchedDialTest, TheDialItemIsSolvedAtItsTargetOnceItMayTurnAndIsLetGo)
{
    Subscribe("Dial Item", "DialPuzzleItem");
    struct Case
    {
        bool mayTurn;
        float total;
        bool solved;
    };
    const Case cases[] = {{false, 90.0f, false}, {true, 40.0f, false}, {true, 85.5f, true}, {true, 90.0f, true}, {true, 95.5f, false}};
    for (const Case& c : cases)
    {
        Call("KnobCases", "SetTurnFlag", {"Dial Item", c.mayTurn});
        Call("KnobCases", "Place", {"Dial Item", c.total, 0});
        Call("KnobCases", "Spin", {"Dial Item", 0.0f});
        Frames(1);
        EXPECT_EQ(c.solved, Bool(Call("ItemCasesCommon", "Latched", {"Dial Item"}))) << c.mayTurn << " " << c.total;
        Call("ItemCases", "Rearm", {"Dial Item"});
    }
    ScriptLog();
    Call("KnobCases", "Place", {"Dial Item", 90.0f, 0});
    Call("TouchDriver", "Down", {"Dial Item", 0, 0.5f, 0.0f, -0.1f});
    Call("KnobCases", "Spin", {"Dial Item", 0.0f});
    HeldFrames(3);
    EXPECT_EQ("", ScriptLog());
    Call("TouchDriver", "Up", {0});
    Frames(1);
    EXPECT_EQ("Dial Item triggered", ScriptLog());
}
} // namespace
