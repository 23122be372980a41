using OrdelEngine;

namespace ShaderEffects
{
    // Eye adaptation: the image's luminance, reduced to one pixel, is
    // followed by a remembered value at a set rate per second, and the image's
    // contrast is stretched by that value.
    public class LuminanceAdaptationEffect : MonoBehaviour
    {
        RenderTexture[] adaptRenderTex = new RenderTexture[2];
        public Shader luminanceShader;
        Material m_LuminanceMaterial;
        public Shader reduceShader;
        Material m_ReduceMaterial;
        public Shader adaptShader;
        Material m_AdaptMaterial;
        public Shader applyShader;
        Material m_ApplyMaterial;
        public float adaptationSpeed = 0.02f;
        public float limitMinimum = 0.2f;
        public float limitMaximum = 0.6f;
        int curAdaptIndex;
        // Fresh targets hold nothing yet: the first adaptation takes the
        // measured value as it is.
        bool m_TargetsFresh;

        public const string AdaptTextureProperty = "_AdaptTex";
        public const string CurrentLuminanceProperty = "_CurTex";
        public const string AdaptParamsProperty = "_AdaptParams";

        Material luminanceMaterial { get { return ImageEffectUtil.MaterialFor(luminanceShader, ref m_LuminanceMaterial); } }
        Material reduceMaterial { get { return ImageEffectUtil.MaterialFor(reduceShader, ref m_ReduceMaterial); } }
        Material adaptMaterial { get { return ImageEffectUtil.MaterialFor(adaptShader, ref m_AdaptMaterial); } }
        Material applyMaterial { get { return ImageEffectUtil.MaterialFor(applyShader, ref m_ApplyMaterial); } }

        static bool Runs(Shader shader)
        {
            return shader != null && shader.isSupported;
        }

        void Start()
        {
            if (!ImageEffectUtil.DeviceRunsImageEffects(this))
                return;
            if (!Runs(adaptShader) || !Runs(applyShader) || !Runs(luminanceShader) || !Runs(reduceShader))
                ImageEffectUtil.TurnOff(this, "its shader is missing or not supported");
        }

        void OnEnable()
        {
            for (int i = 0; i < 2; ++i)
            {
                if (adaptRenderTex[i] != null)
                    continue;
                adaptRenderTex[i] = new RenderTexture(1, 1, 32);
                adaptRenderTex[i].hideFlags = ImageEffectUtil.Hidden;
                m_TargetsFresh = true;
            }
        }

        void OnDisable()
        {
            for (int i = 0; i < 2; ++i)
            {
                if (adaptRenderTex[i] != null)
                    Object.DestroyImmediate(adaptRenderTex[i]);
                adaptRenderTex[i] = null;
            }
            ImageEffectUtil.DestroyMaterial(ref m_LuminanceMaterial);
            ImageEffectUtil.DestroyMaterial(ref m_ReduceMaterial);
            ImageEffectUtil.DestroyMaterial(ref m_AdaptMaterial);
            ImageEffectUtil.DestroyMaterial(ref m_ApplyMaterial);
        }

        void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (ImageEffectUtil.PassedThrough(this, source, destination))
                return;
            RenderTexture luminance = RenderTexture.GetTemporary(source.width, source.height, 0);
            Graphics.Blit(source, luminance, luminanceMaterial);
            while (luminance.width > 1 || luminance.height > 1)
            {
                RenderTexture next = RenderTexture.GetTemporary(Mathf.Max(1, luminance.width / 2), Mathf.Max(1, luminance.height / 2), 0);
                Graphics.Blit(luminance, next, reduceMaterial);
                RenderTexture.ReleaseTemporary(luminance);
                luminance = next;
            }
            CalculateAdaptation(luminance);
            applyMaterial.SetTexture(AdaptTextureProperty, adaptRenderTex[curAdaptIndex]);
            Graphics.Blit(source, destination, applyMaterial);
            RenderTexture.ReleaseTemporary(luminance);
        }

        void CalculateAdaptation(Texture currentLuminance)
        {
            int previous = curAdaptIndex;
            curAdaptIndex = (curAdaptIndex + 1) % 2;
            float rate = 1.0f - Mathf.Pow(1.0f - adaptationSpeed, 30.0f * Time.deltaTime);
            rate = Mathf.Clamp(rate, 0.01f, 1.0f);
            if (m_TargetsFresh)
                rate = 1.0f;
            m_TargetsFresh = false;
            adaptMaterial.SetTexture(CurrentLuminanceProperty, currentLuminance);
            adaptMaterial.SetVector(AdaptParamsProperty, new Vector4(rate, limitMinimum, limitMaximum, 0.0f));
            Graphics.Blit(adaptRenderTex[previous], adaptRenderTex[curAdaptIndex], adaptMaterial);
        }
    }
}
