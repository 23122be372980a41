#include "Classes/MousePinch.h"
#include "Runtime/Utilities/Word.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The touches of each tick, "|" between ticks; `before` acts on the mouse
// before the tick of its index.
std::string Ticks(MousePinch& pinch, int ticks, const std::function<void(int)>& before)
{
    std::string played;
    for (int tick = 0; tick < ticks; ++tick)
    {
        before(tick);
        std::vector<TimelineEvent> events;
        pinch.Tick(events);
        std::string touches;
        for (const TimelineEvent& event : events)
            touches += (touches.empty() ? "" : ", ") +
                       Format("%s %g %g %g", event.kind.c_str(), event.numbers[0], event.numbers[1], event.numbers[2]);
        played += (tick > 0 ? "|" : "") + touches;
    }
    return played;
}

TEST(MousePinch, AWheelNotchIsAShortPinchAboutThePointer)
{
    const struct
    {
        int notches;
        const char* ticks;
    } cases[] = {
        // Toward the player: together, which leaves a view.
        {-1, "down 30 40 200, down 31 160 200|move 30 51.25 200, move 31 148.75 200|move 30 62.5 200, move 31 137.5 200|"
             "move 30 73.75 200, move 31 126.25 200|move 30 85 200, move 31 115 200|up 30 85 200, up 31 115 200|"},
        {2, "down 30 85 200, down 31 115 200|move 30 73.75 200, move 31 126.25 200|move 30 62.5 200, move 31 137.5 200|"
            "move 30 51.25 200, move 31 148.75 200|move 30 40 200, move 31 160 200|up 30 40 200, up 31 160 200|"},
    };
    for (const auto& c : cases)
    {
        MousePinch pinch;
        EXPECT_EQ(c.ticks, Ticks(pinch, 7, [&](int tick) {
                      if (tick == 0)
                          pinch.Wheel(c.notches, 100, 200);
                      // One gesture at a time: a notch meanwhile is left alone.
                      if (tick == 2)
                          pinch.Wheel(-1, 10, 10);
                  }))
            << c.notches;
        EXPECT_FALSE(pinch.Busy());
    }
}

TEST(MousePinch, ARightDragPinchesByHowFarItWentUpOrDown)
{
    MousePinch pinch;
    // The fingers stay either side of where the button went down.
    EXPECT_EQ("down 30 40 200, down 31 160 200||move 30 70 200, move 31 130 200|move 30 90 200, move 31 110 200||"
              "up 30 90 200, up 31 110 200",
              Ticks(pinch, 6, [&](int tick) {
                  if (tick == 0)
                      pinch.RightDown(100, 200);
                  if (tick == 2)
                      pinch.RightMove(100, 230); // 30 down: each finger 30 points nearer
                  if (tick == 3)
                  {
                      pinch.RightMove(120, 300);
                      pinch.RightMove(120, 250); // the tick's last place counts: 10 a side
                  }
                  if (tick == 4)
                      pinch.Wheel(1, 0, 0);
                  if (tick == 5)
                      pinch.RightUp();
              }));
    MousePinch quick;
    // Up and away as far as 400 a side, a press and release within one tick.
    EXPECT_EQ("down 30 40 100, down 31 160 100|move 30 -300 100, move 31 500 100, up 30 -300 100, up 31 500 100|",
              Ticks(quick, 3, [&](int tick) {
                  if (tick == 0)
                      quick.RightDown(100, 100);
                  if (tick == 1)
                  {
                      quick.RightMove(100, -1000);
                      quick.RightUp();
                  }
              }));
    MousePinch whole;
    // The press, the drag and the release before one tick (a slow frame):
    // the fingers still go down where the button did, then move.
    EXPECT_EQ("down 30 40 100, down 31 160 100|move 30 70 100, move 31 130 100, up 30 70 100, up 31 130 100|",
              Ticks(whole, 3, [&](int tick) {
                  if (tick == 0)
                  {
                      whole.RightDown(100, 100);
                      whole.RightMove(100, 130);
                      whole.RightUp();
                  }
              }));
}
} // namespace

// What the scripts read of the pinch frame by frame (Input.GetGestureTouch):
// a finger begins, moves or stays, ends in the frame it lifted (never in the
// one it came down in) and is gone after; pixels from the bottom left.
TEST(GestureTouches, EachFrameSaysWhereEveryFingerIsAndWhatItDid)
{
    const auto frame = [](GestureTouches& touches) {
        std::vector<Touch> published;
        touches.Publish(published, 2.0f, 960.0f);
        std::string seen;
        for (const Touch& touch : published)
            seen += (seen.empty() ? "" : ", ") + Format("%d %d %g %g %g %g", touch.fingerId, touch.phase, touch.position.x,
                                                        touch.position.y, touch.deltaPosition.x, touch.deltaPosition.y);
        return seen;
    };
    GestureTouches touches;
    touches.Deliver(MakeTouchEvent("down", 30, 40, 200));
    touches.Deliver(MakeTouchEvent("down", 31, 160, 200));
    EXPECT_EQ("30 0 80 560 0 0, 31 0 320 560 0 0", frame(touches));
    touches.Deliver(MakeTouchEvent("move", 30, 50, 190));
    EXPECT_EQ("30 1 100 580 20 20, 31 2 320 560 0 0", frame(touches));
    EXPECT_EQ("30 2 100 580 0 0, 31 2 320 560 0 0", frame(touches));
    touches.Deliver(MakeTouchEvent("up", 30, 50, 190));
    touches.Deliver(MakeTouchEvent("up", 31, 170, 200));
    EXPECT_EQ("30 3 100 580 0 0, 31 3 340 560 20 0", frame(touches));
    EXPECT_EQ("", frame(touches));
    EXPECT_TRUE(touches.Empty());

    // Down and up before a frame: begun in one frame, ended in the next.
    touches.Deliver(MakeTouchEvent("down", 30, 10, 10));
    touches.Deliver(MakeTouchEvent("up", 30, 10, 10));
    // A move or lift of a finger that is not down, or another kind, is left alone.
    touches.Deliver(MakeTouchEvent("move", 31, 5, 5));
    touches.Deliver(MakeTouchEvent("up", 31, 5, 5));
    touches.Deliver(MakeTouchEvent("cancel", 30, 5, 5));
    EXPECT_EQ("30 0 20 940 0 0", frame(touches));
    EXPECT_EQ("30 3 20 940 0 0", frame(touches));
    EXPECT_EQ("", frame(touches));
}
