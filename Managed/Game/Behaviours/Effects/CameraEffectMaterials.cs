using OrdelEngine;

// The camera effects' one way to their material: made once from the
// effect's shader, kept out of saved scenes, and re-used; an effect without
// one copies its image unchanged.
public static class CameraEffectMaterials
{
    // Makes the material when there is a shader and none yet; whether the
    // effect has a material to draw with. A shader this device cannot run
    // makes none: its material would draw the error shader (one magenta pass)
    // and ask that shader for passes it does not have.
    public static bool Check(Shader shader, ref Material material)
    {
        if (shader != null && material == null && shader.isSupported)
        {
            material = new Material(shader);
            material.hideFlags = (HideFlags)4;
        }
        return material != null;
    }

    public static void Release(ref Material material)
    {
        if (material != null)
            Object.DestroyImmediate(material);
        material = null;
    }
}
