using OrdelEngine;

namespace ShaderEffects
{
    // Old film look: moving grain plus scratches at random spots, both tiled
    // textures, their strength re-rolled each frame inside set limits.
    public class FilmNoiseEffect : MonoBehaviour
    {
        public Texture grainTexture;
        public Texture scratchTexture;
        public Shader primaryShader;
        public Shader alternativeShader;
        Material m_PrimaryMaterial;
        Material m_AlternativeMaterial;
        public bool usePrimary = true;
        bool primaryFallback;
        public float grainIntensityMin = 0.1f;
        public float grainIntensityMax = 0.2f;
        public float grainSize = 2.0f;
        public float scratchIntensityMin = 0.05f;
        public float scratchIntensityMax = 0.25f;
        public float scratchFPS = 10.0f;
        public float scratchJitter = 0.01f;
        float scratchTimeLeft;
        float scratchX;
        float scratchY;

        public const string GrainProperty = "_GrainTex";
        public const string ScratchProperty = "_ScratchTex";
        public const string GrainOffsetScaleProperty = "_GrainOffsetScale";
        public const string ScratchOffsetScaleProperty = "_ScratchOffsetScale";
        public const string IntensityProperty = "_Intensity";

        void Start()
        {
            if (!ImageEffectUtil.DeviceRunsImageEffects(this))
                return;
            if (primaryShader == null || alternativeShader == null)
            {
                ImageEffectUtil.TurnOff(this, "a noise shader is missing");
                return;
            }
            if (!primaryShader.isSupported)
                ImageEffectUtil.TurnOff(this, "its shader is not supported");
            else if (!alternativeShader.isSupported)
                primaryFallback = true;
        }

        protected Material GetMaterial()
        {
            ImageEffectUtil.MaterialFor(primaryShader, ref m_PrimaryMaterial);
            if (!primaryFallback)
                ImageEffectUtil.MaterialFor(alternativeShader, ref m_AlternativeMaterial);
            return primaryFallback || usePrimary ? m_PrimaryMaterial : m_AlternativeMaterial;
        }

        void OnDisable()
        {
            ImageEffectUtil.DestroyMaterial(ref m_PrimaryMaterial);
            ImageEffectUtil.DestroyMaterial(ref m_AlternativeMaterial);
        }

        void SanitizeParameters()
        {
            grainIntensityMin = Mathf.Clamp(grainIntensityMin, 0.0f, 5.0f);
            grainIntensityMax = Mathf.Clamp(grainIntensityMax, 0.0f, 5.0f);
            scratchIntensityMin = Mathf.Clamp(scratchIntensityMin, 0.0f, 5.0f);
            scratchIntensityMax = Mathf.Clamp(scratchIntensityMax, 0.0f, 5.0f);
            scratchFPS = Mathf.Clamp(scratchFPS, 1.0f, 30.0f);
            scratchJitter = Mathf.Clamp(scratchJitter, 0.0f, 1.0f);
            grainSize = Mathf.Clamp(grainSize, 0.1f, 50.0f);
        }

        void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (ImageEffectUtil.PassedThrough(this, source, destination))
                return;
            SanitizeParameters();
            if (scratchTimeLeft <= 0.0f)
            {
                scratchTimeLeft = Random.value * 2.0f / scratchFPS;
                scratchX = Random.value;
                scratchY = Random.value;
            }
            scratchTimeLeft -= Time.deltaTime;

            Material material = GetMaterial();
            material.SetTexture(GrainProperty, grainTexture);
            material.SetTexture(ScratchProperty, scratchTexture);
            float grainScale = 1.0f / grainSize;
            // Without a texture the tiling is one repeat across the screen.
            float grainWidth = grainTexture != null ? grainTexture.width : Screen.width;
            float grainHeight = grainTexture != null ? grainTexture.height : Screen.height;
            float scratchWidth = scratchTexture != null ? scratchTexture.width : Screen.width;
            float scratchHeight = scratchTexture != null ? scratchTexture.height : Screen.height;
            float grainX = Random.value;
            float grainY = Random.value;
            material.SetVector(GrainOffsetScaleProperty, new Vector4(grainX, grainY, Screen.width / grainWidth * grainScale,
                                                                     Screen.height / grainHeight * grainScale));
            float jitterX = Random.value * scratchJitter;
            float jitterY = Random.value * scratchJitter;
            material.SetVector(ScratchOffsetScaleProperty, new Vector4(scratchX + jitterX, scratchY + jitterY,
                                                                       Screen.width / scratchWidth, Screen.height / scratchHeight));
            material.SetVector(IntensityProperty, new Vector4(Random.Range(grainIntensityMin, grainIntensityMax),
                                                              Random.Range(scratchIntensityMin, scratchIntensityMax), 0.0f, 0.0f));
            Graphics.Blit(source, destination, material);
        }
    }
}
