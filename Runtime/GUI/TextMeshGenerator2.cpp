/*
 * Turns a text and its style settings into glyph quads, texture coordinates and cursor positions,
 * and serves repeated requests from gCache. Get searches for a match first; on a miss it
 * constructs a generator and runs Generate, which measures glyphs, breaks lines and aligns them in
 * one pass over the characters, then fills the mesh. Lines are aligned around x = 0, so positions
 * need GetTextOffset added to land in a rectangle; the cursor queries do that themselves. A cache
 * hit and Render stamp the frame that SweepUnused compares. A reference from Get dies when
 * SweepUnused or ClearAll deletes its generator.
 */
#include "Runtime/GUI/TextMeshGenerator2.h"

#include "Runtime/BaseClasses/GameObject.h"

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Owns the generators: Get creates them, and SweepUnused and ClearAll delete them through these
// pointers.
std::vector<TextMeshGenerator2*> gCache;
PPtr<Font> gBuiltinFont;
// Kept apart from the pointer so that a lookup that found no font is remembered too and not
// repeated.
bool gBuiltinFontLooked = false;

// Horizontal alignment of each anchor: 0 left, 1 centre, 2 right.
const int kAnchorAlignment[9] = {0, 1, 2, 0, 1, 2, 0, 1, 2};

int CurrentFrame()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetFrameCount() : 0;
}

// Anchors outside 0 to 8, kAnyAnchor among them, count as left-aligned instead of reading past the
// table.
int AlignmentOf(int anchor)
{
    return anchor >= 0 && anchor < 9 ? kAnchorAlignment[anchor] : 0;
}

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2, where std::round would give -3.
inline float Round(float v)
{
    return std::floor(v + 0.5f);
}
}

Font* GetDefaultBuiltinFont()
{
    if (!gBuiltinFontLooked)
    {
        gBuiltinFontLooked = true;
        gBuiltinFont = GetBuiltinFont(kDefaultFontName);
    }
    return gBuiltinFont.Resolve();
}

// Copying a UTF16String gives owned characters, so the generator keeps its text even when the
// caller passed a view of borrowed storage. kAnyAnchor has a meaning only in a request; a
// generator made for it is stored with anchor 0, top left.
TextMeshGenerator2::TextMeshGenerator2(const UTF16String& text, Font* font, int anchor, float wordWrapWidth, float tabSize,
                                       int fontSize, int fontStyle)
    : m_WordWrapWidth(wordWrapWidth), m_Anchor(anchor == kAnyAnchor ? 0 : anchor), m_TabSize(tabSize), m_Font(font),
      m_FontSize(fontSize), m_FontStyle(fontStyle), m_Text(text), m_Mesh(nullptr), m_LastUsedFrame(0)
{
}

TextMeshGenerator2::~TextMeshGenerator2()
{
    if (m_Mesh != nullptr)
        DestroySingleObject(m_Mesh);
}

Font* TextMeshGenerator2::GetFont() const
{
    if (Font* font = m_Font.Resolve())
        return font;
    return GetDefaultBuiltinFont();
}

bool TextMeshGenerator2::Matches(const UTF16String& text, int fontID, int anchor, float wordWrapWidth, float tabSize,
                                 int fontSize, int fontStyle) const
{
    // Equal lengths are established here, before memcmp reads that many units from both texts. The
    // floats are compared exactly, so a wrap width that differs by a fraction of a pixel gets its
    // own generator.
    if (m_Font.GetInstanceID() != fontID || (anchor != kAnyAnchor && anchor != m_Anchor) ||
        m_WordWrapWidth != wordWrapWidth || m_TabSize != tabSize || m_FontSize != fontSize || m_FontStyle != fontStyle ||
        m_Text.length != text.length)
        return false;
    return text.text == nullptr || m_Text.length == 0 ||
           std::memcmp(m_Text.text, text.text, size_t(text.length) * sizeof(uint16_t)) == 0;
}

TextMeshGenerator2& TextMeshGenerator2::Get(const UTF16String& text, Font* font, int anchor, float wordWrapWidth,
                                            float tabSize, int fontSize, int fontStyle)
{
    if (font == nullptr)
        font = GetDefaultBuiltinFont();
    bool warn = false;
    // The overrides are dropped before the search, so with a non-dynamic font requests for sizes
    // 12 and 20 share the generator stored with size 0 and style 0.
    if ((font == nullptr || !font->IsDynamic()) && (fontSize != 0 || fontStyle != 0))
    {
        fontSize = fontStyle = 0;
        warn = true;
    }
    const int fontID = font != nullptr ? font->GetInstanceID() : 0;
    for (TextMeshGenerator2* generator : gCache)
        if (generator->Matches(text, fontID, anchor, wordWrapWidth, tabSize, fontSize, fontStyle))
        {
            generator->m_LastUsedFrame = CurrentFrame();
            return *generator;
        }
    // Reported on a miss only; otherwise a cached text would warn again at each request.
    if (warn)
        WarningString("Font size and style overrides are only supported for dynamic fonts.");
    TextMeshGenerator2* generator = new TextMeshGenerator2(text, font, anchor, wordWrapWidth, tabSize, fontSize, fontStyle);
    generator->Generate();
    gCache.push_back(generator);
    return *generator;
}

// Generate and the hit test both take the line height from here; if they rounded differently,
// points would be matched to the wrong line.
float TextMeshGenerator2::LineHeight() const
{
    Font* font = GetFont();
    return font != nullptr ? Round(font->GetLineSpacing(m_FontSize)) : 0.0f;
}

// Shifts a finished line so that its centre or right edge falls on x = 0. A centred line of width
// 31 moves by floor(-15.5 + 0.5) = -15, a whole number, which keeps its glyphs on the pixel grid.
void TextMeshGenerator2::AlignLine(Vector2f* vertices, int first, int last, float width)
{
    const int alignment = AlignmentOf(m_Anchor);
    if (alignment == 0 || first > last)
        return;
    const float shift = alignment == 2 ? -width : std::floor(-0.5f * width + 0.5f);
    OffsetQuads(vertices, first, last, Vector2f(shift, 0.0f));
}

// Moves the cursor entries along with the quads, one entry to four vertices, so that both tables
// keep describing the same layout. The range includes last.
void TextMeshGenerator2::OffsetQuads(Vector2f* vertices, int first, int last, const Vector2f& offset)
{
    for (int i = first; i <= last; ++i)
    {
        for (int k = 0; k < 4; ++k)
        {
            vertices[4 * i + k].x += offset.x;
            vertices[4 * i + k].y += offset.y;
        }
        m_CursorPositions[size_t(i)].x += offset.x;
        m_CursorPositions[size_t(i)].y += offset.y;
    }
}

void TextMeshGenerator2::Generate()
{
    Font* font = GetFont();
    const int n = std::min<int>(m_Text.length, kMaxCharacters);
    if (font != nullptr)
        font->CacheCharacters(m_Text.text, n, m_FontSize, m_FontStyle);

    if (m_Mesh == nullptr)
    {
        m_Mesh = CreateObjectFromCode<Mesh>();
        m_Mesh->SetHideFlags(kHideAndDontSave);
    }
    else
        m_Mesh->Clear(true);
    // One quad per character plus one for the end of the text. Spaces, tabs and line feeds get a
    // collapsed quad without indices, so that vertex 4 * i belongs to character i throughout.
    const int vertexCount = 4 * (n + 1);
    m_CursorPositions.assign(size_t(n + 1), Vector2f(0.0f, 0.0f));
    std::vector<Vector2f> positions(size_t(vertexCount), Vector2f(0.0f, 0.0f));
    std::vector<Vector2f> uvs(size_t(vertexCount), Vector2f(0.0f, 0.0f));
    std::vector<uint16_t> indices;
    indices.reserve(size_t(6 * n));

    const float lineHeight = LineHeight();
    // lineWidth leaves out trailing spaces, which wait in pendingSpace until a glyph follows.
    // widthAtBreak is the line's width before the latest break, penXAfterBreak the pen position
    // behind it, and wordWidth the sum of glyph advances since then.
    float penX = 0, penY = 0, lineWidth = 0, widest = 0, widthAtBreak = 0, penXAfterBreak = 0, pendingSpace = 0, wordWidth = 0;
    int lineStart = 0, breakIndex = 0;
    const bool wrap = m_WordWrapWidth != 0.0f;
    const float wrapWidth = m_WordWrapWidth;
    auto degenerate = [&](int i, float x, float y) {
        for (int k = 0; k < 4; ++k)
            positions[size_t(4 * i + k)] = Vector2f(x, y);
    };

    for (int i = 0; i <= n; ++i)
    {
        m_CursorPositions[size_t(i)] = Vector2f(penX, penY);
        const int c = i < n ? m_Text.text[i] : 0;
        // The end of the text closes a line just as a line feed does, so an empty text has one
        // line and a text ending in a line feed has an empty last line.
        if (i == n || c == 10)
        {
            degenerate(i, penX, penY);
            AlignLine(positions.data(), lineStart, i, lineWidth);
            widest = std::max(widest, lineWidth);
            penY += lineHeight;
            lineStart = breakIndex = i + 1;
            penX = pendingSpace = lineWidth = 0;
        }
        else if (c == 32)
        {
            degenerate(i, penX, penY);
            const float advance = font != nullptr ? font->GetCharacterAdvance(32, m_FontSize, m_FontStyle) : 0.0f;
            // The first space of a run sets the width, so that none of the run counts when the
            // line is aligned after a wrap.
            if (pendingSpace == 0)
                widthAtBreak = penX;
            breakIndex = i + 1;
            penX += advance;
            pendingSpace += advance;
            penXAfterBreak = penX;
            wordWidth = 0;
        }
        else if (c == 9)
        {
            if (pendingSpace == 0)
                widthAtBreak = penX;
            // A tab size of 0 (or less) has no stops: the tab moves nothing.
            const float stop = m_TabSize > 0.0f ? m_TabSize * (std::floor(penX / m_TabSize) + 1.0f) : penX;
            // With stops 40 apart, a pen at 30 goes to 40 and a pen already at 40 goes to 80. When
            // the stop lies beyond the wrap width, the line ends before the tab and the next one
            // starts at its first stop.
            if (wrap && stop > wrapWidth)
            {
                AlignLine(positions.data(), lineStart, i - 1, lineWidth);
                widest = std::max(widest, lineWidth);
                penX = lineWidth = m_TabSize > 0.0f ? m_TabSize : 0.0f;
                lineStart = breakIndex = i + 1;
                penY += lineHeight;
                pendingSpace = 0;
                degenerate(i, penX, penY);
            }
            else
            {
                degenerate(i, stop, penY);
                // Unlike spaces, a tab counts in the line width at once, even when nothing follows
                // it.
                penX = lineWidth = stop;
                pendingSpace = wordWidth = 0;
                breakIndex = i + 1;
                penXAfterBreak = stop;
            }
        }
        else
        {
            Rectf v, u;
            bool flipped = false;
            float advance = 0.0f;
            if (font != nullptr)
            {
                font->GetGlyphRects(c, m_FontSize, m_FontStyle, v, u, flipped);
                advance = Round(font->GetCharacterAdvance(c, m_FontSize, m_FontStyle));
                float k;
                if (!font->m_KerningValues.empty() && i > 0 && font->GetKerning(m_Text.text[i - 1], c, k))
                {
                    // Kerning is stored for the font's own size: -2 at size 16 becomes -4 at a
                    // requested size of 32. A requested size of 0 uses it unscaled.
                    if (m_FontSize != 0 && font->m_FontSize != 0)
                        k = Round(k * float(m_FontSize) / float(font->m_FontSize));
                    penX += k;
                }
            }
            v = Rectf(Round(v.x), Round(v.y), Round(v.width), Round(v.height));
            const float x = penX, y = penY;
            // The glyph rectangle's y is subtracted because y grows downwards here. The quad is
            // written before the wrap test so that OffsetQuads can carry this character to the
            // next line with the rest of its word.
            positions[size_t(4 * i + 0)] = Vector2f(x + v.x, y - v.y);
            positions[size_t(4 * i + 1)] = Vector2f(x + v.x + v.width, y - v.y);
            positions[size_t(4 * i + 2)] = Vector2f(x + v.x + v.width, y - (v.y + v.height));
            positions[size_t(4 * i + 3)] = Vector2f(x + v.x, y - (v.y + v.height));
            Vector2f t[4] = {Vector2f(u.x, u.y + u.height), Vector2f(u.x + u.width, u.y + u.height), Vector2f(u.x + u.width, u.y),
                             Vector2f(u.x, u.y)};
            // Swapping two opposite corners transposes the image: going from vertex 0 to vertex 1
            // now moves along v in the texture instead of u.
            if (flipped)
                std::swap(t[0], t[2]);
            for (int k = 0; k < 4; ++k)
                uvs[size_t(4 * i + k)] = t[k];
            const uint16_t q = uint16_t(4 * i);
            const uint16_t tri[6] = {uint16_t(q + 1), uint16_t(q + 2), q, uint16_t(q + 2), uint16_t(q + 3), q};
            indices.insert(indices.end(), tri, tri + 6);

            if (wrap && penX + advance > wrapWidth)
            {
                // The line has no space or tab to break at, so the word itself is split in front
                // of this character.
                if (breakIndex == lineStart)
                {
                    breakIndex = i;
                    widthAtBreak = penXAfterBreak = penX;
                    wordWidth = 0;
                }
                // With advances of 10 and a wrap width of 50, "abc def" overflows at "e". The
                // first line is aligned with width 30, without its space, and "de" moves left by
                // 40 and down one line. The pen goes from 50 to 10, just behind the "d".
                AlignLine(positions.data(), lineStart, breakIndex - 1, widthAtBreak);
                OffsetQuads(positions.data(), breakIndex, i, Vector2f(-penXAfterBreak, lineHeight));
                widest = std::max(widest, lineWidth);
                lineStart = breakIndex;
                penX -= penXAfterBreak;
                penY += lineHeight;
                pendingSpace = 0;
                // The new line starts with the part of the word carried over; this character's
                // advance is added below.
                lineWidth = wordWidth;
                penXAfterBreak = 0;
            }
            penX += advance;
            wordWidth += advance;
            lineWidth += pendingSpace + advance;
            pendingSpace = 0;
        }
    }

    const int alignment = AlignmentOf(m_Anchor);
    const float width = Round(widest);
    const float x = alignment == 0 ? 0.0f : alignment == 1 ? -std::floor(0.5f * widest + 0.5f) : -width;
    // The last line has advanced penY as well, so the height is the line count times the line
    // height.
    m_Extents = Rectf(x, 0.0f, width, penY);

    // Must come before the pointers and strides are fetched, since they describe the resized
    // buffer.
    m_Mesh->ResizeVertices(vertexCount, kVertexChannelMaskPosition | kVertexChannelMaskTexCoord0);
    VertexData& data = m_Mesh->GetVertexData();
    uint8_t* position = data.GetChannelPointer(kVertexChannelPosition);
    uint8_t* texCoord = data.GetChannelPointer(kVertexChannelTexCoord0);
    const uint32_t positionStride = data.GetChannelStride(kVertexChannelPosition);
    const uint32_t texCoordStride = data.GetChannelStride(kVertexChannelTexCoord0);
    for (int i = 0; i < vertexCount; ++i)
    {
        const float p[3] = {positions[size_t(i)].x, positions[size_t(i)].y, 0.0f};
        // Each channel is stepped by its own stride, so the copy works whether or not positions
        // and texture coordinates are interleaved.
        std::memcpy(position + size_t(i) * positionStride, p, sizeof(p));
        std::memcpy(texCoord + size_t(i) * texCoordStride, &uvs[size_t(i)], sizeof(Vector2f));
    }
    m_Mesh->SetSubMeshCount(1);
    static const uint16_t kNoIndex = 0;
    // An empty vector may return a null data pointer, so a text without glyphs passes a dummy
    // index with a count of 0.
    m_Mesh->SetTriangles(indices.empty() ? &kNoIndex : indices.data(), int(indices.size()), 0, kTrianglesIndices16);
    m_Mesh->SetChannelsDirty(kVertexChannelMaskPosition | kVertexChannelMaskTexCoord0, true);
}

// The text width plays no part, since the lines already lie around x = 0; the height does, since y
// starts at the top line. In a rectangle at y 10 of height 50, a text 20 high is placed at 10, 25
// or 40 for the three rows.
Vector2f TextMeshGenerator2::GetTextOffset(const Rectf& rect) const
{
    const int anchor = m_Anchor >= 0 && m_Anchor < 9 ? m_Anchor : 0;
    const int column = anchor % 3, row = anchor / 3;
    const float h = m_Extents.height;
    float x;
    if (column == 0)
        x = Round(rect.x);
    else if (anchor == 7)
        x = Round((rect.x + (rect.x + rect.width)) * 0.5f);
    else if (column == 1)
        x = Round(rect.x + 0.5f * rect.width);
    else
        x = Round(rect.x + rect.width);
    float y;
    if (row == 0)
        y = Round(rect.y);
    else if (row == 1)
        y = Round((rect.y + (rect.y + rect.height) - h) * 0.5f);
    else
        y = Round(rect.height + rect.y - h);
    return Vector2f(x, y);
}

Vector2f TextMeshGenerator2::GetCursorPosition(const Rectf& rect, int index) const
{
    if (m_CursorPositions.empty())
        return GetTextOffset(rect);
    // Indices out of range are clamped to the first entry or to the end of the laid-out text.
    if (index < 0)
        index = 0;
    if (index >= int(m_CursorPositions.size()))
        index = int(m_CursorPositions.size()) - 1;
    const Vector2f offset = GetTextOffset(rect);
    return Vector2f(offset.x + m_CursorPositions[size_t(index)].x, offset.y + m_CursorPositions[size_t(index)].y);
}

// Tells the binary search where the point lies relative to an entry: -1 after it, 1 before it, 0
// at it. Lines are decided first: with a line height of 16 and a point at y 20, the line at 0 is
// passed, the line at 16 holds the point and the line at 32 comes after it.
int TextMeshGenerator2::CompareCursor(const Vector2f& p, int middle, float lineHeight) const
{
    const int last = int(m_CursorPositions.size()) - 1;
    const Vector2f& c = m_CursorPositions[size_t(middle)];
    if (c.y <= p.y - lineHeight)
        return -1;
    if (p.y < c.y)
        return 1;
    const Vector2f& next = m_CursorPositions[size_t(middle == last ? middle : middle + 1)];
    const float nextX = next.y == c.y ? next.x : 10000.0f;
    // An entry owns the space up to halfway to its neighbours: with entries at 0, 10 and 20, the
    // middle one takes x from 5 to 15. A neighbour on another line is replaced by a far-off x, so
    // that the ends of a line reach outwards.
    if (p.x > (c.x + nextX) * 0.5f)
        return -1;
    const Vector2f& previous = m_CursorPositions[size_t(middle == 0 ? middle : middle - 1)];
    const float previousX = previous.y == c.y ? previous.x : -10000.0f;
    return p.x < (c.x + previousX) * 0.5f ? 1 : 0;
}

int TextMeshGenerator2::GetCursorIndexAtPosition(const Rectf& rect, const Vector2f& point) const
{
    if (m_CursorPositions.empty())
        return 0;
    const Vector2f offset = GetTextOffset(rect);
    const Vector2f p(point.x - offset.x, point.y - offset.y);
    const float lineHeight = LineHeight();
    int low = 0, high = int(m_CursorPositions.size()) - 1;
    while (low <= high)
    {
        const int middle = (low + high) / 2;
        const int answer = CompareCursor(p, middle, lineHeight);
        if (answer == 0)
            return middle;
        if (answer > 0)
            high = middle - 1;
        else
            low = middle + 1;
    }
    // Without an exact hit, high is the last entry before the point: the final entry for a point
    // below the text, and -1, raised to 0, for one above it.
    return std::max(high, 0);
}

void TextMeshGenerator2::Render(const VertexChannelBindings& bindings)
{
    if (m_Mesh != nullptr)
        DrawMeshSubMesh(bindings, *m_Mesh, 0);
    m_LastUsedFrame = CurrentFrame();
}

void TextMeshGenerator2::SweepUnused()
{
    const int frame = CurrentFrame();
    // Walking backwards keeps the indices still to be visited valid after an erase. A generator
    // last used in frame 100 survives frame 105 and is deleted in frame 106.
    for (size_t i = gCache.size(); i-- > 0;)
        if (frame - gCache[i]->m_LastUsedFrame > 5)
        {
            delete gCache[i];
            gCache.erase(gCache.begin() + std::ptrdiff_t(i));
        }
}

void TextMeshGenerator2::ClearAll()
{
    for (size_t i = gCache.size(); i-- > 0;)
        delete gCache[i];
    gCache.clear();
}

size_t TextMeshGenerator2::GetCacheSize()
{
    return gCache.size();
}
