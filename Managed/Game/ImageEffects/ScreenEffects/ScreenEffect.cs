using OrdelEngine;

namespace ScreenEffects
{
    // The base of the screen effects: the device check, materials made from
    // the shaders scene data gives, and the one report of an effect the
    // device cannot run, after which the effect is off and the camera image
    // passes through unchanged.
    public class ScreenEffect : MonoBehaviour
    {
        // Shader property names every effect shares.
        public const string MainTexture = "_MainTex";
        public const string Offsets = "_Offsets";
        public const string Intensity = "_Intensity";
        public const string SecondIntensity = "_Intensity2";
        public const string SecondTexture = "_SecondTex";
        public const string ThresholdVector = "_ThresholdVector";
        public const string Threshold = "_Threshold";

        // Not saved with the scene.
        public const HideFlags NotSaved = (HideFlags)4;
        const int DepthFormat = 1;

        // The camera depth-texture mode the effect reads: 0 none, 1 depth, 2
        // depth and normals. Asked for when the effect is enabled; the device
        // check at start-up then needs depth render textures.
        protected virtual int DepthTextureMode()
        {
            return 0;
        }

        // Makes the effect's materials; false when one it needs is missing
        // (the effect is then off).
        protected virtual bool PrepareMaterials()
        {
            return true;
        }

        protected virtual void OnEnable()
        {
            int mode = DepthTextureMode();
            if (mode != 0)
                RequestDepthTexture(mode);
        }

        protected virtual void Start()
        {
            if (PrepareMaterials())
                VerifyDeviceSupport(DepthTextureMode() != 0);
        }

        protected virtual void DrawEdgeFrame(RenderTexture target, Material material)
        {
            EffectDrawing.DrawEdgeFrame(target, material);
        }

        // Reports once that the effect cannot run and turns it off.
        protected virtual void ReportUnsupported()
        {
            TurnOff("the device cannot run it");
        }

        // Logs the shader's state; false in every case.
        protected virtual bool LogShaderState(Shader shader)
        {
            Debug.Log("The shader " + shader + " of the image effect " + this + " is being checked.");
            if (shader == null || !shader.isSupported)
                ReportUnsupported();
            return false;
        }

        protected virtual bool VerifyDeviceSupport(bool needDepth)
        {
            if (!SystemInfo.supportsImageEffects || !SystemInfo.supportsRenderTextures)
            {
                TurnOff("the device does not support image effects");
                return false;
            }
            if (needDepth && !SystemInfo.SupportsRenderTextureFormat((RenderTextureFormat)DepthFormat))
            {
                TurnOff("the device has no depth render textures");
                return false;
            }
            return true;
        }

        protected virtual bool VerifyDeviceSupport()
        {
            return VerifyDeviceSupport(false);
        }

        // The material of the shader, made on first use (not saved); null,
        // without a report, when the shader is missing or cannot run.
        protected virtual Material MaterialForShaderQuiet(Shader shader, Material material)
        {
            if (material != null && material.shader == shader)
                return material;
            if (shader == null || !shader.isSupported)
                return null;
            Material made = new Material(shader);
            made.hideFlags = NotSaved;
            return made;
        }

        // As the quiet form; a missing or unsupported shader turns the effect
        // off with one report.
        protected virtual Material MaterialForShader(Shader shader, Material material)
        {
            Material made = MaterialForShaderQuiet(shader, material);
            if (made == null)
                TurnOff(shader == null ? "a shader is missing" : "its shader " + shader.name + " is not supported");
            return made;
        }

        // A size divided in integer arithmetic, at least one pixel.
        public static int Part(int size, int divider)
        {
            int part = size / divider;
            return part > 0 ? part : 1;
        }

        public static RenderTexture Temporary(RenderTexture source, int divider)
        {
            return RenderTexture.GetTemporary(Part(source.width, divider), Part(source.height, divider), 0);
        }

        // Camera depth-texture modes: 1 depth, 2 depth and normals.
        protected void RequestDepthTexture(int mode)
        {
            camera.depthTextureMode |= (DepthTextureMode)mode;
        }

        // An effect that is off copies the frame it is still handed; true when
        // the caller must stop.
        protected bool PassedThrough(bool ready, RenderTexture source, RenderTexture destination)
        {
            if (ready && enabled)
                return false;
            Graphics.Blit(source, destination);
            return true;
        }

        void TurnOff(string reason)
        {
            if (!enabled)
                return;
            Debug.LogWarning("The image effect " + GetType().Name + " on " + name + " is turned off: " + reason + ".");
            enabled = false;
        }
    }
}
