// Levers and dials with stops and targets: the angle dial's four edge
// events (and their second names), its release at the target; the gated
// lever's return; the multi-target dial's pull; the swing and reverse levers.

#include "Managed/Game/Tests/ItemTestWorld.h"

#include <cmath>

using namespace GameWorld;
using namespace ItemWorld;

namespace
{
class LeverDialTest : public RoomTest
{
protected:
    LeverDialTest() : RoomTest("KnobRoom") {}

    static void At(const char* knob, float total)
    {
        const float turns = std::floor(total / 360.0f);
        Call("KnobCases", "Place", {knob, total - 360.0f * turns, int(turns)});
    }

    static float Total(const char* knob) { return Float(Call("KnobCases", "Total", {knob})); }
};

// With the defaults (0 to 90, tolerance 2): leaving the start zone at 2,
// entering the target's at 88, and back again; never Untriggered.
TEST_F(LeverDialTest, TheAngleDialSaysWhenItEntersAndLeavesTheTargetAndTheStart)
{
    Subscribe("Angle Dial", "PuzzleItemAngleDial", "EnteredTarget Event2 LeftTarget Event4 EnteredSecondTarget LeftSecondTarget");
    SetFloat("Angle Dial", "PuzzleItemAngleDial", "damping", 0.0f);
    Call("KnobCases", "Spin", {"Angle Dial", 60.0f});
    Frames(3);
    EXPECT_EQ("Angle Dial Event4|Angle Dial LeftSecondTarget", ScriptLog());
    Frames(86);
    EXPECT_EQ("Angle Dial triggered|Angle Dial EnteredTarget", ScriptLog());
    Call("KnobCases", "Spin", {"Angle Dial", -60.0f});
    Frames(3);
    EXPECT_EQ("Angle Dial LeftTarget", ScriptLog());
    Frames(86);
    EXPECT_EQ("Angle Dial Event2|Angle Dial EnteredSecondTarget", ScriptLog());
    EXPECT_TRUE(Bool(Call("ItemCasesCommon", "Latched", {"Angle Dial"})));
}

TEST_F(LeverDialTest, TheAngleDialLetsGoOfTheFingerAtItsTargetAndCoastsIntoTheStop)
{
    Call("KnobCases", "GrabAt", {"Angle Dial", 0, 0.0f, 0.8f});
    float at = 0.0f;
    for (int i = 0; i < 30 && !Bool(Call("TouchDriver", "Released", {0})); ++i)
    {
        at += 4.0f;
        Call("KnobCases", "MoveAround", {"Angle Dial", 0, at, 0.8f});
        Frames(1);
    }
    EXPECT_TRUE(Bool(Call("TouchDriver", "Released", {0})));
    EXPECT_GT(Total("Angle Dial"), 88.0f);
    Frames(30);
    EXPECT_NEAR(90.0f, Total("Angle Dial"), 1e-3f);
}

// Only the finger that brings the dial to its target is let go: one that
// takes hold of it there turns it back however slowly it moves, whether the
// dial came to rest there or a saved game put it there.
TEST_F(LeverDialTest, AFingerTakingTheAngleDialAtItsTargetTurnsItBack)
{
    SetFloat("Angle Dial", "PuzzleItemAngleDial", "damping", 0.0f);
    for (const bool restored : {false, true})
    {
        if (restored)
            At("Angle Dial", 90.0f);
        else
        {
            Call("KnobCases", "Spin", {"Angle Dial", 120.0f});
            Frames(90);
        }
        ASSERT_NEAR(90.0f, Total("Angle Dial"), 1e-3f) << restored;
        Call("KnobCases", "GrabAt", {"Angle Dial", 1, 90.0f, 0.8f});
        for (float at = 89.0f; at > 0.0f; at -= 1.0f)
        {
            Call("KnobCases", "MoveAround", {"Angle Dial", 1, at, 0.8f});
            Frames(1);
        }
        EXPECT_FALSE(Bool(Call("TouchDriver", "Released", {1}))) << restored;
        EXPECT_LT(Total("Angle Dial"), 5.0f) << restored;
        Call("TouchDriver", "Up", {1});
        Frames(60);
    }
}

// On the device a shut gate swings the lever back at 70 degrees a second.
TEST_F(LeverDialTest, TheGatedLeverSwingsBackUntilItsGateOpens)
{
    Subscribe("Gated Lever", "PuzzleItemGatedLever");
    At("Gated Lever", 60.0f);
    Call("KnobCases", "Spin", {"Gated Lever", 0.0f});
    Frames(1);
    EXPECT_EQ(-70.0f, Float(Call("KnobCases", "Velocity", {"Gated Lever"})));
    Frames(60);
    EXPECT_NEAR(0.0f, Total("Gated Lever"), 1e-3f);
    EXPECT_TRUE(Bool(Call("KnobCases", "Awake", {"Gated Lever"})));
    Call("ItemCases", "Trigger", {"Key"});
    At("Gated Lever", 60.0f);
    Frames(90);
    EXPECT_NEAR(60.0f, Total("Gated Lever"), 1e-3f);
    EXPECT_FALSE(Bool(Call("KnobCases", "Awake", {"Gated Lever"})));
    // Solved at the target, unsolved away from it.
    At("Gated Lever", 89.0f);
    Call("KnobCases", "Spin", {"Gated Lever", 0.0f});
    Frames(1);
    At("Gated Lever", 80.0f);
    Frames(1);
    EXPECT_EQ("Gated Lever triggered|Gated Lever untriggered", ScriptLog());
}

// Target 180 and further targets 90 and 270, tolerance 10.
TEST_F(LeverDialTest, TheMultiTargetDialIsPulledIntoTheTargetItIsLetGoNear)
{
    Subscribe("Multi Dial", "PuzzleItemMultiTargetDial");
    At("Multi Dial", 95.0f);
    Call("KnobCases", "Spin", {"Multi Dial", 0.0f});
    Frames(1);
    EXPECT_EQ("Multi Dial triggered", ScriptLog());
    EXPECT_NEAR(-5.0f / 60.0f * 180.0f, Float(Call("KnobCases", "Velocity", {"Multi Dial"})), 0.01f);
    Frames(120);
    EXPECT_NEAR(90.0f, Float(Call("KnobCases", "Total", {"Multi Dial"})), 0.5f);
    At("Multi Dial", 135.0f);
    Call("KnobCases", "Spin", {"Multi Dial", 10.0f});
    Frames(1);
    EXPECT_EQ("Multi Dial untriggered", ScriptLog());
    EXPECT_NEAR(10.0f * std::pow(0.01f, 1.0f / 60.0f), Float(Call("KnobCases", "Velocity", {"Multi Dial"})), 0.01f);
    // From 265 it is pulled up to 270.
    At("Multi Dial", 265.0f);
    Call("KnobCases", "Spin", {"Multi Dial", 0.0f});
    Frames(1);
    EXPECT_GT(Float(Call("KnobCases", "Velocity", {"Multi Dial"})), 0.0f);
}

// A target near 0 degrees, let go on the other side of 0: the pull takes
// the short way across, not round the long way.
TEST_F(LeverDialTest, TheMultiTargetDialIsPulledAcrossZeroIntoATargetOnTheOtherSide)
{
    Subscribe("Multi Dial", "PuzzleItemMultiTargetDial");
    struct Case
    {
        float target;
        float letGoAt;
    };
    const Case cases[] = {{355.0f, 2.0f}, {5.0f, 358.0f}};
    for (const Case& c : cases)
    {
        SetFloat("Multi Dial", "PuzzleItemMultiTargetDial", "targetAngle", c.target);
        At("Multi Dial", 135.0f);
        Call("KnobCases", "Spin", {"Multi Dial", 0.0f});
        Frames(1);
        ScriptLog();
        At("Multi Dial", c.letGoAt);
        Call("KnobCases", "Spin", {"Multi Dial", 0.0f});
        Frames(120);
        EXPECT_EQ("Multi Dial triggered", ScriptLog()) << "let go at " << c.letGoAt << ", and held there";
        const float settled = std::fmod(Total("Multi Dial") + 360.0f, 360.0f);
        EXPECT_NEAR(c.target, settled, 0.5f) << "let go at " << c.letGoAt;
    }
    SetFloat("Multi Dial", "PuzzleItemMultiTargetDial", "targetAngle", 180.0f);
}

TEST_F(LeverDialTest, TheSwingLeverIsSolvedAtEitherEndAndStopsDead)
{
    for (float velocity : {360.0f, -360.0f})
    {
        Subscribe("Swing Lever", "PuzzleItemSwingLever");
        Call("KnobCases", "Place", {"Swing Lever", 0.0f, 0});
        Call("ItemCases", "Rearm", {"Swing Lever"});
        Call("KnobCases", "Spin", {"Swing Lever", velocity});
        Frames(1);
        EXPECT_EQ(0.0f, Float(Call("KnobCases", "Velocity", {"Swing Lever"}))) << velocity;
        Call("KnobCases", "Place", {"Swing Lever", velocity > 0 ? 170.0f : 190.0f, velocity > 0 ? 0 : -1});
        Call("KnobCases", "Spin", {"Swing Lever", velocity});
        Frames(1);
        Call("KnobCases", "Spin", {"Swing Lever", velocity});
        Frames(1);
        EXPECT_NEAR(velocity > 0 ? 180.0f : -180.0f, Total("Swing Lever"), 1e-3f) << velocity;
        EXPECT_TRUE(Bool(Call("ItemCasesCommon", "Latched", {"Swing Lever"}))) << velocity;
    }
}

TEST_F(LeverDialTest, TheReverseLeverIsSolvedAtItsNegativeTargetBetweenItsStops)
{
    Subscribe("Reverse Lever", "PuzzleItemReverseLever");
    for (int i = 0; i < 40; ++i)
    {
        Call("KnobCases", "Spin", {"Reverse Lever", -360.0f});
        Frames(1);
    }
    EXPECT_NEAR(-180.0f, Total("Reverse Lever"), 1e-3f);
    EXPECT_EQ("Reverse Lever triggered", ScriptLog());
    for (int i = 0; i < 40; ++i)
    {
        Call("KnobCases", "Spin", {"Reverse Lever", 360.0f});
        Frames(1);
    }
    EXPECT_NEAR(0.0f, Total("Reverse Lever"), 1e-3f);
    EXPECT_EQ("", ScriptLog());
}
} // namespace
