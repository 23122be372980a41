// The knob base: the angle within the turn and its whole turns, the speed
// limit, face-on and edge-on drags, coasting and sleep, the loop sound, the
// clicks, the end stops and their sound, and the saved angle.

#include "Managed/Game/Tests/ItemTestWorld.h"

#include <cmath>

using namespace GameWorld;
using namespace ItemWorld;

namespace
{
const float kFrame = 1.0f / 60.0f;

class KnobBaseTest : public RoomTest
{
protected:
    KnobBaseTest() : RoomTest("KnobRoom") {}
};

TEST_F(KnobBaseTest, TheAngleWrapsIntoWholeTurnsBothWays)
{
    struct Case
    {
        float from;
        int turns;
        float velocity;
        const char* angles;
        float total;
    };
    const Case cases[] = {
        {350.0f, 0, 300.0f, "10 1", 370.0f},
        {10.0f, 1, -300.0f, "350 0", 350.0f},
        {5.0f, 0, -300.0f, "345 -1", -15.0f},
    };
    for (const Case& c : cases)
    {
        Call("KnobCases", "Place", {"Probe Knob", c.from, c.turns});
        Call("KnobCases", "Spin", {"Probe Knob", c.velocity});
        Frames(4);
        Call("KnobCases", "Spin", {"Probe Knob", 0.0f});
        EXPECT_EQ(c.angles, Text(Call("KnobCases", "Angles", {"Probe Knob"}))) << c.from;
        EXPECT_NEAR(c.total, Float(Call("KnobCases", "Total", {"Probe Knob"})), 1e-3f);
        // The orientation is the angle within the turn.
        EXPECT_NEAR(std::remainder(c.total, 360.0f), Float(Call("KnobCases", "Turned", {"Probe Knob"})), 1e-2f);
    }
}

// The finger asks for 400 degrees a second; the knob turns at 360 and catches up the frame after.
TEST_F(KnobBaseTest, AFaceOnDragFollowsTheFingerWithinTheSpeedLimit)
{
    Call("KnobCases", "GrabAt", {"Probe Knob", 0, 0.0f, 0.8f});
    EXPECT_EQ("Probe Knob wakes", ScriptLog());
    Call("KnobCases", "MoveAround", {"Probe Knob", 0, 400.0f * kFrame, 0.8f});
    EXPECT_NEAR(400.0f, Float(Call("KnobCases", "Velocity", {"Probe Knob"})), 0.5f);
    Frames(1);
    EXPECT_NEAR(6.0f, Float(Call("KnobCases", "Total", {"Probe Knob"})), 1e-3f);
    HeldFrames(1);
    EXPECT_NEAR(400.0f * kFrame, Float(Call("KnobCases", "Total", {"Probe Knob"})), 0.01f);
    // A finger that stays puts the knob to rest under it.
    HeldFrames(1);
    EXPECT_NEAR(0.0f, Float(Call("KnobCases", "Velocity", {"Probe Knob"})), 0.5f);
    // Against the turn: the knob follows the finger back.
    Call("KnobCases", "MoveAround", {"Probe Knob", 0, -3.0f, 0.8f});
    EXPECT_LT(Float(Call("KnobCases", "Velocity", {"Probe Knob"})), -300.0f);
}

TEST_F(KnobBaseTest, AMoveOfMoreThanAQuarterTurnCountsAsAQuarter)
{
    SetFloat("Probe Knob", "ProbeKnob", "maximumSpeed", 1e6f);
    Call("KnobCases", "GrabAt", {"Probe Knob", 0, 0.0f, 0.8f});
    Call("KnobCases", "MoveAround", {"Probe Knob", 0, 120.0f, 0.8f});
    Frames(1);
    EXPECT_NEAR(90.0f, Float(Call("KnobCases", "Total", {"Probe Knob"})), 1e-2f);
}

// The axis across the view: the finger's move across the axis, as an arc at
// the touched point's distance from it. A touch beside the item is not taken.
TEST_F(KnobBaseTest, AnEdgeOnDragTurnsByTheArcAndATouchBesideTheItemIsReleased)
{
    Call("TouchDriver", "Down", {"Edge Knob", 0, 0.0f, 0.0f, -1.0f});
    Call("TouchDriver", "MoveBy", {0, 0.0f, 0.1f, 0.0f});
    const float velocity = Float(Call("KnobCases", "Velocity", {"Edge Knob"}));
    // 0.1 units along an arc of radius 1 is 5.73 degrees.
    EXPECT_NEAR(5.73f / kFrame, std::fabs(velocity), 2.0f / kFrame);
    Call("TouchDriver", "Up", {0});
    Call("KnobCases", "Spin", {"Edge Knob", 0.0f});

    Call("TouchDriver", "Down", {"Edge Knob", 1, 0.0f, 3.0f, 0.0f});
    EXPECT_TRUE(Bool(Call("TouchDriver", "Released", {1})));
}

TEST_F(KnobBaseTest, TheLoopFollowsTheSpeedAndStopsWithTheKnob)
{
    Call("KnobCases", "GrabAt", {"Probe Knob", 0, 0.0f, 0.8f});
    Call("TouchDriver", "Up", {0});
    EXPECT_TRUE(Bool(Call("KnobCases", "LoopPlaying", {"Probe Knob"})));
    Call("KnobCases", "Spin", {"Probe Knob", 180.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(0.5f, Float(Call("KnobCases", "LoopVolume", {"Probe Knob"})));
    Call("KnobCases", "Spin", {"Probe Knob", 0.04f});
    Frames(1);
    EXPECT_EQ(0.0f, Float(Call("KnobCases", "Velocity", {"Probe Knob"})));
    EXPECT_FALSE(Bool(Call("KnobCases", "LoopPlaying", {"Probe Knob"})));
}

// Below one degree a second a released knob sleeps after a second.
TEST_F(KnobBaseTest, ASlowKnobCoastsAndFallsAsleepAfterASecond)
{
    Call("KnobCases", "Spin", {"Probe Knob", 0.9f});
    Frames(59);
    EXPECT_TRUE(Bool(Call("KnobCases", "Awake", {"Probe Knob"})));
    EXPECT_FLOAT_EQ(0.9f, Float(Call("KnobCases", "Velocity", {"Probe Knob"})));
    Frames(3);
    EXPECT_FALSE(Bool(Call("KnobCases", "Awake", {"Probe Knob"})));
    EXPECT_EQ("Probe Knob rests", ScriptLog());
    // Asleep it does not turn, whatever its velocity.
    const float total = Float(Call("KnobCases", "Total", {"Probe Knob"}));
    Frames(10);
    EXPECT_EQ(total, Float(Call("KnobCases", "Total", {"Probe Knob"})));
}

TEST_F(KnobBaseTest, ClicksMarkStopsReversalsAndLeavingRestBackwards)
{
    struct Case
    {
        float velocity;
        int clicks;
    };
    const Case cases[] = {
        {100.0f, 0},   // from rest forwards: no click
        {100.0f, 0},   // on at the same speed
        {-100.0f, 1},  // reversed
        {0.0f, 1},     // stopped
        {-100.0f, 1},  // from rest backwards
        {50.0f, 1},    // reversed again
    };
    for (const Case& c : cases)
    {
        Call("KnobCases", "Spin", {"Probe Knob", c.velocity});
        Frames(1);
        EXPECT_EQ(c.clicks, Count(ScriptLog(), "sound Click")) << c.velocity;
    }
}

TEST_F(KnobBaseTest, AnEndStopLandsTheKnobOnItsBoundAndSoundsOnce)
{
    Call("KnobCases", "Place", {"Stop Knob", 80.0f, 0});
    Call("KnobCases", "Spin", {"Stop Knob", 360.0f});
    Frames(1);
    EXPECT_NEAR(86.0f, Float(Call("KnobCases", "Total", {"Stop Knob"})), 1e-3f);
    Frames(1);
    EXPECT_NEAR(90.0f, Float(Call("KnobCases", "Total", {"Stop Knob"})), 1e-3f);
    EXPECT_EQ(1, Count(ScriptLog(), "sound Stop"));
    // Pushed on against the stop: it stays on the bound without a sound.
    for (int i = 0; i < 5; ++i)
    {
        Call("KnobCases", "Spin", {"Stop Knob", 360.0f});
        Frames(1);
    }
    EXPECT_NEAR(90.0f, Float(Call("KnobCases", "Total", {"Stop Knob"})), 1e-3f);
    EXPECT_EQ(0, Count(ScriptLog(), "sound Stop"));
    // The lower stop the same way down; coming off the stop is free.
    Call("KnobCases", "Spin", {"Stop Knob", -350.0f});
    Frames(20);
    EXPECT_NEAR(0.0f, Float(Call("KnobCases", "Total", {"Stop Knob"})), 1e-3f);
    EXPECT_EQ(1, Count(ScriptLog(), "sound Stop"));
}

// A knob at 370 comes back as 10 degrees with a whole turn, whatever it
// turned to meanwhile; a pivot off the item carries it back round too.
TEST_F(KnobBaseTest, TheSavedAngleRestoresTheOrientationAndTheWholeTurns)
{
    for (const char* knob : {"Probe Knob", "Offset Knob"})
    {
        Call("KnobCases", "Place", {knob, 10.0f, 1});
        const std::string at = Text(Call("ItemCasesCommon", "LocalPosition", {knob}));
        Call("ToggleCases", "Save", {knob, "ProbeKnob"});
        Call("KnobCases", "Place", {knob, 0.0f, 0});
        Call("KnobCases", "Spin", {knob, 300.0f});
        Frames(20);
        Call("ToggleCases", "Restore", {knob, "ProbeKnob"});
        EXPECT_EQ("10 1", Text(Call("KnobCases", "Angles", {knob}))) << knob;
        EXPECT_NEAR(10.0f, Float(Call("KnobCases", "Turned", {knob})), 1e-2f) << knob;
        EXPECT_EQ(0.0f, Float(Call("KnobCases", "Velocity", {knob}))) << knob;
        EXPECT_EQ(at, Text(Call("ItemCasesCommon", "LocalPosition", {knob}))) << knob;
    }
}

// A frame of no time neither turns the knob nor makes its velocity infinite.
TEST_F(KnobBaseTest, AFrameOfNoTimeChangesNothing)
{
    Call("KnobCases", "GrabAt", {"Probe Knob", 0, 0.0f, 0.8f});
    Frames(1, 0.0);
    Call("KnobCases", "MoveAround", {"Probe Knob", 0, 20.0f, 0.8f});
    EXPECT_EQ(0.0f, Float(Call("KnobCases", "Velocity", {"Probe Knob"})));
    Frames(1, 0.0);
    EXPECT_EQ("0 0", Text(Call("KnobCases", "Angles", {"Probe Knob"})));
}
} // namespace
