using OrdelEngine;

// A one-parameter shader over the camera's image; without a material it
// copies the image unchanged.
public class SimpleImageEffect : MonoBehaviour
{
    public Shader shader;
    public Material material;
    public float amount;

    bool CheckResources()
    {
        return CameraEffectMaterials.Check(shader, ref material);
    }

    void Start()
    {
        CheckResources();
    }

    void OnDestroy()
    {
        CameraEffectMaterials.Release(ref material);
    }

    void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        if (!CheckResources())
        {
            Graphics.Blit(source, destination);
            return;
        }
        material.SetFloat("_Amount", amount);
        Graphics.Blit(source, destination, material);
    }
}
