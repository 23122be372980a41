// The touch road: touch receivers and the messages they send, then the
// router that turns the shell's touches into records for the receiver
// under the finger.

#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace GameWorld;

namespace
{
// Drives touches by hand through TouchCases and runs no frames, so the log holds only the messages
// those calls cause.
class TouchReceiverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The room is loaded only when another level is in place, so tests share it and Reset has
        // to clear what the last one left.
        if (Text(Call("SaveCases", "LoadedLevel")) != "TouchRoom")
            LoadLevel("TouchRoom");
        Call("TouchCases", "Reset");
        // Reading the log also empties it, so each test starts with no messages.
        ScriptLog();
    }
};

TEST_F(TouchReceiverTest, AttachBeginsAtTheNewReceiverAndSaysNothingAtTheOld)
{
    Call("TouchCases", "Begin", {"A", 0});
    Call("TouchCases", "Update", {0});
    Call("TouchCases", "Attach", {0, "B"});
    // The touch now belongs to B, so this same call on finger 0 logs a move there and none at A.
    Call("TouchCases", "Update", {0});
    Call("TouchCases", "End", {0});
    EXPECT_EQ("A began 0|A moved 0|B began 0|B moved 0|B ended 0", ScriptLog());
    EXPECT_EQ(0, Int(Call("TouchCases", "Count", {"A"})));
    EXPECT_EQ(0, Int(Call("TouchCases", "Count", {"B"})));
}

TEST_F(TouchReceiverTest, ALiftedTouchPassedOnBeginsAndEndsAtOnce)
{
    Call("TouchCases", "Begin", {"A", 3});
    // Lifting logs nothing by itself. Attaching the lifted touch then gives B both its begin and
    // its end, and neither receiver keeps it.
    Call("TouchCases", "Lift", {3});
    Call("TouchCases", "Attach", {3, "B"});
    EXPECT_EQ("A began 3|B began 3|B ended 3", ScriptLog());
    EXPECT_EQ(0, Int(Call("TouchCases", "Count", {"A"})) + Int(Call("TouchCases", "Count", {"B"})));
}

TEST_F(TouchReceiverTest, AReleasedTouchIsSilentFromThenOn)
{
    Call("TouchCases", "Begin", {"A", 1});
    Call("TouchCases", "Release", {"A", 1});
    // Finger 1 has no receiver any more, so neither this update nor the end below adds a line.
    Call("TouchCases", "Update", {1});
    Call("TouchCases", "End", {1});
    EXPECT_EQ("A began 1", ScriptLog());
    EXPECT_TRUE(Bool(Call("TouchCases", "Detached", {1})));
    EXPECT_EQ(0, Int(Call("TouchCases", "Count", {"A"})));
    // Letting go of nothing changes nothing.
    Call("TouchCases", "ClearAll", {"B"});
    EXPECT_EQ(0, Int(Call("TouchCases", "Count", {"B"})));
}

TEST_F(TouchReceiverTest, KeptReleasedTouchesStayCountedAndAttachAllKeepsTheirOrder)
{
    Call("TouchCases", "Begin", {"A", 4});
    Call("TouchCases", "Begin", {"A", 2});
    // Unlike Release, this leaves the touches in A's list. The update of finger 4 is silent, yet
    // AttachAll can still find both and hand them on.
    Call("TouchCases", "ReleaseAllKeep", {"A"});
    EXPECT_EQ(2, Int(Call("TouchCases", "Count", {"A"})));
    Call("TouchCases", "Update", {4});
    Call("TouchCases", "AttachAll", {"A", "B"});
    // Finger 4 comes before 2 at B too: the order is that of beginning, not of finger numbers.
    EXPECT_EQ("A began 4|A began 2|B began 4|B began 2", ScriptLog());
    EXPECT_EQ(0, Int(Call("TouchCases", "Count", {"A"})));
    EXPECT_EQ(2, Int(Call("TouchCases", "Count", {"B"})));
    EXPECT_EQ("B", Text(Call("TouchCases", "Owner", {2})));
    EXPECT_TRUE(Bool(Call("TouchCases", "OutOfRangeIsNull", {"B"})));
}
} // namespace

namespace
{
// Sends touches in as shell input, which the router takes up on a frame, so each step is followed
// by Frames before the log is read.
class TouchRouterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (Text(Call("SaveCases", "LoadedLevel")) != "TouchRoom")
            LoadLevel("TouchRoom");
        Call("TouchCases", "Reset");
        // The frame runs before the log is emptied, so nothing it logs counts against the test.
        Frames(1);
        ScriptLog();
    }
    void TearDown() override
    {
        // Some tests end with a finger still down. Lifting all three and running a frame lets the
        // router see the lifts before Reset.
        for (int finger = 0; finger < 3; ++finger)
            Up(finger, 0, 0);
        Frames(1);
        Call("TouchCases", "Reset");
    }
};

TEST_F(TouchRouterTest, ATouchGoesToTheReceiverUnderTheFingerOrItsAncestorOrTheRouter)
{
    struct Case
    {
        const char* under;
        const char* receiver;
    };
    const Case cases[] = {
        {"Receiver Box", "Receiver Box"},
        {"Knob", "Parent Box"},   // a child collider climbs to the parent that receives
        {"Plain Box", "Router"},  // an object without a receiver: the router's own
    };
    for (const Case& c : cases)
    {
        const Point at = PointOf(c.under);
        Down(0, at);
        // The first frame logs both the begin and a move, the second one more move, and the frame
        // after the lift only the end: four messages from three frames.
        Frames(1);
        Frames(1);
        Up(0, at);
        Frames(1);
        const std::string r = c.receiver;
        EXPECT_EQ(r + " began 0|" + r + " moved 0|" + r + " moved 0|" + r + " ended 0", ScriptLog()) << c.under;
    }
    // Empty space: the router's own receiver.
    Down(0, 20, 20);
    Frames(1);
    Up(0, 20, 20);
    Frames(1);
    EXPECT_EQ("Router began 0|Router moved 0|Router ended 0", ScriptLog());
}

TEST_F(TouchRouterTest, ATouchOnTheWidgetLayerMakesNoRecord)
{
    Down(0, PointOf("Widget Panel"));
    Frames(2);
    EXPECT_EQ("", Text(Call("TouchCases", "Tracked")));
    Up(0, PointOf("Widget Panel"));
    Frames(1);
    EXPECT_EQ("", ScriptLog());
}

// While an overlay captures, its handler has the tap (as the platform gave
// it, before any remapping) and no receiver hears of the finger.
TEST_F(TouchRouterTest, AnOverlayThatCapturesTakesTheTap)
{
    Call("TouchCases", "Capture");
    Call("TouchCases", "Remap", {50.0f, 0.0f});
    const Point at = PointOf("Receiver Box");
    Down(0, at);
    Frames(1);
    Move(0, at.x + 5, at.y);
    Frames(1);
    Up(0, at);
    Frames(1);
    const std::string log = ScriptLog();
    // Messages are joined with a bar, so a log that starts with the capture and has no bar is a
    // single message for the whole down, move and lift.
    EXPECT_EQ(0u, log.find("captured ")) << log;
    EXPECT_EQ(std::string::npos, log.find("|")) << log;
    EXPECT_EQ("", Text(Call("TouchCases", "Tracked")));
    Call("TouchCases", "StopCapture");
    EXPECT_FALSE(Bool(Call("TouchCases", "Capturing")));
}

TEST_F(TouchRouterTest, TheRemapMovesWhereATouchLands)
{
    // Shifted from the plain box onto the receiving box.
    const Point plain = PointOf("Plain Box");
    const Point box = PointOf("Receiver Box");
    int width = 0, height = 0;
    std::sscanf(Text(Call("WorldCases", "ScreenSize")).c_str(), "%d %d", &width, &height);
    // Points are on a 320-wide scale while the remap takes screen pixels. On a 640-wide screen,
    // boxes 60 points apart need a shift of 120. Only x is shifted, so the boxes must overlap in
    // screen height.
    Call("TouchCases", "Remap", {float(box.x - plain.x) * width / 320.0f, 0.0f});
    Down(0, plain);
    Frames(1);
    EXPECT_EQ("Receiver Box began 0|Receiver Box moved 0", ScriptLog());
}

TEST_F(TouchRouterTest, EveryLiveTouchIsMultiTouchOnceASecondComesDown)
{
    Down(0, PointOf("Receiver Box"));
    Frames(1);
    EXPECT_EQ("0 single Receiver Box", Text(Call("TouchCases", "Tracked")));
    Down(1, 20, 20);
    Frames(1);
    EXPECT_EQ("0 multi Receiver Box | 1 multi Router", Text(Call("TouchCases", "Tracked")));
    Up(1, 20, 20);
    Frames(1);
    // The mark stays on the remaining touch after the second finger has gone.
    EXPECT_EQ("0 multi Receiver Box", Text(Call("TouchCases", "Tracked")));
}

TEST_F(TouchRouterTest, AReleasedTouchHearsNoMoreEvenWhenTheFingerLifts)
{
    // The receiver lets go while it handles the begin, so even the move of that same frame is not
    // sent.
    Call("TouchCases", "ReleaseOnBegin", {"Receiver Box", true});
    const Point at = PointOf("Receiver Box");
    Down(0, at);
    Frames(2);
    // The record stays, detached, for as long as the finger is down, and goes on the frame after
    // the lift.
    EXPECT_EQ("0 single Receiver Box detached", Text(Call("TouchCases", "Tracked")));
    Up(0, at);
    Frames(1);
    EXPECT_EQ("Receiver Box began 0", ScriptLog());
    EXPECT_EQ("", Text(Call("TouchCases", "Tracked")));
}

TEST_F(TouchRouterTest, HandingOverEndsEachTouchAtItsOwnerAndBeginsItAtTheReceiver)
{
    Down(0, PointOf("Receiver Box"));
    Down(1, PointOf("Knob"));
    Frames(1);
    // Drops the begins and moves of the first frame, leaving only what the handover causes.
    ScriptLog();
    Call("TouchCases", "HandOverTo", {"A"});
    Frames(1);
    // Each touch is ended and begun again before the next one is handled. The old owner hears an
    // end here, which a plain Attach does not send.
    EXPECT_EQ("Receiver Box ended 0|A began 0|Parent Box ended 1|A began 1|A moved 0|A moved 1", ScriptLog());
}

TEST_F(TouchRouterTest, ASuspendedRouterDoesNothingPerFrame)
{
    Down(0, PointOf("Receiver Box"));
    Frames(1);
    ScriptLog();
    Call("TouchCases", "Suspend", {true});
    // The finger stays down throughout. Once resumed, the touch goes on with a move, with no
    // second begin and no moves made up for the frames missed.
    Frames(3);
    EXPECT_EQ("", ScriptLog());
    Call("TouchCases", "Suspend", {false});
    Frames(1);
    EXPECT_EQ("Receiver Box moved 0", ScriptLog());
}

TEST_F(TouchRouterTest, TheTouchStartsWhereTheFingerCameDown)
{
    Down(0, 100, 100);
    Frames(1);
    int width = 0, height = 0;
    std::sscanf(Text(Call("WorldCases", "ScreenSize")).c_str(), "%d %d", &width, &height);
    const float scale = width / 320.0f;
    float x = 0, y = 0;
    std::sscanf(Text(Call("TouchCases", "StartOf", {0})).c_str(), "%f %f", &x, &y);
    EXPECT_NEAR(100 * scale, x, scale);
    // Touches come in measured from the top, while the record measures from the bottom. On a 640
    // by 960 screen the scale is 2, so a touch at 100, 100 starts at 200, 760. The tolerance is
    // one point in pixels.
    EXPECT_NEAR(height - 100 * scale, y, scale);
}

TEST_F(TouchRouterTest, ALandscapeTurnIsRemembered)
{
    WidgetWorld::Input("rotate 4");
    Frames(1);
    EXPECT_EQ(4, Int(Call("TouchCases", "Landscape")));
    WidgetWorld::Input("rotate 1");
    Frames(1);
    EXPECT_EQ(4, Int(Call("TouchCases", "Landscape"))) << "portrait keeps the last landscape turn";
    WidgetWorld::Input("rotate 3");
    Frames(1);
    EXPECT_EQ(3, Int(Call("TouchCases", "Landscape")));
}
// The tilt the puzzle items read is the average of the last ten samples,
// the slots not yet filled counting as none.
TEST_F(TouchRouterTest, TheAccelerationIsAveragedOverTenFrames)
{
    // Ten frames at zero fill every slot, so samples left by earlier frames cannot reach the
    // average.
    WidgetWorld::Input("accel 0 0 0");
    Frames(10);
    EXPECT_NEAR(0.0f, Float(Call("TouchCases", "AccelerationX")), 1e-6f);
    WidgetWorld::Input("accel 1 0 0");
    Frames(1);
    // One sample of 1 and nine of 0 give 0.1; nine more frames fill the window with ones and give
    // 1.
    EXPECT_NEAR(0.1f, Float(Call("TouchCases", "AccelerationX")), 1e-6f);
    Frames(9);
    EXPECT_NEAR(1.0f, Float(Call("TouchCases", "AccelerationX")), 1e-6f);
    // The input holds its value from frame to frame, so it is set back to zero before another test
    // runs.
    WidgetWorld::Input("accel 0 0 0");
    Frames(1);
}
} // namespace
