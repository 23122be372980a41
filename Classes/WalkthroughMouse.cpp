// The walkthrough's mouse steps: a wheel notch and a right-button drag at an
// object, through the same pinch the window's mouse makes (MousePinch), so
// that a walkthrough shows what the mouse reaches in a window.

#include "Classes/WalkthroughRunner.h"

namespace
{
const double kTimeSlack = 1e-6;
} // namespace

WalkthroughRunner::Progress WalkthroughRunner::BeginMouse(const WalkthroughStep& step)
{
    m_Gesture = Gesture();
    // The pointer only names a place: the object need not take touches.
    std::string problem;
    if (!m_World.TouchPoint(step.object, Vector3f(0, 0, 0), m_Gesture.fromX, m_Gesture.fromY, problem))
        return Fail(step, problem);
    if (m_Mouse.Busy())
        return Fail(step, "the mouse's last pinch is still under way");
    m_Gesture.toX = m_Gesture.fromX + (step.kind == kWalkRightDrag ? step.numbers[0] : 0.0f);
    m_Gesture.toY = m_Gesture.fromY + (step.kind == kWalkRightDrag ? step.numbers[1] : 0.0f);
    if (step.kind == kWalkRightDrag)
        m_Mouse.RightDown(m_Gesture.fromX, m_Gesture.fromY);
    else
        m_Mouse.Wheel(step.kind == kWalkWheelIn ? -1 : 1, m_Gesture.fromX, m_Gesture.fromY);
    return kRunning;
}

// A right drag moves the pointer each tick by the time passed and lets the
// button go at its end; the step is over once the pinch's fingers lifted.
WalkthroughRunner::Progress WalkthroughRunner::AdvanceMouse(const WalkthroughStep& step)
{
    if (step.kind == kWalkRightDrag && m_Gesture.phase == 0)
    {
        const bool atEnd = Elapsed() + kTimeSlack >= step.seconds;
        const float t = atEnd ? 1.0f : float(Elapsed() / step.seconds);
        m_Mouse.RightMove(m_Gesture.fromX + (m_Gesture.toX - m_Gesture.fromX) * t,
                          m_Gesture.fromY + (m_Gesture.toY - m_Gesture.fromY) * t);
        if (atEnd)
        {
            m_Mouse.RightUp();
            m_Gesture.phase = 1;
        }
    }
    std::vector<TimelineEvent> touches;
    m_Mouse.Tick(touches);
    for (const TimelineEvent& touch : touches)
        m_World.GestureTouch(touch);
    if (!touches.empty())
        m_TouchedThisTick = true;
    return m_Mouse.Busy() ? kRunning : kDone;
}
