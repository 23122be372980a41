// Push buttons and button panels, and the hold-to-stop animation: presses
// and releases (and a press handed on to a pinch), the panel's check when full (armed or not, right or wrong,
// an empty solution), taps between the buttons; the spinner's spin-up, its
// brake and its lock at the cycle's start, its release and its saved cycle.

#include "Managed/Game/Tests/ItemTestWorld.h"

#include <cmath>

using namespace GameWorld;
using namespace ItemWorld;

namespace
{
const float kFrame = 1.0f / 60.0f;

class ButtonTest : public RoomTest
{
protected:
    ButtonTest() : RoomTest("PanelRoom") {}

    static void Tap(const char* object) { Call("PanelCases", "Tap", {object}); }
    static float Depth(const char* object) { return Float(Call("ButtonCases", "Depth", {object})); }
};

TEST_F(ButtonTest, APushButtonSinksUnderTheFingerAndSolvesTheItemWhenItLifts)
{
    Subscribe("Push Button", "PuzzleItemPushButton");
    Call("TouchDriver", "Down", {"Push Button", 0, 0.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_NEAR(0.2f, Depth("Push Button"), 1e-5f);
    EXPECT_EQ("sound Press", ScriptLog());
    Call("TouchDriver", "Up", {0});
    Frames(1);
    EXPECT_EQ(0.0f, Depth("Push Button"));
    EXPECT_EQ("Push Button triggered|sound Release", ScriptLog());
}

// A press handed on before the finger lifts (a second finger made it a
// pinch) springs the button back without solving the item, then or when
// the finger lifts at the camera.
TEST_F(ButtonTest, APushButtonHandedOnToAPinchSpringsBackUnsolved)
{
    Subscribe("Push Button", "PuzzleItemPushButton");
    Call("TouchDriver", "Down", {"Push Button", 0, 0.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ("sound Press", ScriptLog());
    Call("TouchDriver", "HandOver", {0, "Camera Touches"});
    Frames(1);
    EXPECT_EQ(0.0f, Depth("Push Button"));
    EXPECT_EQ("Camera Touches began 0|sound Release", ScriptLog());
    Call("TouchDriver", "Up", {0});
    Frames(1);
    EXPECT_EQ("Camera Touches ended 0", ScriptLog());
}

// Two buttons make a full set: unarmed, or with one wrong, they pop out in
// the order pressed with the failure sound; armed and right they stay in.
TEST_F(ButtonTest, AFullPanelIsCheckedAndOnlyARightArmedSetSolvesIt)
{
    Subscribe("Button Panel", "PuzzleItemButtonPanel");
    struct Case
    {
        const char* first;
        const char* second;
        bool arm;
        bool solved;
    };
    const Case cases[] = {{"B1", "B3", false, false}, {"B1", "B2", true, false}, {"B3", "B1", true, true}};
    for (const Case& c : cases)
    {
        if (c.arm)
            Call("ButtonCases", "Arm", {"Button Panel"});
        Tap(c.first);
        EXPECT_EQ(c.first, Text(Call("ButtonCases", "Pressed", {"Button Panel"})));
        EXPECT_NEAR(0.1f, Depth(c.first), 1e-5f);
        Tap(c.second);
        Frames(1);
        const std::string log = ScriptLog();
        EXPECT_EQ(2, Count(log, "sound Press")) << c.first << c.second;
        EXPECT_EQ(c.solved ? 1 : 0, Count(log, "Button Panel triggered")) << c.first << c.second;
        EXPECT_EQ(c.solved ? 1 : 0, Count(log, "sound Success")) << c.first << c.second;
        EXPECT_EQ(c.solved ? 0 : 1, Count(log, "sound Failure")) << c.first << c.second;
        EXPECT_EQ(c.solved ? std::string(c.first) + " " + c.second : "", Text(Call("ButtonCases", "Pressed", {"Button Panel"})));
        EXPECT_NEAR(c.solved ? 0.1f : 0.0f, Depth(c.first), 1e-5f);
        EXPECT_NEAR(c.solved ? 0.1f : 0.0f, Depth(c.second), 1e-5f);
    }
}

// B1's animation runs forward when it goes in and backward from its end when it pops out.
TEST_F(ButtonTest, AButtonsAnimationRunsForwardInAndBackwardOut)
{
    Tap("B1");
    EXPECT_EQ(1.0f, Float(Call("ButtonCases", "AnimationSpeed", {"B1"})));
    Frames(10);
    Tap("B1");
    EXPECT_EQ("", Text(Call("ButtonCases", "Pressed", {"Button Panel"})));
    EXPECT_EQ(-1.0f, Float(Call("ButtonCases", "AnimationSpeed", {"B1"})));
    EXPECT_NEAR(0.5f, Float(Call("ButtonCases", "AnimationTime", {"B1"})), 1e-4f);
    EXPECT_EQ(0.0f, Depth("B1"));
    Frames(1);
    EXPECT_EQ(1, Count(ScriptLog(), "sound Release"));
}

TEST_F(ButtonTest, APanelWithAnEmptySolutionNeverReachesAResult)
{
    Subscribe("Empty Panel", "PuzzleItemButtonPanel");
    Tap("E1");
    Frames(1);
    EXPECT_EQ("E1", Text(Call("ButtonCases", "Pressed", {"Empty Panel"})));
    EXPECT_EQ(0, Count(ScriptLog(), "sound Failure"));
    EXPECT_FALSE(Bool(Call("ItemCasesCommon", "Latched", {"Empty Panel"})));
}

TEST_F(ButtonTest, ATapBetweenThePanelsButtonsMovesTheCameraAndTheArmingIsSaved)
{
    Tap("Panel Frame");
    EXPECT_EQ("Camera Touches began 9|Camera Touches ended 9", ScriptLog());
    Call("ButtonCases", "Arm", {"Button Panel"});
    Call("ToggleCases", "Save", {"Button Panel", "PuzzleItemButtonPanel"});
    SetBool("Button Panel", "PuzzleItemButtonPanel", "armed", false);
    Call("ToggleCases", "Restore", {"Button Panel", "PuzzleItemButtonPanel"});
    EXPECT_EQ("True", Get("Button Panel", "PuzzleItemButtonPanel", "armed"));
}

class HoldToStopTest : public ButtonTest
{
protected:
    static float Speed() { return GetFloat("Spinner", "PuzzleItemHoldToStop", "speed"); }
    static void Hold() { Call("TouchDriver", "Down", {"Spinner", 0, 0.0f, 0.0f, 0.0f}); }
};

// Spin-up time 1 and full speed 1: a second from rest to full, and back.
TEST_F(HoldToStopTest, LetGoItSpinsUpAndHeldItBrakesAtTheSameRate)
{
    Call("ButtonCases", "SetSpin", {"Spinner", 0.1f, 0.0f});
    Frames(30);
    EXPECT_NEAR(0.5f, Speed(), 1e-4f);
    Frames(40);
    EXPECT_EQ(1.0f, Speed());
    Call("ButtonCases", "SetSpin", {"Spinner", 0.1f, 1.0f});
    Hold();
    HeldFrames(30);
    EXPECT_NEAR(0.5f, Speed(), 1e-4f);
    HeldFrames(30);
    EXPECT_NEAR(0.0f, Speed(), 1e-5f);
    EXPECT_FALSE(Bool(Call("ItemCasesCommon", "Latched", {"Spinner"})));
    EXPECT_NEAR(0.0f, Float(Call("ButtonCases", "AnimationSpeed", {"Spinner"})), 1e-5f);
}

// Braked to a stop within 0.05 of the cycle's start it locks there.
TEST_F(HoldToStopTest, StoppedNearTheCyclesStartItLocksThere)
{
    Subscribe("Spinner", "PuzzleItemHoldToStop");
    struct Case
    {
        float phase;
        bool locks;
    };
    for (const Case& c : {Case{0.97f, true}, Case{0.9f, false}, Case{0.04f, true}, Case{0.5f, false}})
    {
        Call("TouchDriver", "Reset");
        Call("ItemCases", "Rearm", {"Spinner"});
        Call("ButtonCases", "SetSpin", {"Spinner", c.phase + 1.0f, kFrame * 0.5f});
        Hold();
        HeldFrames(1);
        EXPECT_EQ(0.0f, Speed()) << c.phase;
        EXPECT_EQ(c.locks, Bool(Call("ItemCasesCommon", "Latched", {"Spinner"}))) << c.phase;
        if (c.locks)
        {
            EXPECT_NEAR(0.0f, Float(Call("ButtonCases", "AnimationTime", {"Spinner"})), 1e-5f) << c.phase;
        }
    }
}

// Held while it crosses the cycle's start, it locks at once, even at full speed.
TEST_F(HoldToStopTest, HeldAcrossTheCyclesStartItLocksAtOnce)
{
    Subscribe("Spinner", "PuzzleItemHoldToStop");
    Call("ButtonCases", "SetSpin", {"Spinner", 0.995f, 1.0f});
    Hold();
    HeldFrames(2);
    EXPECT_EQ("Spinner triggered", ScriptLog());
    EXPECT_EQ(0.0f, Speed());
    // Let go on the device it is unsolved again (once) and spins up.
    Call("TouchDriver", "Up", {0});
    Frames(3);
    EXPECT_EQ("Spinner untriggered", ScriptLog());
    EXPECT_NEAR(3.0f * kFrame, Speed(), 1e-4f);
}

TEST_F(HoldToStopTest, LiftedWhileNotActiveItStaysPressedIn)
{
    Call("ItemCasesCommon", "SetState", {"Spinner", 1});
    Hold();
    Call("TouchDriver", "Up", {0});
    EXPECT_NEAR(0.1f, Depth("Spinner"), 1e-5f);
    Call("ItemCasesCommon", "SetState", {"Spinner", 2});
    Hold();
    Call("TouchDriver", "Up", {0});
    EXPECT_EQ(0.0f, Depth("Spinner"));
}

TEST_F(HoldToStopTest, TheCyclesTimeAndSpeedAreSaved)
{
    Call("ButtonCases", "SetSpin", {"Spinner", 0.3f, 0.4f});
    Call("ToggleCases", "Save", {"Spinner", "PuzzleItemHoldToStop"});
    Call("ButtonCases", "SetSpin", {"Spinner", 0.8f, 1.0f});
    Call("ToggleCases", "Restore", {"Spinner", "PuzzleItemHoldToStop"});
    EXPECT_NEAR(0.3f, Float(Call("ButtonCases", "AnimationTime", {"Spinner"})), 1e-5f);
    EXPECT_NEAR(0.4f, Speed(), 1e-5f);
    EXPECT_NEAR(0.4f, Float(Call("ButtonCases", "AnimationSpeed", {"Spinner"})), 1e-5f);
}
} // namespace
