#pragma once

// The font asset (class 128) every text renderer draws with: a table of glyph
// records naming rectangles of the font's glyph texture, spacing settings, a
// per-character advance table for grid fonts and kerning pairs.
//
// A font is one of three kinds:
// - a grid font (m_GridFont): the texture is a regular grid of m_FontCountX x
//   m_FontCountY cells; glyph rectangles are computed from the glyph index;
// - a bitmap font: each glyph's rectangle is read from m_CharacterRects;
// - a dynamic font (m_ConvertCase -2): glyphs would be rasterised at run time
//   into the texture; this player's rasteriser back end is the null one, so
//   such a font loads with an error and supplies no glyphs.

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <string>
#include <utility>
#include <vector>

class Texture;
namespace Ordel
{
class Material;
}

enum { CLASS_Font = 128 };

// One glyph record.
struct CharacterInfo
{
    // -1 (all bits) in m_CharacterRects stands for the record's position.
    unsigned int index = 0xFFFFFFFFu;
    Rectf uv;    // texture rectangle, 0..1
    Rectf vert;  // quad rectangle relative to the pen, in font units
    float width = 0.0f; // advance before m_Kerning
    // Run time only.
    int size = 0;
    unsigned int style = 0;
    int lastUsedFrame = 0;
    bool flipped = false;

    DECLARE_SERIALIZE_NO_PPTR(CharacterInfo)
};

class Font : public NamedObject
{
    REGISTER_DERIVED_CLASS(Font, NamedObject)
    DECLARE_OBJECT_SERIALIZE(Font)

    enum { kDynamicFont = -2, kUpperCase = 1, kLowerCase = 2 };
    typedef std::pair<std::pair<UInt16, UInt16>, float> KerningPair;

    Font(MemLabelId label, ObjectCreationMode mode);
    ~Font() override;

    void Reset() override;
    void PostLoad(int mode) override;

    // Queries of the text renderers; a character is a UTF-16 code unit.
    float GetLineSpacing(int size = 0) const;
    void GetGlyphRects(int character, int size, int style, Rectf& vert, Rectf& uv, bool& flipped) const;
    float GetCharacterAdvance(int character, int size, int style) const;
    float GetTabBaseWidth() const;
    float GetGridPixelScale() const;
    // Makes the characters available in the texture; true at once for fonts
    // that are not dynamic (on this player also for dynamic fonts once their
    // blank texture exists).
    bool CacheCharacters(const UInt16* characters, int count, int size, int style);
    // Drops every glyph and makes the texture blank at the pack size.
    bool ClearDynamicTexture();
    // The kerning offset of a pair at the font's own size; false when absent.
    bool GetKerning(int left, int right, float& offset) const;

    // The glyph texture: m_Texture, else the "_MainTex" of the default material.
    Texture* GetTexture() const;
    Ordel::Material* GetMaterial() const;
    bool IsDynamic() const { return m_ConvertCase == kDynamicFont; }
    int CharToGlyphIndex(int character) const;

    // Run by the GUI when a dynamic font's texture is cleared (its text
    // meshes are no longer valid).
    typedef void TextureClearedCallback();
    static void SetTextureClearedCallback(TextureClearedCallback* callback);

    // Serialised fields.
    int m_AsciiStartOffset;
    int m_FontCountX;
    int m_FontCountY;
    float m_Kerning;
    float m_LineSpacing;
    dynamic_array<std::pair<int, float>> m_PerCharacterKerning;
    int m_ConvertCase;
    PPtr<Ordel::Material> m_DefaultMaterial;
    dynamic_array<CharacterInfo> m_CharacterRects;
    PPtr<Texture> m_Texture;
    std::vector<KerningPair> m_KerningValues;
    bool m_GridFont;
    dynamic_array<char> m_FontData;
    int m_FontSize;
    float m_Ascent;
    unsigned int m_DefaultStyle;
    dynamic_array<std::string> m_FontNames;

    // Run time.
    std::vector<std::pair<int, float>> m_KerningLookup;
    dynamic_array<CharacterInfo> m_AsciiCache;
    std::vector<CharacterInfo> m_KeyedCache;
    unsigned int m_PackWidth;
    unsigned int m_PackHeight;

private:
    void NormalizeSizeAndStyle(int& size, int& style) const;
    const CharacterInfo* FindGlyph(int glyphIndex, int size, int style) const;
    void StoreGlyphEntry(const CharacterInfo& info);
    void RebuildGlyphCaches();
    bool HasGridCells() const { return m_FontCountX > 0 && m_FontCountY > 0; }
};

// The built-in resource of class Font with that name, or null.
Font* GetBuiltinFont(const char* name);
// The built-in default font's resource name: text meshes and the GUI fall
// back to it (the data builder renders its glyphs from a DejaVu face).
extern const char* const kDefaultFontName; // "Arial.ttf"
