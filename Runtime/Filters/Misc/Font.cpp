/*
 * Loads a font asset and answers the text renderers' questions about glyph rectangles, advances,
 * line spacing and kerning. PostLoad turns the serialised records into lookup tables that the
 * glyph queries read, so it must run after Transfer and before them. A query maps its character
 * with CharToGlyphIndex; a grid font then computes the cell, while other fonts normalise size and
 * style and look the record up with FindGlyph. A dynamic font drops its records and blanks its
 * texture in ClearDynamicTexture, which also runs one callback shared by all fonts.
 */
#include "Runtime/Filters/Misc/Font.h"

#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Filters/Misc/DynamicFontNull.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/ShaderProperties/ShaderPropertyNames.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cmath>
#include <cstring>

const char* const kDefaultFontName = "Arial.ttf";

namespace
{
const char* const kOverrideError = "Font size and style overrides are only supported for dynamic fonts.";
const unsigned kMaxPackSize = 4096;
Font::TextureClearedCallback* gTextureCleared = nullptr;

// The keyed cache's order: index (unsigned), size (signed), style (unsigned).
bool KeyLess(unsigned ia, int sa, unsigned sta, unsigned ib, int sb, unsigned stb)
{
    if (ia != ib)
        return ia < ib;
    if (sa != sb)
        return sa < sb;
    return sta < stb;
}

// The keyed cache is both filled and searched in this order; a second order would make binary
// searches miss records. Rectangles and width play no part, so records that agree in index, size
// and style count as duplicates.
bool RecordLess(const CharacterInfo& a, const CharacterInfo& b)
{
    return KeyLess(a.index, a.size, a.style, b.index, b.size, b.style);
}

// Kerning pairs are ordered by the low byte of the left character taken as
// signed, then by the low byte of the right one.
bool KerningKeyLess(UInt16 leftA, UInt16 rightA, UInt16 leftB, UInt16 rightB)
{
    // Byte 0xE9 becomes -23 and so sorts before 'A', which is 65.
    const signed char la = (signed char)(leftA & 0xFF), lb = (signed char)(leftB & 0xFF);
    if (la != lb)
        return la < lb;
    return (signed char)(rightA & 0xFF) < (signed char)(rightB & 0xFF);
}
} // namespace

// Size, style and flipped are not transferred, so a record read into a fresh entry keeps their
// defaults. Loaded glyphs up to index 255 therefore land in the direct table.
template<class TransferFunction>
void CharacterInfo::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    transfer.TransferWithTypeString(index, "index", "unsigned int");
    TRANSFER(uv);
    TRANSFER(vert);
    TRANSFER(width);
}

// FindGlyph and StoreGlyphEntry index m_AsciiCache after testing only against 255, so its 256
// entries must stay for the font's life.
Font::Font(MemLabelId label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_AsciiStartOffset(0), m_FontCountX(16), m_FontCountY(16), m_Kerning(1.0f),
      m_LineSpacing(0.1f), m_PerCharacterKerning(kMemFont), m_ConvertCase(0), m_CharacterRects(kMemFont),
      m_GridFont(true), m_FontData(kMemFont), m_FontSize(0), m_Ascent(0.0f), m_DefaultStyle(0), m_FontNames(kMemFont),
      m_AsciiCache(256, kMemFont), m_PackWidth(256), m_PackHeight(256)
{
    DynamicFontBackend::InitFont(*this);
}

Font::~Font()
{
    DynamicFontBackend::ShutdownFont(*this);
}

void Font::Reset()
{
    Super::Reset();
    // These repeat the constructor's defaults; change both together.
    m_Kerning = 1.0f;
    m_LineSpacing = 0.1f;
    m_AsciiStartOffset = 0;
    m_FontCountX = 16;
    m_FontCountY = 16;
    m_ConvertCase = 0;
}

template<class TransferFunction>
void Font::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    TRANSFER(m_AsciiStartOffset);
    TRANSFER(m_FontCountX);
    TRANSFER(m_FontCountY);
    TRANSFER(m_Kerning);
    TRANSFER(m_LineSpacing);
    transfer.Transfer(m_PerCharacterKerning, "m_PerCharacterKerning", 0x40000);
    TRANSFER(m_ConvertCase);
    TRANSFER(m_DefaultMaterial);
    // m_ConvertCase has to be transferred before this point, because it decides where the glyph
    // records go.
    if (m_ConvertCase == kDynamicFont)
    {
        // A dynamic font never keeps stored glyph records: an empty list is
        // written, and what a file holds is read and dropped.
        dynamic_array<CharacterInfo> none(kMemFontTemp);
        transfer.Transfer(none, "m_CharacterRects", 1);
    }
    else
        transfer.Transfer(m_CharacterRects, "m_CharacterRects", 1);
    transfer.Transfer(m_Texture, "m_Texture", 1);
    transfer.TransferWithTypeString(m_KerningValues, "m_KerningValues", "map", 1);
    transfer.Transfer(m_GridFont, "m_GridFont", 1);
    transfer.Align();
    transfer.Transfer(m_FontData, "m_FontData", 1);
    transfer.Align();
    float fontSize = float(m_FontSize);
    transfer.Transfer(fontSize, "m_FontSize", 1);
    // A damaged file's size may be no number or none an int holds: it reads
    // as 0, a font that names no size of its own.
    if (transfer.IsReading())
        m_FontSize = std::isfinite(fontSize) && std::fabs(fontSize) < 2147483520.0f ? int(fontSize) : 0;
    transfer.Transfer(m_Ascent, "m_Ascent", 1);
    transfer.TransferWithTypeString(m_DefaultStyle, "m_DefaultStyle", "unsigned int", 1);
    transfer.Transfer(m_FontNames, "m_FontNames", 1);
}

IMPLEMENT_CLASS(Font)
IMPLEMENT_OBJECT_SERIALIZE(Font)

namespace
{
// A character's glyph index counts from the font's first character. Both
// come from files, a damaged one included: the count wraps (the caches take
// the index unsigned) instead of overflowing, and a wrapped index names no glyph.
int GlyphIndex(int character, int startOffset)
{
    return int(unsigned(character) - unsigned(startOffset));
}
} // namespace

void Font::PostLoad(int mode)
{
    Super::PostLoad(mode);
    // The list is keyed by glyph index, not character, to match what GetCharacterAdvance searches
    // for. With m_AsciiStartOffset 32, the entry for 65 is filed under 33. Of duplicate entries
    // the first stays.
    m_KerningLookup.clear();
    for (const std::pair<int, float>& entry : m_PerCharacterKerning)
    {
        const int glyph = GlyphIndex(entry.first, m_AsciiStartOffset);
        auto it = std::lower_bound(m_KerningLookup.begin(), m_KerningLookup.end(), glyph,
                                   [](const std::pair<int, float>& e, int g) { return e.first < g; });
        if (it == m_KerningLookup.end() || it->first != glyph)
            m_KerningLookup.insert(it, std::make_pair(glyph, entry.second));
    }
    RebuildGlyphCaches();
    if (m_ConvertCase == kDynamicFont)
    {
        if (m_FontNames.empty())
        {
            ErrorString("Font does not contain font names!");
            m_FontNames.push_back("Arial");
        }
        DynamicFontBackend::SetupFace(*this);
        ClearDynamicTexture();
    }
}

void Font::SetTextureClearedCallback(TextureClearedCallback* callback)
{
    gTextureCleared = callback;
}

// ---------------------------------------------------------------------------
// Glyph caches

void Font::StoreGlyphEntry(const CharacterInfo& info)
{
    // The direct table has room for one record per index, at size 0 and style 0; anything else
    // needs the full key.
    if (info.index > 255 || info.size != 0 || info.style != 0)
    {
        // On equal keys the record already cached stays, unlike in the table below, where the last
        // one stored wins.
        auto it = std::lower_bound(m_KeyedCache.begin(), m_KeyedCache.end(), info, RecordLess);
        if (it == m_KeyedCache.end() || RecordLess(info, *it))
            m_KeyedCache.insert(it, info);
        return;
    }
    m_AsciiCache[info.index] = info;
}

void Font::RebuildGlyphCaches()
{
    // Indices without a record keep a default entry of width 0, so FindGlyph can return any table
    // slot.
    for (CharacterInfo& entry : m_AsciiCache)
        entry = CharacterInfo();
    m_KeyedCache.clear();
    for (size_t p = 0; p < m_CharacterRects.size(); ++p)
    {
        // The position is written back before storing, since the marker itself would be filed as
        // index 4294967295. A marked record in third place gets index 2.
        if (m_CharacterRects[p].index == 0xFFFFFFFFu)
            m_CharacterRects[p].index = unsigned(p);
        StoreGlyphEntry(m_CharacterRects[p]);
    }
}

int Font::CharToGlyphIndex(int character) const
{
    // Case is changed before the offset is taken off, as the offset counts in character codes.
    // With kUpperCase and offset 32, 'a' (97) becomes 65 and then glyph 33.
    int value = character;
    if (m_ConvertCase == kUpperCase)
        value = (signed char)::ToUpper((char)(signed char)(character & 0xFF));
    else if (m_ConvertCase == kLowerCase)
        value = (signed char)::ToLower((char)(signed char)(character & 0xFF));
    return GlyphIndex(value, m_AsciiStartOffset);
}

void Font::NormalizeSizeAndStyle(int& size, int& style) const
{
    // Size 0 stands for the font's own size in the cache keys. Converting first lets a bitmap font
    // of size 16 be asked for 16 in style 0 without an error, while 20 reports one and falls back
    // to 0.
    if (size == m_FontSize)
        size = 0;
    if (m_ConvertCase != kDynamicFont && (size != 0 || style != 0))
    {
        ErrorString(kOverrideError);
        size = 0;
        style = 0;
    }
}

const CharacterInfo* Font::FindGlyph(int glyphIndex, int size, int style) const
{
    const unsigned index = unsigned(glyphIndex);
    // This path never returns null: an index the font lacks yields the default record. The pointer
    // leads into the cache, so rebuilding the glyphs makes what it shows outdated.
    if (index <= 255 && size == 0 && style == 0)
        return &m_AsciiCache[index];
    CharacterInfo key;
    key.index = index;
    key.size = size;
    key.style = unsigned(style);
    auto it = std::lower_bound(m_KeyedCache.begin(), m_KeyedCache.end(), key, RecordLess);
    // The search stops at the first key not less than the wanted one, which may be a larger key;
    // the second test rules that out.
    if (it == m_KeyedCache.end() || RecordLess(key, *it))
        return nullptr;
    return &*it;
}

// ---------------------------------------------------------------------------
// Queries

float Font::GetLineSpacing(int size) const
{
    // Spacing grows in proportion to size: m_LineSpacing 18 at m_FontSize 16 gives 36 for size 32.
    // A zero m_FontSize must not reach the division.
    if (size != 0 && m_FontSize != 0)
        return float(size) * m_LineSpacing / float(m_FontSize);
    return m_LineSpacing;
}

void Font::GetGlyphRects(int character, int size, int style, Rectf& vert, Rectf& uv, bool& flipped) const
{
    const int glyph = CharToGlyphIndex(character);
    if (m_GridFont)
    {
        flipped = false;
        // A grid without cells has no glyph rectangles (and never divides by 0).
        if (!HasGridCells())
        {
            vert = Rectf();
            uv = Rectf();
            return;
        }
        vert = Rectf(0.0f, 0.0f, 1.0f, -1.0f);
        // Cells run left to right and from the top row down, while v grows upward. In a 16 x 16
        // grid glyph 65 is column 1, row 4, so u is 0.0625, top 0.75 and bottom 0.6875.
        const unsigned i = unsigned(glyph);
        const int column = (SInt16)(UInt16)(i % unsigned(m_FontCountX));
        // Narrowing to 16 bits turns a wrapped index back into a small negative row: with 16
        // columns, -1 divides as 4294967295 into row 268435455, which narrows to -1, just above
        // the texture.
        const int row = (SInt16)(UInt16)(i / unsigned(m_FontCountX));
        const float cw = 1.0f / float(m_FontCountX);
        const float ch = 1.0f / float(m_FontCountY);
        const float u = float(column) * cw;
        const float top = 1.0f - float(row) * ch;
        const float bottom = top - ch;
        uv = Rectf(u, bottom, (cw + u) - u, top - bottom);
        return;
    }
    NormalizeSizeAndStyle(size, style);
    const CharacterInfo* info = FindGlyph(glyph, size, style);
    if (info == nullptr)
    {
        vert = Rectf();
        uv = Rectf();
        flipped = false;
        return;
    }
    vert = info->vert;
    uv = info->uv;
    flipped = info->flipped;
}

float Font::GetCharacterAdvance(int character, int size, int style) const
{
    const int glyph = CharToGlyphIndex(character);
    if (m_GridFont)
    {
        // A listed advance replaces the default of 1, and m_Kerning scales both: with m_Kerning 2,
        // a listed 0.5 gives 1 and an unlisted glyph gives 2.
        auto it = std::lower_bound(m_KerningLookup.begin(), m_KerningLookup.end(), glyph,
                                   [](const std::pair<int, float>& e, int g) { return e.first < g; });
        if (it != m_KerningLookup.end() && it->first == glyph)
            return it->second * m_Kerning;
        return m_Kerning;
    }
    NormalizeSizeAndStyle(size, style);
    const CharacterInfo* info = FindGlyph(glyph, size, style);
    return info != nullptr ? info->width * m_Kerning : 0.0f;
}

float Font::GetTabBaseWidth() const
{
    return GetCharacterAdvance(m_GridFont ? 9 : 32, 0, 0);
}

bool Font::GetKerning(int left, int right, float& offset) const
{
    // The binary search needs m_KerningValues to be in KerningKeyLess order already. offset keeps
    // its value when no pair matches.
    const UInt16 l = UInt16(left), r = UInt16(right);
    auto it = std::lower_bound(m_KerningValues.begin(), m_KerningValues.end(), std::make_pair(l, r),
                               [](const KerningPair& e, const std::pair<UInt16, UInt16>& key) {
                                   return KerningKeyLess(e.first.first, e.first.second, key.first, key.second);
                               });
    if (it == m_KerningValues.end() || KerningKeyLess(l, r, it->first.first, it->first.second))
        return false;
    offset = it->second;
    return true;
}

Ordel::Material* Font::GetMaterial() const
{
    return m_DefaultMaterial.Resolve();
}

Texture* Font::GetTexture() const
{
    if (Texture* texture = m_Texture.Resolve())
        return texture;
    Ordel::Material* material = GetMaterial();
    if (material == nullptr)
        return nullptr;
    static const int kMainTex = FastPropertyName::InternName("_MainTex");
    return material->GetTexture(kMainTex);
}

float Font::GetGridPixelScale() const
{
    if (!m_GridFont)
        return 1.0f;
    Texture* texture = GetTexture();
    if (texture == nullptr)
    {
        ErrorStringWithInstanceID("Unable to find texture for font", GetInstanceID());
        return 1.0f;
    }
    if (m_FontCountX <= 0)
        return 1.0f;
    const int cellWidth = texture->GetDataWidth() / m_FontCountX;
    return 1.0f / float(cellWidth);
}

// ---------------------------------------------------------------------------
// Dynamic fonts

bool Font::ClearDynamicTexture()
{
    // The glyphs go first, so even a call that fails below leaves no record pointing at old
    // texture contents.
    m_CharacterRects.clear();
    RebuildGlyphCaches();
    // The pack size is cut back to the limit so that a later call can get past this test; this
    // call still fails.
    if (m_PackWidth > kMaxPackSize || m_PackHeight > kMaxPackSize)
    {
        ErrorString("Failed to generate dynamic font texture, because all the needed characters do not fit onto a "
                    "single texture. Try using less text or a smaller font size.");
        m_PackWidth = m_PackHeight = kMaxPackSize;
        return false;
    }
    Texture2D* texture = dynamic_pptr_cast<Texture2D>(m_Texture.Resolve());
    if (texture == nullptr)
        return false;
    texture->SetIsUnreloadable(true);
    if (unsigned(texture->GetDataWidth()) != m_PackWidth || unsigned(texture->GetDataHeight()) != m_PackHeight)
    {
        if (!texture->AllocateImage(int(m_PackWidth), int(m_PackHeight), kTexFormatAlpha8, 0, 1))
            return false;
        texture->RebuildMipMapsAndUpload();
    }
    if (IsGfxDevice())
    {
        const size_t bytes = size_t(m_PackWidth) * m_PackHeight;
        // Alpha8 takes one byte per pixel, so 256 x 256 needs 65536 zero bytes.
        dynamic_array<UInt8> blank(bytes, UInt8(0), kMemFontTemp);
        GetGfxDevice().UploadTextureSubData2D(texture->GetTextureID(), blank.data(), bytes, 0, 0, 0, int(m_PackWidth),
                                              int(m_PackHeight), kTexFormatAlpha8);
    }
    // Runs last, when the caches are already empty; the failure returns above skip it.
    if (gTextureCleared != nullptr)
        gTextureCleared();
    return true;
}

bool Font::CacheCharacters(const UInt16* characters, int count, int size, int style)
{
    if (!IsDynamic())
        return true;
    if (m_Texture.Resolve() == nullptr && !ClearDynamicTexture())
        return false;
    for (int i = 0; i < count; ++i)
        if (!DynamicFontBackend::IsRenderingAvailable())
            return true;
    return true;
}

Font* GetBuiltinFont(const char* name)
{
    return dynamic_pptr_cast<Font>(GetBuiltinResourceManager().GetResource(ClassID(Font), name));
}
