using System.Text;
using OrdelEngine;

// Text in a bitmap font. The label keeps the text as set and derives from it
// the text shown (escaped line breaks turned into line breaks, wrapped, or
// masked for passwords) and the printed size, lazily, when next needed. Its
// local scale is the font's pixel size.
public class LabelWidget : UIWidget
{
    public enum TextEffect
    {
        Plain,
        DropShadow,
        Outlined,
    }

    const char kMaskCharacter = '*';

    [SerializeField] BitmapFont m_TextFont;
    [SerializeField] string m_Text = "";
    [SerializeField] int m_WrapWidth;
    [SerializeField] bool m_UseMarkup = true;
    [SerializeField] bool m_AllowLineBreaks = true;
    [SerializeField] bool m_Masked;
    [SerializeField] bool m_RevealLast;
    [SerializeField] TextEffect m_TextEffect = TextEffect.Plain;
    [SerializeField] Color m_EffectTint = Color.black;
    [SerializeField] BitmapFont.SymbolMode m_SymbolMode = BitmapFont.SymbolMode.KeepOwnColor;
    [SerializeField] float m_LegacyWrapWidth;

    string shownText;
    bool rebuildPending = true;
    Vector3 builtScale = Vector3.one;
    string builtText = "";
    int builtWrapWidth;
    bool builtUseMarkup = true;
    bool builtAllowLineBreaks = true;
    bool builtMasked;
    bool builtRevealLast;
    TextEffect builtTextEffect;
    Color builtEffectTint = Color.black;
    Vector3 textSize = Vector3.zero;

    public bool isLabelDirty
    {
        get
        {
            return rebuildPending || builtText != m_Text || builtWrapWidth != m_WrapWidth || builtUseMarkup != m_UseMarkup ||
                   builtAllowLineBreaks != m_AllowLineBreaks || builtMasked != m_Masked || builtRevealLast != m_RevealLast ||
                   builtTextEffect != m_TextEffect || builtEffectTint != m_EffectTint;
        }
        set
        {
            if (value)
            {
                dirty = true;
                rebuildPending = true;
            }
            else
            {
                rebuildPending = false;
                builtText = m_Text;
                builtWrapWidth = m_WrapWidth;
                builtUseMarkup = m_UseMarkup;
                builtAllowLineBreaks = m_AllowLineBreaks;
                builtMasked = m_Masked;
                builtRevealLast = m_RevealLast;
                builtTextEffect = m_TextEffect;
                builtEffectTint = m_EffectTint;
            }
        }
    }

    public BitmapFont textFont
    {
        get { return m_TextFont; }
        set
        {
            if (m_TextFont == value)
                return;
            m_TextFont = value;
            material = value != null ? value.material : null;
            dirty = true;
            isLabelDirty = true;
            Invalidate();
        }
    }

    public string text
    {
        get { return m_Text; }
        set
        {
            if (value == null || m_Text == value)
                return;
            m_Text = value;
            isLabelDirty = true;
        }
    }

    public int wrapWidth
    {
        get { return m_WrapWidth; }
        set
        {
            if (m_WrapWidth != value)
            {
                m_WrapWidth = value;
                isLabelDirty = true;
            }
        }
    }

    public bool useMarkup
    {
        get { return m_UseMarkup; }
        set
        {
            if (m_UseMarkup != value)
            {
                m_UseMarkup = value;
                if (value)
                    m_Masked = false;
                isLabelDirty = true;
            }
        }
    }

    public bool allowLineBreaks
    {
        get { return m_AllowLineBreaks; }
        set
        {
            if (m_AllowLineBreaks != value)
            {
                m_AllowLineBreaks = value;
                if (value)
                    m_Masked = false;
                isLabelDirty = true;
            }
        }
    }

    public bool masked
    {
        get { return m_Masked; }
        set
        {
            if (m_Masked != value)
            {
                m_Masked = value;
                m_AllowLineBreaks = false;
                m_UseMarkup = false;
                isLabelDirty = true;
            }
        }
    }

    public bool revealLast
    {
        get { return m_RevealLast; }
        set
        {
            if (m_RevealLast != value)
            {
                m_RevealLast = value;
                isLabelDirty = true;
            }
        }
    }

    public TextEffect textEffect
    {
        get { return m_TextEffect; }
        set
        {
            if (m_TextEffect != value)
            {
                m_TextEffect = value;
                isLabelDirty = true;
            }
        }
    }

    public Color effectTint
    {
        get { return m_EffectTint; }
        set
        {
            if (m_EffectTint != value && m_TextEffect != TextEffect.Plain)
            {
                m_EffectTint = value;
                isLabelDirty = true;
            }
        }
    }

    public BitmapFont.SymbolMode symbolMode
    {
        get { return m_SymbolMode; }
        set
        {
            if (m_SymbolMode != value)
            {
                m_SymbolMode = value;
                isLabelDirty = true;
            }
        }
    }

    public string shownTextNow
    {
        get { return GetShownText(); }
    }

    // How tall the text's capitals show on the screen, in pixels: its font's
    // capital H at the label's size and turn, as its panel's camera draws it;
    // 0 while nothing of it is drawn. Walkthroughs hold the texts a player
    // reads to a least height by it (min-text). Allocates: not for frames.
    public float capitalPixels
    {
        get
        {
            BitmapFont font = m_TextFont;
            GlyphSet glyphs = font != null ? font.glyphs : null;
            BMGlyph capital = glyphs != null ? glyphs.GetGlyph('H') : null;
            WidgetPanel own = panel;
            Camera view = own != null ? own.uiCamera : null;
            if (capital == null || font.size <= 0 || view == null || GetShownText().Trim().Length == 0 || drawnQuads == 0)
                return 0f;
            Transform t = ownTransform;
            Vector3 top = view.WorldToScreenPoint(t.TransformPoint(0f, 0f, 0f));
            Vector3 bottom = view.WorldToScreenPoint(t.TransformPoint(0f, -(float)capital.height / font.size, 0f));
            float dx = top.x - bottom.x, dy = top.y - bottom.y;
            return Mathf.Sqrt(dx * dx + dy * dy);
        }
    }

    string GetShownText()
    {
        Vector3 scale = ownTransform.localScale;
        if (scale != builtScale)
        {
            builtScale = scale;
            rebuildPending = true;
        }
        if (isLabelDirty)
            RebuildText();
        return shownText;
    }

    public override Vector2 fillScale
    {
        get
        {
            if (m_TextFont == null)
                return Vector2.one;
            if (isLabelDirty)
                RebuildText();
            return new Vector2(textSize.x, textSize.y);
        }
    }

    public override Material material
    {
        get
        {
            Material stored = storedMaterial;
            if (stored != null)
                return stored;
            Material m = m_TextFont != null ? m_TextFont.material : null;
            base.material = m;
            return m;
        }
        set { base.material = value; }
    }

    public override void Invalidate()
    {
        isLabelDirty = true;
        base.Invalidate();
    }

    protected override void OnWidgetStart()
    {
        if (m_LegacyWrapWidth > 0f)
        {
            m_WrapWidth = Mathf.RoundToInt(m_LegacyWrapWidth);
            m_LegacyWrapWidth = 0f;
        }
    }

    void RebuildText()
    {
        dirty = true;
        isLabelDirty = false;
        builtText = m_Text;
        string source = m_Text != null ? m_Text.Replace(UiTools.kEscapedLineBreak, "\n") : "";
        float scaleX = ownTransform.localScale.x;
        BitmapFont font = m_TextFont;
        if (font == null)
            shownText = source;
        else if (m_Masked)
            shownText = Mask(font.WrapToWidth(source, 100000f, false, false, BitmapFont.SymbolMode.Off));
        else if (m_WrapWidth > 0)
            shownText = font.WrapToWidth(source, m_WrapWidth / scaleX, m_AllowLineBreaks, m_UseMarkup, m_SymbolMode);
        else if (!m_AllowLineBreaks)
            shownText = font.WrapToWidth(source, 100000f, false, m_UseMarkup, m_SymbolMode);
        else
            shownText = source;
        if (string.IsNullOrEmpty(shownText) || font == null)
            textSize = new Vector3(1f, 1f, 0f);
        else
        {
            Vector2 measured = font.MeasureText(shownText, m_UseMarkup, m_SymbolMode);
            textSize = new Vector3(measured.x, measured.y, 0f);
        }
        if (font != null && scaleX > 1f)
            textSize.x = Mathf.Max(textSize.x, m_WrapWidth / scaleX);
        else
            textSize.x = Mathf.Max(textSize.x, 1f);
        textSize.y = Mathf.Max(textSize.y, 1f);
    }

    string Mask(string text)
    {
        if (string.IsNullOrEmpty(text))
            return "";
        StringBuilder sb = new StringBuilder(text.Length);
        if (m_RevealLast)
        {
            sb.Append(kMaskCharacter, text.Length - 1);
            sb.Append(text[text.Length - 1]);
        }
        else
            sb.Append(kMaskCharacter, text.Length);
        return sb.ToString();
    }

    protected override void OnFillGeometry(UiList<Vector3> vertices, UiList<Vector2> uvs, UiList<Color> colors)
    {
        BitmapFont font = m_TextFont;
        if (font == null)
            return;
        SnapPosition();
        int start = vertices.size;
        BitmapFont.LineAlign alignment = BitmapFont.LineAlign.Left;
        int lineWidth = 0;
        int column = (int)pivot % 3;
        if (column != 0)
        {
            alignment = column == 2 ? BitmapFont.LineAlign.Right : BitmapFont.LineAlign.Center;
            lineWidth = Mathf.RoundToInt(fillScale.x * font.size);
        }
        font.EmitText(GetShownText(), color, vertices, uvs, colors, m_UseMarkup, m_SymbolMode, alignment, lineWidth);
        Vector3 scale = ownTransform.localScale;
        if (m_TextEffect == TextEffect.Plain || scale.x == 0f || scale.y == 0f || font.size <= 0)
            return;
        float p = 1f / font.size;
        int end = vertices.size;
        AddEffectCopy(vertices, uvs, colors, start, end, p, -p);
        if (m_TextEffect == TextEffect.Outlined)
        {
            start = end;
            end = vertices.size;
            AddEffectCopy(vertices, uvs, colors, start, end, -p, p);
            start = end;
            end = vertices.size;
            AddEffectCopy(vertices, uvs, colors, start, end, p, p);
            start = end;
            end = vertices.size;
            AddEffectCopy(vertices, uvs, colors, start, end, -p, -p);
        }
    }

    // The range becomes the effect, moved by the offset and tinted; copies of
    // it appended after it draw the text on top.
    void AddEffectCopy(UiList<Vector3> vertices, UiList<Vector2> uvs, UiList<Color> colors, int start, int end, float dx,
                       float dy)
    {
        Color tint = m_EffectTint;
        tint.a *= alpha;
        for (int i = start; i < end; ++i)
        {
            vertices.Add(vertices.buffer[i]);
            uvs.Add(uvs.buffer[i]);
            colors.Add(colors.buffer[i]);
            Vector3 v = vertices.buffer[i];
            vertices.buffer[i] = new Vector3(v.x + dx, v.y + dy, v.z);
            colors.buffer[i] = tint;
        }
    }

    float FontPixelScale()
    {
        SpriteAtlas atlas = m_TextFont != null ? m_TextFont.sourceAtlas : null;
        return atlas != null ? atlas.pixelScale : 1f;
    }

    void SnapPosition()
    {
        Transform t = ownTransform;
        float s = FontPixelScale();
        Vector3 scale = t.localScale;
        int fontSize = m_TextFont.size;
        if (Mathf.RoundToInt(scale.x / s) != fontSize || Mathf.RoundToInt(scale.y / s) != fontSize ||
            t.localRotation != Quaternion.identity)
            return;
        Vector2 fill = fillScale;
        int w = Mathf.RoundToInt(fill.x * scale.x / s);
        int h = Mathf.RoundToInt(fill.y * scale.y / s);
        Vector3 pos = t.localPosition;
        Vector3 snapped = SnappedPosition(pos, s, w, h, true);
        if (snapped != pos)
            t.localPosition = snapped;
    }

    Vector3 SnappedPosition(Vector3 pos, float s, int w, int h, bool halfPixels)
    {
        float x = Mathf.Floor(pos.x / s);
        float y = Mathf.Ceil(pos.y / s);
        float z = Mathf.RoundToInt(pos.z);
        if (halfPixels)
        {
            if (w % 2 == 1 && IsMiddleColumn(pivot))
                x += 0.5f;
            if (h % 2 == 1 && IsMiddleRow(pivot))
                y -= 0.5f;
        }
        return new Vector3(x * s, y * s, z);
    }

    public override void SnapToPixels()
    {
        if (m_TextFont == null)
        {
            base.SnapToPixels();
            return;
        }
        Transform t = ownTransform;
        float s = FontPixelScale();
        float size = m_TextFont.size * s;
        Vector3 scale = new Vector3(size, size, 1f);
        Vector2 fill = fillScale;
        int w = Mathf.RoundToInt(fill.x * scale.x / s);
        int h = Mathf.RoundToInt(fill.y * scale.y / s);
        Vector3 pos = SnappedPosition(t.localPosition, s, w, h, t.localRotation == Quaternion.identity);
        t.localPosition = pos;
        t.localScale = scale;
    }
}
