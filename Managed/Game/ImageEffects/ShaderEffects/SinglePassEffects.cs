using OrdelEngine;

namespace ShaderEffects
{
    // Shader property names shared by the single-pass effects.
    static class SinglePassProperties
    {
        public const string Ramp = "_RampTex";
        public const string RampOffset = "_RampOffset";
        public const string Threshold = "_Threshold";
    }

    // Remaps each colour channel through a ramp texture.
    public class RampColorEffect : ImageEffectBase
    {
        public Texture textureRamp;

        void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (ImageEffectUtil.PassedThrough(this, source, destination))
                return;
            Material material = GetMaterial();
            material.SetTexture(SinglePassProperties.Ramp, textureRamp);
            Graphics.Blit(source, destination, material);
        }
    }

    // Darkens pixels whose neighbours differ by more than the threshold.
    public class EdgeOutlineEffect : ImageEffectBase
    {
        public float threshold = 0.2f;

        void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (ImageEffectUtil.PassedThrough(this, source, destination))
                return;
            Material material = GetMaterial();
            material.SetFloat(SinglePassProperties.Threshold, threshold * threshold);
            Graphics.Blit(source, destination, material);
        }
    }

    // Maps the image's brightness, shifted by the offset, through a ramp.
    public class RampGrayscaleEffect : ImageEffectBase
    {
        public Texture textureRamp;
        public float rampOffset;

        void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (ImageEffectUtil.PassedThrough(this, source, destination))
                return;
            Material material = GetMaterial();
            material.SetTexture(SinglePassProperties.Ramp, textureRamp);
            material.SetFloat(SinglePassProperties.RampOffset, rampOffset);
            Graphics.Blit(source, destination, material);
        }
    }

    // Draws the image through its shader with no settings of its own.
    public class ShaderOnlyEffect : ImageEffectBase
    {
        void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (ImageEffectUtil.PassedThrough(this, source, destination))
                return;
            Graphics.Blit(source, destination, GetMaterial());
        }
    }

    // Turns the image around a centre, the most at the centre and not at all
    // beyond the radius.
    public class RotationDistortion : ImageEffectBase
    {
        public Vector2 radius = new Vector2(0.3f, 0.3f);
        public float angle = 50.0f;
        public Vector2 center = new Vector2(0.5f, 0.5f);

        void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (ImageEffectUtil.PassedThrough(this, source, destination))
                return;
            ImageEffectUtil.RenderDistortion(GetMaterial(), source, destination, angle, center, radius);
        }
    }

    // The rotation distortion with a wider default radius.
    public class RotationDistortionWide : RotationDistortion
    {
        public RotationDistortionWide()
        {
            radius = new Vector2(0.4f, 0.4f);
        }
    }
}
