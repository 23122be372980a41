using OrdelEngine;

// A texture over the whole screen, drawn through a material on top of the
// GUI, with a mask and three pairs of values handed to the material.
public class ScreenMaterialOverlay : MonoBehaviour
{
    public Shader shader;
    public Texture image;
    public Texture maskTexture;
    public Material material;
    public float scaleX = 1f, scaleY = 1f;
    public float tilingX = 1f, tilingY = 1f;
    public float offsetX, offsetY;

    void Start()
    {
        CameraEffectMaterials.Check(shader, ref material);
    }

    void OnDestroy()
    {
        CameraEffectMaterials.Release(ref material);
    }

    void OnGUI()
    {
        if (Event.current.type != EventType.Repaint || material == null || image == null)
            return;
        material.SetFloat("_ScaleY", scaleY);
        material.SetFloat("_ScaleX", scaleX);
        material.SetFloat("_TilingY", tilingY);
        material.SetFloat("_TilingX", tilingX);
        material.SetFloat("_OffsetY", offsetY);
        material.SetFloat("_OffsetX", offsetX);
        material.SetTexture("_MaskTex", maskTexture);
        Graphics.DrawTexture(new Rect(0f, 0f, Screen.width, Screen.height), image, material);
    }
}
