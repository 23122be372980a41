using OrdelEngine;

// A widget showing a whole texture (not an atlas sprite) with its own material.
public class TextureWidget : UIWidget
{
    public override bool retainsMaterial
    {
        get { return true; }
    }

    protected override void OnFillGeometry(UiList<Vector3> vertices, UiList<Vector2> uvs, UiList<Color> colors)
    {
        vertices.Add(new Vector3(1f, 0f, 0f));
        vertices.Add(new Vector3(1f, -1f, 0f));
        vertices.Add(new Vector3(0f, -1f, 0f));
        vertices.Add(new Vector3(0f, 0f, 0f));
        uvs.Add(new Vector2(1f, 1f));
        uvs.Add(new Vector2(1f, 0f));
        uvs.Add(new Vector2(0f, 0f));
        uvs.Add(new Vector2(0f, 1f));
        Color c = color;
        colors.Add(c);
        colors.Add(c);
        colors.Add(c);
        colors.Add(c);
    }

    // The texture's pixel size, then whole pixels.
    public override void SnapToPixels()
    {
        Texture tex = mainTexture;
        if (tex != null)
            ownTransform.localScale = new Vector3(tex.width, tex.height, 1f);
        base.SnapToPixels();
    }
}
