// Font assets: grid, bitmap and dynamic fonts answering glyph, advance and
// spacing queries, their file format through the data builder, and the
// faults a font with no grid cells or a missing texture must not turn into
// a crash.

#include "Runtime/Filters/Misc/Tests/FontTestSupport.h"

#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Tests/World/CoreWorld.h"

#include <climits>

namespace
{
class FontTest : public FontFileFixture
{
};

TEST_F(FontTest, ResetFontIsSixteenBySixteenGrid)
{
    Font* font = CreateObjectFromCode<Font>();
    Rectf vert, uv;
    bool flipped = true;
    font->GetGlyphRects(65, 0, 0, vert, uv, flipped);
    EXPECT_FALSE(flipped);
    EXPECT_EQ(Rectf(0, 0, 1, -1), vert);
    EXPECT_FLOAT_EQ(1.0f / 16, uv.x);
    EXPECT_FLOAT_EQ(1.0f - 5.0f / 16, uv.y);
    EXPECT_FLOAT_EQ(1.0f / 16, uv.width);
    EXPECT_FLOAT_EQ(1.0f / 16, uv.height);
    // No per-character entry: the advance is the kerning.
    EXPECT_FLOAT_EQ(1.0f, font->GetCharacterAdvance(65, 0, 0));
    font->m_PerCharacterKerning.push_back(std::make_pair(65, 0.5f));
    font->m_Kerning = 2.0f;
    font->PostLoad(kPostLoadCreated);
    EXPECT_FLOAT_EQ(1.0f, font->GetCharacterAdvance(65, 0, 0));
    EXPECT_FLOAT_EQ(2.0f, font->GetCharacterAdvance(66, 0, 0));
    DestroySingleObject(font);
}

TEST_F(FontTest, GridFontsWithoutCellsAnswerEmptyGlyphsInsteadOfDividingByZero)
{
    const int grids[][2] = {{0, 16}, {16, 0}, {-3, 4}};
    for (const auto& grid : grids)
    {
        Font* font = CreateObjectFromCode<Font>();
        font->m_FontCountX = grid[0];
        font->m_FontCountY = grid[1];
        Rectf vert(1, 1, 1, 1), uv(1, 1, 1, 1);
        bool flipped = true;
        font->GetGlyphRects(65, 0, 0, vert, uv, flipped);
        EXPECT_EQ(Rectf(), vert) << grid[0] << "x" << grid[1];
        EXPECT_EQ(Rectf(), uv);
        LogCapture log;
        EXPECT_FLOAT_EQ(1.0f, font->GetGridPixelScale()); // no texture either
        EXPECT_TRUE(log.Contains("Unable to find texture for font"));
        DestroySingleObject(font);
    }
}

// A damaged file's first character and per-character entries at the ends of
// the range: the glyph indices wrap instead of overflowing (the sanitizer
// build stops on an overflow), and each entry still answers for its own character.
TEST_F(FontTest, FirstCharactersAtTheEndsOfTheRangeWrapInsteadOfOverflowing)
{
    const int cases[][2] = {{INT_MIN + 63, -3072}, {INT_MAX, -2}, {-2, INT_MAX}};
    for (const auto& c : cases)
    {
        Font* font = CreateObjectFromCode<Font>();
        font->m_AsciiStartOffset = c[0];
        font->m_PerCharacterKerning.push_back(std::make_pair(c[1], 0.5f));
        font->PostLoad(kPostLoadCreated);
        EXPECT_FLOAT_EQ(1.0f, font->GetCharacterAdvance(65, 0, 0)) << c[0] << ", " << c[1];
        EXPECT_FLOAT_EQ(0.5f, font->GetCharacterAdvance(c[1], 0, 0)) << c[0] << ", " << c[1];
        DestroySingleObject(font);
    }
}

// A damaged file's size beyond what an int holds reads as a font with no
// size of its own (the sanitizer build stops on the conversion), a true one
// as its whole points.
TEST_F(FontTest, AStoredSizeNoIntHoldsReadsAsNoSize)
{
    const std::pair<const char*, int> cases[] = {{"12.9", 12}, {"-7.5", -7}, {"1e37", 0}, {"-1e37", 0}, {"3e9", 0}};
    for (const auto& c : cases)
    {
        LogCapture log;
        Font* font = LoadFont(std::string(R"({"m_Name": "Sized", "m_ConvertCase": 1, "m_FontSize": )") + c.first + "}");
        ASSERT_NE(nullptr, font) << c.first;
        EXPECT_EQ(c.second, font->m_FontSize) << c.first;
        DestroySingleObject(font);
    }
}

TEST_F(FontTest, LineSpacingScalesByRequestedSize)
{
    Font* font = CreateObjectFromCode<Font>();
    font->m_LineSpacing = 14.0f;
    EXPECT_FLOAT_EQ(14.0f, font->GetLineSpacing(0));
    EXPECT_FLOAT_EQ(14.0f, font->GetLineSpacing(24)); // font size 0: unchanged
    font->m_FontSize = 12;
    EXPECT_FLOAT_EQ(28.0f, font->GetLineSpacing(24));
    DestroySingleObject(font);
}

TEST_F(FontTest, BitmapFontFromFileBuildsItsCachesAsStored)
{
    LogCapture log;
    Font* font = LoadFont(R"({"m_Name": "Bitmap", "m_GridFont": false, "m_AsciiStartOffset": 32,
        "m_LineSpacing": 14, "m_FontSize": 12.9, "m_ConvertCase": 1,
        "m_CharacterRects": [
          {"index": 4294967295, "uv": [0, 0, 0.5, 0.5], "vert": [0, 0, 7, -9], "width": 8},
          {"index": 33, "uv": [0.1, 0, 0.5, 0.5], "vert": [1, 0, 7, -9], "width": 9},
          {"index": 33, "uv": [0.2, 0, 0.5, 0.5], "vert": [2, 0, 7, -9], "width": 10},
          {"index": 300, "uv": [0.3, 0, 0.5, 0.5], "vert": [3, 0, 7, -9], "width": 11}],
        "m_KerningValues": [[[65, 86], -1.5]]})");
    ASSERT_NE(nullptr, font);
    EXPECT_EQ(12, font->m_FontSize); // 12.9 read toward zero
    EXPECT_EQ(0u, font->m_CharacterRects[0].index); // -1 takes its position
    Rectf vert, uv;
    bool flipped;
    // Character 97 is upper-cased to 65, glyph 33: the later record wins.
    font->GetGlyphRects(97, 0, 0, vert, uv, flipped);
    EXPECT_FLOAT_EQ(2.0f, vert.x);
    EXPECT_FLOAT_EQ(10.0f, font->GetCharacterAdvance(65, 12, 0)); // own size counts as 0
    EXPECT_EQ(0u, log.Size());
    // A character without a record: zero rectangles, zero advance.
    font->GetGlyphRects(90, 0, 0, vert, uv, flipped);
    EXPECT_EQ(Rectf(), vert);
    // Another size on a bitmap font: reported every time, served at size 0.
    EXPECT_FLOAT_EQ(10.0f, font->GetCharacterAdvance(65, 20, 0));
    EXPECT_FLOAT_EQ(10.0f, font->GetCharacterAdvance(65, 20, 0));
    EXPECT_EQ(2u, log.Count(kError));
    EXPECT_TRUE(log.Contains("Font size and style overrides are only supported for dynamic fonts."));
    // Kerning pairs compare their low bytes only.
    float offset = 0;
    EXPECT_TRUE(font->GetKerning(0x141, 86, offset));
    EXPECT_FLOAT_EQ(-1.5f, offset);
    EXPECT_FALSE(font->GetKerning(66, 86, offset));
}

TEST_F(FontTest, DynamicFontLoadsWithBlankTextureAndNoGlyphs)
{
    LogCapture log;
    Font* font = LoadFont(R"({"m_Name": "Dynamic", "m_GridFont": false, "m_ConvertCase": -2, "m_Texture": 2,
        "m_CharacterRects": [{"index": 65, "uv": [0, 0, 1, 1], "vert": [0, 0, 5, -5], "width": 6}]})",
                          R"(,{"class": "Texture2D", "id": 2, "fields": {"m_Name": "Glyphs", "m_Width": 4, "m_Height": 4,
                              "m_CompleteImageSize": 64, "m_TextureFormat": 4, "m_MipMap": false, "m_ImageCount": 1,
                              "m_TextureDimension": 2, "image data": {"hex": ")" + std::string(128, '0') + R"("}}})");
    ASSERT_NE(nullptr, font);
    EXPECT_TRUE(log.Contains("Dynamic Font Rendering is not supported on this platform!"));
    EXPECT_TRUE(log.Contains("Font does not contain font names!"));
    EXPECT_TRUE(font->m_CharacterRects.empty());
    ASSERT_EQ(1u, font->m_FontNames.size());
    Texture2D* texture = dynamic_pptr_cast<Texture2D>(font->m_Texture.Resolve());
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(256, texture->GetDataWidth());
    EXPECT_EQ(kTexFormatAlpha8, texture->GetTextureFormat());
    const UInt16 text[] = {72, 105};
    EXPECT_TRUE(font->CacheCharacters(text, 2, 20, 1));
    Rectf vert, uv;
    bool flipped;
    font->GetGlyphRects(65, 20, 0, vert, uv, flipped);
    EXPECT_EQ(Rectf(), vert);
    EXPECT_FLOAT_EQ(0.0f, font->GetCharacterAdvance(65, 20, 0));
}

TEST_F(FontTest, DynamicFontWithoutTextureCannotCacheCharacters)
{
    Font* font = CreateObjectFromCode<Font>();
    font->m_ConvertCase = Font::kDynamicFont;
    const UInt16 text[] = {65};
    EXPECT_FALSE(font->CacheCharacters(text, 1, 0, 0));
    DestroySingleObject(font);
}
}

namespace
{
::testing::Environment* const gFontWorld =
    AddClassWorld(ClassesOf<Texture, Texture2D, Shader, Ordel::Material, Font>());
}
