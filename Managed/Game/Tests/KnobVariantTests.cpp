// The knob variants on the knob base: the clock's offset, hands, solution
// and saved hands; the threshold knob; the mover's one fire per grip; the
// weighted and window knobs' pulls; the toggle lever's spring.

#include "Managed/Game/Tests/ItemTestWorld.h"

#include <cmath>

using namespace GameWorld;
using namespace ItemWorld;

namespace
{
const float kFrame = 1.0f / 60.0f;

class KnobVariantTest : public RoomTest
{
protected:
    KnobVariantTest() : RoomTest("KnobRoom") {}

    static void At(const char* knob, float total)
    {
        const float turns = std::floor(total / 360.0f);
        Call("KnobCases", "Place", {knob, total - 360.0f * turns, int(turns)});
        Call("KnobCases", "Spin", {knob, 0.0f});
    }
};

TEST_F(KnobVariantTest, TheClocksOffsetIsTakenIntoTheLastTwelveHours)
{
    const float cases[][2] = {{-12.0f, -12.0f}, {0.0f, -12.0f}, {3.0f, -9.0f}, {-12.5f, -0.5f}, {-4.8f, -4.8f}, {27.0f, -9.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(c[1], Float(Call("KnobCases", "ClockOffset", {c[0]})), 1e-4f) << c[0];
}

// The hands start 4.8 hours back; a knob turn of 360 moves the minute hand
// half a turn and the hour hand 15 degrees.
TEST_F(KnobVariantTest, TheClocksHandsStartAtTheOffsetAndFollowTheKnob)
{
    EXPECT_NEAR(-144.0f, Float(Call("KnobCases", "HandTurn", {"Hour Hand"})), 0.05f);
    EXPECT_NEAR(72.0f, Float(Call("KnobCases", "HandTurn", {"Minute Hand"})), 0.05f);
    SetFloat("Clock Knob", "PuzzleItemClockKnob", "damping", 0.0f);
    Call("KnobCases", "Spin", {"Clock Knob", 360.0f});
    Frames(60);
    Call("KnobCases", "Spin", {"Clock Knob", 0.0f});
    EXPECT_NEAR(-129.0f, Float(Call("KnobCases", "HandTurn", {"Hour Hand"})), 0.1f);
    EXPECT_NEAR(-108.0f, Float(Call("KnobCases", "HandTurn", {"Minute Hand"})), 0.1f);
}

// Solved 4.8 * 720 = 3456 knob degrees on, or any multiple of 8640 from
// there, within a minute of hand time (12 knob degrees), once let go.
TEST_F(KnobVariantTest, TheClockIsSolvedWithinAMinuteOfItsTimeOnceLetGo)
{
    Subscribe("Clock Knob", "PuzzleItemClockKnob");
    struct Case
    {
        float total;
        bool solved;
    };
    const Case cases[] = {{3456.0f, true}, {3467.0f, true}, {3444.5f, true}, {3469.0f, false},
                          {3456.0f - 8640.0f, true}, {3456.0f + 8640.0f, true}, {0.0f, false}};
    for (const Case& c : cases)
    {
        At("Clock Knob", c.total);
        Frames(1);
        EXPECT_FALSE(Bool(Call("ItemCasesCommon", "Latched", {"Clock Knob"}))) << c.total << " unchecked";
        Call("ItemCases", "Rearm", {"Clock Knob"});
    }
    Call("KnobCases", "SetChecking", {"Clock Knob", true});
    for (const Case& c : cases)
    {
        At("Clock Knob", c.total);
        Frames(1);
        EXPECT_EQ(c.solved, Bool(Call("ItemCasesCommon", "Latched", {"Clock Knob"}))) << c.total;
        Call("ItemCases", "Rearm", {"Clock Knob"});
    }
    ScriptLog();
    At("Clock Knob", 3456.0f);
    Call("TouchDriver", "Down", {"Clock Knob", 0, 0.5f, 0.0f, -0.1f});
    HeldFrames(3);
    EXPECT_EQ("", ScriptLog());
    Call("TouchDriver", "Up", {0});
    Frames(1);
    EXPECT_EQ("Clock Knob triggered", ScriptLog());
}

TEST_F(KnobVariantTest, TheClocksHandsComeBackFromTheSavedKnob)
{
    At("Clock Knob", 720.0f);
    Call("KnobCases", "SetChecking", {"Clock Knob", true});
    Call("ToggleCases", "Save", {"Clock Knob", "PuzzleItemClockKnob"});
    Call("KnobCases", "SetChecking", {"Clock Knob", false});
    SetFloat("Clock Knob", "PuzzleItemClockKnob", "damping", 0.0f);
    Call("KnobCases", "Spin", {"Clock Knob", 200.0f});
    Frames(30);
    Call("ToggleCases", "Restore", {"Clock Knob", "PuzzleItemClockKnob"});
    EXPECT_EQ("True", Get("Clock Knob", "PuzzleItemClockKnob", "checking"));
    // 720 knob degrees: a full minute-hand turn and 30 hour-hand degrees on from the offset.
    EXPECT_NEAR(72.0f, Float(Call("KnobCases", "HandTurn", {"Minute Hand"})), 0.05f);
    EXPECT_NEAR(-114.0f, Float(Call("KnobCases", "HandTurn", {"Hour Hand"})), 0.05f);
}

TEST_F(KnobVariantTest, TheThresholdKnobIsSolvedPastItsAngleBetweenItsStops)
{
    Subscribe("Threshold Knob", "PuzzleItemThresholdKnob");
    struct Case
    {
        float total;
        bool solved;
    };
    for (const Case& c : {Case{70.0f, false}, Case{70.1f, true}, Case{140.0f, true}})
    {
        At("Threshold Knob", c.total);
        Frames(1);
        EXPECT_EQ(c.solved, Bool(Call("ItemCasesCommon", "Latched", {"Threshold Knob"}))) << c.total;
        Call("ItemCases", "Rearm", {"Threshold Knob"});
    }
    At("Threshold Knob", 140.0f);
    Call("KnobCases", "Spin", {"Threshold Knob", 360.0f});
    Frames(5);
    EXPECT_NEAR(150.0f, Float(Call("KnobCases", "Total", {"Threshold Knob"})), 1e-3f);
    // Held with onlyWhenReleased, it waits for the finger to lift.
    Call("ItemCases", "Rearm", {"Threshold Knob"});
    SetBool("Threshold Knob", "PuzzleItemThresholdKnob", "onlyWhenReleased", true);
    Call("TouchDriver", "Down", {"Threshold Knob", 0, 0.5f, 0.0f, -0.1f});
    HeldFrames(2);
    EXPECT_FALSE(Bool(Call("ItemCasesCommon", "Latched", {"Threshold Knob"})));
    Call("TouchDriver", "Up", {0});
    Frames(1);
    EXPECT_TRUE(Bool(Call("ItemCasesCommon", "Latched", {"Threshold Knob"})));
}

// Faster than 360 degrees a second while held: one fire per grip, however long.
TEST_F(KnobVariantTest, TheMoverFiresOncePerFastGripAndStopsDeadWhenLetGo)
{
    Subscribe("Mover", "PuzzleItemMover", "Moved");
    for (int grip = 0; grip < 2; ++grip)
    {
        Call("KnobCases", "GrabAt", {"Mover", 0, 0.0f, 0.8f});
        float at = 0.0f;
        for (int i = 0; i < 10; ++i)
        {
            at += 361.0f * kFrame * 1.05f;
            Call("KnobCases", "MoveAround", {"Mover", 0, at, 0.8f});
            Frames(1);
        }
        const std::string log = ScriptLog();
        EXPECT_EQ(1, Count(log, "Mover Moved")) << log;
        EXPECT_EQ(1, Count(log, "sound Click")) << log;
        Call("TouchDriver", "Up", {0});
        Frames(1);
        EXPECT_EQ(0.0f, Float(Call("KnobCases", "Velocity", {"Mover"})));
        Call("KnobCases", "Place", {"Mover", 0.0f, 0});
    }
}

// The same weight one unit to the right of each: the weighted knob's pull
// and the window knob's turn them opposite ways.
TEST_F(KnobVariantTest, TheWeightPointsPullTheKnobsRoundInOppositeSenses)
{
    Call("KnobCases", "Spin", {"Weighted Knob", 0.0f});
    Frames(1);
    EXPECT_NEAR(kFrame * 1.0f * 3.0f * 1000.0f, Float(Call("KnobCases", "Velocity", {"Weighted Knob"})), 0.05f);
    Call("KnobCases", "Spin", {"Window Knob", 0.0f});
    Call("KnobCases", "Place", {"Window Knob", 200.0f, 0});
    Frames(1);
    const float damped = std::pow(0.01f, kFrame);
    EXPECT_NEAR(-kFrame * 1000.0f * damped, Float(Call("KnobCases", "Velocity", {"Window Knob"})), 0.05f);
}

TEST_F(KnobVariantTest, TheWindowKnobIsSolvedStrictlyInsideItsWindow)
{
    struct Case
    {
        float angle;
        bool solved;
    };
    SetFloat("Window Knob", "PuzzleItemWindowKnob", "pullStrength", 0.0f);
    for (const Case& c : {Case{90.0f, false}, Case{90.1f, true}, Case{339.9f, true}, Case{45.0f, false}})
    {
        At("Window Knob", c.angle);
        Frames(1);
        EXPECT_EQ(c.solved, Bool(Call("ItemCasesCommon", "Latched", {"Window Knob"}))) << c.angle;
        Call("ItemCases", "Rearm", {"Window Knob"});
    }
}

// Let go above half way (-45) it springs back to 0; below, to -90, where at
// rest it is solved. Passing half way downward sounds its clip.
TEST_F(KnobVariantTest, TheToggleLeverSpringsToTheNearerRestAndIsSolvedOnTheTarget)
{
    Subscribe("Toggle Lever", "PuzzleItemToggleLever");
    At("Toggle Lever", -44.0f);
    Frames(120);
    EXPECT_NEAR(0.0f, Float(Call("KnobCases", "Total", {"Toggle Lever"})), 1e-3f);
    EXPECT_EQ("", ScriptLog());
    At("Toggle Lever", -44.0f);
    Call("KnobCases", "Spin", {"Toggle Lever", -120.0f});
    Frames(1);
    EXPECT_EQ("sound Click", ScriptLog());
    Frames(120);
    EXPECT_NEAR(-90.0f, Float(Call("KnobCases", "Total", {"Toggle Lever"})), 1e-3f);
    EXPECT_EQ("Toggle Lever triggered", ScriptLog());
}
} // namespace
