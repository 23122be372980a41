using OrdelEngine;

// A sprite whose inner rectangle tiles the widget at native pixel size; the
// partial tiles at the far edges are clipped, texture coordinates included.
public class TiledSpriteWidget : SlicedSpriteWidget
{
    public override Vector4 margins
    {
        get { return Vector4.zero; }
    }

    protected override void OnFillGeometry(UiList<Vector3> vertices, UiList<Vector2> uvs, UiList<Color> colors)
    {
        Material m = material;
        Texture tex = m != null ? m.mainTexture : null;
        if (tex == null || GetEntry() == null)
            return;
        Rect r = innerRect;
        if (sourceAtlas.coordinateSpace == SpriteAtlas.CoordinateSpace.TexCoords)
            r = UiMath.UVRectToPixels(r, tex.width, tex.height, true);
        Vector3 scale = ownTransform.localScale;
        float p = sourceAtlas.pixelScale;
        float tileW = Mathf.Abs(r.width / scale.x) * p;
        float tileH = Mathf.Abs(r.height / scale.y) * p;
        if (!(tileW >= 0.01f) || !(tileH >= 0.01f))
        {
            Debug.LogWarning("The tiles of " + UiTools.HierarchyPath(gameObject) +
                             " are smaller than a hundredth of the widget; they are drawn at that size", this);
            tileW = 0.01f;
            tileH = 0.01f;
        }
        float uMin = r.x / tex.width;
        float vMin = r.y / tex.height;
        float uMax = (r.x + r.width) / tex.width;
        float vMax = (r.y + r.height) / tex.height;
        float u = uMax, v = vMax;
        Color c = color;
        for (float y = 0f; y < 1f; y += tileH)
        {
            float x = 0f;
            u = uMax;
            float y2 = y + tileH;
            if (y2 > 1f)
            {
                v = vMin + (vMax - vMin) * (1f - y) / (y2 - y);
                y2 = 1f;
            }
            for (; x < 1f; x += tileW)
            {
                float x2 = x + tileW;
                if (x2 > 1f)
                {
                    u = uMin + (uMax - uMin) * (1f - x) / (x2 - x);
                    x2 = 1f;
                }
                vertices.Add(new Vector3(x2, -y, 0f));
                vertices.Add(new Vector3(x2, -y2, 0f));
                vertices.Add(new Vector3(x, -y2, 0f));
                vertices.Add(new Vector3(x, -y, 0f));
                uvs.Add(new Vector2(u, 1f - vMin));
                uvs.Add(new Vector2(u, 1f - v));
                uvs.Add(new Vector2(uMin, 1f - v));
                uvs.Add(new Vector2(uMin, 1f - vMin));
                colors.Add(c);
                colors.Add(c);
                colors.Add(c);
                colors.Add(c);
            }
        }
    }
}
