// The gear train: teeth passed on from the crank through the gears to the
// rack, the rack's ends blocking the whole train and their events, parts
// disengaged, a gear aligning to another's phase, a gear's wrap and AtHome,
// the crank's clicks, the saved gears and a ring of gears.

#include "Managed/Game/Tests/ItemTestWorld.h"

#include <cmath>

using namespace GameWorld;
using namespace ItemWorld;

namespace
{
class GearTest : public RoomTest
{
protected:
    GearTest() : RoomTest("GearRoom") {}

    static void Crank(float velocity, int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            Call("KnobCases", "Spin", {"Gear Crank", velocity});
            Frames(1);
        }
    }
    static float Fraction() { return Float(Call("GearCases", "Fraction", {"Rack"})); }
};

// The crank's teeth turn gear A the other way and the rack with A's the
// other way again; at the rack's end the crank cannot turn on, only back.
TEST_F(GearTest, ARackAtTheEndOfItsTravelBlocksTheWholeTrainOneWay)
{
    Subscribe("Rack", "AxisSlider", "ReachedEnd ReachedStart Event1 Event2");
    Crank(360.0f, 10);
    const float teeth = Float(Call("KnobCases", "Total", {"Gear Crank"})) * 12.0f / 360.0f;
    EXPECT_NEAR(teeth / 10.0f, Fraction(), 1e-4f);
    EXPECT_NEAR(-teeth, std::remainder(Float(Call("GearCases", "Position", {"Gear A"})) , 12.0f), 1e-3f);
    EXPECT_NEAR(teeth, Float(Call("GearCases", "Position", {"Gear B"})), 1e-3f);
    Crank(360.0f, 60);
    EXPECT_FLOAT_EQ(1.0f, Fraction());
    // Ten teeth of the rack are 300 degrees of the crank.
    EXPECT_NEAR(300.0f, Float(Call("KnobCases", "Total", {"Gear Crank"})), 1e-2f);
    // Every frame the crank pushes against the end is a cut move.
    std::string log = ScriptLog();
    EXPECT_GT(Count(log, "Rack ReachedEnd"), 0) << log;
    EXPECT_EQ(Count(log, "Rack ReachedEnd"), Count(log, "Rack Event1")) << log;
    EXPECT_EQ(0, Count(log, "Rack ReachedStart")) << log;
    Crank(-360.0f, 80);
    EXPECT_NEAR(0.0f, Fraction(), 1e-5f);
    EXPECT_NEAR(0.0f, Float(Call("KnobCases", "Total", {"Gear Crank"})), 1e-2f);
    log = ScriptLog();
    EXPECT_GT(Count(log, "Rack ReachedStart"), 0) << log;
    EXPECT_EQ(Count(log, "Rack ReachedStart"), Count(log, "Rack Event2")) << log;
    EXPECT_EQ(0, Count(log, "Rack ReachedEnd")) << log;
    // Let go at the start, the crank stops and nothing more is said.
    Frames(30);
    EXPECT_EQ(0, Count(ScriptLog(), "Rack ReachedStart"));
}

// A move that ends exactly at the end is not cut and says nothing.
TEST_F(GearTest, TheRacksEventsComeOnlyFromMovesItsEndsCut)
{
    Subscribe("Rack", "AxisSlider", "ReachedEnd");
    for (int i = 0; i < 2; ++i)
        EXPECT_FLOAT_EQ(-5.0f, Float(Call("GearCases", "Drive", {"Gear A", -5.0f})));
    EXPECT_EQ(1.0f, Fraction());
    EXPECT_EQ("", ScriptLog());
    EXPECT_EQ(0.0f, Float(Call("GearCases", "Drive", {"Gear A", -1.0f})));
    EXPECT_EQ("Rack ReachedEnd", ScriptLog());
}

TEST_F(GearTest, ADisengagedPartNeitherMovesNorLimits)
{
    Call("GearCases", "SetEngaged", {"Rack", false});
    for (int i = 0; i < 12; ++i)
        Call("GearCases", "Drive", {"Gear A", -1.0f});
    EXPECT_EQ(0.0f, Fraction());
    EXPECT_NEAR(12.0f, Float(Call("GearCases", "Position", {"Gear B"})), 1e-4f);
    Call("GearCases", "SetEngaged", {"Gear B", false});
    Call("GearCases", "Drive", {"Gear A", -1.0f});
    EXPECT_NEAR(12.0f, Float(Call("GearCases", "Position", {"Gear B"})), 1e-4f);
}

// A's phase 0, C's 0.3: opposite phases meet by the shorter way, C going
// back by 0.3 of a tooth (9 degrees) at 80 degrees a second.
TEST_F(GearTest, AnAligningGearTurnsTheShorterWayIntoStep)
{
    EXPECT_NEAR(9.0f, Float(Call("GearCases", "Turned", {"Gear C"})), 1e-3f);
    Call("GearCases", "Align", {"Gear C", "Gear A"});
    Frames(3);
    EXPECT_NEAR(9.0f - 3.0f * 80.0f / 60.0f, Float(Call("GearCases", "Turned", {"Gear C"})), 1e-3f);
    Frames(10);
    EXPECT_FALSE(Bool(Call("GearCases", "Aligning", {"Gear C"})));
    EXPECT_NEAR(0.0f, Float(Call("GearCases", "Turned", {"Gear C"})), 1e-3f);
    EXPECT_NEAR(0.0f, Float(Call("GearCases", "Position", {"Gear C"})), 1e-4f);
    // From 0.8 of a tooth the shorter way is forward.
    Call("GearCases", "SetPosition", {"Gear C", 0.8f});
    Call("GearCases", "Align", {"Gear C", "Gear A"});
    Frames(20);
    EXPECT_NEAR(1.0f, Float(Call("GearCases", "Position", {"Gear C"})), 1e-4f);
}

TEST_F(GearTest, AGearKeepsItsPositionWithinItsTeethAndSaysWhenItIsHome)
{
    Subscribe("Gear C", "Gear", "AtHome");
    Call("GearCases", "SetPosition", {"Gear C", 12.0f});
    Call("GearCases", "Drive", {"Gear C", 0.3f});
    EXPECT_NEAR(0.3f, Float(Call("GearCases", "Position", {"Gear C"})), 1e-4f);
    EXPECT_EQ("Gear C AtHome", ScriptLog());
    Call("GearCases", "Drive", {"Gear C", 5.0f});
    EXPECT_EQ("", ScriptLog());
}

TEST_F(GearTest, TheCrankClicksEveryFifteenDegreesWithAnyOfItsClips)
{
    Crank(360.0f, 50);
    const std::string log = ScriptLog();
    EXPECT_GT(Count(log, "sound Click1"), 0) << log;
    EXPECT_GT(Count(log, "sound Click2"), 0) << log;
    EXPECT_GT(Count(log, "sound Click3"), 0) << log;
    const int steps = int(Float(Call("KnobCases", "Total", {"Gear Crank"})) / 15.0f);
    EXPECT_EQ(steps, Count(log, "sound Click1") + Count(log, "sound Click2") + Count(log, "sound Click3")) << log;
}

TEST_F(GearTest, AGearsSavedTurnComesBackWithoutDrivingTheTrainAndNoNumberIsRefused)
{
    for (int i = 0; i < 3; ++i)
        Call("GearCases", "Drive", {"Gear A", -1.0f});
    Call("ToggleCases", "Save", {"Gear A", "Gear"});
    Call("GearCases", "Drive", {"Gear A", -2.0f});
    const float rack = Fraction();
    Call("ToggleCases", "Restore", {"Gear A", "Gear"});
    EXPECT_NEAR(9.0f, Float(Call("GearCases", "Position", {"Gear A"})), 1e-4f);
    EXPECT_NEAR(-90.0f, Float(Call("GearCases", "Turned", {"Gear A"})), 1e-2f);
    EXPECT_EQ(rack, Fraction());
    Call("GearCases", "RestoreNaN", {"Gear A"});
    EXPECT_EQ(0.0f, Float(Call("GearCases", "Position", {"Gear A"})));
    EXPECT_NEAR(0.0f, Float(Call("GearCases", "Turned", {"Gear A"})), 1e-3f);
}

// Two gears that list each other: each passes the turn once.
TEST_F(GearTest, GearsMeshingInARingPassATurnOnceRound)
{
    EXPECT_EQ(1.0f, Float(Call("GearCases", "Drive", {"Gear D", 1.0f})));
    EXPECT_NEAR(1.0f, Float(Call("GearCases", "Position", {"Gear D"})), 1e-4f);
    EXPECT_NEAR(11.0f, Float(Call("GearCases", "Position", {"Gear E"})), 1e-4f);
}

TEST_F(GearTest, APartJoinsAndLeavesTheHintRegistryWithItsHints)
{
    Call("GearCases", "SetRegistered", {"Gear A", true});
    EXPECT_EQ("Gear A: turn the gears", Text(Call("ItemCases", "Registry")));
    Call("GearCases", "SetRegistered", {"Gear A", false});
    EXPECT_EQ("", Text(Call("ItemCases", "Registry")));
}
} // namespace
