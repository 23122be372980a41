#pragma once

// The labels' font: pixel glyphs five cells wide, seven high above the
// baseline and two below it for descenders, in printable ASCII (letters,
// digits and the common signs). A line advances six cells a character and
// ten a line; "\n" breaks lines.

#include <string>

namespace DataBuilder
{
enum
{
    kPixelGlyphWidth = 5,
    kPixelGlyphAdvance = 6,
    kPixelCapRows = 7,
    kPixelLineAdvance = 10
};

// The glyph's rows, top first, five characters a row ('#' lit) separated by
// spaces: seven rows, or nine with its descender; null when the font has no
// glyph for the character.
const char* PixelGlyph(char c);
// The first character of the text the font has no glyph for (a line break
// is none), or 0 when it has them all.
char PixelFontLacks(const std::string& text);
// The text's size in cells: its widest line, and its lines from the first
// cap line to the last baseline.
void PixelTextSize(const std::string& text, int& width, int& height);
} // namespace DataBuilder
