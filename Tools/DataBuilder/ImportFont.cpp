/*
 * Draws the characters a font description lists onto one texture page and records where each glyph
 * lies and how it is placed in a line. RenderFontDescription does this for both importers: it
 * reads the settings, renders each character with FreeType, packs the images and copies the packed
 * positions back into the glyphs. ImportFont keeps only the page, as a texture, while
 * ImportFontComponent keeps only the table. Each renders anew, so table and texture match only as
 * long as the same description gives the same page both times.
 */
#include "Tools/DataBuilder/ImportFont.h"

#include "Runtime/Utilities/PathNameUtility.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace DataBuilder
{
namespace
{
// An empty source and a size of 0 mean "not given"; ReadSettings refuses both once all members are
// read. The other members have usable defaults or get one there.
struct FontSettings
{
    std::string source;
    int size = 0;
    std::vector<int> characters;
    int padding = 1;
    bool kerning = true;
};

// The code points of UTF-8 text; false for malformed text.
bool DecodeUTF8(const std::string& text, std::vector<int>& out)
{
    for (size_t i = 0; i < text.size();)
    {
        const unsigned char lead = (unsigned char)text[i];
        // The top bits of the first byte give the length: 0xD0 >> 5 is 6, so two bytes. A byte
        // from 0x80 to 0xBF cannot start a character and gives 0.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        // The second test stops a sequence cut off by the end of the text before its missing bytes
        // are read.
        if (length == 0 || i + length > text.size())
            return false;
        // Keeps the payload bits of the first byte; each further byte adds six. For the bytes D0
        // 96: 0xD0 & 0x1F is 0x10, and (0x10 << 6) | 0x16 is 0x416.
        int code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
        {
            const unsigned char next = (unsigned char)text[i + k];
            if ((next >> 6) != 2)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        out.push_back(code);
        i += length;
    }
    return true;
}

// Each branch tests name, type and range together, so a size of 600 ends in the same message as an
// unknown name.
bool ReadSettings(const std::string& path, const Value& description, FontSettings& out, BuildError& error)
{
    if (!description.IsObject())
        return error.Fail(description.place, "a font description must be an object");
    for (const Value::Member& member : description.Members())
    {
        const Value& v = member.second;
        // The font file is looked up from the folder of the description, not from the working
        // directory.
        if (member.first == "source" && v.IsString())
            out.source = JoinFolder(DeleteLastPathNameComponent(path), v.AsString());
        else if (member.first == "size" && v.IsInteger() && v.AsInteger() > 0 && v.AsInteger() <= 512)
            out.size = int(v.AsInteger());
        else if (member.first == "characters" && v.IsString())
        {
            // An empty text is refused, so an empty list after the loop can only mean that
            // "characters" was left out.
            if (!DecodeUTF8(v.AsString(), out.characters) || out.characters.empty())
                return error.Fail(v.place, "\"characters\" must be non-empty UTF-8 text");
        }
        else if (member.first == "padding" && v.IsInteger() && v.AsInteger() >= 0 && v.AsInteger() <= 16)
            out.padding = int(v.AsInteger());
        else if (member.first == "kerning" && v.IsBool())
            out.kerning = v.AsBool();
        else
            return error.Fail(v.place, "\"" + member.first + "\" is no font setting or has a wrong value (settings: "
                                       "\"source\" (a font file), \"size\" (1-512 pixels), \"characters\" (text), "
                                       "\"padding\" (0-16), \"kerning\" (true or false))");
    }
    if (out.source.empty() || out.size == 0)
        return error.Fail(description.place, "a font description needs \"source\" and \"size\"");
    // The default is printable ASCII, space to tilde: 95 characters.
    if (out.characters.empty())
        for (int code = 32; code <= 126; ++code)
            out.characters.push_back(code);
    return true;
}

// Owns the FreeType handles, so every early return in RenderFontDescription releases them. It must
// not be copied, since both copies would release the same handles.
struct FreeType
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FreeType()
    {
        // The face goes first: closing the library also destroys its faces, and the handle would
        // then be stale.
        if (face != nullptr)
            FT_Done_Face(face);
        if (library != nullptr)
            FT_Done_FreeType(library);
    }
};

// FreeType gives these sizes in 1/64 pixel. Halves round away from zero: 100 is 1.5625 pixels and
// gives 2, -32 is -0.5 and gives -1.
int Pixels26_6(long value)
{
    return int(std::lround(double(value) / 64.0));
}

// One glyph's coverage as a white RGBA image, rows bottom first.
bool GlyphImage(const FT_Bitmap& bitmap, Image& out)
{
    const int w = int(bitmap.width), h = int(bitmap.rows);
    // A glyph without pixels, such as a space, is no failure. Its image stays unallocated, yet it
    // keeps its place in the list.
    if (w == 0 || h == 0)
        return true;
    if (!out.Allocate(w, h, kTexFormatRGBA32))
        return false;
    for (int y = 0; y < h; ++y)
    {
        // FreeType's first row is the top one, so the rows are turned over: with h = 10, row 0
        // goes to row 9.
        UInt8* row = out.GetRowPtr(h - 1 - y);
        for (int x = 0; x < w; ++x)
        {
            // The colour is white even where coverage is 0, so filtering at the edges mixes in no
            // dark pixels. Only alpha carries the shape.
            row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
            // Rows are pitch bytes apart, which can be more than the width.
            row[x * 4 + 3] = bitmap.buffer[y * bitmap.pitch + x];
        }
    }
    return true;
}

// A code point as UTF-8 text.
std::string EncodeUTF8(int code)
{
    // The reverse of DecodeUTF8: 0x20AC becomes the bytes E2 82 AC.
    std::string out;
    if (code < 0x80)
        out += char(code);
    else if (code < 0x800)
        out += char(0xC0 | (code >> 6)), out += char(0x80 | (code & 0x3F));
    else if (code < 0x10000)
        out += char(0xE0 | (code >> 12)), out += char(0x80 | ((code >> 6) & 0x3F)), out += char(0x80 | (code & 0x3F));
    else
        out += char(0xF0 | (code >> 18)), out += char(0x80 | ((code >> 12) & 0x3F)),
            out += char(0x80 | ((code >> 6) & 0x3F)), out += char(0x80 | (code & 0x3F));
    return out;
}

// "the font \"Body.font\" has no glyph for 2 characters of its list, drawn as
// empty boxes: \"Ж\" (U+0416), \"Щ\" (U+0429)"; the first 16 named.
std::string MissingGlyphsWarning(const std::string& path, const std::string& source, const std::vector<int>& missing)
{
    // With 20 missing characters, 16 are named and the text ends in "and 4 more".
    const size_t named = std::min<size_t>(missing.size(), 16);
    std::string text = "the font \"" + path + "\" (" + source + ") has no glyph for " + std::to_string(missing.size()) +
                       (missing.size() == 1 ? " character" : " characters") + " of its list, drawn as empty boxes: ";
    for (size_t i = 0; i < named; ++i)
    {
        char code[16];
        snprintf(code, sizeof(code), "U+%04X", unsigned(missing[i]));
        text += (i > 0 ? ", \"" : "\"") + EncodeUTF8(missing[i]) + "\" (" + code + ")";
    }
    if (named < missing.size())
        text += " and " + std::to_string(missing.size() - named) + " more";
    return text;
}
} // namespace

// Expects an out without glyphs, because glyphs and images are matched by index later. On false
// the error is set and out may be half filled. warnings may be null.
bool RenderFontDescription(const std::string& path, RenderedFont& out, BuildError& error,
                           std::map<std::string, std::string>* warnings)
{
    Value description;
    if (!ReadDescriptionFile(path, description, error))
        return false;
    FontSettings settings;
    if (!ReadSettings(path, description, settings, error))
        return false;
    FreeType ft;
    if (FT_Init_FreeType(&ft.library) != 0)
        return error.Fail(description.place, "the font renderer cannot start");
    if (FT_New_Face(ft.library, settings.source.c_str(), 0, &ft.face) != 0)
        return error.Fail(description.Find("source")->place, "\"" + settings.source + "\" is no readable font file");
    // A width of 0 means the same as the height. The size must be set before the metrics are read
    // and the glyphs are loaded, as both depend on it.
    if (FT_Set_Pixel_Sizes(ft.face, 0, FT_UInt(settings.size)) != 0)
        return error.Fail(description.Find("size")->place, "the font cannot be rendered at that size");
    const FT_Size_Metrics& metrics = ft.face->size->metrics;
    out.baseline = Pixels26_6(metrics.ascender);
    out.lineSize = Pixels26_6(metrics.height);

    std::vector<PackedImage> images;
    std::vector<int> missing;
    for (int code : settings.characters)
    {
        // Control characters are never drawn: only the others are missed.
        if (code >= 0x20 && FT_Get_Char_Index(ft.face, FT_ULong(code)) == 0)
            missing.push_back(code);
        if (FT_Load_Char(ft.face, FT_ULong(code), FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
            return error.Fail(description.place, "the character " + std::to_string(code) + " cannot be rendered");
        // The face has a single slot that the next load overwrites, so all that is needed from it
        // is copied within this pass.
        const FT_GlyphSlot slot = ft.face->glyph;
        RenderedGlyph glyph;
        glyph.code = code;
        glyph.width = int(slot->bitmap.width);
        glyph.height = int(slot->bitmap.rows);
        glyph.drawOffsetX = slot->bitmap_left;
        // bitmap_top counts up from the baseline, the offset counts down from the top of the line:
        // with a baseline of 26 and a top of 20 it is 6. A glyph that rises above the ascender
        // gets a negative offset.
        glyph.drawOffsetY = out.baseline - slot->bitmap_top;
        glyph.stepX = Pixels26_6(slot->advance.x);
        out.glyphs.push_back(glyph);
        // Added for every glyph, even an empty one, to keep both lists the same length.
        images.emplace_back();
        images.back().name = std::to_string(code);
        if (!GlyphImage(slot->bitmap, images.back().image))
            return error.Fail(description.place, "the glyph of " + std::to_string(code) + " is too large");
    }
    // Tries every ordered pair, so the work grows with the square of the list: 95 characters take
    // 9025 lookups. The right glyph stores the pair under the code of the character before it.
    if (settings.kerning && FT_HAS_KERNING(ft.face))
        for (RenderedGlyph& right : out.glyphs)
            for (const RenderedGlyph& left : out.glyphs)
            {
                FT_Vector delta;
                if (FT_Get_Kerning(ft.face, FT_Get_Char_Index(ft.face, FT_ULong(left.code)),
                                   FT_Get_Char_Index(ft.face, FT_ULong(right.code)), FT_KERNING_DEFAULT, &delta) == 0)
                {
                    const int amount = Pixels26_6(delta.x);
                    // Pairs that round to 0 pixels are left out, which keeps the table small.
                    if (amount != 0)
                        right.kerning.push_back(std::make_pair(left.code, amount));
                }
            }

    // Keyed by path, so rendering the same description again replaces the warning instead of
    // repeating it.
    if (!missing.empty() && warnings != nullptr)
        (*warnings)[path] = MissingGlyphsWarning(path, settings.source, missing);

    int width = 0, height = 0;
    if (!PackImages(images, settings.padding, kMaxTextureSide, width, height))
        return error.Fail(description.place, "the glyphs do not fit a page of " + std::to_string(kMaxTextureSide) + " x " +
                                                 std::to_string(kMaxTextureSide) + " pixels");
    // Relies on PackImages leaving the images in their order, so that image i still belongs to
    // glyph i.
    for (size_t i = 0; i < images.size(); ++i)
    {
        out.glyphs[i].x = images[i].x;
        out.glyphs[i].y = images[i].y;
    }
    if (!ComposePage(images, width, height, out.page))
        return error.Fail(description.place, "the glyph page cannot be made");
    return true;
}

bool ImportFont(const ImportRequest& request, ImportedAsset& out, BuildError& error)
{
    RenderedFont font;
    // If rendering fails, && skips the texture, and the error from rendering stays.
    return RenderFontDescription(request.path, font, error, request.warnings) &&
           TextureFromImage(request, font.page, out, error);
}

// BitmapFont fields: the glyph table of the page the font renders to.
bool ImportFontComponent(const ImportRequest& request, const std::string& componentClass, Value& fields, BuildError& error)
{
    // Checked before any rendering, since the table fits no other component.
    if (componentClass != "BitmapFont")
        return ImportFail(request, ImportSetting(request, "import"),
                          "a font description gives the fields of a BitmapFont, not of " + componentClass, error);
    RenderedFont font;
    if (!RenderFontDescription(request.path, font, error, request.warnings))
        return false;
    Value glyphs = Value::Object();
    Value list = Value::Array();
    for (const RenderedGlyph& g : font.glyphs)
    {
        Value glyph = Value::Object();
        glyph.Set("code", Value::Integer(g.code));
        glyph.Set("x", Value::Integer(g.x));
        glyph.Set("y", Value::Integer(g.y));
        glyph.Set("width", Value::Integer(g.width));
        glyph.Set("height", Value::Integer(g.height));
        glyph.Set("drawOffsetX", Value::Integer(g.drawOffsetX));
        glyph.Set("drawOffsetY", Value::Integer(g.drawOffsetY));
        glyph.Set("stepX", Value::Integer(g.stepX));
        glyph.Set("channelMask", Value::Integer(15));
        // Pairs are laid out flat, code then amount: (65, -1), (84, -2) becomes [65, -1, 84, -2].
        // A reader has to step by two.
        Value kerning = Value::Array();
        for (const std::pair<int, int>& pair : g.kerning)
        {
            kerning.Items().push_back(Value::Integer(pair.first));
            kerning.Items().push_back(Value::Integer(pair.second));
        }
        glyph.Set("kerning", kerning);
        list.Items().push_back(glyph);
    }
    glyphs.Set("glyphList", list);
    glyphs.Set("lineSize", Value::Integer(font.lineSize));
    glyphs.Set("baseline", Value::Integer(font.baseline));
    // Glyph positions are in pixels, so the page size goes with them: x = 64 on a page 256 wide is
    // a quarter of the way across.
    glyphs.Set("textureWidth", Value::Integer(font.page.GetWidth()));
    glyphs.Set("textureHeight", Value::Integer(font.page.GetHeight()));
    fields.Set("glyphs", glyphs);
    return true;
}
} // namespace DataBuilder
