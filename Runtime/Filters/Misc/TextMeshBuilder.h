#pragma once

// Turns a text in one font into glyph quads for a y-up mesh: line measuring,
// anchoring the whole block, per-line alignment, whitespace (space, tab, line
// feed), kerning and optional whole-unit snapping. Unlike the GUI text mesh
// generator it neither wraps nor caches; a GUIText fills one per draw.

#include "Runtime/Math/Vector2.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

class Font;

// The most characters one mesh of 16-bit indices holds (4 vertices each).
enum { kMaxTextMeshCharacters = 16384 };

struct TextMeshVertex
{
    float x, y, z;
    float u, v;
};

class TextMeshBuilder
{
public:
    TextMeshBuilder();

    void SetFont(Font* font);
    Font* GetFont() const;
    // UTF-8 text; malformed text gives an empty text.
    void SetText(const char* utf8);
    void SetText(const uint16_t* characters, int count);
    const dynamic_array<uint16_t>& GetText() const { return m_Text; }

    void CacheCharacters();
    float GetLineHeight() const;
    float NextTabStop(float x) const;
    // (width, next index) of the line starting at start.
    void MeasureLine(int start, float& width, int& next) const;
    // Writes 4 vertices per character and 6 indices per glyph; the caller
    // gives room for 4 vertices and 6 indices per character. A text longer
    // than kMaxTextMeshCharacters builds nothing.
    void Build(TextMeshVertex* vertices, uint16_t* indices, int& vertexCount, int& indexCount) const;

    int16_t alignment;   // 0 left, 1 centre, 2 right
    int16_t anchor;      // 0-8, upper left to lower right
    float characterSize;
    float lineSpacing;
    float tabWidth;
    bool pixelCorrect;
    int fontSize;
    int fontStyle;

private:
    dynamic_array<uint16_t> m_Text;
    Font* m_Font;
};
