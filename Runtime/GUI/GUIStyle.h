#pragma once

// How an immediate-mode control looks: a background image and text colour per
// interaction state, the font, the edge offsets that place background and
// content, alignment, wrapping and fixed sizes. The managed GUI mirrors each
// of its styles into one of these records; this draws a control with it
// (background, then text and image), draws text cursors, selections and
// composition underlines, and measures content for layout and text editing.
// Drawing happens in the repaint pass in the innermost clip area's local
// coordinates, with the projection and clip texture the clip stack set up.

#include "Runtime/GUI/TextUtil.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"

#include <cstdint>

class Font;
class Texture;
class TextMeshGenerator2;
namespace Ordel
{
class Material;
}

struct GUIStyleState
{
    int32_t background; // texture instance ID, 0 for none
    ColorRGBAf textColor;
};

struct GUIEdgeOffsets
{
    int32_t left, right, top, bottom;
    // (x - left, y - top, width + left + right, height + top + bottom)
    Rectf Add(const Rectf& r) const { return Rectf(r.x - left, r.y - top, r.width + left + right, r.height + top + bottom); }
    Rectf Remove(const Rectf& r) const
    {
        return Rectf(r.x + left, r.y + top, r.width - left - right, r.height - top - bottom);
    }
};

// The native style record. The managed GUIStyle fills it as one block (the
// same layout on both sides), so its fields stay plain values in this order.
struct GUIStyle
{
    GUIStyleState normal, hover, active, focused, onNormal, onHover, onActive, onFocused;
    GUIEdgeOffsets border;
    GUIEdgeOffsets margin;
    GUIEdgeOffsets contentInset;
    GUIEdgeOffsets overflow;
    int32_t font; // instance ID, 0 for none
    int32_t alignment;
    int32_t wordWrap;
    int32_t clipping;
    int32_t imagePosition;
    float contentShiftX, contentShiftY;
    float clipShiftX, clipShiftY;
    float fixedWidth, fixedHeight;
    int32_t fontSize;
    int32_t fontStyle;

    // Every background none, text colours opaque black, offsets 0, no font.
    GUIStyle();

    void Draw(const Rectf& rect, const UTF16String& text, Texture* image, bool mouseOver, bool active, bool on,
              bool keyboardFocus) const;
    void DrawWithTextSelection(const Rectf& rect, const UTF16String& text, Texture* image, bool mouseOver, bool active,
                               bool on, bool keyboardFocus, bool composition, int first, int last,
                               const ColorRGBAf& cursorColor, const ColorRGBAf& selectionColor) const;
    void DrawCursor(const Rectf& rect, const UTF16String& text, Texture* image, int index, const ColorRGBAf& color) const;
    Vector2f CalcSize(const UTF16String& text, Texture* image) const;
    float CalcHeight(const UTF16String& text, Texture* image, float width) const;
    void CalcMinMaxWidth(const UTF16String& text, Texture* image, float& minWidth, float& maxWidth) const;
    float GetLineHeight() const;
    Vector2f GetCursorPixelPosition(const Rectf& rect, const UTF16String& text, Texture* image, int index) const;
    int GetCursorStringIndex(const Rectf& rect, const UTF16String& text, Texture* image, const Vector2f& position) const;

    // The style's font, else the default GUI font, else the built-in one.
    Font* GetFont() const;
    const GUIStyleState& GetStyleState(bool mouseOver, bool active, bool on, bool keyboardFocus) const;
    TextMeshGenerator2* GetGenerator(const Rectf& rect, const UTF16String& text, Texture* image) const;

private:
    void DrawBackground(const Rectf& rect, const GUIStyleState& state) const;
    void DrawContent(const Rectf& rect, const UTF16String& text, Texture* image, const GUIStyleState& state) const;
    void DrawTextMesh(const Rectf& textRect, TextMeshGenerator2& generator, const ColorRGBAf& color) const;
    void DrawSelection(const Rectf& rect, const UTF16String& text, Texture* image, int a, int b, const ColorRGBAf& cursorColor,
                       const ColorRGBAf& selectionColor) const;
    void DrawComposition(const Rectf& rect, const UTF16String& text, Texture* image, int a, int b,
                         const GUIStyleState& state) const;
    Vector2f ContentShift() const { return Vector2f(contentShiftX, contentShiftY); }
    Vector2f ClipShift() const { return Vector2f(clipShiftX, clipShiftY); }
};

// Global GUI drawing state (main thread).
void SetGUIEnabled(bool enabled);
bool GetGUIEnabled();
void SetGUIColors(const ColorRGBAf& first, const ColorRGBAf& second, const ColorRGBAf& third);
const ColorRGBAf& GetGUIColor(int which); // 1, 2 or 3
// Null selects the built-in default font (or none when it is missing).
void SetDefaultGUIFont(Font* font);
Font* GetDefaultGUIFont();

// The GUI's materials, each made once from its built-in shader with the
// clip texture made first.
Ordel::Material* GetGUIBlendMaterial();
Ordel::Material* GetGUIBlitMaterial();
Ordel::Material* GetGUITextMaterial();
// Forgets the materials and the remembered fonts (engine clean-up).
void CleanupGUIStyleResources();
