#pragma once

// The rasteriser back end of dynamic fonts. One implementation per platform
// is built in; this player has the null one, which cannot rasterise: a
// dynamic font loads with an error, keeps a blank texture and no glyphs.

#include "Runtime/Math/Rect.h"

#include <cstdint>

class Font;

namespace DynamicFontBackend
{
void InitFont(Font& font);
void ShutdownFont(Font& font);
bool IsRenderingAvailable();
// Prepares the font's face from m_FontData and m_FontNames.
void SetupFace(Font& font);
// The glyph's 8-bit pixels, or null (the outputs are then untouched). The
// style is the requested one OR-ed with the font's default style.
const uint8_t* RenderGlyph(Font& font, int& width, int& height, int& pitch, Rectf& vert, float& advance, int character,
                           int size, unsigned style);
}
