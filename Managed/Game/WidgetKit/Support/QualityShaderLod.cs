using OrdelEngine;

// Keeps the shaders' level-of-detail limit at 100 per quality level.
public class QualityShaderLod : MonoBehaviour
{
    int appliedLod = 600;

    void Update()
    {
        int lod = (QualitySettings.GetQualityLevel() + 1) * 100;
        if (lod != appliedLod)
        {
            appliedLod = lod;
            Shader.globalMaximumLOD = lod;
        }
    }
}
