using System.Collections;
using OrdelEngine;

// Shows a downloaded image on the texture widget of its object: the image at
// `address` is fetched when the behaviour starts, put on the widget's material
// (one is made when the widget has none) and the widget takes the image's
// pixel size. A failed download changes nothing.
public class TextureDownload : MonoBehaviour
{
    const string kShaderName = "Widget Kit/Transparent Colored";

    public string address = "http://127.0.0.1/widget-image.png";

    Texture2D downloaded;
    Material createdMaterial;

    public Texture2D downloadedTexture
    {
        get { return downloaded; }
    }

    IEnumerator Start()
    {
        WWW request = new WWW(address);
        yield return request;
        if (string.IsNullOrEmpty(request.error))
            downloaded = request.texture;
        if (downloaded != null)
            Show(GetComponent<TextureWidget>());
        request.Dispose();
    }

    void Show(TextureWidget widget)
    {
        if (widget == null)
            return;
        Material m = widget.material;
        if (m == null)
        {
            Shader shader = Shader.Find(kShaderName);
            if (shader == null)
            {
                Debug.LogWarning(UiTools.HierarchyPath(gameObject) + ": no shader \"" + kShaderName +
                                 "\" for the downloaded image");
                return;
            }
            createdMaterial = new Material(shader);
            m = createdMaterial;
        }
        m.mainTexture = downloaded;
        // Given again, so that the widget reads the new texture and its panel rebuilds.
        widget.material = null;
        widget.material = m;
        widget.SnapToPixels();
    }

    void OnDestroy()
    {
        if (createdMaterial != null)
            Destroy(createdMaterial);
        if (downloaded != null)
            Destroy(downloaded);
    }
}
