// The text mesh builder: block placement by anchor, line alignment, tabs,
// line feeds, pixel snapping and the refusal of texts longer than 16-bit
// indices can address.

#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/TextMeshBuilder.h"
#include "Runtime/Filters/Misc/Tests/FontTestSupport.h"

#include <cmath>
#include <vector>

namespace
{
// A bitmap font whose characters 'a'..'z' advance 5 units (glyph 4 wide, 6
// high, hanging from the pen at a half unit) and whose space advances 3.
Font* MakeTestFont(float lineSpacing = 10.0f)
{
    Font* font = CreateObjectFromCode<Font>();
    font->m_GridFont = false;
    font->m_LineSpacing = lineSpacing;
    for (int c = 'a'; c <= 'z'; ++c)
    {
        CharacterInfo info;
        info.index = unsigned(c);
        info.vert = Rectf(0.5f, 0.25f, 4.0f, -6.0f);
        info.uv = Rectf(0.25f, 0.5f, 0.125f, 0.25f);
        info.width = 5.0f;
        font->m_CharacterRects.push_back(info);
    }
    CharacterInfo space;
    space.index = 32;
    space.width = 3.0f;
    font->m_CharacterRects.push_back(space);
    font->PostLoad(kPostLoadCreated);
    return font;
}

struct Built
{
    std::vector<TextMeshVertex> vertices;
    std::vector<uint16_t> indices;
};

Built Build(TextMeshBuilder& builder)
{
    const size_t n = builder.GetText().size();
    Built built;
    built.vertices.resize(4 * n + 4);
    built.indices.resize(6 * n + 6);
    int vertexCount = -1, indexCount = -1;
    builder.Build(built.vertices.data(), built.indices.data(), vertexCount, indexCount);
    built.vertices.resize(size_t(vertexCount));
    built.indices.resize(size_t(indexCount));
    return built;
}

class TextMeshBuilderTest : public FontFileFixture
{
protected:
    void SetUp() override { m_Font = MakeTestFont(); }
    void TearDown() override
    {
        DestroySingleObject(m_Font);
        FontFileFixture::TearDown();
    }

    TextMeshBuilder MakeBuilder(const char* text)
    {
        TextMeshBuilder builder;
        builder.SetFont(m_Font);
        builder.SetText(text);
        builder.lineSpacing = 1.0f;
        builder.tabWidth = 8.0f;
        return builder;
    }

    Font* m_Font = nullptr;
};

TEST_F(TextMeshBuilderTest, EmptyTextBuildsNothingForEveryAnchor)
{
    for (int anchor = 0; anchor < 9; ++anchor)
    {
        TextMeshBuilder builder = MakeBuilder("");
        builder.anchor = int16_t(anchor);
        Built built = Build(builder);
        EXPECT_TRUE(built.vertices.empty());
        EXPECT_TRUE(built.indices.empty());
    }
}

TEST_F(TextMeshBuilderTest, AnchorPlacesTheBlockAroundTheOrigin)
{
    struct Case
    {
        int anchor;
        float firstX, firstY; // vertex 0 of the first glyph
    };
    // "ab" is 10 wide and one 10-unit line high.
    const Case cases[] = {{0, 0.5f, 0.25f}, {4, -4.5f, 5.25f}, {8, -9.5f, 10.25f}, {2, -9.5f, 0.25f}, {6, 0.5f, 10.25f}};
    for (const Case& c : cases)
    {
        TextMeshBuilder builder = MakeBuilder("ab");
        builder.anchor = int16_t(c.anchor);
        Built built = Build(builder);
        ASSERT_EQ(8u, built.vertices.size());
        ASSERT_EQ(12u, built.indices.size());
        EXPECT_FLOAT_EQ(c.firstX, built.vertices[0].x) << "anchor " << c.anchor;
        EXPECT_FLOAT_EQ(c.firstY, built.vertices[0].y) << "anchor " << c.anchor;
        EXPECT_FLOAT_EQ(0.25f, built.vertices[0].u);
        EXPECT_FLOAT_EQ(0.75f, built.vertices[0].v);
    }
    // Triangles 1-2-0 and 2-3-0 of each quad.
    TextMeshBuilder builder = MakeBuilder("ab");
    Built built = Build(builder);
    const uint16_t expected[] = {1, 2, 0, 2, 3, 0, 5, 6, 4, 6, 7, 4};
    EXPECT_EQ(std::vector<uint16_t>(expected, expected + 12), built.indices);
}

TEST_F(TextMeshBuilderTest, LinesAlignInsideTheBlock)
{
    // Lines of widths 10 ("ab") and 5 ("c"); the second starts 5 further right
    // when right-aligned and 2.5 when centred; the pen moves down 10.
    const float shifts[] = {0.0f, 2.5f, 5.0f};
    for (int alignment = 0; alignment < 3; ++alignment)
    {
        TextMeshBuilder builder = MakeBuilder("ab\nc");
        builder.alignment = int16_t(alignment);
        Built built = Build(builder);
        ASSERT_EQ(16u, built.vertices.size());
        EXPECT_FLOAT_EQ(0.5f + shifts[alignment], built.vertices[12].x);
        EXPECT_FLOAT_EQ(-10.0f + 0.25f, built.vertices[12].y);
    }
}

TEST_F(TextMeshBuilderTest, TrailingLineFeedMovesThePenButCountsNoLine)
{
    TextMeshBuilder builder = MakeBuilder("a\n");
    builder.anchor = 6; // lower left: the block's top is one line above the origin
    Built built = Build(builder);
    ASSERT_EQ(8u, built.vertices.size());
    EXPECT_FLOAT_EQ(10.25f, built.vertices[0].y);
    EXPECT_FLOAT_EQ(0.0f, built.vertices[4].y); // the line feed's quad sits on the next line
}

TEST_F(TextMeshBuilderTest, TabsCountFromTheBlocksLeftEdge)
{
    TextMeshBuilder builder = MakeBuilder("\ta");
    builder.anchor = 1; // centred block of width 8 + 5: x0 = -6.5
    Built built = Build(builder);
    EXPECT_FLOAT_EQ(-6.5f + 8.0f + 0.5f, built.vertices[4].x);
    // Without tab stops a tab moves nothing and produces no NaN.
    TextMeshBuilder noStops = MakeBuilder("\ta");
    noStops.tabWidth = 0.0f;
    Built flat = Build(noStops);
    EXPECT_FLOAT_EQ(0.5f, flat.vertices[4].x);
}

TEST_F(TextMeshBuilderTest, PixelCorrectSnapsOrdinaryFontsOnly)
{
    TextMeshBuilder builder = MakeBuilder("ab");
    builder.pixelCorrect = true;
    Built built = Build(builder);
    for (const TextMeshVertex& v : built.vertices)
    {
        EXPECT_EQ(std::floor(v.x), v.x);
        EXPECT_EQ(std::floor(v.y), v.y);
    }
    m_Font->m_GridFont = true;
    Built grid = Build(builder);
    EXPECT_FLOAT_EQ(0.0f, grid.vertices[0].x); // grid glyph rectangle (0, 0, 1, -1), unrounded
}

TEST_F(TextMeshBuilderTest, TextBeyondSixteenBitIndicesIsRefused)
{
    TextMeshBuilder builder = MakeBuilder("");
    std::string text(kMaxTextMeshCharacters + 1, 'a');
    builder.SetText(text.c_str());
    std::vector<TextMeshVertex> vertices(4 * text.size());
    std::vector<uint16_t> indices(6 * text.size());
    int vertexCount = -1, indexCount = -1;
    builder.Build(vertices.data(), indices.data(), vertexCount, indexCount);
    EXPECT_EQ(0, vertexCount);
    EXPECT_EQ(0, indexCount);
}
}
