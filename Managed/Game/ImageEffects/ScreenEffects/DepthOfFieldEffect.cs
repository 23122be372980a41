using OrdelEngine;

namespace ScreenEffects
{
    // Depth blur around a focal plane: always what lies beyond it, what lies
    // in front too at the higher quality, plus bokeh sprites from bright
    // blurred points if bokeh is enabled.
    public class DepthOfFieldEffect : ScreenEffect
    {
        public Transform focusObject;
        public Shader blurShader;
        Material blurMaterial;
        public Shader focusShader;
        Material focusMaterial;
        public Shader bokehShader;
        public Texture bokehTexture;
        Material bokehMaterial;
        RenderTexture foregroundTarget;
        RenderTexture mediumTarget;
        RenderTexture defocusTarget;
        RenderTexture lowTarget;
        RenderTexture bokehTarget;
        RenderTexture bokehInfoTarget;
        public int quality = 1;
        public int resolution = 4;
        public bool simpleMode = true;
        public float focalPoint = 1.0f;
        public float smoothness = 0.5f;
        public float focalDistance = 0.0f;
        public float focalStartCurve = 1.0f;
        public float focalEndCurve = 1.0f;
        public float startCurve = 2.0f;
        public float endCurve = 2.0f;
        public float focalDistance01 = 0.1f;
        public float focalSize = 0.0f;
        public int blurIterations = 2;
        public float maxBlurSpread = 1.75f;
        public float foregroundExtrude = 1.15f;
        public bool visualize = false;
        public int bokehDestination = 1;
        public float aspect = 1.25f;
        public float baseTexel = 0.001953125f;
        public bool bokehOn = false;
        public bool bokehSupported = true;
        public float bokehScale = 2.4f;
        public float bokehIntensity = 0.15f;
        public float bokehContrastThreshold = 0.1f;
        public float bokehLuminanceThreshold = 0.55f;
        public int bokehDownsample = 1;

        public const int SmoothDownsamplePass = 6;
        public const float BokehBlurAmplifier = 2.0f;
        public const string ForegroundExtrude = "_ForegroundExtrude";
        public const string CurveVector = "_CurveParams";
        public const string TexelSize = "_InvRenderTargetSize";
        public const string DefocusImage = "_DefocusTex";
        public const string MediumImage = "_MediumTex";
        public const string ForegroundDefocusImage = "_ForegroundTex";
        public const string LowImage = "_LowTex";
        public const string BlurSource = "_BlurSource";
        public const string BokehInfo = "_BokehInfo";
        public const string SpriteScale = "_SpriteScale";
        const float Tiny = 1.1754944e-38f;

        protected virtual void TakeTargets(bool foreground, RenderTexture source, int medium, int low)
        {
            foregroundTarget = foreground ? Temporary(source, 1) : null;
            mediumTarget = Temporary(source, medium);
            defocusTarget = Temporary(source, medium);
            lowTarget = Temporary(source, low);
            bokehTarget = null;
            bokehInfoTarget = null;
            if (bokehOn)
            {
                bokehTarget = Temporary(source, low * bokehDownsample);
                bokehInfoTarget = Temporary(source, low * bokehDownsample);
                bokehTarget.filterMode = FilterMode.Bilinear;
                bokehInfoTarget.filterMode = FilterMode.Bilinear;
                RenderTexture.active = bokehInfoTarget;
                GL.Clear(false, true, new Color(0.0f, 0.0f, 0.0f, 0.0f));
            }
            source.filterMode = FilterMode.Bilinear;
            defocusTarget.filterMode = FilterMode.Bilinear;
            mediumTarget.filterMode = FilterMode.Bilinear;
            lowTarget.filterMode = FilterMode.Bilinear;
            if (foregroundTarget != null)
                foregroundTarget.filterMode = FilterMode.Bilinear;
        }

        protected virtual void ReturnTargets()
        {
            Return(ref foregroundTarget);
            Return(ref defocusTarget);
            Return(ref mediumTarget);
            Return(ref lowTarget);
            Return(ref bokehTarget);
            Return(ref bokehInfoTarget);
        }

        static void Return(ref RenderTexture target)
        {
            if (target != null)
                RenderTexture.ReleaseTemporary(target);
            target = null;
        }

        protected virtual void DrawBokeh(RenderTexture info, RenderTexture target, RenderTexture final)
        {
            if (bokehMaterial == null)
                return;
            Mesh[] meshes = BokehQuadMeshes.ForGrid(target.width, target.height);
            RenderTexture.active = target;
            GL.Clear(false, true, new Color(0.0f, 0.0f, 0.0f, 0.0f));
            GL.PushMatrix();
            GL.LoadIdentity();
            info.filterMode = FilterMode.Point;
            float b = (1.0f * info.width) / (1.0f * info.height);
            float scale = 2.0f / (1.0f * info.width) + bokehScale * maxBlurSpread * BokehBlurAmplifier * baseTexel;
            bokehMaterial.SetTexture(BokehInfo, info);
            bokehMaterial.SetTexture(MainTexture, bokehTexture);
            bokehMaterial.SetVector(SpriteScale, new Vector4(scale, scale * b, 0.5f, 0.5f * b));
            bokehMaterial.SetFloat(SecondIntensity, bokehIntensity);
            bokehMaterial.SetPass(0);
            foreach (Mesh mesh in meshes)
                if (mesh != null)
                    Graphics.DrawMeshNow(mesh, Matrix4x4.identity);
            GL.PopMatrix();
            Graphics.Blit(target, final, focusMaterial, 8);
            info.filterMode = FilterMode.Bilinear;
        }

        protected virtual void SmoothShrink(RenderTexture from, RenderTexture to)
        {
            focusMaterial.SetVector(TexelSize, new Vector4(1.0f / (1.0f * to.width), 1.0f / (1.0f * to.height), 0.0f, 0.0f));
            Graphics.Blit(from, to, focusMaterial, SmoothDownsamplePass);
        }

        protected virtual void FourWayBlur(RenderTexture from, RenderTexture to, int pass, float spread, RenderTexture temporary)
        {
            float a = spread / aspect * baseTexel, b = spread * baseTexel;
            blurMaterial.SetVector(Offsets, new Vector4(0.0f, b, 0.0f, 0.0f));
            Graphics.Blit(from, temporary, blurMaterial, pass);
            blurMaterial.SetVector(Offsets, new Vector4(a, 0.0f, 0.0f, 0.0f));
            Graphics.Blit(temporary, to, blurMaterial, pass);
            blurMaterial.SetVector(Offsets, new Vector4(a, b, 0.0f, 0.0f));
            Graphics.Blit(to, temporary, blurMaterial, pass);
            blurMaterial.SetVector(Offsets, new Vector4(a, -b, 0.0f, 0.0f));
            Graphics.Blit(temporary, to, blurMaterial, pass);
        }

        protected virtual void ForegroundBlur(RenderTexture from, RenderTexture to, int iterations, int pass, float spread)
        {
            blurMaterial.SetTexture(BlurSource, from);
            SeparableBlur(from, to, iterations, pass, spread);
        }

        // From and to may be the same target: every blit goes through a
        // temporary of its own.
        protected virtual void SeparableBlur(RenderTexture from, RenderTexture to, int iterations, int pass, float spread)
        {
            RenderTexture temporary = RenderTexture.GetTemporary(to.width, to.height, 0);
            if (iterations < 2)
            {
                TwoWay(from, to, pass, spread, temporary);
            }
            else
            {
                FourWayBlur(from, to, pass, spread, temporary);
                if (iterations > 2)
                    TwoWay(to, to, pass, spread, temporary);
            }
            RenderTexture.ReleaseTemporary(temporary);
        }

        void TwoWay(RenderTexture from, RenderTexture to, int pass, float spread, RenderTexture temporary)
        {
            blurMaterial.SetVector(Offsets, new Vector4(0.0f, spread * baseTexel, 0.0f, 0.0f));
            Graphics.Blit(from, temporary, blurMaterial, pass);
            blurMaterial.SetVector(Offsets, new Vector4(spread / aspect * baseTexel, 0.0f, 0.0f, 0.0f));
            Graphics.Blit(temporary, to, blurMaterial, pass);
        }

        protected virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (PassedThrough(PrepareMaterials(), source, destination))
                return;
            Camera view = camera;
            if (!(smoothness >= 0.0f))
                smoothness = 0.0f;
            bokehOn = bokehOn && bokehSupported;
            float amplifier = bokehOn ? BokehBlurAmplifier : 1.0f;
            bool foreground = quality > 1;
            float focalSize01 = focalSize / (view.farClipPlane - view.nearClipPlane);
            float distance = simpleMode ? focalPoint : focalDistance;
            focalDistance01 = focusObject != null ? view.WorldToViewportPoint(focusObject.position).z / view.farClipPlane
                                                  : ViewDepth01(distance);
            if (simpleMode)
            {
                startCurve = focalDistance01 * smoothness;
                endCurve = startCurve;
            }
            else
            {
                startCurve = focalStartCurve;
                endCurve = focalEndCurve;
            }
            if (foreground)
                foreground = focalPoint > view.nearClipPlane + Tiny;
            aspect = (1.0f * source.width) / (1.0f * source.height);
            baseTexel = 0.001953125f;
            focusMaterial.SetFloat(ForegroundExtrude, foregroundExtrude);
            focusMaterial.SetVector(CurveVector, new Vector4(simpleMode ? 1.0f / startCurve : startCurve, simpleMode ? 1.0f / endCurve : endCurve,
                                                             focalSize01 * 0.5f, focalDistance01));
            focusMaterial.SetVector(TexelSize, new Vector4(1.0f / (1.0f * source.width), 1.0f / (1.0f * source.height), 0.0f, 0.0f));
            int medium = MediumDivider();
            TakeTargets(foreground, source, medium, LowDivider(medium));

            // The blur amount from scene depth into the source's alpha.
            Graphics.Blit(source, source, focusMaterial, 3);
            SmoothShrink(source, mediumTarget);
            Background();
            blurMaterial.SetTexture(LowImage, lowTarget);
            blurMaterial.SetTexture(MediumImage, mediumTarget);
            Graphics.Blit(null, defocusTarget, blurMaterial, 3);
            if (bokehOn && (bokehDestination & 1) != 0)
                DrawBokeh(bokehInfoTarget, bokehTarget, defocusTarget);
            focusMaterial.SetTexture(DefocusImage, defocusTarget);
            focusMaterial.SetTexture(MediumImage, mediumTarget);
            Graphics.Blit(source, foreground ? foregroundTarget : destination, focusMaterial, visualize ? 2 : 0);
            if (foreground)
                Foreground(source, destination, amplifier);
            ReturnTargets();
        }

        void Background()
        {
            if (bokehOn && (bokehDestination & 1) != 0)
            {
                focusMaterial.SetVector(ThresholdVector, new Vector4(bokehContrastThreshold, bokehLuminanceThreshold, 0.95f, 0.0f));
                Graphics.Blit(mediumTarget, bokehInfoTarget, focusMaterial, 11);
                Graphics.Blit(mediumTarget, lowTarget, focusMaterial, 10);
                SeparableBlur(lowTarget, lowTarget, blurIterations, 0, maxBlurSpread * BokehBlurAmplifier);
            }
            else
            {
                SmoothShrink(mediumTarget, lowTarget);
            }
        }

        void Foreground(RenderTexture source, RenderTexture destination, float amplifier)
        {
            Graphics.Blit(foregroundTarget, source, focusMaterial, 5);
            SmoothShrink(source, mediumTarget);
            ForegroundBlur(mediumTarget, mediumTarget, 1, 2, maxBlurSpread);
            bool bokeh = bokehOn && (bokehDestination & 2) != 0;
            if (bokeh)
            {
                focusMaterial.SetVector(ThresholdVector, new Vector4(bokehContrastThreshold * 0.5f, bokehLuminanceThreshold, 0.0f, 0.0f));
                Graphics.Blit(mediumTarget, bokehInfoTarget, focusMaterial, 11);
                Graphics.Blit(mediumTarget, lowTarget, focusMaterial, 10);
                ForegroundBlur(lowTarget, lowTarget, blurIterations, 1, maxBlurSpread * amplifier);
            }
            else
            {
                ForegroundBlur(mediumTarget, lowTarget, blurIterations, 1, maxBlurSpread);
            }
            Graphics.Blit(lowTarget, defocusTarget);
            focusMaterial.SetTexture(ForegroundDefocusImage, defocusTarget);
            Graphics.Blit(source, destination, focusMaterial, visualize ? 1 : 4);
            if (bokeh)
                DrawBokeh(bokehInfoTarget, bokehTarget, destination);
        }

        protected virtual int LowDivider(int medium)
        {
            return resolution == 2 || resolution == 4 ? medium * 2 : medium;
        }

        protected virtual int MediumDivider()
        {
            return resolution == 3 || resolution == 4 ? 2 : 1;
        }

        protected virtual float ViewDepth01(float distance)
        {
            Camera view = camera;
            Transform eye = view.transform;
            Vector3 point = eye.position + (distance - view.nearClipPlane) * eye.forward;
            return view.WorldToViewportPoint(point).z / (view.farClipPlane - view.nearClipPlane);
        }

        protected virtual void OnDisable()
        {
            BokehQuadMeshes.Destroy();
        }

        protected override int DepthTextureMode()
        {
            return 1;
        }

        protected override bool PrepareMaterials()
        {
            blurMaterial = MaterialForShader(blurShader, blurMaterial);
            focusMaterial = MaterialForShader(focusShader, focusMaterial);
            bokehSupported = bokehShader != null && bokehShader.isSupported;
            if (bokehOn && bokehSupported)
                bokehMaterial = MaterialForShaderQuiet(bokehShader, bokehMaterial);
            return blurMaterial != null && focusMaterial != null;
        }
    }
}
