using OrdelEngine;

// A sprite drawn as a nine-cell grid: the corners keep their pixel size, the
// edges stretch along one axis and the middle along both. The atlas entry's
// inner rectangle marks the stretchable middle.
public class SlicedSpriteWidget : SpriteWidget
{
    [SerializeField] bool m_FillCenter = true;

    protected Rect innerRect;
    protected Rect m_InnerUV;
    Vector3 lastScale = Vector3.one;

    public bool fillCenter
    {
        get { return m_FillCenter; }
        set
        {
            if (m_FillCenter != value)
            {
                m_FillCenter = value;
                Invalidate();
            }
        }
    }

    public Rect innerUV
    {
        get
        {
            SyncRects(false);
            return m_InnerUV;
        }
    }

    public override Vector4 margins
    {
        get
        {
            SpriteAtlas.SpriteRecord record = GetEntry();
            if (record == null)
                return Vector4.zero;
            Rect outer = record.outer;
            Rect inner = record.inner;
            Texture tex = mainTexture;
            if (sourceAtlas.coordinateSpace == SpriteAtlas.CoordinateSpace.TexCoords && tex != null)
            {
                outer = UiMath.UVRectToPixels(outer, tex.width, tex.height, true);
                inner = UiMath.UVRectToPixels(inner, tex.width, tex.height, true);
            }
            return new Vector4(inner.x - outer.x, inner.y - outer.y, outer.xMax - inner.xMax, outer.yMax - inner.yMax) *
                   sourceAtlas.pixelScale;
        }
    }

    public override bool SyncRects(bool force)
    {
        Vector3 scale = ownTransform.localScale;
        if (scale != lastScale)
        {
            lastScale = scale;
            dirty = true;
        }
        SpriteAtlas.SpriteRecord record = GetEntry();
        if (record == null)
            return false;
        if (!force && innerRect == record.inner && entryRect == record.outer)
            return false;
        Texture tex = mainTexture;
        if (tex == null)
            return false;
        innerRect = record.inner;
        entryRect = record.outer;
        m_InnerUV = innerRect;
        m_EntryUV = entryRect;
        if (sourceAtlas.coordinateSpace == SpriteAtlas.CoordinateSpace.Pixels)
        {
            m_EntryUV = UiMath.PixelRectToUV(entryRect, tex.width, tex.height);
            m_InnerUV = UiMath.PixelRectToUV(innerRect, tex.width, tex.height);
        }
        return true;
    }

    public override void SnapToPixels()
    {
        Transform t = ownTransform;
        Vector3 pos = t.localPosition;
        t.localPosition = new Vector3(Mathf.RoundToInt(pos.x), Mathf.RoundToInt(pos.y), Mathf.RoundToInt(pos.z));
        Vector3 scale = t.localScale;
        t.localScale = new Vector3(Mathf.RoundToInt(scale.x), Mathf.RoundToInt(scale.y), 1f);
    }

    protected override void OnFillGeometry(UiList<Vector3> vertices, UiList<Vector2> uvs, UiList<Color> colors)
    {
        if (GetEntry() == null)
            return;
        if (m_EntryUV == m_InnerUV)
        {
            FillQuad(vertices, uvs, colors);
            return;
        }
        float[] X = { 0f, 0f, 1f, 1f };
        float[] Y = { 0f, 0f, -1f, -1f };
        float[] U = new float[4];
        float[] V = new float[4];
        Texture tex = mainTexture;
        if (tex != null)
            SliceGrid(tex, X, Y, U, V);
        Color c = color;
        for (int col = 0; col < 3; ++col)
        {
            for (int row = 0; row < 3; ++row)
            {
                if (col == 1 && row == 1 && !m_FillCenter)
                    continue;
                vertices.Add(new Vector3(X[col + 1], Y[row], 0f));
                vertices.Add(new Vector3(X[col + 1], Y[row + 1], 0f));
                vertices.Add(new Vector3(X[col], Y[row + 1], 0f));
                vertices.Add(new Vector3(X[col], Y[row], 0f));
                uvs.Add(new Vector2(U[col + 1], V[row]));
                uvs.Add(new Vector2(U[col + 1], V[row + 1]));
                uvs.Add(new Vector2(U[col], V[row + 1]));
                uvs.Add(new Vector2(U[col], V[row]));
                colors.Add(c);
                colors.Add(c);
                colors.Add(c);
                colors.Add(c);
            }
        }
    }

    // The column and row positions in unit-rectangle units (borders keep
    // their pixel size whatever the widget's size) and their texture coordinates.
    void SliceGrid(Texture tex, float[] X, float[] Y, float[] U, float[] V)
    {
        Rect o = m_EntryUV, i = m_InnerUV;
        float p = sourceAtlas.pixelScale;
        float left = (i.x - o.x) * p;
        float right = (o.xMax - i.xMax) * p;
        float top = (i.yMax - o.yMax) * p;
        float bottom = (o.y - i.y) * p;
        Vector3 scale = ownTransform.localScale;
        float sx = Mathf.Max(0f, scale.x) / tex.width;
        float sy = Mathf.Max(0f, scale.y) / tex.height;
        float L = left / sx, R = right / sx, T = top / sy, B = bottom / sy;
        Pivot pv = pivot;
        if (pv == Pivot.TopRight || pv == Pivot.Right || pv == Pivot.BottomRight)
        {
            X[0] = Mathf.Min(0f, 1f - (R + L));
            X[1] = X[0] + L;
            X[2] = X[0] + Mathf.Max(L, 1f - R);
            X[3] = X[0] + Mathf.Max(L + R, 1f);
        }
        else
        {
            X[0] = 0f;
            X[1] = L;
            X[2] = Mathf.Max(L, 1f - R);
            X[3] = Mathf.Max(L + R, 1f);
        }
        if (pv == Pivot.BottomLeft || pv == Pivot.Bottom || pv == Pivot.BottomRight)
        {
            Y[0] = Mathf.Max(0f, -1f - (B + T));
            Y[1] = Y[0] + T;
            Y[2] = Y[0] + Mathf.Min(T, -1f - B);
            Y[3] = Y[0] + Mathf.Min(T + B, -1f);
        }
        else
        {
            Y[0] = 0f;
            Y[1] = T;
            Y[2] = Mathf.Min(T, -1f - B);
            Y[3] = Mathf.Min(T + B, -1f);
        }
        U[0] = o.x;
        U[1] = i.x;
        U[2] = i.xMax;
        U[3] = o.xMax;
        V[0] = o.yMax;
        V[1] = i.yMax;
        V[2] = i.y;
        V[3] = o.y;
    }
}
