// The GUI clip stack: clipping pushed rectangles to their parent, local and
// absolute coordinates, the pointer re-expressed in each area, the matrix,
// and the balance messages.

#include "Runtime/GUI/GUIClip.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Starts each test inside a pass begun for a mouse-down at (40, 50), with no area pushed yet.
class GUIClipTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Event = InputEventRecord();
        m_Event.type = kGUIMouseDown;
        m_Event.mousePosition = Vector2f(40, 50);
        m_Event.delta = Vector2f(4, 5);
        m_Clip.Begin(m_Event, m_Event.type);
    }

    InputEventRecord m_Event;
    GUIClipState m_Clip;
};

TEST_F(GUIClipTest, BeginMakesLocalCoordinatesAbsolute)
{
    EXPECT_EQ(Vector2f(40, 50), m_Event.mousePosition);
    EXPECT_EQ(Vector2f(7, 9), m_Clip.Clip(Vector2f(7, 9)));
    EXPECT_EQ(Vector2f(7, 9), m_Clip.Unclip(Vector2f(7, 9)));
    EXPECT_TRUE(m_Clip.GetEnabled());
}

TEST_F(GUIClipTest, PushCutsAtTheParentEdgeAndKeepsContentInPlace)
{
    m_Clip.Push(m_Event, m_Event.type, Rectf(100, 100, 200, 100), Vector2f(0, 0), Vector2f(0, 0), false);
    // The pointer becomes relative to the new area: 40 - 100 = -60 and 50 - 100 = -50. A pure
    // shift moves old and new pointer positions alike, so the delta stays. The area starts at 100,
    // so it does not hold the pointer and is not enabled.
    EXPECT_EQ(Vector2f(-60, -50), m_Event.mousePosition);
    EXPECT_EQ(Vector2f(4, 5), m_Event.delta);
    EXPECT_FALSE(m_Clip.GetEnabled());
    // 30 pixels left of the parent's edge: 30 cut off, the scroll lowered by 30.
    m_Clip.Push(m_Event, m_Event.type, Rectf(-30, 10, 100, 50), Vector2f(0, 0), Vector2f(0, 0), false);
    const GUIClipEntry& top = m_Clip.GetTop();
    // The left 30 of 100 pixels are cut, leaving width 70 from absolute x 100. Vertically nothing
    // is cut: 100 + 10 = 110, height 50.
    EXPECT_EQ(Rectf(100, 110, 70, 50), top.rect);
    EXPECT_EQ(Vector2f(-30, 0), top.scrollOffset);
    // The visible part in local coordinates begins at x 30, since the cut does not renumber the
    // content.
    EXPECT_EQ(Rectf(30, 0, 70, 50), m_Clip.GetVisibleRect());
    // Local (0, 0) still lies 30 left of the cut edge.
    EXPECT_EQ(Vector2f(70, 110), m_Clip.Unclip(Vector2f(0, 0)));
    // Scroll counts as well as the corner: 100 - 30 + 5 = 75, and 110 + 0 + 5 = 115.
    EXPECT_EQ(Rectf(75, 115, 4, 4), m_Clip.Unclip(Rectf(5, 5, 4, 4)));
    // Wholly outside the parent: empty and never holding the pointer.
    m_Clip.Push(m_Event, m_Event.type, Rectf(500, 0, 20, 20), Vector2f(0, 0), Vector2f(0, 0), false);
    EXPECT_EQ(0.0f, m_Clip.GetTop().rect.width);
    EXPECT_FALSE(m_Clip.GetEnabled());
    // One pop for each of the three pushes; the pointer must then be back at its starting value.
    m_Clip.Pop(m_Event, m_Event.type);
    m_Clip.Pop(m_Event, m_Event.type);
    m_Clip.Pop(m_Event, m_Event.type);
    EXPECT_EQ(Vector2f(40, 50), m_Event.mousePosition);
}

TEST_F(GUIClipTest, ScrollWheelEventsKeepTheirDelta)
{
    InputEventRecord wheel = m_Event;
    wheel.type = kGUIScrollWheel;
    wheel.delta = Vector2f(0, 3);
    // Begins again with the wheel event, so that its own pointer is the one moved by the push.
    m_Clip.Begin(wheel, wheel.type);
    m_Clip.Push(wheel, wheel.type, Rectf(10, 10, 100, 100), Vector2f(0, 0), Vector2f(0, 0), false);
    // A wheel's delta is a scroll amount, not a pointer movement, so only the position changes: 40
    // - 10 = 30, 50 - 10 = 40.
    EXPECT_EQ(Vector2f(0, 3), wheel.delta);
    EXPECT_EQ(Vector2f(30, 40), wheel.mousePosition);
}

TEST_F(GUIClipTest, MatrixMovesThePointerAndRefusesSingularMatrices)
{
    Matrix4x4f scale;
    scale.SetScale(Vector3f(2, 2, 1));
    m_Clip.SetMatrix(m_Event, m_Event.type, scale);
    // The pointer goes through the inverse matrix (40 / 2, 50 / 2), while Unclip applies the
    // matrix forwards (7 * 2, 9 * 2).
    EXPECT_EQ(Vector2f(20, 25), m_Event.mousePosition);
    EXPECT_EQ(Vector2f(14, 18), m_Clip.Unclip(Vector2f(7, 9)));
    LogCapture log;
    Matrix4x4f flat;
    // A zero scale on one axis makes the determinant 0, so no inverse exists for moving the
    // pointer. The doubling matrix must stay in force, which the byte comparison below checks.
    flat.SetScale(Vector3f(1, 1, 0));
    m_Clip.SetMatrix(m_Event, m_Event.type, flat);
    EXPECT_TRUE(log.Contains(
        "Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible. Did you scale by 0 on Z-axis?"));
    EXPECT_EQ(0, memcmp(scale.m_Data, m_Clip.GetMatrix().m_Data, sizeof(scale.m_Data)));
    // With a matrix that moves the local origin, unclipping a clipped point
    // does not give the point back.
    m_Clip.Push(m_Event, m_Event.type, Rectf(10, 10, 100, 100), Vector2f(0, 0), Vector2f(0, 0), false);
    EXPECT_NE(Vector2f(40, 50), m_Clip.Unclip(m_Clip.Clip(Vector2f(40, 50))));
}

TEST_F(GUIClipTest, UnbalancedPassesReportTheirMessages)
{
    struct Case
    {
        int pushes;
        int type;
        const char* message;
        size_t depthAfter;
    };
    // End leaves one entry for each push without a pop, but complains only for some event types:
    // ignored and used events stay silent. The third case expects depth 1 after the second left 2,
    // so Begin must drop leftovers.
    const Case cases[] = {
        {1, kGUIRepaint, "GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced (type:7)", 1},
        {2, kGUIIgnore, nullptr, 2},
        {1, kGUIUsed, nullptr, 1},
        {0, kGUILayout, nullptr, 0},
    };
    for (const Case& c : cases)
    {
        m_Clip.Begin(m_Event, m_Event.type);
        for (int i = 0; i < c.pushes; ++i)
            m_Clip.Push(m_Event, m_Event.type, Rectf(0, 0, 10, 10), Vector2f(0, 0), Vector2f(0, 0), false);
        // Captured only from here, so that End alone can account for a message.
        LogCapture log;
        m_Clip.End(c.type);
        EXPECT_EQ(c.depthAfter, m_Clip.GetDepth()) << c.pushes << " type " << c.type;
        if (c.message != nullptr)
            EXPECT_TRUE(log.Contains(c.message)) << c.message;
        else
            EXPECT_EQ(0u, log.Size());
    }
    LogCapture log;
    // The last case already left the stack empty. With no pass open, End, Pop and Push must each
    // report and leave the depth at 0.
    m_Clip.EndThroughException();
    m_Clip.End(kGUIRepaint);
    EXPECT_TRUE(log.Contains(
        "GUI Error: You are popping more GUIClips than you are pushing. Make sure they are balanced (type:7)"));
    m_Clip.Pop(m_Event, m_Event.type);
    EXPECT_TRUE(log.Contains("Invalid GUIClip stack popping"));
    m_Clip.Push(m_Event, m_Event.type, Rectf(0, 0, 10, 10), Vector2f(0, 0), Vector2f(0, 0), false);
    EXPECT_TRUE(log.Contains("GUIClip pushing empty stack not allowed."));
    EXPECT_EQ(0u, m_Clip.GetDepth());
    // With no area to convert into, the result is zero and not the point passed in.
    EXPECT_EQ(Vector2f(0, 0), m_Clip.Clip(Vector2f(3, 3)));
}
}
