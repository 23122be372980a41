/*
 * Lays out UTF-16 text as quads in two passes. The first measures every line to find the widest
 * one and the line count, which place the whole block around the origin; the second walks a pen
 * through the characters, shifting it at each line start and writing vertices and indices. Both
 * passes take advances from the same font, size and style, so these must be set before building. A
 * builder with no font of its own falls back to the built-in one.
 */
#include "Runtime/Filters/Misc/TextMeshBuilder.h"

#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Utilities/Word.h"

#include <cmath>
#include <cstring>

namespace
{
Font* gBuiltinFont = nullptr;
bool gBuiltinFontLooked = false;

Font* RememberedBuiltinFont()
{
    if (!gBuiltinFontLooked)
    {
        // Set before the lookup and whatever its outcome, so a missing font is not searched for
        // again.
        gBuiltinFontLooked = true;
        gBuiltinFont = GetBuiltinFont(kDefaultFontName);
    }
    return gBuiltinFont;
}

inline float Round(float v)
{
    // Halves go up, not away from zero: -4.5 becomes -4 and 4.5 becomes 5.
    return std::floor(v + 0.5f);
}
}

TextMeshBuilder::TextMeshBuilder()
    : alignment(0), anchor(0), characterSize(1.0f), lineSpacing(0.0f), tabWidth(0.0f), pixelCorrect(false),
      fontSize(0), fontStyle(0), m_Text(kMemFontTemp), m_Font(nullptr)
{
}

void TextMeshBuilder::SetFont(Font* font)
{
    m_Font = font != nullptr ? font : RememberedBuiltinFont();
}

Font* TextMeshBuilder::GetFont() const
{
    return m_Font != nullptr ? m_Font : RememberedBuiltinFont();
}

void TextMeshBuilder::SetText(const char* utf8)
{
    if (utf8 == nullptr || !ConvertUTF8toUTF16(utf8, std::strlen(utf8), m_Text))
        m_Text.clear();
}

void TextMeshBuilder::SetText(const uint16_t* characters, int count)
{
    // A negative count is taken as 0 and gives an empty text.
    m_Text.assign(characters, characters + (count > 0 ? count : 0));
}

// Build does not do this itself, so a caller that wants the glyphs cached calls it first, once
// text, font, size and style are set.
void TextMeshBuilder::CacheCharacters()
{
    if (Font* font = GetFont())
        font->CacheCharacters(m_Text.data(), int(m_Text.size()), fontSize, fontStyle);
}

float TextMeshBuilder::GetLineHeight() const
{
    Font* font = GetFont();
    return font != nullptr ? characterSize * lineSpacing * font->GetLineSpacing(fontSize) : 0.0f;
}

// A tab width of 0 (or less) has no stops: a tab moves the pen nowhere.
float TextMeshBuilder::NextTabStop(float x) const
{
    if (!(tabWidth > 0.0f))
        return x;
    // The stop is always beyond x, even when x is on one: with a width of 8, 5 goes to 8 and 8
    // goes to 16.
    return tabWidth * (std::floor(x / tabWidth) + 1.0f);
}

// A nonempty line needs a font, which Build has checked by then. For "ab\nc" with advances of 5,
// start 0 gives width 10 and next 3.
void TextMeshBuilder::MeasureLine(int start, float& width, int& next) const
{
    const int length = int(m_Text.size());
    width = 0.0f;
    if (start >= length || m_Text[start] == 10)
    {
        // An empty line still steps over its line feed, so the measuring loop in Build moves on.
        next = start + 1;
        return;
    }
    Font* font = GetFont();
    float position = 0.0f;
    int i = start;
    for (; i < length && m_Text[i] != 10; ++i)
    {
        const int c = m_Text[i];
        if (c == 32)
            position += font->GetCharacterAdvance(32, fontSize, fontStyle) * characterSize;
        else if (c == 9)
            position = NextTabStop(position);
        else
        {
            position += font->GetCharacterAdvance(c, fontSize, fontStyle) * characterSize;
            // Only a visible character extends the width, so trailing spaces and tabs do not
            // count.
            width = position;
        }
    }
    next = i + 1;
}

void TextMeshBuilder::Build(TextMeshVertex* vertices, uint16_t* indices, int& vertexCount, int& indexCount) const
{
    vertexCount = 0;
    indexCount = 0;
    Font* font = GetFont();
    const int length = int(m_Text.size());
    // 16-bit indices address at most kMaxTextMeshCharacters quads; a longer
    // text is refused whole rather than wrapped around.
    if (font == nullptr || length == 0 || length > kMaxTextMeshCharacters)
        return;

    int lines = 0;
    float widest = 0.0f;
    for (int i = 0; i < length;)
    {
        float w;
        int next;
        MeasureLine(i, w, next);
        widest = w > widest ? w : widest;
        ++lines;
        i = next;
    }
    const float lineHeight = GetLineHeight();
    const float total = float(lines) * lineHeight;
    // Anchor 5 is column 2, row 1; a value outside 0-8 falls back to the upper left.
    const int column = anchor >= 0 && anchor <= 8 ? anchor % 3 : 0;
    const int row = anchor >= 0 && anchor <= 8 ? anchor / 3 : 0;
    const float x0 = column == 0 ? 0.0f : column == 1 ? -0.5f * widest : -widest;
    // With y up, the block's top must lie above the origin to centre it or rest it there: one
    // 10-unit line gives 5 or 10.
    const float y0 = row == 0 ? 0.0f : row == 1 ? 0.5f * total : total;
    const bool round = pixelCorrect && !font->m_GridFont;

    float penX = x0, penY = y0;
    bool lineStart = true;
    for (int i = 0; i < length; ++i)
    {
        const int c = m_Text[i];
        // Whitespace writes four vertices too, so character i always owns the slots from 4 * i.
        TextMeshVertex* v = vertices + 4 * i;
        if (lineStart)
        {
            lineStart = false;
            float w;
            int next;
            MeasureLine(i, w, next);
            if (alignment == 1)
                penX += 0.5f * (widest - w);
            else if (alignment == 2)
                penX += widest - w;
        }
        if (c == 32 || c == 9 || c == 10)
        {
            if (c == 32)
                penX += font->GetCharacterAdvance(32, fontSize, fontStyle) * characterSize;
            else if (c == 9)
                penX = x0 + NextTabStop(penX - x0);
            else
            {
                // The alignment shift waits for the next character, so a final line feed measures
                // no line.
                penX = x0;
                penY -= lineHeight;
                lineStart = true;
            }
            // A degenerate quad at the pen.
            const float px = round ? Round(penX) : penX, py = round ? Round(penY) : penY;
            for (int k = 0; k < 4; ++k)
                v[k] = TextMeshVertex{px, py, 0.0f, 0.0f, 0.0f};
            vertexCount += 4;
            continue;
        }
        Rectf vert, uv;
        bool flipped;
        font->GetGlyphRects(c, fontSize, fontStyle, vert, uv, flipped);
        vert.x *= characterSize;
        vert.y *= characterSize;
        vert.width *= characterSize;
        vert.height *= characterSize;
        float kerning;
        if (!font->m_KerningValues.empty() && i > 0 && font->GetKerning(m_Text[i - 1], c, kerning))
            penX += characterSize * kerning;
        const float corners[4][2] = {
            {penX + vert.x, penY + vert.y},
            {penX + vert.x + vert.width, penY + vert.y},
            {penX + vert.x + vert.width, penY + vert.y + vert.height},
            {penX + vert.x, penY + vert.y + vert.height},
        };
        const float uvs[4][2] = {
            {uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y}, {uv.x, uv.y}};
        for (int k = 0; k < 4; ++k)
        {
            // A flipped glyph swaps the texture corners 0 and 2 and keeps 1 and 3, which mirrors
            // it across a diagonal.
            const int t = flipped && (k == 0 || k == 2) ? 2 - k : k;
            v[k].x = round ? Round(corners[k][0]) : corners[k][0];
            v[k].y = round ? Round(corners[k][1]) : corners[k][1];
            v[k].z = 0.0f;
            v[k].u = uvs[t][0];
            v[k].v = uvs[t][1];
        }
        // The length limit keeps this cast exact: the last of 16384 quads starts at 65532 and ends
        // at 65535.
        const uint16_t k = uint16_t(vertexCount);
        const uint16_t quad[6] = {uint16_t(k + 1), uint16_t(k + 2), k, uint16_t(k + 2), uint16_t(k + 3), k};
        std::memcpy(indices + indexCount, quad, sizeof(quad));
        indexCount += 6;
        vertexCount += 4;
        penX += font->GetCharacterAdvance(c, fontSize, fontStyle) * characterSize;
        if (round)
            penX = Round(penX);
    }
}
