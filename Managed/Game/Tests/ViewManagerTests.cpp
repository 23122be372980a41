// The view manager in the one-room level: who gets each touch (a tap-only
// item is tapped, the interface layer and overlays keep theirs, two fingers
// and empty space go to the camera), the views it moves between, the input
// lock, and the room saved and restored when it is entered again.

#include "Managed/Game/Tests/GameTestWorld.h"

#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>


using namespace GameWorld;

namespace
{
struct Registration
{
    Registration() { AddEnvironment(ONE_ROOM_TEST_DATA); }
} gRegistration;

void Tap(Point at, int holdFrames = 1)
{
    Down(0, at);
    Frames(holdFrames);
    Up(0, at);
    Frames(1);
}

class OneRoomTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static bool first = true;
        if (first)
        {
            Frames(3);
            Call("RoomCases", "CountTaps", {"Lamp"});
            Call("RoomCases", "CountTaps", {"Drawer"});
            first = false;
        }
        Call("RoomCases", "ResetRoom");
        Frames(2);
        ScriptLog();
    }
};

TEST_F(OneRoomTest, TheLevelStartsInTheHomeViewWithItsController)
{
    // Opened directly, the level made its level manager from the prefab and adopted itself.
    EXPECT_EQ(1, Int(Call("LevelCases", "StartMode")));
    EXPECT_EQ("Home Camera", Text(Call("RoomCases", "CurrentView")));
    EXPECT_EQ("Home Camera", Text(Call("RoomCases", "Controller")));
}

// A quick tap raises Tapped from the touch's end; a held one from its
// second frame, once: the touch is let go after it.
TEST_F(OneRoomTest, ATapOnATapOnlyItemRaisesTappedOnce)
{
    for (int hold : {1, 8})
    {
        const bool was = Bool(Call("RoomCases", "GlowOn"));
        LogCapture log;
        Tap(PointOf("Lamp"), hold);
        EXPECT_EQ("Lamp tapped", ScriptLog()) << "held " << hold << " frames";
        EXPECT_NE(was, Bool(Call("RoomCases", "GlowOn")));
        EXPECT_TRUE(Logged(log, was ? "Lamp: off" : "Lamp: on"));
        EXPECT_EQ(0, Int(Call("RoomCases", "ControllerTouches")));
    }
}

TEST_F(OneRoomTest, ATapOnTheInterfaceLayerNeverReachesASceneItem)
{
    Call("RoomCases", "ButtonOver", {"Lamp"});
    Frames(1);
    Tap(PointOf("Lamp"));
    EXPECT_EQ("", ScriptLog());
    Call("RoomCases", "ButtonAway");
    Frames(1);
    Tap(PointOf("Lamp"));
    EXPECT_EQ("Lamp tapped", ScriptLog());
}

TEST_F(OneRoomTest, AnOverlayThatCapturesInputTakesTheTap)
{
    Call("RoomCases", "Capture");
    Tap(PointOf("Lamp"));
    EXPECT_EQ("overlay tapped", ScriptLog());
    Call("RoomCases", "StopCapture");
}

TEST_F(OneRoomTest, TwoFingersGoToTheCameraControl)
{
    // Two fingers in one frame, on empty space.
    Down(0, 40, 60);
    Down(1, 280, 60);
    Frames(2);
    EXPECT_EQ(2, Int(Call("RoomCases", "ControllerTouches")));
    EXPECT_EQ(0, Int(Call("RoomCases", "OwnTouches")));
    Up(0, 40, 60);
    Up(1, 280, 60);
    Frames(1);
    // A second finger while the first is held: every live touch is handed over.
    Down(0, 40, 60);
    Frames(3);
    EXPECT_EQ(1, Int(Call("RoomCases", "ControllerTouches"))) << "a touch on empty space reaches the camera from its second frame";
    Down(1, PointOf("Lamp"));
    Frames(1);
    EXPECT_EQ(2, Int(Call("RoomCases", "ControllerTouches")));
    EXPECT_EQ("", ScriptLog()) << "the lamp under the second finger is not tapped";
    Up(0, 40, 60);
    Up(1, PointOf("Lamp"));
    Frames(1);
}

TEST_F(OneRoomTest, ADoubleTapGoesToTheViewUnderItAndAPinchComesBack)
{
    const Point desk = PointOf("Desk Pivot/Desk View");
    Tap(desk);
    Frames(6);
    Tap(desk);
    EXPECT_EQ("Desk View", Text(Call("RoomCases", "CurrentView")));
    EXPECT_EQ("Desk View", Text(Call("RoomCases", "ControlTarget")));
    EXPECT_EQ("", ScriptLog()) << "the drawer cannot be reached from the home view";
    for (int i = 0; i < 600 && Int(Call("RoomCases", "ControlState")) != 0; ++i)
        Frames(1);
    ASSERT_EQ(0, Int(Call("RoomCases", "ControlState")));
    // From the desk the drawer is reached.
    LogCapture log;
    Tap(PointOf("Drawer"));
    EXPECT_EQ("Drawer tapped", ScriptLog());
    EXPECT_TRUE(Logged(log, "Drawer: opened"));
    EXPECT_FALSE(Bool(Call("RoomCases", "Locked", {"Shelf Pivot/Shelf View"})));
    EXPECT_EQ(0, Int(Call("RoomCases", "State", {"Drawer"})));
    // Two fingers pinched in leave the view; the home view is current again.
    Down(0, 110, 300);
    Down(1, 210, 300);
    Frames(2);
    Move(0, 140, 300);
    Move(1, 180, 300);
    Frames(2);
    Up(0, 140, 300);
    Up(1, 180, 300);
    Frames(1);
    EXPECT_EQ("none", Text(Call("RoomCases", "ControlTarget")));
    EXPECT_EQ("Home Camera", Text(Call("RoomCases", "CurrentView")));
}

TEST_F(OneRoomTest, TheInputLockLetsNewTouchesGo)
{
    Call("RoomCases", "PushLock");
    Tap(PointOf("Lamp"), 4);
    EXPECT_EQ("", ScriptLog());
    Call("RoomCases", "PopLock");
    Call("RoomCases", "PopLock");
    EXPECT_EQ(0, Int(Call("RoomCases", "Locks"))) << "a lock released twice stays at 0";
    Tap(PointOf("Lamp"));
    EXPECT_EQ("Lamp tapped", ScriptLog());
}

TEST_F(OneRoomTest, GoingToTheViewAlreadyHeldChangesNothing)
{
    EXPECT_TRUE(Bool(Call("RoomCases", "GoToViewQuiet", {"Desk Pivot/Desk View"})));
    EXPECT_FALSE(Bool(Call("RoomCases", "GoToView", {"Desk Pivot/Desk View"})));
    EXPECT_FALSE(Bool(Call("RoomCases", "GoToViewQuiet", {"Desk Pivot/Desk View"})));
    EXPECT_EQ("Desk View", Text(Call("RoomCases", "CurrentView")));
    EXPECT_FALSE(Bool(Call("RoomCases", "GoNowhere")));
    EXPECT_EQ("none", Text(Call("RoomCases", "ControlTarget")));
    Frames(1);
    EXPECT_EQ("Home Camera", Text(Call("RoomCases", "CurrentView")));
}

TEST_F(OneRoomTest, TheGogglesModeDecidesWhichTapsCount)
{
    struct Case
    {
        int mode;
        bool gogglesOn, tapped;
    };
    const Case cases[] = {{1, false, false}, {1, true, true}, {2, true, false}, {2, false, true}, {3, false, false}};
    for (const Case& c : cases)
    {
        Call("RoomCases", "SetGogglesMode", {"Lamp", c.mode});
        Call("RoomCases", "SetGoggles", {c.gogglesOn});
        Tap(PointOf("Lamp"));
        EXPECT_EQ(c.tapped ? "Lamp tapped" : "", ScriptLog()) << c.mode << " " << c.gogglesOn;
    }
    Call("RoomCases", "SetGogglesMode", {"Lamp", 0});
    Call("RoomCases", "SetGoggles", {false});
}
// An item seen from the wrong side of its facing reference, or on another
// layer than the current view's, is passed over: the touch goes on to the camera.
TEST_F(OneRoomTest, ItemsFacingAwayOrOnAnotherLayerAreNotTapped)
{
    struct Case
    {
        const char* reference;
        float minDot;
        int layer;
        bool tapped;
    };
    const Case cases[] = {
        {"Wall", 0.0f, 8, false},       // the lamp is seen from the wall's side
        {"Home Camera", 0.5f, 8, true}, // from the camera's
        {nullptr, 0.0f, 9, false},      // off the view's layer
        {nullptr, 0.0f, 8, true},
    };
    for (const Case& c : cases)
    {
        Call("RoomCases", "SetFacing", {"Lamp", c.reference, c.minDot});
        Call("RoomCases", "SetLayer", {"Lamp", c.layer});
        Tap(PointOf("Lamp"));
        EXPECT_EQ(c.tapped ? "Lamp tapped" : "", ScriptLog()) << (c.reference ? c.reference : "none") << " " << c.layer;
    }
}

// What the room was left with comes back when the level is entered again
// (the level manager restores its saved state at the view manager's first
// update): the lamp's glow and latch, the drawer's state and place, the
// shelf's lock.
TEST_F(OneRoomTest, TheRoomComesBackWhenItIsEnteredAgain)
{
    // Opened directly the level saves nothing; played from the saved game it does.
    Call("LevelCases", "SetStartMode", {0});
    if (Int(Call("RoomCases", "State", {"Drawer"})) != 0)
    {
        Call("RoomCases", "GoToViewQuiet", {"Desk Pivot/Desk View"});
        Frames(2);
        Tap(PointOf("Drawer"));
        Call("RoomCases", "ResetRoom");
        Frames(2);
    }
    if (!Bool(Call("RoomCases", "GlowOn")))
        Tap(PointOf("Lamp"));
    ASSERT_TRUE(Bool(Call("RoomCases", "GlowOn")));
    ASSERT_TRUE(FramesUntil([] { return Bool(Call("RoomCases", "SaveWriterIdle")); }));
    LogCapture log;
    Call("RoomCases", "Reload");
    Frames(4);
    EXPECT_TRUE(Logged(log, "Room: glow on, lamp latched True, drawer state 0 at z -1.40, shelf unlocked"));
    EXPECT_EQ(0, ErrorLines(log));
    EXPECT_TRUE(Bool(Call("RoomCases", "Latched", {"Lamp"})));
    // The level's own save manager, music and level manager gave way to the first ones.
    EXPECT_EQ("Home Camera", Text(Call("RoomCases", "CurrentView")));
}
} // namespace
