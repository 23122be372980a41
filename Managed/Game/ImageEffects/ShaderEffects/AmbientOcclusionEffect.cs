using OrdelEngine;

namespace ShaderEffects
{
    // How many probes the occlusion takes: the index of the shader pass.
    public enum OcclusionQuality
    {
        Low = 0,
        Medium = 1,
        High = 2,
    }

    // Darkens creases from the camera's depth-and-normals texture: the
    // occlusion at a reduced size, optionally blurred in two separable passes,
    // multiplied over the image.
    public class AmbientOcclusionEffect : MonoBehaviour
    {
        public Shader shader;
        Material m_Material;
        public Texture randomTexture;
        public float radius = 0.4f;
        public OcclusionQuality quality = OcclusionQuality.Medium;
        public float occlusionIntensity = 1.5f;
        public int blur = 2;
        public int downsampling = 2;
        public float occlusionAttenuation = 1.0f;
        public float minZ = 0.01f;
        bool m_Supported;

        public const string RandomTextureProperty = "_RandomTexture";
        public const string FarCornerProperty = "_FarCorner";
        public const string NoiseScaleProperty = "_NoiseScale";
        public const string ParamsProperty = "_Params";
        public const string BlurOffsetProperty = "_BlurOffset";
        public const string OcclusionTextureProperty = "_OcclusionTexture";
        const int BlurPass = 3;
        const int CompositePass = 4;
        const int PassCount = 5;
        const int DepthFormat = 1;
        const int DepthNormalsFlag = 2;

        static Material CreateMaterial(Shader shader)
        {
            return shader != null ? ImageEffectUtil.HiddenMaterial(shader) : null;
        }

        static void DestroyMaterial(ref Material material)
        {
            ImageEffectUtil.DestroyMaterial(ref material);
        }

        void CreateMaterials()
        {
            if (m_Material != null || shader == null || !shader.isSupported)
                return;
            m_Material = CreateMaterial(shader);
            m_Material.SetTexture(RandomTextureProperty, randomTexture);
        }

        void Start()
        {
            if (!ImageEffectUtil.DeviceRunsImageEffects(this))
                return;
            if (!SystemInfo.SupportsRenderTextureFormat((RenderTextureFormat)DepthFormat))
            {
                ImageEffectUtil.TurnOff(this, "the device has no depth render textures");
                return;
            }
            CreateMaterials();
            m_Supported = m_Material != null && m_Material.passCount == PassCount;
            if (!m_Supported)
                ImageEffectUtil.TurnOff(this, "its shader is missing or not supported");
        }

        void OnEnable()
        {
            camera.depthTextureMode |= (DepthTextureMode)DepthNormalsFlag;
        }

        void OnDisable()
        {
            DestroyMaterial(ref m_Material);
        }

        void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (ImageEffectUtil.PassedThrough(this, source, destination))
                return;
            if (!m_Supported || !shader.isSupported)
            {
                ImageEffectUtil.TurnOff(this, "its shader is not supported");
                Graphics.Blit(source, destination);
                return;
            }
            CreateMaterials();
            downsampling = Mathf.Clamp(downsampling, 1, 6);
            radius = Mathf.Clamp(radius, 0.05f, 1.0f);
            minZ = Mathf.Clamp(minZ, 0.00001f, 0.5f);
            occlusionIntensity = Mathf.Clamp(occlusionIntensity, 0.5f, 4.0f);
            occlusionAttenuation = Mathf.Clamp(occlusionAttenuation, 0.2f, 2.0f);
            blur = Mathf.Clamp(blur, 0, 4);

            RenderTexture occlusion = RenderTexture.GetTemporary(Mathf.Max(1, source.width / downsampling),
                                                                 Mathf.Max(1, source.height / downsampling), 0);
            Camera view = camera;
            float far = view.farClipPlane;
            float y = Mathf.Tan(view.fieldOfView * 0.0174532924f * 0.5f) * far;
            float x = y * view.aspect;
            m_Material.SetVector(FarCornerProperty, new Vector4(x, y, far, 0.0f));
            float noiseWidth = 1.0f, noiseHeight = 1.0f;
            if (randomTexture != null)
            {
                noiseWidth = randomTexture.width;
                noiseHeight = randomTexture.height;
            }
            m_Material.SetVector(NoiseScaleProperty, new Vector4(occlusion.width / noiseWidth, occlusion.height / noiseHeight, 0.0f, 0.0f));
            m_Material.SetVector(ParamsProperty, new Vector4(radius, minZ, 1.0f / occlusionAttenuation, occlusionIntensity));
            Graphics.Blit(blur == 0 ? source : null, occlusion, m_Material, (int)quality);

            if (blur > 0)
            {
                RenderTexture across = RenderTexture.GetTemporary(source.width, source.height, 0);
                m_Material.SetVector(BlurOffsetProperty, new Vector4((float)blur / source.width, 0.0f, 0.0f, 0.0f));
                m_Material.SetTexture(OcclusionTextureProperty, occlusion);
                Graphics.Blit(null, across, m_Material, BlurPass);
                RenderTexture.ReleaseTemporary(occlusion);

                RenderTexture down = RenderTexture.GetTemporary(source.width, source.height, 0);
                m_Material.SetVector(BlurOffsetProperty, new Vector4(0.0f, (float)blur / source.height, 0.0f, 0.0f));
                m_Material.SetTexture(OcclusionTextureProperty, across);
                Graphics.Blit(source, down, m_Material, BlurPass);
                RenderTexture.ReleaseTemporary(across);
                occlusion = down;
            }
            m_Material.SetTexture(OcclusionTextureProperty, occlusion);
            Graphics.Blit(source, destination, m_Material, CompositePass);
            RenderTexture.ReleaseTemporary(occlusion);
        }
    }
}
