using OrdelEngine;

namespace ScreenEffects
{
    // Darkens creases: scene depth drawn into a colour target, blurred at half
    // size and compared with the sharp depth.
    public class CreaseEffect : ScreenEffect
    {
        public Shader blurShader;
        Material blurMaterial;
        public Shader depthShader;
        Material depthMaterial;
        public Shader creaseShader;
        Material creaseMaterial;
        public float intensity = 0.5f;
        public int softness = 1;
        public float spread = 1.0f;

        public const string SharpDepth = "_SharpDepth";
        public const string BlurredDepth = "_BlurredDepth";
        const float BaseTexel = 0.001953125f;

        protected virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (PassedThrough(PrepareMaterials(), source, destination))
                return;
            float aspect = (1.0f * source.width) / (1.0f * source.height);
            RenderTexture depth = Temporary(source, 1);
            RenderTexture h1 = Temporary(source, 2);
            RenderTexture h2 = Temporary(source, 2);
            Graphics.Blit(source, depth, depthMaterial);
            Graphics.Blit(depth, h1);
            for (int i = 0; i < softness; ++i)
            {
                blurMaterial.SetVector(Offsets, new Vector4(0.0f, spread * BaseTexel, 0.0f, 0.0f));
                Graphics.Blit(h1, h2, blurMaterial);
                blurMaterial.SetVector(Offsets, new Vector4(spread * BaseTexel / aspect, 0.0f, 0.0f, 0.0f));
                Graphics.Blit(h2, h1, blurMaterial);
            }
            creaseMaterial.SetTexture(SharpDepth, depth);
            creaseMaterial.SetTexture(BlurredDepth, h1);
            creaseMaterial.SetFloat(Intensity, intensity);
            Graphics.Blit(source, destination, creaseMaterial);
            RenderTexture.ReleaseTemporary(depth);
            RenderTexture.ReleaseTemporary(h1);
            RenderTexture.ReleaseTemporary(h2);
        }

        protected override int DepthTextureMode()
        {
            return 1;
        }

        protected override bool PrepareMaterials()
        {
            blurMaterial = MaterialForShader(blurShader, blurMaterial);
            depthMaterial = MaterialForShader(depthShader, depthMaterial);
            creaseMaterial = MaterialForShader(creaseShader, creaseMaterial);
            return blurMaterial != null && depthMaterial != null && creaseMaterial != null;
        }
    }

    // Darkens and blurs towards the screen edges and splits the colours there.
    public class VignetteEffect : ScreenEffect
    {
        public Shader vignetteShader;
        Material vignetteMaterial;
        public Shader blurShader;
        Material blurMaterial;
        public Shader chromaticShader;
        Material chromaticMaterial;
        public float intensity = 0.375f;
        public float chromaticAberration = 0.2f;
        public float blur = 0.1f;
        public float blurSpread = 1.5f;

        public const string BlurAmount = "_BlurAmount";
        public const string BlurredTexture = "_BlurredTex";
        public const string Aberration = "_Aberration";
        const float BaseTexel = 0.001953125f;

        protected virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (PassedThrough(PrepareMaterials(), source, destination))
                return;
            float aspect = (1.0f * source.width) / (1.0f * source.height);
            RenderTexture colour = Temporary(source, 1);
            RenderTexture half = Temporary(source, 2);
            RenderTexture q1 = Temporary(source, 4);
            RenderTexture q2 = Temporary(source, 4);
            Graphics.Blit(source, half, chromaticMaterial, 0);
            Graphics.Blit(half, q1);
            for (int i = 0; i < 2; ++i)
            {
                blurMaterial.SetVector(Offsets, new Vector4(0.0f, blurSpread * BaseTexel, 0.0f, 0.0f));
                Graphics.Blit(q1, q2, blurMaterial);
                blurMaterial.SetVector(Offsets, new Vector4(blurSpread * BaseTexel / aspect, 0.0f, 0.0f, 0.0f));
                Graphics.Blit(q2, q1, blurMaterial);
            }
            vignetteMaterial.SetFloat(SecondIntensity, intensity);
            vignetteMaterial.SetFloat(BlurAmount, blur);
            vignetteMaterial.SetTexture(BlurredTexture, q1);
            Graphics.Blit(source, colour, vignetteMaterial);
            chromaticMaterial.SetFloat(Aberration, chromaticAberration);
            Graphics.Blit(colour, destination, chromaticMaterial, 1);
            RenderTexture.ReleaseTemporary(colour);
            RenderTexture.ReleaseTemporary(half);
            RenderTexture.ReleaseTemporary(q1);
            RenderTexture.ReleaseTemporary(q2);
        }

        protected override bool PrepareMaterials()
        {
            vignetteMaterial = MaterialForShader(vignetteShader, vignetteMaterial);
            blurMaterial = MaterialForShader(blurShader, blurMaterial);
            chromaticMaterial = MaterialForShader(chromaticShader, chromaticMaterial);
            return vignetteMaterial != null && blurMaterial != null && chromaticMaterial != null;
        }
    }

    // Blurs by distance from a focal plane in front of the camera, and what
    // lies before it when foreground blur is on.
    public class TiltShiftEffect : ScreenEffect
    {
        public Shader tiltShiftShader;
        Material tiltShiftMaterial;
        public int downsample = 2;
        public int blurIterations = 2;
        public bool foregroundBlur = true;
        public int foregroundBlurIterations = 2;
        public float maxBlurSpread = 1.5f;
        public float focalDistance = 30.0f;
        public float smoothness = 1.65f;
        public bool visualize = false;
        public float start = 0.0f;
        public float focal01 = 0.2f;
        public float end = 1.0f;
        public float curve = 1.0f;

        public const string FocusVector = "_FocusVector";
        public const string CocTexture = "_CocTex";
        public const string BlurredTexture = "_BlurredTex";
        const float BaseTexel = 0.001953125f;
        const float Tiny = 1.1754944e-38f;

        protected virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (PassedThrough(PrepareMaterials(), source, destination))
                return;
            downsample = Mathf.Clamp(downsample, 1, 4);
            blurIterations = blurIterations < 1 ? 0 : (blurIterations > 4 ? 4 : blurIterations);
            Camera view = camera;
            Transform eye = view.transform;
            focal01 = view.WorldToViewportPoint(eye.position + focalDistance * eye.forward).z / view.farClipPlane;
            start = Mathf.Min(focal01 - Tiny, 0.0f);
            end = Mathf.Max(focal01 + Tiny, 1.0f);
            curve = smoothness * focal01;
            float aspect = (1.0f * source.width) / (1.0f * source.height);

            RenderTexture coc = Temporary(source, 1);
            RenderTexture foreground = Temporary(source, 1);
            RenderTexture low1 = Temporary(source, downsample);
            RenderTexture low2 = Temporary(source, downsample);
            tiltShiftMaterial.SetVector(FocusVector, new Vector4(start, focal01, end, curve));
            if (foregroundBlur)
            {
                tiltShiftMaterial.SetTexture(CocTexture, coc);
                Graphics.Blit(source, coc, tiltShiftMaterial, 0);
                Graphics.Blit(coc, low1);
                for (int i = 0; i < foregroundBlurIterations; ++i)
                {
                    tiltShiftMaterial.SetVector(Offsets, new Vector4(0.0f, maxBlurSpread * 0.75f * BaseTexel, 0.0f, 0.0f));
                    Graphics.Blit(low1, low2, tiltShiftMaterial, 3);
                    tiltShiftMaterial.SetVector(Offsets, new Vector4(maxBlurSpread * 0.75f / aspect * BaseTexel, 0.0f, 0.0f, 0.0f));
                    Graphics.Blit(low2, low1, tiltShiftMaterial, 3);
                }
                Graphics.Blit(low1, foreground, tiltShiftMaterial, 7);
            }
            else
            {
                // The foreground input is a cleared target of its own: the
                // next pass writes the other one.
                RenderTexture.active = foreground;
                GL.Clear(false, true, new Color(0.0f, 0.0f, 0.0f, 0.0f));
            }
            tiltShiftMaterial.SetTexture(CocTexture, foreground);
            Graphics.Blit(source, coc, tiltShiftMaterial, 5);
            tiltShiftMaterial.SetTexture(CocTexture, coc);
            Graphics.Blit(source, low2);
            for (int i = 0; i < blurIterations; ++i)
            {
                tiltShiftMaterial.SetVector(Offsets, new Vector4(0.0f, maxBlurSpread * BaseTexel, 0.0f, 0.0f));
                Graphics.Blit(low2, low1, tiltShiftMaterial, 6);
                tiltShiftMaterial.SetVector(Offsets, new Vector4(maxBlurSpread / aspect * BaseTexel, 0.0f, 0.0f, 0.0f));
                Graphics.Blit(low1, low2, tiltShiftMaterial, 6);
            }
            tiltShiftMaterial.SetTexture(BlurredTexture, low2);
            Graphics.Blit(source, destination, tiltShiftMaterial, visualize ? 4 : 1);
            RenderTexture.ReleaseTemporary(coc);
            RenderTexture.ReleaseTemporary(foreground);
            RenderTexture.ReleaseTemporary(low1);
            RenderTexture.ReleaseTemporary(low2);
        }

        protected override int DepthTextureMode()
        {
            return 1;
        }

        protected override bool PrepareMaterials()
        {
            tiltShiftMaterial = MaterialForShader(tiltShiftShader, tiltShiftMaterial);
            return tiltShiftMaterial != null;
        }
    }
}
