using OrdelEngine;

namespace ShaderEffects
{
    // Motion blur: every frame is blended into an accumulation image, which
    // is what the camera shows.
    public class AccumulationBlurEffect : ImageEffectBase
    {
        RenderTexture accumTexture;
        public float blurAmount = 0.8f;
        public bool extraBlur;

        public const string SourceProperty = "_MainTex";
        public const string WeightProperty = "_AccumOrig";

        protected override void Start()
        {
            if (!SystemInfo.supportsRenderTextures)
            {
                ImageEffectUtil.TurnOff(this, "the device does not support render textures");
                return;
            }
            base.Start();
        }

        protected override void OnDisable()
        {
            base.OnDisable();
            if (accumTexture != null)
                Object.DestroyImmediate(accumTexture);
            accumTexture = null;
        }

        void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (ImageEffectUtil.PassedThrough(this, source, destination))
                return;
            if (accumTexture == null || accumTexture.width != source.width || accumTexture.height != source.height)
            {
                if (accumTexture != null)
                    Object.DestroyImmediate(accumTexture);
                accumTexture = new RenderTexture(source.width, source.height, 0);
                accumTexture.hideFlags = ImageEffectUtil.Hidden;
                Graphics.Blit(source, accumTexture);
            }
            if (extraBlur)
            {
                RenderTexture small = RenderTexture.GetTemporary(ImageEffectUtil.QuarterSize(source.width),
                                                                 ImageEffectUtil.QuarterSize(source.height), 0);
                Graphics.Blit(accumTexture, small);
                Graphics.Blit(small, accumTexture);
                RenderTexture.ReleaseTemporary(small);
            }
            blurAmount = Mathf.Clamp(blurAmount, 0.0f, 0.92f);
            Material material = GetMaterial();
            material.SetTexture(SourceProperty, source);
            material.SetFloat(WeightProperty, 1.0f - blurAmount);
            Graphics.Blit(source, accumTexture, material);
            Graphics.Blit(accumTexture, destination);
        }
    }
}
