// The tilt rail and the gaze trigger: the bead rolled by the device's tilt
// (the landscape-right turn), slowed by friction and held on its rail,
// rattling and solved near its target, running only in its view; the gaze
// counted only while aligned (goggles and prerequisites), the flight with
// every touch swallowed, the fade and the solve.

#include "Managed/Game/Tests/ItemTestWorld.h"

#include <cmath>

using namespace GameWorld;
using namespace ItemWorld;

namespace
{
const float kFrame = 1.0f / 60.0f;

class RailGazeTest : public RoomTest
{
protected:
    RailGazeTest() : RoomTest("TiltRoom") {}

    static float BeadSpeed() { return Float(Call("TiltCases", "BeadSpeed", {"Bead"})); }
    static float BeadX() { return Float(Call("TiltCases", "BeadX", {"Bead"})); }
    static float GazeTimer(const char* gaze) { return GetFloat(gaze, "PuzzleItemGazeTrigger", "gazeTimer"); }
};

// A y tilt of 0.5 gathers 0.5 a second each second down the rail (less
// friction); turned landscape right it goes the other way.
TEST_F(RailGazeTest, TheBeadRollsWithTheTiltTheOtherWayInLandscapeRight)
{
    const float kept = std::pow(0.3f, kFrame);
    Call("TiltCases", "InView", {"Bead", true});
    Call("TiltCases", "Tilt", {0.0f, 0.5f, 0.0f, 3});
    Frames(1);
    EXPECT_NEAR(-0.5f * kFrame * kept, BeadSpeed(), 1e-5f);
    Call("TiltCases", "PlaceBead", {"Bead", 0.0f, 0.0f});
    Call("TiltCases", "Tilt", {0.0f, 0.5f, 0.0f, 4});
    Frames(1);
    EXPECT_NEAR(0.5f * kFrame * kept, BeadSpeed(), 1e-5f);
    // Without tilt it only slows down.
    Call("TiltCases", "Tilt", {0.0f, 0.0f, 0.0f, 3});
    Call("TiltCases", "PlaceBead", {"Bead", 0.0f, -1.0f});
    Frames(60);
    EXPECT_NEAR(-0.3f, BeadSpeed(), 1e-3f);
}

// Against the end it stays on the rail, its speed still pushing until
// friction takes it away; it rattles every 0.02 units it goes.
TEST_F(RailGazeTest, TheBeadStaysOnItsRailAndRattlesAsItGoes)
{
    Call("TiltCases", "InView", {"Bead", true});
    Call("TiltCases", "PlaceBead", {"Bead", -1.9f, -3.0f});
    Frames(3);
    EXPECT_EQ(-2.0f, BeadX());
    EXPECT_LT(BeadSpeed(), -2.5f);
    EXPECT_GT(Count(ScriptLog(), "sound Rattle"), 1);
    Frames(30);
    EXPECT_EQ(-2.0f, BeadX());
    EXPECT_EQ(0, Count(ScriptLog(), "sound Rattle"));
}

// Near its target (within 0.05 of the rail's 4 units) it is solved and
// stops; out of its view, or solved, it does not move.
TEST_F(RailGazeTest, TheBeadIsSolvedNearItsTargetAndRunsOnlyInItsUnsolvedView)
{
    Subscribe("Bead", "PuzzleItemTiltRail");
    Call("TiltCases", "PlaceBead", {"Bead", 0.0f, 2.0f});
    Frames(5);
    EXPECT_EQ(0.0f, BeadX());
    Call("TiltCases", "InView", {"Bead", true});
    Call("TiltCases", "PlaceBead", {"Bead", 1.8f, 1.0f});
    Frames(10);
    EXPECT_EQ(1, Count(ScriptLog(), "Bead triggered"));
    const float at = BeadX();
    Frames(5);
    EXPECT_EQ(at, BeadX());
    Call("TiltCases", "InView", {"Bead", true});
    EXPECT_FALSE(Bool(Call("ItemCasesCommon", "Enabled", {"Bead", "PuzzleItemTiltRail"})));
}

// Only the item's state is saved, not the bead: one solved in an earlier
// run comes back by its target; one unsolved stays where the load left it.
TEST_F(RailGazeTest, ARestoredSolvedBeadIsBackByItsTarget)
{
    Call("ToggleCases", "Save", {"Bead", "PuzzleItemTiltRail"});
    Call("TiltCases", "PlaceBead", {"Bead", -1.0f, 0.0f});
    Call("ToggleCases", "Restore", {"Bead", "PuzzleItemTiltRail"});
    EXPECT_EQ(-1.0f, BeadX());
    Call("ItemCases", "Trigger", {"Bead"});
    Call("ToggleCases", "Save", {"Bead", "PuzzleItemTiltRail"});
    Call("TiltCases", "PlaceBead", {"Bead", 0.0f, 0.0f});
    Call("ToggleCases", "Restore", {"Bead", "PuzzleItemTiltRail"});
    EXPECT_NEAR(1.95f, BeadX(), 1e-5f);
}

// The camera, the view's eye and the target in a line: the gaze counts;
// disturbed at 0.9 s it starts again from 0.
TEST_F(RailGazeTest, AGazeCountsOnlyWhileAlignedAndStartsAgainWhenDisturbed)
{
    Call("TiltCases", "EnterView", {"Gaze View"});
    Call("TiltCases", "Goggles", {true});
    Call("ItemCases", "Trigger", {"Member A"});
    Frames(54);
    EXPECT_NEAR(0.9f, GazeTimer("Gaze"), 1e-3f);
    Call("TiltCases", "MoveCamera", {15.0f, 0.0f, -10.0f});
    Frames(1);
    EXPECT_EQ(0.0f, GazeTimer("Gaze"));
    Call("TiltCases", "MoveCamera", {0.0f, 0.0f, -10.0f});
    // The goggles off, or a prerequisite unsolved: nothing counts (the
    // goggles off keep the count where it was).
    Call("TiltCases", "Goggles", {false});
    Frames(10);
    EXPECT_EQ(0.0f, GazeTimer("Gaze"));
    Call("TiltCases", "Goggles", {true});
    Call("ItemCases", "Untrigger", {"Member A"});
    Frames(10);
    EXPECT_EQ(0.0f, GazeTimer("Gaze"));
    // Left, the view's item sleeps.
    Call("TiltCases", "ExitView", {"Gaze View"});
    EXPECT_FALSE(Bool(Call("ItemCasesCommon", "Enabled", {"Gaze", "PuzzleItemGazeTrigger"})));
}

// After a second's gaze the camera flies toward the target with every touch
// swallowed, the screen goes black, the item is solved and the screen and
// the touches come back.
TEST_F(RailGazeTest, AHeldGazeFliesTheCameraInFadesAndSolvesTheItem)
{
    Call("TiltCases", "MakeFader");
    Subscribe("Gaze", "PuzzleItemGazeTrigger");
    Call("TiltCases", "EnterView", {"Gaze View"});
    Call("TiltCases", "Goggles", {true});
    Call("ItemCases", "Trigger", {"Member A"});
    Frames(61);
    EXPECT_TRUE(Bool(Call("TiltCases", "Capturing")));
    EXPECT_EQ("True", Get("Gaze", "PuzzleItemGazeTrigger", "zooming"));
    Frames(30);
    EXPECT_GT(Float(Call("TiltCases", "CameraZ")), -10.0f);
    Frames(31);
    EXPECT_FALSE(Bool(Call("ItemCasesCommon", "Enabled", {"Gaze", "PuzzleItemGazeTrigger"})));
    EXPECT_EQ(0, Count(ScriptLog(), "Gaze triggered"));
    Frames(20);
    EXPECT_EQ(1, Count(ScriptLog(), "Gaze triggered"));
    EXPECT_TRUE(Bool(Call("TiltCases", "Capturing")));
    Frames(30);
    EXPECT_FALSE(Bool(Call("TiltCases", "Capturing")));
}

// Without the flight (and without the goggles) a gaze solves the item at once.
TEST_F(RailGazeTest, WithoutTheFlightAGazeSolvesTheItemAtOnce)
{
    Subscribe("Quick Gaze", "PuzzleItemGazeTrigger");
    Call("TiltCases", "EnterView", {"Gaze View"});
    Frames(61);
    EXPECT_EQ("Quick Gaze triggered", ScriptLog());
    EXPECT_FALSE(Bool(Call("ItemCasesCommon", "Enabled", {"Quick Gaze", "PuzzleItemGazeTrigger"})));
}
} // namespace
