#pragma once

// The mouse's two-finger gesture in a window: the wheel and a drag with the
// right button make the pinch a phone's two fingers make, about the
// pointer, so a close-up view is left (pinched in) as on a phone. The left
// button stays finger 0; the pinch's two fingers are the last two, which no
// touch screen reaches first.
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

#include "Classes/InputTimeline.h"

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
