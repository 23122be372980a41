// The walkthrough played by hand: its one-finger touches are asked of the
// window's own mouse, which a hand outside the player (xdotool) moves, so a
// windowed run shows what the real mouse reaches: the window's pixels, its
// button's double clicks and drags, the item bar's drops.

#include "Classes/WalkthroughRunner.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{
// How long the hand may take over one touch, in the walkthrough's seconds.
const double kHandSeconds = 30.0;
// The window's mouse lands on whole pixels.
const int kHandSlack = 1;
} // namespace

// The mouse is one finger: a pinch's two stay the walkthrough's, as does a
// finger other than the first.
bool WalkthroughRunner::LeftToHand(int finger) const
{
    if (!m_ByHand || finger != 0 || m_Gesture.second >= 0)
        return false;
    const std::vector<WalkthroughStep>& steps = m_Walkthrough.GetSteps();
    return m_Current >= steps.size() ||
        (steps[m_Current].kind != kWalkPinchIn && steps[m_Current].kind != kWalkPinchOut);
}

void WalkthroughRunner::AskHand(const char* kind, float x, float y)
{
    const int atX = int(std::lround(x)), atY = int(std::lround(y));
    const bool move = std::strcmp(kind, "move") == 0;
    // A move within the pixel the mouse is on makes no event to wait for.
    if (move && atX == m_Hand.atX && atY == m_Hand.atY)
        return;
    // A cancel is the button let go where it is.
    m_Hand.kind = std::strcmp(kind, "cancel") == 0 ? "up" : kind;
    m_Hand.x = atX;
    m_Hand.y = atY;
    m_Hand.askedAt = m_Now;
    m_Hand.waiting = true;
    LogString(Format("Walkthrough hand: %s %d %d", m_Hand.kind.c_str(), atX, atY));
}

void WalkthroughRunner::HandTouched(const char* kind, float x, float y)
{
    m_Hand.atX = int(std::lround(x));
    m_Hand.atY = int(std::lround(y));
    if (!m_Hand.waiting || m_Hand.kind != kind)
        return;
    if (std::abs(m_Hand.atX - m_Hand.x) <= kHandSlack && std::abs(m_Hand.atY - m_Hand.y) <= kHandSlack)
        m_Hand.waiting = false;
}

bool WalkthroughRunner::HandDone()
{
    if (!m_Hand.waiting)
        return true;
    if (m_Now - m_Hand.askedAt < kHandSeconds)
        return false;
    const std::vector<WalkthroughStep>& steps = m_Walkthrough.GetSteps();
    const WalkthroughStep& step = steps[std::min(m_Current, steps.size() - 1)];
    Fail(step,
         Format("the window's mouse made no %s at %d %d in %g s (the hand answers 'Walkthrough hand:' lines)",
                m_Hand.kind.c_str(), m_Hand.x, m_Hand.y, kHandSeconds));
    return false;
}
