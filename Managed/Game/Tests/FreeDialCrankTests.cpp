// The free dial (its quarter-turn cap, the snap onto its target and the
// wrap that keeps it off it, the forbidden arc, no events without a target,
// the pendulum without a pivot) and the crank with its sliding load (the
// bounce off the stop, the load's hard ends, its trigger travel, the drag
// that moves both, the saved travel).

#include "Managed/Game/Tests/ItemTestWorld.h"

#include "Runtime/Utilities/Tests/LogCapture.h"

#include <cmath>

using namespace GameWorld;
using namespace ItemWorld;

namespace
{
const float kFrame = 1.0f / 60.0f;

class FreeDialTest : public RoomTest
{
protected:
    FreeDialTest() : RoomTest("KnobRoom") {}
};

TEST_F(FreeDialTest, AMoveOfMoreThanAQuarterTurnCountsAsAQuarter)
{
    Call("KnobCases", "GrabAt", {"Free Dial", 0, 0.0f, 0.8f});
    Call("KnobCases", "MoveAround", {"Free Dial", 0, 30.0f, 0.8f});
    EXPECT_NEAR(30.0f / kFrame, Float(Call("DialCases", "DialVelocity", {"Free Dial"})), 5.0f);
    Call("KnobCases", "MoveAround", {"Free Dial", 0, 150.0f, 0.8f});
    EXPECT_NEAR(90.0f / kFrame, Float(Call("DialCases", "DialVelocity", {"Free Dial"})), 0.5f);
    Frames(1);
    EXPECT_NEAR(90.0f, Float(Call("DialCases", "DialAngle", {"Free Dial"})), 0.01f);
}

// Target 0, tolerance 10: at 5 it snaps back at 5 * 3 degrees a second; at
// 355 the difference is 355, not 5, so it is not solved there. (It starts
// on its target, solved.)
TEST_F(FreeDialTest, LetGoNearItsTargetTheDialSnapsOntoItButNotAcrossTheWrap)
{
    Subscribe("Target Dial", "PuzzleItemFreeDial");
    EXPECT_TRUE(Bool(Call("ItemCasesCommon", "Latched", {"Target Dial"})));
    Call("DialCases", "PlaceDial", {"Target Dial", 355.0f});
    Frames(1);
    EXPECT_EQ("Target Dial untriggered", ScriptLog());
    EXPECT_EQ(0.0f, Float(Call("DialCases", "DialVelocity", {"Target Dial"})));
    Call("DialCases", "PlaceDial", {"Target Dial", 5.0f});
    Frames(1);
    EXPECT_EQ("Target Dial triggered", ScriptLog());
    EXPECT_NEAR(-5.0f * kFrame * 180.0f, Float(Call("DialCases", "DialVelocity", {"Target Dial"})), 1e-3f);
    Frames(120);
    EXPECT_NEAR(0.0f, Float(Call("DialCases", "DialAngle", {"Target Dial"})), 0.05f);
    // Turned away beyond the tolerance it is unsolved.
    Call("DialCases", "PlaceDial", {"Target Dial", 40.0f});
    Frames(1);
    EXPECT_EQ("Target Dial untriggered", ScriptLog());
    EXPECT_EQ(0.0f, Float(Call("DialCases", "DialVelocity", {"Target Dial"})));
}

// The arc from 90 round to 0 (360) is forbidden: the dial stops exactly on
// either of its edges, and turns freely between them.
TEST_F(FreeDialTest, TheForbiddenArcStopsTheDialExactlyOnItsEdges)
{
    Call("DialCases", "PlaceDial", {"Arc Dial", 80.0f});
    Call("DialCases", "SpinDial", {"Arc Dial", 360.0f});
    Frames(3);
    EXPECT_NEAR(90.0f, Float(Call("DialCases", "DialAngle", {"Arc Dial"})), 1e-3f);
    EXPECT_EQ(0.0f, Float(Call("DialCases", "DialVelocity", {"Arc Dial"})));
    Call("DialCases", "SpinDial", {"Arc Dial", -360.0f});
    Frames(20);
    const float angle = Float(Call("DialCases", "DialAngle", {"Arc Dial"}));
    EXPECT_NEAR(0.0f, std::fmod(angle, 360.0f), 1e-3f) << angle;
    // Up again from the start edge it turns freely.
    Call("DialCases", "SpinDial", {"Arc Dial", 60.0f});
    Frames(30);
    EXPECT_NEAR(30.0f, std::fmod(Float(Call("DialCases", "DialAngle", {"Arc Dial"})), 360.0f), 1e-2f);
}

TEST_F(FreeDialTest, WithoutATargetTheDialRaisesNothing)
{
    Subscribe("Free Dial", "PuzzleItemFreeDial");
    for (float velocity : {200.0f, -200.0f, 0.0f})
    {
        Call("DialCases", "SpinDial", {"Free Dial", velocity});
        Frames(60);
    }
    EXPECT_EQ("", ScriptLog());
}

TEST_F(FreeDialTest, APendulumWithoutAPivotTurnsFreelyWithAWarning)
{
    LogCapture log;
    Call("SaveCases", "LoadLevel", {"KnobRoom"});
    Frames(2);
    EXPECT_TRUE(Logged(log, "PuzzleItemFreeDial: Pendulum Dial hangs as a pendulum without a pivot"));
    EXPECT_EQ("False", Get("Pendulum Dial", "PuzzleItemFreeDial", "pendulum"));
}

class CrankTest : public RoomTest
{
protected:
    CrankTest() : RoomTest("KnobRoom") {}
};

// Let go at more than 20 degrees a second into the -180 stop, the crank
// bounces back at half speed; slower, or held, it stops dead.
TEST_F(CrankTest, TheCrankBouncesOffItsStopOnlyWhenLetGoFast)
{
    const float damped = std::pow(0.01f, kFrame);
    Call("DialCases", "PlaceCrank", {"Crank", -179.9f, 0.0f, -30.0f, 0.0f});
    Frames(1);
    EXPECT_EQ("-179.75 " + std::string(Text(Call("ItemCasesCommon", "Get", {"Crank", "PuzzleItemCrank", "crankVelocity"}))) + " 0 0",
              Text(Call("DialCases", "CrankMotion", {"Crank"})));
    EXPECT_NEAR(15.0f * damped, GetFloat("Crank", "PuzzleItemCrank", "crankVelocity"), 1e-3f);
    Call("DialCases", "PlaceCrank", {"Crank", -179.9f, 0.0f, -20.0f, 0.0f});
    Frames(1);
    EXPECT_EQ("-180 0 0 0", Text(Call("DialCases", "CrankMotion", {"Crank"})));
    Call("TouchDriver", "Down", {"Crank", 0, 0.0f, 0.5f, 0.0f});
    Call("DialCases", "PlaceCrank", {"Crank", -179.9f, 0.0f, -300.0f, 0.0f});
    Frames(1);
    EXPECT_EQ("-180 0 0 0", Text(Call("DialCases", "CrankMotion", {"Crank"})));
    // At the top stop the same.
    Call("TouchDriver", "Up", {0});
    Call("DialCases", "PlaceCrank", {"Crank", -0.1f, 0.0f, 60.0f, 0.0f});
    Frames(1);
    EXPECT_NEAR(-0.5f, GetFloat("Crank", "PuzzleItemCrank", "crankAngle"), 1e-3f);
}

// The load stops dead on its ends; crossing 0.8 upward solves the crank,
// and only falling back below it while moving down unsolves it.
TEST_F(CrankTest, TheLoadStopsOnItsEndsAndTriggersAtItsTravel)
{
    Subscribe("Crank", "PuzzleItemCrank");
    SetFloat("Crank", "PuzzleItemCrank", "loadDamping", 0.0f);
    Call("DialCases", "PlaceCrank", {"Crank", -90.0f, 0.7f, 0.0f, 3.0f});
    Frames(2);
    EXPECT_EQ("Crank triggered", ScriptLog());
    Frames(10);
    EXPECT_EQ("-90 0 1 0", Text(Call("DialCases", "CrankMotion", {"Crank"})));
    EXPECT_NEAR(1.0f, Float(Call("DialCases", "LoadOffset", {"Crank"})), 1e-4f);
    Call("DialCases", "PlaceCrank", {"Crank", -90.0f, 0.85f, 0.0f, -6.0f});
    Frames(1);
    EXPECT_EQ("Crank untriggered", ScriptLog());
    Frames(30);
    EXPECT_EQ("-90 0 0 0", Text(Call("DialCases", "CrankMotion", {"Crank"})));
    EXPECT_NEAR(0.0f, Float(Call("DialCases", "LoadOffset", {"Crank"})), 1e-4f);
}

// A crank facing the camera: a quarter turn at most a move, and the coupled
// load follows the finger along its line.
TEST_F(CrankTest, ADragTurnsTheCrankAQuarterAtMostAndDragsTheCoupledLoad)
{
    Call("DialCases", "PlaceCrank", {"Face Crank", -90.0f, 0.0f, 0.0f, 0.0f});
    Call("KnobCases", "GrabAt", {"Face Crank", 0, 0.0f, 0.8f});
    Call("KnobCases", "MoveAround", {"Face Crank", 0, 150.0f, 0.8f});
    EXPECT_NEAR(90.0f / kFrame, GetFloat("Face Crank", "PuzzleItemCrank", "crankVelocity"), 0.5f);
    Call("KnobCases", "MoveAround", {"Face Crank", 0, 0.0f, 1.1f});
    EXPECT_NEAR(0.0f, GetFloat("Face Crank", "PuzzleItemCrank", "crankVelocity"), 1.0f);
    EXPECT_NEAR(0.3f / kFrame, GetFloat("Face Crank", "PuzzleItemCrank", "loadVelocity"), 0.5f);
    Frames(1);
    EXPECT_NEAR(0.3f, Float(Call("DialCases", "LoadOffset", {"Face Crank"})), 1e-3f);
}

TEST_F(CrankTest, TheSavedTravelPutsTheLoadBackOnItsLine)
{
    Call("DialCases", "PlaceCrank", {"Crank", -90.0f, 0.6f, 0.0f, 0.0f});
    Call("ToggleCases", "Save", {"Crank", "PuzzleItemCrank"});
    Call("DialCases", "PlaceCrank", {"Crank", -90.0f, 0.1f, 0.0f, 0.0f});
    Call("ToggleCases", "Restore", {"Crank", "PuzzleItemCrank"});
    EXPECT_NEAR(0.6f, Float(Call("DialCases", "LoadOffset", {"Crank"})), 1e-4f);
    EXPECT_NEAR(0.6f, GetFloat("Crank", "PuzzleItemCrank", "loadTravel"), 1e-4f);
}

// The crank sleeps a second after both motions have died away.
TEST_F(CrankTest, TheCrankSleepsOnceBothMotionsHaveDiedAway)
{
    // 50 degrees a second falls below 1 in 0.85 s with the damping of 0.99.
    Call("DialCases", "PlaceCrank", {"Crank", -90.0f, 0.5f, 50.0f, 0.0f});
    Frames(100);
    EXPECT_TRUE(Bool(Call("ItemCasesCommon", "Enabled", {"Crank", "PuzzleItemCrank"})));
    Frames(20);
    EXPECT_FALSE(Bool(Call("ItemCasesCommon", "Enabled", {"Crank", "PuzzleItemCrank"})));
}
} // namespace
