using OrdelEngine;

namespace ScreenEffects
{
    // Bright parts of the image glow at a quarter of the size and, when asked,
    // grow lens flares: ghosts, horizontal streaks or both; one composite
    // pass lays the result over the full-size image.
    public class BloomFlareEffect : ScreenEffect
    {
        public Shader flareShader;
        Material flareMaterial;
        public Shader fadeShader;
        Material fadeMaterial;
        public Shader blurShader;
        Material blurMaterial;
        public Shader addShader;
        Material addMaterial;
        public Shader compositeShader;
        Material compositeMaterial;
        public Shader stretchShader;
        Material stretchMaterial;
        public Shader brightShader;
        Material brightMaterial;
        public int unusedSetting;
        public int compositeMode = 0;
        public float blurSpread = 1.5f;
        public float maskAmount = 0.5f;
        public float bloomIntensity = 1.0f;
        public float bloomThreshold = 0.5f;
        public int blurIterations = 2;
        public bool flaresOn = false;
        public int flareBlurIterations = 2;
        public int flareMode = 1;
        public float stretchWidth = 3.5f;
        public float flareIntensity = 1.0f;
        public float flareThreshold = 0.3f;
        public Color flareColorA = new Color(0.4f, 0.4f, 0.8f, 0.75f);
        public Color flareColorB = new Color(0.4f, 0.8f, 0.8f, 0.75f);
        public Color flareColorC = new Color(0.8f, 0.4f, 0.8f, 0.75f);
        public Color flareColorD = new Color(0.8f, 0.4f, 0.0f, 0.75f);
        public float unusedScale = 1.0f;

        public const string Tint = "_Tint";
        public const string StretchWidth = "_StretchWidth";
        public const string MaskAmount = "_MaskAmount";
        public const string FadeAmount = "_FadeAmount";
        public static readonly string[] FlareColors = { "_FlareColorA", "_FlareColorB", "_FlareColorC", "_FlareColorD" };
        const float BaseTexel = 0.001953125f;
        const int DownsamplePass = 2;

        protected virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (PassedThrough(PrepareMaterials(), source, destination))
                return;
            float aspect = (1.0f * source.width) / (1.0f * source.height);
            RenderTexture half = Temporary(source, 2);
            RenderTexture q1 = Temporary(source, 4);
            RenderTexture q2 = Temporary(source, 4);
            RenderTexture q3 = Temporary(source, 4);

            Graphics.Blit(source, half, compositeMaterial, DownsamplePass);
            Graphics.Blit(half, q1, compositeMaterial, DownsamplePass);
            RenderTexture.ReleaseTemporary(half);
            BrightPass(bloomThreshold, maskAmount, q1, q2);

            if (blurIterations < 1)
                blurIterations = 1;
            float spread = blurIterations * 1.0f * blurSpread;
            for (int i = 0; i < blurIterations; ++i)
            {
                blurMaterial.SetVector(Offsets, new Vector4(0.0f, spread * BaseTexel, 0.0f, 0.0f));
                Graphics.Blit(i == 0 ? q2 : q1, q3, blurMaterial);
                blurMaterial.SetVector(Offsets, new Vector4(spread / aspect * BaseTexel, 0.0f, 0.0f, 0.0f));
                Graphics.Blit(q3, q1, blurMaterial);
            }
            if (flaresOn)
                Flares(aspect, q1, q2, q3);

            compositeMaterial.SetFloat(SecondIntensity, bloomIntensity);
            compositeMaterial.SetTexture(SecondTexture, source);
            Graphics.Blit(q1, destination, compositeMaterial, compositeMode);
            RenderTexture.ReleaseTemporary(q1);
            RenderTexture.ReleaseTemporary(q2);
            RenderTexture.ReleaseTemporary(q3);
        }

        // The flares grown from the bloom in q1, drawn back into q1.
        void Flares(float aspect, RenderTexture q1, RenderTexture q2, RenderTexture q3)
        {
            if (flareMode == 0)
            {
                BrightPass(flareThreshold, 0.0f, q1, q3);
                blurMaterial.SetVector(Offsets, new Vector4(0.0f, 2.0f / (1.0f * q1.height), 0.0f, 0.0f));
                Graphics.Blit(q3, q2, blurMaterial);
                blurMaterial.SetVector(Offsets, new Vector4(2.0f / (1.0f * q1.width), 0.0f, 0.0f, 0.0f));
                Graphics.Blit(q2, q3, blurMaterial);
                FadePass(0.975f, q3, q2);
                FlarePass(q2, q1);
                return;
            }
            stretchMaterial.SetVector(ThresholdVector, new Vector4(flareThreshold, 1.0f / (1.0f - flareThreshold), 0.0f, 0.0f));
            stretchMaterial.SetVector(Tint, flareColorA * flareColorA.a * flareIntensity);
            Graphics.Blit(q3, q2, stretchMaterial, 2);
            Graphics.Blit(q2, q3, stretchMaterial, 3);
            stretchMaterial.SetVector(Offsets, new Vector4(blurSpread * 1.0f / aspect * BaseTexel, 0.0f, 0.0f, 0.0f));
            stretchMaterial.SetFloat(StretchWidth, stretchWidth);
            Graphics.Blit(q3, q2, stretchMaterial, 1);
            stretchMaterial.SetFloat(StretchWidth, stretchWidth * 2.0f);
            Graphics.Blit(q2, q3, stretchMaterial, 1);
            stretchMaterial.SetFloat(StretchWidth, stretchWidth * 4.0f);
            Graphics.Blit(q3, q2, stretchMaterial, 1);
            for (int i = 0; i < flareBlurIterations; ++i)
            {
                Vector4 across = new Vector4(stretchWidth * 2.0f / aspect * BaseTexel, 0.0f, 0.0f, 0.0f);
                blurMaterial.SetVector(Offsets, across);
                Graphics.Blit(q2, q3, blurMaterial);
                blurMaterial.SetVector(Offsets, across);
                Graphics.Blit(q3, q2, blurMaterial);
            }
            if (flareMode != 1)
            {
                FadePass(1.0f, q2, q3);
                FlarePass(q3, q2);
            }
            AddPass(1.0f, q2, q1);
        }

        void BrightPass(float threshold, float mask, RenderTexture from, RenderTexture to)
        {
            brightMaterial.SetVector(Threshold, new Vector4(threshold, 1.0f / (1.0f - threshold), 0.0f, 0.0f));
            brightMaterial.SetFloat(MaskAmount, mask);
            Graphics.Blit(from, to, brightMaterial);
        }

        void FadePass(float amount, RenderTexture from, RenderTexture to)
        {
            fadeMaterial.SetFloat(FadeAmount, amount);
            Graphics.Blit(from, to, fadeMaterial);
        }

        void FlarePass(RenderTexture from, RenderTexture to)
        {
            flareMaterial.SetVector(FlareColors[0], flareColorA * flareIntensity);
            flareMaterial.SetVector(FlareColors[1], flareColorB * flareIntensity);
            flareMaterial.SetVector(FlareColors[2], flareColorC * flareIntensity);
            flareMaterial.SetVector(FlareColors[3], flareColorD * flareIntensity);
            Graphics.Blit(from, to, flareMaterial);
        }

        void AddPass(float amount, RenderTexture from, RenderTexture to)
        {
            addMaterial.SetFloat(Intensity, amount);
            Graphics.Blit(from, to, addMaterial);
        }

        protected override bool PrepareMaterials()
        {
            compositeMaterial = MaterialForShader(compositeShader, compositeMaterial);
            flareMaterial = MaterialForShader(flareShader, flareMaterial);
            fadeMaterial = MaterialForShader(fadeShader, fadeMaterial);
            blurMaterial = MaterialForShader(blurShader, blurMaterial);
            addMaterial = MaterialForShader(addShader, addMaterial);
            stretchMaterial = MaterialForShader(stretchShader, stretchMaterial);
            brightMaterial = MaterialForShader(brightShader, brightMaterial);
            return compositeMaterial != null && flareMaterial != null && fadeMaterial != null && blurMaterial != null &&
                   addMaterial != null && stretchMaterial != null && brightMaterial != null;
        }
    }
}
