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

// The view the room was saved in comes back with it: entered again, the
// camera stands in that view at once. Saved at home it starts at home; a
// file written before the view was kept (no record of it) starts there
// without a word, and one naming a view the level no longer has says so.
TEST_F(OneRoomTest, AContinuedRoomComesBackInItsSavedView)
{
    Call("LevelCases", "SetStartMode", {0});
    const std::string record = "<SavableState xsi:type=\"SavablePlayerViewState\">";
    struct Case
    {
        const char* standing;
        const char* fileChange; // "earlier": the record taken out; "gone": its view renamed
        const char* view;
        int warnings;
    };
    const Case cases[] = {
        {"Desk Pivot/Desk View", nullptr, "Desk View", 0},
        {nullptr, nullptr, "Home Camera", 0},
        {"Desk Pivot/Desk View", "earlier", "Home Camera", 0},
        {"Desk Pivot/Desk View", "gone", "Home Camera", 1},
    };
    for (const Case& c : cases)
    {
        const std::string name = std::string(c.standing ? c.standing : "home") + " " + (c.fileChange ? c.fileChange : "");
        Call("RoomCases", "ResetRoom");
        Frames(2);
        if (c.standing)
        {
            ASSERT_TRUE(Bool(Call("RoomCases", "GoToViewQuiet", {c.standing})));
        }
        Call("SaveCases", "RequestSaves", {1});
        ASSERT_TRUE(FramesUntil([] { return Bool(Call("RoomCases", "SaveWriterIdle")); }));
        std::string text = Text(Call("SaveCases", "ReadStateFile", {"OneRoom"}));
        const size_t at = text.find(record);
        ASSERT_NE(std::string::npos, at) << name << ": " << text;
        const std::string kept = c.standing ? "<view>/Desk Pivot/Desk View</view>" : "<view />";
        ASSERT_NE(std::string::npos, text.find(kept, at)) << name;
        const bool earlier = c.fileChange && std::string(c.fileChange) == "earlier";
        if (earlier)
        {
            const size_t line = text.rfind('\n', at);
            const std::string end = "</SavableState>";
            text.erase(line, text.find(end, at) + end.size() - line);
        }
        else if (c.fileChange)
            text.replace(text.find(kept, at), kept.size(), "<view>/Desk Pivot/Gone View</view>");
        ASSERT_EQ(earlier, text.find(record) == std::string::npos) << name;
        Call("SaveCases", "WriteStateFile", {"OneRoom", text});
        LogCapture log;
        Call("RoomCases", "Reload");
        Frames(4);
        EXPECT_EQ(c.view, Text(Call("RoomCases", "CurrentView"))) << name;
        EXPECT_EQ(c.standing && !c.fileChange ? "Desk View" : "none", Text(Call("RoomCases", "ControlTarget"))) << name;
        EXPECT_EQ(0, ErrorLines(log)) << name << LogText(log);
        EXPECT_EQ(c.warnings, WarningLines(log, "Gone View")) << name << LogText(log);
        EXPECT_EQ(c.warnings, WarningLines(log)) << name << LogText(log);
    }
}
} // namespace
