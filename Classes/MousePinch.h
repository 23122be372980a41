#pragma once

// The mouse's two-finger gesture in a window: the wheel and a drag with the
// right button make the pinch a phone's two fingers make, about the
// pointer, so a close-up view is left (pinched in) as on a phone. The left
// button stays finger 0; the pinch's two fingers are 30 and 31, apart from
// every finger of the screen's (the scripts number those from 0 by slot).
//
//   a wheel notch toward the player   a short pinch in: two fingers 60 points
//                                     either side of the pointer, moved to 15
//                                     over four frames and lifted in the fifth
//   a wheel notch away                the same pinch out, 15 apart to 60
//   right button down, drag, up       two fingers 60 points either side of where
//                                     it went down, staying there; dragging up
//                                     moves them apart, down together, a point a
//                                     side per point
//
// One gesture at a time: a wheel notch or a right press while one is under
// way is left alone.
//
// The pinch is the camera's alone: its fingers go to the scripts as gesture
// touches (GestureTouches below, Input.GetGestureTouch), never among the
// screen's touches, so they press no button and no item under them, whatever
// is there; only the left button presses.

#include "Classes/InputTimeline.h"
#include "Runtime/Input/InputManager.h"

#include <vector>

class MousePinch
{
public:
    enum
    {
        kFirstFinger = 30,
        kSecondFinger = 31
    };

    // `notches` above 0 turn away from the player (out), below 0 toward (in).
    void Wheel(int notches, float x, float y);
    void RightDown(float x, float y);
    void RightMove(float x, float y); // only the height counts
    void RightUp();
    bool Busy() const { return m_Mode != kIdle; }

    // Once per display tick, before its frame: the touches it gets.
    void Tick(std::vector<TimelineEvent>& events);

private:
    enum Mode
    {
        kIdle,
        kWheel,
        kDrag
    };
    void Touch(std::vector<TimelineEvent>& events, const char* kind, float half) const;

    Mode m_Mode = kIdle;
    float m_X = 0, m_Y = 0;      // the pinch's centre
    float m_AnchorY = 0;         // where the right button went down
    float m_From = 0, m_To = 0;  // a wheel pinch's half distances
    float m_Half = 0;            // the fingers' half distance now
    int m_Step = 0;              // a wheel pinch's frame
    bool m_Down = false;         // the fingers are on the screen
    bool m_Lift = false;         // a drag's button came up
    bool m_Moved = false;        // a drag moved since the last tick
};

// The frame's gesture touches as the scripts read them, made from the
// pinch's touch events: a finger is Began in the frame it came down, Moved
// in one it moved, Stationary in the others, Ended in the one it lifted (the
// frame after it came down, at the soonest), then forgotten. Positions turn
// from view points (top left) into pixels from the bottom left, as the
// screen's touches do.
class GestureTouches
{
public:
    // A "down", "move" or "up" of a finger; anything else is left alone.
    void Deliver(const TimelineEvent& event);
    // Before the frame runs: its touches, into `touches` (emptied first).
    void Publish(std::vector<Touch>& touches, float scale, float screenHeight);
    bool Empty() const { return m_Fingers.empty(); }

private:
    struct Finger
    {
        int id = 0;
        float x = 0, y = 0;           // view points, now
        float shownX = 0, shownY = 0; // pixels, as the last frame had them
        int phase = Touch::kBegan;
        bool published = false; // a frame has seen it
        bool lifted = false;    // came up before any frame saw it go down
    };
    Finger* Find(int id);

    std::vector<Finger> m_Fingers;
};
