#pragma once

// Lays out one GUI text, for a given font, size, style, anchor, wrap width and
// tab size, into a hidden glyph mesh and a cursor-position table, and keeps the
// result in a process-wide cache: the GUI asks for the same text every frame
// and it is laid out once. Generators unused for more than 5 frames are swept
// once a frame.
//
// Coordinates are GUI pixels with y growing downwards, relative to the
// generator's origin; GetTextOffset places the origin in a rectangle.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GUI/TextUtil.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"

#include <vector>

class Font;
class Mesh;
struct VertexChannelBindings;

class TextMeshGenerator2
{
public:
    // At most this many characters are laid out: 4 x (n + 1) vertices must
    // stay within 16-bit indices.
    enum { kMaxCharacters = 16382, kAnyAnchor = 9 };

    // A cached generator of these settings, or a newly generated one; never
    // null. A null font is the built-in default font; anchor 9 matches a
    // generator of any anchor.
    static TextMeshGenerator2& Get(const UTF16String& text, Font* font, int anchor, float wordWrapWidth, float tabSize,
                                   int fontSize, int fontStyle);
    static void SweepUnused();
    static void ClearAll();
    static size_t GetCacheSize();

    // The generator's font, or the built-in font when it no longer resolves.
    Font* GetFont() const;
    const Rectf& GetExtents() const { return m_Extents; }
    Mesh* GetMesh() const { return m_Mesh; }
    const std::vector<Vector2f>& GetCursorPositions() const { return m_CursorPositions; }
    Vector2f GetTextOffset(const Rectf& rect) const;
    Vector2f GetCursorPosition(const Rectf& rect, int index) const;
    int GetCursorIndexAtPosition(const Rectf& rect, const Vector2f& point) const;
    // Draws sub-mesh 0 with the binding; the caller set the pass and matrices.
    void Render(const VertexChannelBindings& bindings);
    int GetLastUsedFrame() const { return m_LastUsedFrame; }

private:
    TextMeshGenerator2(const UTF16String& text, Font* font, int anchor, float wordWrapWidth, float tabSize, int fontSize,
                       int fontStyle);
    ~TextMeshGenerator2();
    TextMeshGenerator2(const TextMeshGenerator2&) = delete;
    TextMeshGenerator2& operator=(const TextMeshGenerator2&) = delete;

    bool Matches(const UTF16String& text, int fontID, int anchor, float wordWrapWidth, float tabSize, int fontSize,
                 int fontStyle) const;
    void Generate();
    void AlignLine(Vector2f* vertices, int first, int last, float width);
    void OffsetQuads(Vector2f* vertices, int first, int last, const Vector2f& offset);
    int CompareCursor(const Vector2f& point, int middle, float lineHeight) const;
    float LineHeight() const;

    float m_WordWrapWidth;
    int m_Anchor;
    float m_TabSize;
    PPtr<Font> m_Font;
    int m_FontSize;
    int m_FontStyle;
    Rectf m_Extents;
    UTF16String m_Text;
    Mesh* m_Mesh;
    std::vector<Vector2f> m_CursorPositions;
    int m_LastUsedFrame;
};

// The built-in default font, looked up once and remembered; null when the
// built-in resources have none.
Font* GetDefaultBuiltinFont();
