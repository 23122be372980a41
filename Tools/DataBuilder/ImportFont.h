#pragma once

// Bitmap fonts rendered at build time: a ".font" description names a
// TrueType (or OpenType) file, a pixel size and the characters to render;
// FreeType renders each character and the glyphs are packed onto one page.
//
//   {"source": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
//    "size": 20,                  // pixels per em
//    "characters": " !\"#$%...",  // UTF-8; default: the printable ASCII characters
//    "padding": 1,                // pixels around each glyph on the page
//    "kerning": true}

#include "Tools/DataBuilder/ImagePacking.h"
#include "Tools/DataBuilder/Importers.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace DataBuilder
{
struct RenderedGlyph
{
    int code = 0;
    int x = 0, y = 0;            // on the page, top-left, y down
    int width = 0, height = 0;
    int drawOffsetX = 0;         // from the pen
    int drawOffsetY = 0;         // from the line's top, y down
    int stepX = 0;               // advance
    std::vector<std::pair<int, int>> kerning; // previous code, amount
};

struct RenderedFont
{
    int lineSize = 0;
    int baseline = 0;
    std::vector<RenderedGlyph> glyphs;
    Image page;                  // RGBA32: white, coverage in alpha
};

// Renders the font a ".font" description file gives; false with the error
// placed in that file. Characters the font file has no glyph for are drawn
// as its "missing" glyph (an empty box) and named in one warning of the
// description, kept in `warnings` when given.
bool RenderFontDescription(const std::string& path, RenderedFont& out, BuildError& error,
                           std::map<std::string, std::string>* warnings = nullptr);
} // namespace DataBuilder
