using OrdelEngine;

namespace ShaderEffects
{
    // Adds a tinted copy of the image, blurred at a quarter of its size, on
    // top of the image.
    public class BloomGlowEffect : MonoBehaviour
    {
        public Shader compositeShader;
        Material m_CompositeMaterial;
        public Shader blurShader;
        Material m_BlurMaterial;
        public Shader downsampleShader;
        Material m_DownsampleMaterial;
        public float glowIntensity = 1.5f;
        public int blurIterations = 3;
        public float blurSpread = 0.7f;
        public Color glowTint = new Color(1.0f, 1.0f, 1.0f, 0.0f);

        static readonly Vector2[] s_Taps = new Vector2[4];

        Material compositeMaterial { get { return ImageEffectUtil.MaterialFor(compositeShader, ref m_CompositeMaterial); } }
        Material blurMaterial { get { return ImageEffectUtil.MaterialFor(blurShader, ref m_BlurMaterial); } }
        Material downsampleMaterial { get { return ImageEffectUtil.MaterialFor(downsampleShader, ref m_DownsampleMaterial); } }

        void Start()
        {
            if (!ImageEffectUtil.DeviceRunsImageEffects(this))
                return;
            // Every shader reference is checked: a missing one would fail at
            // the first frame instead.
            if (downsampleShader == null || blurShader == null || compositeShader == null)
            {
                ImageEffectUtil.TurnOff(this, "a shader is missing");
                return;
            }
            if (!blurMaterial.shader.isSupported || !compositeMaterial.shader.isSupported ||
                !downsampleMaterial.shader.isSupported)
                ImageEffectUtil.TurnOff(this, "its shader is not supported");
        }

        void OnDisable()
        {
            ImageEffectUtil.DestroyMaterial(ref m_CompositeMaterial);
            ImageEffectUtil.DestroyMaterial(ref m_BlurMaterial);
            ImageEffectUtil.DestroyMaterial(ref m_DownsampleMaterial);
        }

        public void FourTapCone(RenderTexture source, RenderTexture dest, int iteration)
        {
            float off = 0.5f + iteration * blurSpread;
            ImageEffectUtil.SetTaps(s_Taps, off, off, -off, off, off, -off, -off, -off);
            Graphics.BlitMultiTap(source, dest, blurMaterial, s_Taps);
        }

        void DownSample(RenderTexture source, RenderTexture dest)
        {
            downsampleMaterial.color = new Color(glowTint.r, glowTint.g, glowTint.b, glowTint.a / 4.0f);
            Graphics.Blit(source, dest, downsampleMaterial);
        }

        public void BlitGlow(RenderTexture source, RenderTexture dest)
        {
            compositeMaterial.color = new Color(1.0f, 1.0f, 1.0f, Mathf.Clamp01(glowIntensity));
            Graphics.Blit(source, dest, compositeMaterial);
        }

        void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (ImageEffectUtil.PassedThrough(this, source, destination))
                return;
            glowIntensity = Mathf.Clamp(glowIntensity, 0.0f, 10.0f);
            blurIterations = Mathf.Clamp(blurIterations, 0, 30);
            blurSpread = Mathf.Clamp(blurSpread, 0.5f, 1.0f);

            int w = ImageEffectUtil.QuarterSize(source.width);
            int h = ImageEffectUtil.QuarterSize(source.height);
            RenderTexture a = RenderTexture.GetTemporary(w, h, 0);
            RenderTexture b = RenderTexture.GetTemporary(w, h, 0);
            DownSample(source, a);
            float boost = Mathf.Clamp01((glowIntensity - 1.0f) / 4.0f);
            blurMaterial.color = new Color(1.0f, 1.0f, 1.0f, 0.25f + boost);
            for (int i = 0; i < blurIterations; ++i)
            {
                if (i % 2 == 0)
                    FourTapCone(a, b, i);
                else
                    FourTapCone(b, a, i);
            }
            Graphics.Blit(source, destination);
            BlitGlow(blurIterations % 2 == 1 ? b : a, destination);
            RenderTexture.ReleaseTemporary(a);
            RenderTexture.ReleaseTemporary(b);
        }
    }
}
