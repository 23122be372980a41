#pragma once

// The clip stack of one GUI pass: every control draws in the coordinates of
// the innermost clip area, a screen rectangle clipped to its parent's with a
// scroll offset, under an optional GUI matrix. Each change of the top or the
// matrix re-expresses the event's pointer in the new local coordinates,
// records whether the pointer lies inside, and, during a repaint, loads the
// projection from local coordinates to the screen and the clip-texture matrix
// the GUI shaders use to hide what falls outside the visible rectangle.

#include "Runtime/GUI/InputEvent.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"

#include <vector>

struct GUIClipEntry
{
    Rectf rect;               // absolute, clipped to the parent
    Vector2f scrollOffset;    // local (0, 0) lies at rect position + scrollOffset
    Vector2f globalScrollOffset;
    Vector2f renderOffset;    // absolute origin of the current render target
};

class GUIClipState
{
public:
    GUIClipState();

    void Begin(InputEventRecord& event, int type);
    void End(int type);
    void EndThroughException();
    void Push(InputEventRecord& event, int type, const Rectf& screenRect, Vector2f scrollOffset, const Vector2f& renderOffset,
              bool resetOffset);
    void Pop(InputEventRecord& event, int type);
    void SetMatrix(InputEventRecord& event, int type, const Matrix4x4f& matrix);
    const Matrix4x4f& GetMatrix() const { return m_Matrix; }

    Vector2f Clip(const Vector2f& absolute) const;
    Vector2f Unclip(const Vector2f& local) const;
    Rectf Unclip(const Rectf& local) const;
    const Vector2f& GetAbsoluteMousePosition() const { return m_AbsoluteMousePosition; }
    const Rectf& GetVisibleRect() const { return m_VisibleRect; }
    bool GetEnabled() const { return m_Enabled; }
    size_t GetDepth() const { return m_Stack.size(); }
    const GUIClipEntry& GetTop() const { return m_Stack.back(); }

private:
    void Apply(InputEventRecord& event, int type);
    void LoadDeviceProjection(const GUIClipEntry& top);

    std::vector<GUIClipEntry> m_Stack;
    Matrix4x4f m_Matrix;
    Matrix4x4f m_InverseMatrix;
    Vector2f m_AbsoluteMousePosition;
    Vector2f m_AbsoluteLastMousePosition;
    Rectf m_VisibleRect;
    bool m_Enabled;
};

GUIClipState& GetGUIClipState();
void DestroyGUIClipState();

// Creates the 16 x 16 clip texture once and makes it the global shader
// texture "_GUIClipTexture", its coordinates generated from GUI-local
// positions through the built-in matrix "_GUIClipTextureMatrix".
void InitializeGUIClipTexture();
void CleanupGUIClipTexture();
// The current GUI clip rectangle (local coordinates) and its texture matrix.
void SetGUIClipRect(const Rectf& rect);
const Rectf& GetGUIClipRect();
