using OrdelEngine;

// A widget showing one named entry of a sprite atlas: its material is the
// atlas's and its quad samples the entry's rectangle. The entry is found on
// first use and remembered; renaming or swapping atlas just forgets it.
public class SpriteWidget : UIWidget
{
    [SerializeField] SpriteAtlas m_SourceAtlas;
    [SerializeField] string m_SpriteName;

    SpriteAtlas.SpriteRecord spriteEntry;
    string appliedName = "";
    protected Rect entryRect;
    protected Rect m_EntryUV;
    bool entryResolved;
    string warnedName;

    public SpriteAtlas sourceAtlas
    {
        get { return m_SourceAtlas; }
        set
        {
            if (m_SourceAtlas == value)
                return;
            m_SourceAtlas = value;
            entryResolved = false;
            spriteEntry = null;
            material = value != null ? value.atlasMaterial : null;
            if (string.IsNullOrEmpty(m_SpriteName))
            {
                if (value != null && value.entries.Count > 0)
                {
                    SetEntry(value.entries[0]);
                    m_SpriteName = spriteEntry != null ? spriteEntry.name : null;
                }
            }
            else
            {
                string name = m_SpriteName;
                m_SpriteName = "";
                spriteName = name;
            }
            dirty = true;
            SyncRects(true);
        }
    }

    public string spriteName
    {
        get { return m_SpriteName; }
        set
        {
            if (string.IsNullOrEmpty(value))
            {
                if (string.IsNullOrEmpty(m_SpriteName))
                    return;
                m_SpriteName = "";
            }
            else if (m_SpriteName != value)
                m_SpriteName = value;
            else
                return;
            spriteEntry = null;
            dirty = true;
        }
    }

    public SpriteAtlas.SpriteRecord GetEntry()
    {
        if (!entryResolved)
            spriteEntry = null;
        if (spriteEntry == null && m_SourceAtlas != null)
        {
            if (!string.IsNullOrEmpty(m_SpriteName))
            {
                SpriteAtlas.SpriteRecord found = m_SourceAtlas.GetSprite(m_SpriteName);
                if (found != null)
                    SetEntry(found);
                else
                {
                    // A name the atlas lacks draws nothing (and says so once);
                    // the widget keeps its material and panel meanwhile.
                    if (warnedName != m_SpriteName)
                    {
                        warnedName = m_SpriteName;
                        Debug.LogWarning("The sprite " + UiTools.HierarchyPath(gameObject) + " names \"" + m_SpriteName +
                                         "\", which its atlas " + UiTools.HierarchyPath(m_SourceAtlas.gameObject) +
                                         " does not hold; it is not drawn", this);
                    }
                    return null;
                }
            }
            if (spriteEntry == null && m_SourceAtlas.entries.Count > 0)
            {
                SetEntry(m_SourceAtlas.entries[0]);
                m_SpriteName = spriteEntry != null ? spriteEntry.name : null;
            }
            if (spriteEntry != null)
                material = m_SourceAtlas.atlasMaterial;
        }
        return spriteEntry;
    }

    protected void SetEntry(SpriteAtlas.SpriteRecord record)
    {
        spriteEntry = record;
        entryResolved = true;
        material = record != null && m_SourceAtlas != null ? m_SourceAtlas.atlasMaterial : null;
    }

    public Rect entryUV
    {
        get
        {
            SyncRects(false);
            return m_EntryUV;
        }
    }

    public override Material material
    {
        get
        {
            Material stored = storedMaterial;
            if (stored != null)
                return stored;
            Material m = m_SourceAtlas != null ? m_SourceAtlas.atlasMaterial : null;
            spriteEntry = null;
            base.material = m;
            if (m != null)
                SyncRects(true);
            return m;
        }
        set { base.material = value; }
    }

    // The atlas's pixel size (1 without an atlas).
    protected float atlasPixelScale
    {
        get { return m_SourceAtlas != null ? m_SourceAtlas.pixelScale : 1f; }
    }

    // Copies the entry's rectangle (converted to texture coordinates once
    // per change); true when it changed.
    public virtual bool SyncRects(bool force)
    {
        SpriteAtlas.SpriteRecord record = GetEntry();
        if (record == null)
            return false;
        if (!force && entryRect == record.outer)
            return false;
        Texture tex = mainTexture;
        if (tex == null)
            return false;
        entryRect = record.outer;
        m_EntryUV = entryRect;
        if (m_SourceAtlas.coordinateSpace == SpriteAtlas.CoordinateSpace.Pixels)
            m_EntryUV = UiMath.PixelRectToUV(entryRect, tex.width, tex.height);
        dirty = true;
        return true;
    }

    // Left, top, right and bottom borders in pixels.
    public virtual Vector4 margins
    {
        get { return Vector4.zero; }
    }

    protected override void OnWidgetStart()
    {
        if (m_SourceAtlas != null)
            SyncRects(true);
    }

    protected override bool OnRefresh()
    {
        if (appliedName != m_SpriteName)
        {
            spriteEntry = null;
            dirty = true;
            appliedName = m_SpriteName;
            SyncRects(false);
            return true;
        }
        SyncRects(false);
        return false;
    }

    protected override void OnFillGeometry(UiList<Vector3> vertices, UiList<Vector2> uvs, UiList<Color> colors)
    {
        if (GetEntry() != null)
            FillQuad(vertices, uvs, colors);
    }

    // The plain one-quad fill over the unit rectangle.
    protected void FillQuad(UiList<Vector3> vertices, UiList<Vector2> uvs, UiList<Color> colors)
    {
        Rect uv = m_EntryUV;
        vertices.Add(new Vector3(1f, 0f, 0f));
        vertices.Add(new Vector3(1f, -1f, 0f));
        vertices.Add(new Vector3(0f, -1f, 0f));
        vertices.Add(new Vector3(0f, 0f, 0f));
        uvs.Add(new Vector2(uv.xMax, uv.yMax));
        uvs.Add(new Vector2(uv.xMax, uv.yMin));
        uvs.Add(new Vector2(uv.xMin, uv.yMin));
        uvs.Add(new Vector2(uv.xMin, uv.yMax));
        Color c = color;
        colors.Add(c);
        colors.Add(c);
        colors.Add(c);
        colors.Add(c);
    }

    // The pivot refers to the untrimmed sprite, paddings included.
    public override Vector2 anchorOffset
    {
        get
        {
            SpriteAtlas.SpriteRecord record = GetEntry();
            if (record == null)
                return Vector2.zero;
            float l = record.padLeft, r = record.padRight, t = record.padTop, b = record.padBottom;
            int column = (int)pivot % 3;
            int row = (int)pivot / 3;
            float x = column == 0 ? l : column == 1 ? (l - r - 1f) * 0.5f : -1f - r;
            float y = row == 0 ? -t : row == 1 ? (1f + b - t) * 0.5f : 1f + b;
            return new Vector2(x, y);
        }
    }

    // Scale to the entry's pixel size (times the atlas's pixel size), then
    // whole-pixel position.
    public override void SnapToPixels()
    {
        SpriteAtlas.SpriteRecord record = GetEntry();
        if (record == null)
            return;
        Transform t = ownTransform;
        Vector3 scale = t.localScale;
        Texture tex = mainTexture;
        if (tex != null)
        {
            Rect pixels = UiMath.UVRectToPixels(entryUV, tex.width, tex.height, true);
            float ps = atlasPixelScale;
            scale = new Vector3(Mathf.RoundToInt(pixels.width * ps), Mathf.RoundToInt(pixels.height * ps), 1f);
            t.localScale = scale;
        }
        int w = Mathf.RoundToInt(scale.x * (1f + record.padLeft + record.padRight));
        int h = Mathf.RoundToInt(scale.y * (1f + record.padTop + record.padBottom));
        Vector3 pos = t.localPosition;
        pos.z = Mathf.RoundToInt(pos.z);
        pos.x = (w % 2 == 1 && IsMiddleColumn(pivot)) ? Mathf.Floor(pos.x) + 0.5f : Mathf.Round(pos.x);
        pos.y = (h % 2 == 1 && IsMiddleRow(pivot)) ? Mathf.Ceil(pos.y) - 0.5f : Mathf.Round(pos.y);
        t.localPosition = pos;
    }
}
