using System.Collections.Generic;
using System.Text;
using OrdelEngine;

// The kit's font: a glyph table, the material holding the font image (its
// own, or one entry of a sprite atlas) and letter and line spacing. It
// measures, wraps and emits text as quads for labels. A font with a
// substitute forwards everything to the substitute.
public class BitmapFont : MonoBehaviour
{
    public enum SymbolMode
    {
        Off,
        KeepOwnColor,
        UseTextColor,
    }

    public enum LineAlign
    {
        Left,
        Center,
        Right,
    }

    [SerializeField] Material m_OwnMaterial;
    [SerializeField] GlyphSet m_Glyphs = new GlyphSet();
    [SerializeField] SpriteAtlas m_SourceAtlas;
    [SerializeField] BitmapFont m_Substitute;
    [SerializeField] Rect m_TextureRect = new Rect(0f, 0f, 1f, 1f);
    [SerializeField] int m_LetterSpacing;
    [SerializeField] int m_LineSpacing;

    SpriteAtlas.SpriteRecord atlasEntry;
    List<Color> colorStack = new List<Color>();
    bool entryLookedUp;
    StringBuilder m_Wrapped = new StringBuilder();

    public GlyphSet glyphs
    {
        get { return m_Substitute != null ? m_Substitute.glyphs : m_Glyphs; }
    }

    public int size
    {
        get { return m_Substitute != null ? m_Substitute.size : (m_Glyphs != null ? m_Glyphs.lineSize : 0); }
    }

    public int textureWidth
    {
        get { return m_Substitute != null ? m_Substitute.textureWidth : (m_Glyphs != null ? m_Glyphs.textureWidth : 1); }
    }

    public int textureHeight
    {
        get { return m_Substitute != null ? m_Substitute.textureHeight : (m_Glyphs != null ? m_Glyphs.textureHeight : 1); }
    }

    public SpriteAtlas sourceAtlas
    {
        get { return m_Substitute != null ? m_Substitute.sourceAtlas : m_SourceAtlas; }
        set
        {
            if (m_Substitute != null)
            {
                m_Substitute.sourceAtlas = value;
                return;
            }
            if (m_SourceAtlas == value)
                return;
            if (value == null)
            {
                // Keeping the look: the atlas's material and the entry's rectangle stay.
                if (m_SourceAtlas != null)
                    m_OwnMaterial = m_SourceAtlas.atlasMaterial;
                if (GetAtlasEntry() != null)
                    m_TextureRect = textureRect;
            }
            m_SourceAtlas = value;
            RefreshLabels();
        }
    }

    public Material material
    {
        get
        {
            if (m_Substitute != null)
                return m_Substitute.material;
            return m_SourceAtlas != null ? m_SourceAtlas.atlasMaterial : m_OwnMaterial;
        }
        set
        {
            if (m_Substitute != null)
            {
                m_Substitute.material = value;
                return;
            }
            if (m_SourceAtlas == null && m_OwnMaterial != value)
            {
                m_OwnMaterial = value;
                RefreshLabels();
            }
        }
    }

    public Texture2D texture
    {
        get
        {
            Material m = material;
            return m != null ? m.mainTexture as Texture2D : null;
        }
    }

    // The font image's area in texture coordinates (y up); taken from the
    // atlas entry (grown by its padding) when the font lives in an atlas.
    public Rect textureRect
    {
        get
        {
            if (m_Substitute != null)
                return m_Substitute.textureRect;
            if (m_SourceAtlas != null && atlasEntry == null)
            {
                Texture tex = m_SourceAtlas.texture;
                SpriteAtlas.SpriteRecord entry = GetAtlasEntry();
                if (entry != null && tex != null)
                {
                    Rect r = entry.outer;
                    if (m_SourceAtlas.coordinateSpace == SpriteAtlas.CoordinateSpace.Pixels)
                        r = UiMath.PixelRectToUV(r, tex.width, tex.height);
                    if (entry.hasPadding)
                    {
                        float w = r.width, h = r.height;
                        float xMin = r.xMin - entry.padLeft * w;
                        float yMin = r.yMin - entry.padBottom * h;
                        float xMax = r.xMax + entry.padRight * w;
                        float yMax = r.yMax + entry.padTop * h;
                        m_TextureRect = new Rect(xMin, yMin, xMax - xMin, yMax - yMin);
                        FitToAtlasEntry();
                    }
                    else
                        m_TextureRect = r;
                }
            }
            return m_TextureRect;
        }
        set
        {
            if (m_Substitute != null)
            {
                m_Substitute.textureRect = value;
                return;
            }
            if (GetAtlasEntry() == null && m_TextureRect != value)
            {
                m_TextureRect = value;
                RefreshLabels();
            }
        }
    }

    public string spriteName
    {
        get { return m_Substitute != null ? m_Substitute.spriteName : (m_Glyphs != null ? m_Glyphs.atlasSpriteName : null); }
        set
        {
            if (m_Substitute != null)
            {
                m_Substitute.spriteName = value;
                return;
            }
            if (m_Glyphs != null && m_Glyphs.atlasSpriteName != value)
            {
                m_Glyphs.atlasSpriteName = value;
                RefreshLabels();
            }
        }
    }

    public int letterSpacing
    {
        get { return m_Substitute != null ? m_Substitute.letterSpacing : m_LetterSpacing; }
        set
        {
            if (m_Substitute != null)
                m_Substitute.letterSpacing = value;
            else
                SetSpacing(ref m_LetterSpacing, value);
        }
    }

    public int lineSpacing
    {
        get { return m_Substitute != null ? m_Substitute.lineSpacing : m_LineSpacing; }
        set
        {
            if (m_Substitute != null)
                m_Substitute.lineSpacing = value;
            else
                SetSpacing(ref m_LineSpacing, value);
        }
    }

    // A spacing of this font's own, changed: its labels are rebuilt.
    void SetSpacing(ref int spacing, int value)
    {
        if (spacing == value)
            return;
        spacing = value;
        RefreshLabels();
    }

    public BitmapFont substitute
    {
        get { return m_Substitute; }
        set
        {
            BitmapFont f = value == this ? null : value;
            if (m_Substitute == f)
                return;
            if (f != null && f.m_Substitute == this)
                f.substitute = null;
            if (m_Substitute != null)
                RefreshLabels();
            m_Substitute = f;
            RefreshLabels();
        }
    }

    public bool Uses(BitmapFont font)
    {
        if (font == null)
            return false;
        if (font == this)
            return true;
        return m_Substitute != null && m_Substitute.Uses(font);
    }

    public static bool AreRelated(BitmapFont a, BitmapFont b)
    {
        if (a == null || b == null)
            return false;
        return a == b || a.Uses(b) || b.Uses(a);
    }

    // Every active label of a related font applies it again.
    public void RefreshLabels()
    {
        atlasEntry = null;
        entryLookedUp = false;
        LabelWidget[] labels = UiTools.FindAllActive<LabelWidget>();
        for (int i = 0; i < labels.Length; ++i)
        {
            LabelWidget label = labels[i];
            if (label == null || !label.enabled || !label.gameObject.active)
                continue;
            BitmapFont font = label.textFont;
            if (AreRelated(this, font))
            {
                label.textFont = null;
                label.textFont = font;
            }
        }
    }

    public SpriteAtlas.SpriteRecord GetAtlasEntry()
    {
        if (m_Substitute != null)
            return m_Substitute.GetAtlasEntry();
        if (!entryLookedUp)
            atlasEntry = null;
        if (atlasEntry == null && m_SourceAtlas != null)
        {
            string name = m_Glyphs != null ? m_Glyphs.atlasSpriteName : null;
            if (!string.IsNullOrEmpty(name))
                atlasEntry = m_SourceAtlas.GetSprite(name);
            if (atlasEntry == null)
                atlasEntry = m_SourceAtlas.GetSprite(this.name);
            entryLookedUp = true;
            if (atlasEntry == null)
            {
                Debug.LogError("The font " + UiTools.HierarchyPath(gameObject) + " finds no sprite \"" + name +
                               "\" in the atlas " + UiTools.HierarchyPath(m_SourceAtlas.gameObject), this);
                if (m_Glyphs != null)
                    m_Glyphs.atlasSpriteName = null;
            }
        }
        return atlasEntry;
    }

    // Clips the glyphs to the part of the font image the atlas kept.
    public void FitToAtlasEntry()
    {
        if (m_SourceAtlas == null || atlasEntry == null || m_Glyphs == null)
            return;
        Texture atlasTexture = m_SourceAtlas.texture;
        Texture fontTexture = texture;
        if (atlasTexture == null)
            return;
        if (fontTexture == null)
            fontTexture = atlasTexture;
        Rect full = UiMath.UVRectToPixels(m_TextureRect, fontTexture.width, fontTexture.height, true);
        Rect packed = atlasEntry.outer;
        if (m_SourceAtlas.coordinateSpace == SpriteAtlas.CoordinateSpace.TexCoords)
            packed = UiMath.UVRectToPixels(packed, atlasTexture.width, atlasTexture.height, true);
        m_Glyphs.ClipAll(Mathf.RoundToInt(packed.xMin - full.xMin), Mathf.RoundToInt(packed.yMin - full.yMin),
                         Mathf.RoundToInt(packed.xMax - full.xMin), Mathf.RoundToInt(packed.yMax - full.yMin));
    }

    static bool Usable(GlyphSet set)
    {
        return set != null && set.IsReady();
    }

    // The text's size in line units.
    public Vector2 MeasureText(string text, bool markup, SymbolMode symbolMode)
    {
        if (m_Substitute != null)
            return m_Substitute.MeasureText(text, markup, symbolMode);
        if (!Usable(m_Glyphs) || string.IsNullOrEmpty(text))
            return Vector2.zero;
        if (markup)
            text = UiTools.RemoveMarkup(text);
        int x = 0, widest = 0, y = 0, prev = 0;
        int lineHeight = m_Glyphs.lineSize + m_LineSpacing;
        int length = text.Length;
        for (int i = 0; i < length; ++i)
        {
            char ch = text[i];
            if (ch == '\n')
            {
                widest = Mathf.Max(widest, x);
                x = 0;
                y += lineHeight;
                prev = 0;
                continue;
            }
            if (ch < ' ')
            {
                prev = 0;
                continue;
            }
            FontSymbol symbol = markup && symbolMode != SymbolMode.Off ? m_Glyphs.MatchSymbol(text, i, length) : null;
            if (symbol != null)
            {
                x += m_LetterSpacing + symbol.width;
                i += symbol.length - 1;
                prev = 0;
                continue;
            }
            BMGlyph glyph = m_Glyphs.GetGlyph(ch);
            if (glyph == null)
                continue;
            x += m_LetterSpacing + glyph.stepX + glyph.KerningWith(prev);
            prev = ch;
        }
        float scale = m_Glyphs.lineSize > 0 ? 1f / m_Glyphs.lineSize : 1f;
        return new Vector2(Mathf.Max(x, widest) * scale, (y + lineHeight) * scale);
    }

    public string WrapToWidth(string text, float width, bool multiline)
    {
        return WrapToWidth(text, width, multiline, false, SymbolMode.Off);
    }

    public string WrapToWidth(string text, float width, bool multiline, bool markup)
    {
        return WrapToWidth(text, width, multiline, markup, SymbolMode.Off);
    }

    // Breaks the text into lines no wider than the width (in line units):
    // at spaces between words, inside a word only when it alone is too wide.
    public string WrapToWidth(string text, float width, bool multiline, bool markup, SymbolMode symbolMode)
    {
        if (m_Substitute != null)
            return m_Substitute.WrapToWidth(text, width, multiline, markup, symbolMode);
        if (text == null || !Usable(m_Glyphs))
            return text;
        int pixelWidth = Mathf.RoundToInt(width * m_Glyphs.lineSize);
        if (pixelWidth < 1)
            return text;
        StringBuilder sb = m_Wrapped;
        sb.Length = 0;
        int length = text.Length;
        int remaining = pixelWidth;
        int prev = 0;
        int start = 0;
        bool lineEmpty = true;
        int offset = 0;
        for (; offset < length; ++offset)
        {
            char ch = text[offset];
            if (ch == '\n')
            {
                if (!multiline)
                    break;
                remaining = pixelWidth;
                if (start < offset)
                    sb.Append(text, start, offset - start + 1);
                else
                    sb.Append(ch);
                lineEmpty = true;
                start = offset + 1;
                prev = 0;
                continue;
            }
            if (ch == ' ' && prev != ' ' && start < offset)
            {
                sb.Append(text, start, offset - start + 1);
                lineEmpty = false;
                start = offset + 1;
                prev = ch;
            }
            if (markup && ch == '[')
            {
                if (offset + 2 < length && text[offset + 1] == '-' && text[offset + 2] == ']')
                {
                    offset += 2;
                    continue;
                }
                if (offset + 7 < length && text[offset + 7] == ']')
                {
                    offset += 7;
                    continue;
                }
            }
            FontSymbol symbol = markup && symbolMode != SymbolMode.Off ? m_Glyphs.MatchSymbol(text, offset, length) : null;
            int glyphWidth;
            if (symbol != null)
                glyphWidth = m_LetterSpacing + symbol.width;
            else
            {
                BMGlyph glyph = m_Glyphs.GetGlyph(ch);
                if (glyph == null)
                    continue;
                glyphWidth = m_LetterSpacing + glyph.stepX + glyph.KerningWith(prev);
            }
            remaining -= glyphWidth;
            if (remaining < 0)
            {
                if (lineEmpty || !multiline)
                {
                    if (offset > start)
                        sb.Append(text, start, offset - start);
                    if (!multiline)
                    {
                        start = offset;
                        break;
                    }
                    BreakLine(sb);
                    lineEmpty = true;
                    if (ch == ' ')
                    {
                        start = offset + 1;
                        remaining = pixelWidth;
                    }
                    else
                    {
                        start = offset;
                        remaining = pixelWidth - glyphWidth;
                    }
                    prev = 0;
                }
                else
                {
                    while (start < length && text[start] == ' ')
                        ++start;
                    lineEmpty = true;
                    remaining = pixelWidth;
                    offset = start - 1;
                    prev = 0;
                    BreakLine(sb);
                    continue;
                }
            }
            else
                prev = ch;
            if (symbol != null)
            {
                offset += symbol.length - 1;
                prev = 0;
            }
        }
        if (start < offset)
            sb.Append(text, start, offset - start);
        return sb.ToString();
    }

    static void BreakLine(StringBuilder sb)
    {
        if (sb.Length > 1 && sb[sb.Length - 1] == ' ')
            sb[sb.Length - 1] = '\n';
        else
            sb.Append('\n');
    }

    // Appends the text as quads (one line unit = lineSize pixels), aligned
    // within the line width (pixels) line by line.
    public void EmitText(string text, Color color, UiList<Vector3> vertices, UiList<Vector2> uvs, UiList<Color> colors,
                         bool markup, SymbolMode symbolMode, LineAlign alignment, int lineWidth)
    {
        if (m_Substitute != null)
        {
            m_Substitute.EmitText(text, color, vertices, uvs, colors, markup, symbolMode, alignment, lineWidth);
            return;
        }
        if (text == null || m_Glyphs == null)
            return;
        if (!m_Glyphs.IsReady())
        {
            Debug.LogError("The font " + UiTools.HierarchyPath(gameObject) + " has no glyphs; its text is not drawn", this);
            return;
        }
        colorStack.Clear();
        colorStack.Add(color);
        Color current = color;
        int lineSize = m_Glyphs.lineSize;
        float scale = lineSize > 0 ? 1f / lineSize : 1f;
        int x = 0, y = 0, prev = 0;
        int lineHeight = lineSize + m_LineSpacing;
        int lineStart = vertices.size;
        Rect tr = textureRect;
        float stepU = tr.width / Mathf.Max(1, m_Glyphs.textureWidth);
        float stepV = tr.height / Mathf.Max(1, m_Glyphs.textureHeight);
        int length = text.Length;
        for (int i = 0; i < length; ++i)
        {
            char ch = text[i];
            if (ch == '\n')
            {
                if (alignment != LineAlign.Left)
                {
                    AlignLine(vertices, lineStart, alignment, x, lineWidth);
                    lineStart = vertices.size;
                }
                x = 0;
                y += lineHeight;
                prev = 0;
                continue;
            }
            if (ch < ' ')
            {
                prev = 0;
                continue;
            }
            if (markup && ch == '[')
            {
                int n = UiTools.ReadMarkup(text, i, colorStack);
                if (n > 0)
                {
                    current = colorStack[colorStack.Count - 1];
                    i += n - 1;
                    continue;
                }
            }
            FontSymbol symbol = markup && symbolMode != SymbolMode.Off ? m_Glyphs.MatchSymbol(text, i, length) : null;
            float left, top, right, bottom, u0, u1, v0, v1;
            Color c;
            if (symbol != null)
            {
                left = scale * x;
                top = -scale * y;
                right = left + scale * symbol.width;
                bottom = top - scale * symbol.height;
                u0 = tr.x + stepU * symbol.x;
                u1 = u0 + stepU * symbol.width;
                v0 = tr.y + tr.height - stepV * symbol.y;
                v1 = v0 - stepV * symbol.height;
                x += m_LetterSpacing + symbol.width;
                i += symbol.length - 1;
                prev = 0;
                c = symbolMode == SymbolMode.UseTextColor ? current : new Color(1f, 1f, 1f, current.a);
            }
            else
            {
                BMGlyph glyph = m_Glyphs.GetGlyph(ch);
                if (glyph == null)
                    continue;
                if (prev != 0)
                    x += glyph.KerningWith(prev);
                if (ch == ' ')
                {
                    x += m_LetterSpacing + glyph.stepX;
                    prev = ch;
                    continue;
                }
                left = scale * (x + glyph.drawOffsetX);
                top = -scale * (y + glyph.drawOffsetY);
                right = left + scale * glyph.width;
                bottom = top - scale * glyph.height;
                u0 = tr.x + stepU * glyph.x;
                u1 = u0 + stepU * glyph.width;
                v0 = tr.y + tr.height - stepV * glyph.y;
                v1 = v0 - stepV * glyph.height;
                x += m_LetterSpacing + glyph.stepX;
                prev = ch;
                c = ChannelColor(current, glyph.channelMask);
            }
            vertices.Add(new Vector3(right, top, 0f));
            vertices.Add(new Vector3(right, bottom, 0f));
            vertices.Add(new Vector3(left, bottom, 0f));
            vertices.Add(new Vector3(left, top, 0f));
            uvs.Add(new Vector2(u1, v0));
            uvs.Add(new Vector2(u1, v1));
            uvs.Add(new Vector2(u0, v1));
            uvs.Add(new Vector2(u0, v0));
            colors.Add(c);
            colors.Add(c);
            colors.Add(c);
            colors.Add(c);
        }
        if (alignment != LineAlign.Left && lineStart < vertices.size)
            AlignLine(vertices, lineStart, alignment, x, lineWidth);
    }

    static Color ChannelColor(Color c, int mask)
    {
        if (mask == 0 || mask == 15)
            return c;
        Color k = c * 0.49f;
        if (mask == 1)
            k.b += 0.51f;
        else if (mask == 2)
            k.g += 0.51f;
        else if (mask == 4)
            k.r += 0.51f;
        else if (mask == 8)
            k.a += 0.51f;
        return k;
    }

    public void AlignLine(UiList<Vector3> vertices, int first, LineAlign alignment, int reached, int lineWidth)
    {
        int lineSize = size;
        if (alignment == LineAlign.Left || lineSize <= 0)
            return;
        float offset = lineWidth - reached;
        if (alignment == LineAlign.Center)
            offset *= 0.5f;
        offset = Mathf.RoundToInt(offset);
        if (offset < 0f)
            offset = 0f;
        offset /= lineSize;
        Vector3[] items = vertices.buffer;
        for (int i = first; i < vertices.size; ++i)
            items[i].x += offset;
    }
}
