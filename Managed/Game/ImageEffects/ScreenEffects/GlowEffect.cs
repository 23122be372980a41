using OrdelEngine;

namespace ScreenEffects
{
    // Adds a blurred, thresholded copy of the image: shrunk to a quarter,
    // blurred once each way and added back at full size.
    public class GlowEffect : ScreenEffect
    {
        Material blurMaterial;
        Material compositeMaterial;
        public Shader blurShader;
        public Shader compositeShader;
        public float intensity = 0.5f;
        public float threshold = 0.0f;
        public float blurSpread = 1.0f;

        public const string GlowTexture = "_GlowTex";

        protected virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (PassedThrough(PrepareMaterials(), source, destination))
                return;
            RenderTexture half = Temporary(source, 2);
            RenderTexture q1 = Temporary(source, 4);
            RenderTexture q2 = Temporary(source, 4);
            Graphics.Blit(source, half);
            Graphics.Blit(half, q1);
            blurMaterial.SetVector(Offsets, new Vector4(0.0f, blurSpread * 1.0f / q1.height, 0.0f, 0.0f));
            Graphics.Blit(q1, q2, blurMaterial);
            blurMaterial.SetVector(Offsets, new Vector4(blurSpread * 1.0f / q1.width, 0.0f, 0.0f, 0.0f));
            Graphics.Blit(q2, q1, blurMaterial);
            compositeMaterial.SetTexture(GlowTexture, q1);
            compositeMaterial.SetFloat(Intensity, intensity);
            compositeMaterial.SetFloat(Threshold, threshold);
            Graphics.Blit(source, destination, compositeMaterial);
            RenderTexture.ReleaseTemporary(half);
            RenderTexture.ReleaseTemporary(q1);
            RenderTexture.ReleaseTemporary(q2);
        }

        protected override bool PrepareMaterials()
        {
            compositeMaterial = MaterialForShader(compositeShader, compositeMaterial);
            blurMaterial = MaterialForShader(blurShader, blurMaterial);
            return compositeMaterial != null && blurMaterial != null;
        }
    }
}
