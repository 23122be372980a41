using System;
using System.Collections.Generic;
using OrdelEngine;

// One glyph of a bitmap font: its rectangle in the font image (pixels, y
// down from the top), its offset from the pen and the line's top, its
// advance, the channel that holds it and its kerning pairs.
[Serializable]
public class BMGlyph
{
    // Kerning pairs flattened: previous code, amount, previous code, amount ...
    public List<int> kerning;
    public int code;
    public int x;
    public int y;
    public int width;
    public int height;
    public int drawOffsetX;
    public int drawOffsetY;
    public int stepX;
    // 0 or 15: all channels; 1, 2, 4, 8: blue, green, red or alpha alone.
    public int channelMask;

    public int KerningWith(int previous)
    {
        if (kerning == null)
            return 0;
        for (int i = 0; i + 1 < kerning.Count; i += 2)
            if (kerning[i] == previous)
                return kerning[i + 1];
        return 0;
    }

    public void SetKerning(int previous, int amount)
    {
        if (kerning == null)
            kerning = new List<int>();
        for (int i = 0; i + 1 < kerning.Count; i += 2)
        {
            if (kerning[i] == previous)
            {
                kerning[i + 1] = amount;
                return;
            }
        }
        kerning.Add(previous);
        kerning.Add(amount);
    }

    // Cuts the glyph to a rectangle of the image, keeping where it draws.
    public void Clip(int xMin, int yMin, int xMax, int yMax)
    {
        int right = x + width;
        int bottom = y + height;
        if (x < xMin)
        {
            int d = xMin - x;
            x += d;
            width -= d;
            drawOffsetX += d;
        }
        if (y < yMin)
        {
            int d = yMin - y;
            y += d;
            height -= d;
            drawOffsetY += d;
        }
        if (right > xMax)
            width -= right - xMax;
        if (bottom > yMax)
            height -= bottom - yMax;
    }
}

// A character sequence drawn as an image of the font's texture.
[Serializable]
public class FontSymbol
{
    public string sequence;
    public int x;
    public int y;
    public int width;
    public int height;
    [NonSerialized] public int cachedLength;

    public int length
    {
        get
        {
            if (cachedLength == 0 && sequence != null)
                cachedLength = sequence.Length;
            return cachedLength;
        }
    }
}

// The glyph table of a bitmap font.
[Serializable]
public class GlyphSet
{
    // Older storage by character code, moved into the list on first use.
    public BMGlyph[] legacyGlyphs;
    public string atlasSpriteName;
    public List<BMGlyph> glyphList = new List<BMGlyph>();
    public List<FontSymbol> symbols = new List<FontSymbol>();
    [NonSerialized] Dictionary<int, BMGlyph> glyphMap = new Dictionary<int, BMGlyph>();
    // The nominal line height in pixels: one unit of emitted geometry.
    public int lineSize;
    public int baseline;
    public int textureWidth;
    public int textureHeight;

    Dictionary<int, BMGlyph> Map
    {
        get
        {
            if (glyphMap == null)
                glyphMap = new Dictionary<int, BMGlyph>();
            return glyphMap;
        }
    }

    public bool IsReady()
    {
        if (glyphList != null && glyphList.Count > 0)
            return true;
        return MigrateLegacy();
    }

    bool MigrateLegacy()
    {
        if (legacyGlyphs == null || legacyGlyphs.Length == 0)
            return false;
        if (glyphList == null)
            glyphList = new List<BMGlyph>();
        for (int i = 0; i < legacyGlyphs.Length; ++i)
        {
            BMGlyph glyph = legacyGlyphs[i];
            if (glyph == null)
                continue;
            glyph.code = i;
            glyphList.Add(glyph);
            Map[i] = glyph;
        }
        legacyGlyphs = null;
        return true;
    }

    public BMGlyph FindGlyph(int code, bool create)
    {
        Dictionary<int, BMGlyph> map = Map;
        if (map.Count == 0)
        {
            if (glyphList != null && glyphList.Count > 0)
            {
                for (int i = 0; i < glyphList.Count; ++i)
                    if (glyphList[i] != null)
                        map[glyphList[i].code] = glyphList[i];
            }
            else
                MigrateLegacy();
        }
        BMGlyph found;
        if (map.TryGetValue(code, out found))
            return found;
        if (!create)
            return null;
        found = new BMGlyph();
        found.code = code;
        if (glyphList == null)
            glyphList = new List<BMGlyph>();
        glyphList.Add(found);
        map[code] = found;
        return found;
    }

    public BMGlyph GetGlyph(int code)
    {
        return FindGlyph(code, false);
    }

    public FontSymbol FindSymbol(string sequence, bool create)
    {
        if (symbols == null)
            symbols = new List<FontSymbol>();
        for (int i = 0; i < symbols.Count; ++i)
            if (symbols[i] != null && symbols[i].sequence == sequence)
                return symbols[i];
        if (!create)
            return null;
        FontSymbol made = new FontSymbol();
        made.sequence = sequence;
        symbols.Add(made);
        return made;
    }

    // The first symbol in list order whose sequence starts at the index.
    public FontSymbol MatchSymbol(string text, int index, int textLength)
    {
        if (symbols == null)
            return null;
        int left = textLength - index;
        for (int i = 0; i < symbols.Count; ++i)
        {
            FontSymbol symbol = symbols[i];
            if (symbol == null)
                continue;
            int length = symbol.length;
            if (length == 0 || length > left)
                continue;
            bool match = true;
            for (int k = 0; k < length && match; ++k)
                match = text[index + k] == symbol.sequence[k];
            if (match)
                return symbol;
        }
        return null;
    }

    public void Clear()
    {
        legacyGlyphs = null;
        Map.Clear();
        if (glyphList != null)
            glyphList.Clear();
    }

    public void ClipAll(int xMin, int yMin, int xMax, int yMax)
    {
        if (glyphList == null)
            return;
        for (int i = 0; i < glyphList.Count; ++i)
            if (glyphList[i] != null)
                glyphList[i].Clip(xMin, yMin, xMax, yMax);
    }

    public static int TableSizeFor(int code)
    {
        if (code < 256)
            return 256;
        if (code < 65536)
            return 65536;
        if (code < 262144)
            return 262144;
        return 0;
    }
}
