/*
 * Turns wheel and right-button input into a pair of finger events, and such events into the
 * touches of each frame. MousePinch's input methods only record the gesture; Tick emits its events
 * and ends it, so the pace is that of the ticks. GestureTouches takes events through Deliver and
 * moves each finger's phase on in Publish, which has to run once a frame.
 */
#include "Classes/MousePinch.h"

#include <algorithm>

namespace
{
const float kApart = 60.0f;
const float kTogether = 15.0f;
const int kWheelMoves = 4;
const float kNearest = 5.0f;
const float kFarthest = 400.0f;
} // namespace

void MousePinch::Wheel(int notches, float x, float y)
{
    if (Busy() || notches == 0)
        return;
    m_Mode = kWheel;
    m_X = x;
    m_Y = y;
    // Only the sign of the notches counts: a turn of -3 makes the same pinch as -1.
    m_From = notches < 0 ? kApart : kTogether;
    m_To = notches < 0 ? kTogether : kApart;
    m_Half = m_From;
    m_Step = 0;
}

void MousePinch::RightDown(float x, float y)
{
    if (Busy())
        return;
    m_Mode = kDrag;
    m_X = x;
    m_Y = m_AnchorY = y;
    m_Half = kApart;
    m_Lift = m_Moved = false;
}

void MousePinch::RightMove(float x, float y)
{
    if (m_Mode != kDrag || m_Lift)
        return;
    // With the button pressed at y 200, moving to 170 gives 60 + 30 = 90, and moving to 260 gives
    // 0, raised to 5 so the fingers never meet.
    m_Half = std::min(kFarthest, std::max(kNearest, kApart + (m_AnchorY - y)));
    m_Moved = true;
}

void MousePinch::RightUp()
{
    // The lift waits for Tick, so a press and release between two ticks still sends a down and, a
    // tick later, an up.
    if (m_Mode == kDrag)
        m_Lift = true;
}

void MousePinch::Touch(std::vector<TimelineEvent>& events, const char* kind, float half) const
{
    events.push_back(MakeTouchEvent(kind, kFirstFinger, m_X - half, m_Y));
    events.push_back(MakeTouchEvent(kind, kSecondFinger, m_X + half, m_Y));
}

// Both fingers go down in one frame and move in the next ones, so the pinch
// starts from their first distance: a drag's fingers go down where the
// button did even when the drag came before the first tick.
void MousePinch::Tick(std::vector<TimelineEvent>& events)
{
    if (m_Mode == kIdle)
        return;
    if (!m_Down)
    {
        Touch(events, "down", m_Mode == kDrag ? kApart : m_Half);
        m_Down = true;
        return;
    }
    if (m_Mode == kWheel && m_Step < kWheelMoves)
    {
        ++m_Step;
        // A pinch in goes from 60 through 48.75, 37.5 and 26.25 to 15.
        m_Half = m_From + (m_To - m_From) * float(m_Step) / float(kWheelMoves);
        Touch(events, "move", m_Half);
        return;
    }
    if (m_Mode == kDrag && !m_Lift)
    {
        if (m_Moved)
            Touch(events, "move", m_Half);
        m_Moved = false;
        return;
    }
    // A move made since the last tick goes out before the lift.
    if (m_Mode == kDrag && m_Moved)
        Touch(events, "move", m_Half);
    Touch(events, "up", m_Half);
    m_Down = false;
    m_Mode = kIdle;
}

GestureTouches::Finger* GestureTouches::Find(int id)
{
    for (Finger& finger : m_Fingers)
        if (finger.id == id)
            return &finger;
    return nullptr;
}

void GestureTouches::Deliver(const TimelineEvent& event)
{
    if (event.numbers.size() < 3 || (event.kind != "down" && event.kind != "move" && event.kind != "up"))
        return;
    const int id = int(event.numbers[0]);
    Finger* finger = Find(id);
    if (event.kind == "down")
    {
        // A finger that comes down again starts over.
        if (finger == nullptr)
        {
            m_Fingers.push_back(Finger());
            // The pointer is taken after push_back, which may move the fingers.
            finger = &m_Fingers.back();
        }
        *finger = Finger();
        finger->id = id;
    }
    if (finger == nullptr)
        return;
    finger->x = event.numbers[1];
    finger->y = event.numbers[2];
    // An unpublished finger stays Began, though its position follows.
    if (event.kind == "move" && finger->published && finger->phase != Touch::kEnded)
        finger->phase = Touch::kMoved;
    if (event.kind == "up")
    {
        // A finger no frame has seen is only marked as lifted: Publish shows it Began, then Ended
        // in the next frame.
        if (finger->published)
            finger->phase = Touch::kEnded;
        else
            finger->lifted = true;
    }
}

void GestureTouches::Publish(std::vector<Touch>& touches, float scale, float screenHeight)
{
    touches.clear();
    for (Finger& finger : m_Fingers)
    {
        Touch touch;
        touch.fingerId = finger.id;
        // The height is in pixels: at scale 2 and height 960, point (10, 20) becomes (20, 920).
        touch.position = Vector2f(finger.x * scale, screenHeight - finger.y * scale);
        if (finger.published)
            touch.deltaPosition = Vector2f(touch.position.x - finger.shownX, touch.position.y - finger.shownY);
        touch.tapCount = 1;
        touch.phase = finger.phase;
        touches.push_back(touch);
        finger.shownX = touch.position.x;
        finger.shownY = touch.position.y;
    }
    // What the next frame sees of each finger.
    std::vector<Finger> next;
    for (Finger& finger : m_Fingers)
    {
        // An ended finger is already in this frame's touches, so it can go.
        if (finger.phase == Touch::kEnded)
            continue;
        finger.published = true;
        finger.phase = finger.lifted ? Touch::kEnded : Touch::kStationary;
        next.push_back(finger);
    }
    m_Fingers.swap(next);
}
