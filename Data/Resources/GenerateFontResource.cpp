// ordel-font-resource FONT.ttf PIXELS NAME IN.json OUT.json
//
// Renders the printable ASCII characters (32-126) of a TrueType font with
// FreeType at a pixel size into an 8-bit alpha atlas and appends to IN's
// "objects" (next free local IDs) the three assets of a bitmap font: the
// atlas texture, a material with the shader whose m_Name is
// "Internal-Font.shader" (which IN must hold) and the font itself, named NAME.
//
// A glyph record's quad rectangle is relative to the pen at the top of its
// line, y up: (bearing x, bearing y - ascent, width, -height). The atlas holds
// each glyph with its top row at the larger texture coordinate. Kerning pairs
// are written in the order the font's lookups expect (low byte of the left
// character as a signed value, then of the right one).

#include <ft2build.h>
#include FT_FREETYPE_H

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using nlohmann::json;

namespace
{
const int kFirst = 32, kLast = 126;
const int kAtlasWidth = 256;

struct Glyph
{
    int code;
    int width, height, left, top; // pixels; top = bearing y above the baseline
    float advance;
    std::vector<unsigned char> pixels; // rows top first
    int atlasX = 0, atlasY = 0;        // atlas position of the glyph's top-left, rows top first
};

int Fail(const char* message, const char* detail)
{
    std::fprintf(stderr, "ordel-font-resource: %s%s\n", message, detail);
    return 1;
}

bool RenderGlyphs(FT_Face face, std::vector<Glyph>& glyphs)
{
    for (int code = kFirst; code <= kLast; ++code)
    {
        if (FT_Load_Char(face, FT_ULong(code), FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
            return false;
        const FT_GlyphSlot slot = face->glyph;
        Glyph g;
        g.code = code;
        g.width = int(slot->bitmap.width);
        g.height = int(slot->bitmap.rows);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.advance = float(slot->advance.x) / 64.0f;
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                g.pixels.push_back(slot->bitmap.buffer[y * slot->bitmap.pitch + x]);
        glyphs.push_back(g);
    }
    return true;
}

// Shelf packing with one pixel of space around every glyph; returns the
// atlas height (a power of two).
int Pack(std::vector<Glyph>& glyphs)
{
    int x = 1, y = 1, shelf = 0;
    for (Glyph& g : glyphs)
    {
        if (x + g.width + 1 > kAtlasWidth)
        {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        g.atlasX = x;
        g.atlasY = y;
        x += g.width + 1;
        shelf = std::max(shelf, g.height);
    }
    int height = 1;
    while (height < y + shelf + 1)
        height *= 2;
    return height;
}

std::string AtlasHex(const std::vector<Glyph>& glyphs, int height)
{
    // Rows stored bottom first: texture row r holds atlas row height-1-r.
    std::vector<unsigned char> image(size_t(kAtlasWidth) * height, 0);
    for (const Glyph& g : glyphs)
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                image[size_t(height - 1 - (g.atlasY + y)) * kAtlasWidth + g.atlasX + x] = g.pixels[size_t(y) * g.width + x];
    static const char* digits = "0123456789abcdef";
    std::string hex;
    hex.reserve(image.size() * 2);
    for (unsigned char b : image)
    {
        hex.push_back(digits[b >> 4]);
        hex.push_back(digits[b & 15]);
    }
    return hex;
}

json Kerning(FT_Face face)
{
    std::vector<std::pair<std::pair<int, int>, float>> pairs;
    if (!FT_HAS_KERNING(face))
        return json::array();
    for (int left = kFirst; left <= kLast; ++left)
        for (int right = kFirst; right <= kLast; ++right)
        {
            FT_Vector delta;
            if (FT_Get_Kerning(face, FT_Get_Char_Index(face, FT_ULong(left)), FT_Get_Char_Index(face, FT_ULong(right)),
                               FT_KERNING_DEFAULT, &delta) == 0 &&
                delta.x != 0)
                pairs.push_back(std::make_pair(std::make_pair(left, right), float(delta.x) / 64.0f));
        }
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
        const signed char la = (signed char)(a.first.first & 0xFF), lb = (signed char)(b.first.first & 0xFF);
        if (la != lb)
            return la < lb;
        return (signed char)(a.first.second & 0xFF) < (signed char)(b.first.second & 0xFF);
    });
    json out = json::array();
    for (const auto& p : pairs)
        out.push_back(json::array({json::array({p.first.first, p.first.second}), p.second}));
    return out;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 6)
    {
        std::fprintf(stderr, "usage: ordel-font-resource FONT.ttf PIXELS NAME IN.json OUT.json\n");
        return 2;
    }
    const int pixels = std::atoi(argv[2]);
    std::ifstream in(argv[4]);
    json description = json::parse(in, nullptr, false);
    if (!in || description.is_discarded() || !description["objects"].is_array())
        return Fail("not a description with \"objects\": ", argv[4]);
    int nextID = 1, shaderID = 0;
    for (const json& object : description["objects"])
    {
        nextID = std::max(nextID, object.value("id", 0) + 1);
        if (object.contains("fields") && object["fields"].value("m_Name", std::string()) == "Internal-Font.shader")
            shaderID = object["id"].get<int>();
    }
    if (shaderID == 0)
        return Fail("the description has no \"Internal-Font.shader\": ", argv[4]);

    FT_Library library;
    FT_Face face;
    if (pixels <= 0 || FT_Init_FreeType(&library) != 0)
        return Fail("FreeType could not start for the size ", argv[2]);
    if (FT_New_Face(library, argv[1], 0, &face) != 0 || FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixels)) != 0)
        return Fail("the font could not be read: ", argv[1]);
    std::vector<Glyph> glyphs;
    if (!RenderGlyphs(face, glyphs))
        return Fail("a glyph could not be rendered from ", argv[1]);
    const int height = Pack(glyphs);
    const float ascent = float(face->size->metrics.ascender) / 64.0f;
    const float lineSpacing = std::ceil(float(face->size->metrics.height) / 64.0f);

    json rects = json::array();
    for (const Glyph& g : glyphs)
    {
        const float u = float(g.atlasX) / kAtlasWidth, w = float(g.width) / kAtlasWidth;
        const float top = 1.0f - float(g.atlasY) / height, h = float(g.height) / height;
        rects.push_back({{"index", g.code},
                         {"uv", {u, top - h, w, h}},
                         {"vert", {float(g.left), float(g.top) - ascent, float(g.width), -float(g.height)}},
                         {"width", g.advance}});
    }
    const int textureID = nextID++, materialID = nextID++, fontID = nextID++;
    json& objects = description["objects"];
    objects.push_back({{"class", "Texture2D"}, {"id", textureID}, {"fields", {
        {"m_Name", "Font Texture"}, {"m_Width", kAtlasWidth}, {"m_Height", height},
        {"m_CompleteImageSize", kAtlasWidth * height}, {"m_TextureFormat", 1}, {"m_MipMap", false}, {"m_ImageCount", 1},
        {"m_TextureDimension", 2}, {"m_TextureSettings", {{"m_FilterMode", 0}, {"m_WrapMode", 1}}},
        {"image data", {{"hex", AtlasHex(glyphs, height)}}}}}});
    objects.push_back({{"class", "Material"}, {"id", materialID}, {"fields", {
        {"m_Name", "Font Material"}, {"m_Shader", shaderID},
        {"m_SavedProperties", {
            {"m_TexEnvs", json::array({json::array({{{"name", "_MainTex"}}, {{"m_Texture", textureID}, {"m_Scale", {1, 1}}, {"m_Offset", {0, 0}}}})})},
            {"m_Colors", json::array({json::array({{{"name", "_Color"}}, {1, 1, 1, 1}})})}}}}}});
    objects.push_back({{"class", "Font"}, {"id", fontID}, {"fields", {
        {"m_Name", argv[3]}, {"m_AsciiStartOffset", 0}, {"m_Kerning", 1.0}, {"m_LineSpacing", lineSpacing},
        {"m_ConvertCase", 0}, {"m_DefaultMaterial", materialID}, {"m_CharacterRects", rects}, {"m_Texture", textureID},
        {"m_KerningValues", Kerning(face)}, {"m_GridFont", false}, {"m_FontSize", pixels}, {"m_Ascent", ascent}}}});
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    std::ofstream out(argv[5]);
    out << description.dump() << "\n";
    if (!out)
        return Fail("could not be written: ", argv[5]);
    return 0;
}
