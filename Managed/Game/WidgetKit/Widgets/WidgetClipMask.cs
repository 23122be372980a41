using OrdelEngine;

// The clip shaders' fixed-function cut, for devices that cannot run their
// programs: one small mask, opaque inside and clear on its one-texel rim,
// sampled nearest and clamped, so that every coordinate off the inside reads
// clear; and the matrix that maps a panel-space position onto it, the clip
// rectangle onto the inside's edges. The shaders multiply the widget's alpha
// by what the mask reads there.
public static class WidgetClipMask
{
    public const string kTextureProperty = "_ClipMask";
    public const string kMatrixProperty = "_ClipMaskMatrix";
    const int kSize = 16;
    // The inside spans texels 1 to 14: from the centre to its edge is 7 of 16.
    const float kInsideHalf = 7f / kSize;

    static Texture2D s_Texture;

    // Made on first use and kept for the run (shared by every clipped draw call).
    public static Texture2D texture
    {
        get
        {
            if (s_Texture == null)
                s_Texture = MakeTexture();
            return s_Texture;
        }
    }

    static Texture2D MakeTexture()
    {
        Texture2D mask = new Texture2D(kSize, kSize, TextureFormat.Alpha8, false);
        mask.name = "Widget clip mask";
        mask.hideFlags = HideFlags.HideAndDontSave;
        mask.filterMode = FilterMode.Point;
        mask.wrapMode = TextureWrapMode.Clamp;
        Color clear = new Color(1f, 1f, 1f, 0f);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                mask.SetPixel(x, y, x == 0 || y == 0 || x == kSize - 1 || y == kSize - 1 ? clear : Color.white);
        mask.Apply(false, false);
        return mask;
    }

    // Panel space to mask coordinates for the clip rectangle centred on
    // (cx, cy) with half sizes (hx, hy): (cx ± hx, cy ± hy) lands on the
    // inside's edges.
    public static Matrix4x4 Matrix(float cx, float cy, float hx, float hy)
    {
        Matrix4x4 m = Matrix4x4.identity;
        m.m00 = kInsideHalf / hx;
        m.m03 = 0.5f - kInsideHalf * cx / hx;
        m.m11 = kInsideHalf / hy;
        m.m13 = 0.5f - kInsideHalf * cy / hy;
        m.m22 = 0f;
        return m;
    }
}
