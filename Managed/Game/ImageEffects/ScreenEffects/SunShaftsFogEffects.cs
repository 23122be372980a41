using OrdelEngine;

namespace ScreenEffects
{
    // Light shafts from the screen position of a sun: bright sky isolated
    // from scene depth (or a skybox-only image), blurred radially towards the
    // sun in a few passes and laid over the image.
    public class SunShaftsEffect : ScreenEffect
    {
        public Transform sun;
        public Shader shaftsShader;
        Material shaftsMaterial;
        public Shader clearShader;
        Material clearMaterial;
        public int resolution = 1;
        public int blendMode = 0;
        public int radialBlurIterations = 2;
        public Color sunColor = new Color(1.0f, 1.0f, 1.0f, 1.0f);
        public float blurRadius = 2.5f;
        public float intensity = 1.15f;
        public float skyAmount = 0.75f;
        public float maxRadius = 0.75f;
        public bool useDepth = true;

        public const string BlurRadius = "_BlurRadius";
        public const string SunPosition = "_SunPosition";
        public const string SkyThreshold = "_SkyThreshold";
        public const string SkyboxTexture = "_SkyboxTex";
        public const string SunColor = "_SunColor";
        const float Texel768 = 0.0013020833721384406f;

        protected virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (PassedThrough(PrepareMaterials(), source, destination))
                return;
            if (useDepth)
                RequestDepthTexture(1);
            int divider = resolution == 1 ? 2 : (resolution == 2 ? 1 : 4);
            Vector3 v = new Vector3(0.5f, 0.5f, 0.0f);
            if (sun != null)
                v = camera.WorldToViewportPoint(sun.position);
            RenderTexture s1 = Temporary(source, divider);
            RenderTexture s2 = Temporary(source, divider);
            Vector4 sunPosition = new Vector4(v.x, v.y, v.z, maxRadius);
            shaftsMaterial.SetVector(BlurRadius, new Vector4(1.0f, 1.0f, 0.0f, 0.0f) * blurRadius);
            shaftsMaterial.SetVector(SunPosition, sunPosition);
            shaftsMaterial.SetFloat(SkyThreshold, 1.0f - skyAmount);
            if (useDepth)
            {
                Graphics.Blit(source, s2, shaftsMaterial, 2);
            }
            else
            {
                RenderTexture sky = Temporary(source, 1);
                RenderTexture.active = sky;
                GL.ClearWithSkybox(false, camera);
                shaftsMaterial.SetTexture(SkyboxTexture, sky);
                Graphics.Blit(source, s2, shaftsMaterial, 3);
                RenderTexture.ReleaseTemporary(sky);
            }
            DrawEdgeFrame(s2, clearMaterial);
            radialBlurIterations = ClampIterations(radialBlurIterations);
            float o = blurRadius * Texel768;
            shaftsMaterial.SetVector(BlurRadius, new Vector4(o, o, 0.0f, 0.0f));
            shaftsMaterial.SetVector(SunPosition, sunPosition);
            for (int i = 0; i < radialBlurIterations; ++i)
            {
                Graphics.Blit(s2, s1, shaftsMaterial, 1);
                o = blurRadius * (i * 2.0f + 1.0f) * 6.0f / 768.0f;
                shaftsMaterial.SetVector(BlurRadius, new Vector4(o, o, 0.0f, 0.0f));
                Graphics.Blit(s1, s2, shaftsMaterial, 1);
                o = blurRadius * (i * 2.0f + 2.0f) * 6.0f / 768.0f;
                shaftsMaterial.SetVector(BlurRadius, new Vector4(o, o, 0.0f, 0.0f));
            }
            // A sun behind the camera casts no shafts.
            shaftsMaterial.SetVector(SunColor, v.z < 0.0f ? Vector4.zero : (Vector4)(sunColor * intensity));
            shaftsMaterial.SetTexture(SecondTexture, s2);
            Graphics.Blit(source, destination, shaftsMaterial, blendMode == 0 ? 0 : 4);
            RenderTexture.ReleaseTemporary(s2);
            RenderTexture.ReleaseTemporary(s1);
        }

        protected override int DepthTextureMode()
        {
            return useDepth ? 1 : 0;
        }

        protected override bool PrepareMaterials()
        {
            shaftsMaterial = MaterialForShader(shaftsShader, shaftsMaterial);
            clearMaterial = MaterialForShader(clearShader, clearMaterial);
            return shaftsMaterial != null && clearMaterial != null;
        }

        static int ClampIterations(int n)
        {
            return n <= 0 ? 1 : (n < 5 ? n : 4);
        }
    }

    // Fogs the image by each pixel's distance from the camera and its height,
    // rebuilt from scene depth along the four corner rays of the view.
    public class DistanceFogEffect : ScreenEffect
    {
        public Shader fogShader;
        Material fogMaterial;
        public int fogMode = 0;
        public float nearClip = 0.5f;
        public float farClip = 50.0f;
        public float fieldOfView = 60.0f;
        public float aspect = 1.333333f;
        public float startDistance = 200.0f;
        public float density = 1.0f;
        public float heightScale = 100.0f;
        public float height = 0.0f;
        public Color fogColor = new Color(0.5f, 0.5f, 0.5f, 1.0f);

        public const string FrustumCorners = "_FrustumCorners";
        public const string CameraPosition = "_CameraPosition";
        public const string StartVector = "_StartVector";
        public const string HeightVector = "_HeightVector";
        public const string Density = "_Density";
        public const string FogColor = "_FogColor";

        protected virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (PassedThrough(PrepareMaterials(), source, destination))
                return;
            Camera view = camera;
            Transform eye = view.transform;
            nearClip = view.nearClipPlane;
            farClip = view.farClipPlane;
            fieldOfView = view.fieldOfView;
            aspect = view.aspect;
            float t = Mathf.Tan(fieldOfView * 0.5f * 0.017453292f);
            Vector3 right = eye.right * nearClip * t * aspect;
            Vector3 top = eye.up * nearClip * t;
            Vector3 f = eye.forward * nearClip;
            Vector3 topLeft = f - right + top;
            float scale = topLeft.magnitude * farClip / nearClip;
            Matrix4x4 corners = Matrix4x4.identity;
            SetRow(ref corners, 0, Ray(topLeft, scale));
            SetRow(ref corners, 1, Ray(f + right + top, scale));
            SetRow(ref corners, 2, Ray(f + right - top, scale));
            SetRow(ref corners, 3, Ray(f - right - top, scale));
            Vector3 position = eye.position;
            fogMaterial.SetMatrix(FrustumCorners, corners);
            fogMaterial.SetVector(CameraPosition, new Vector4(position.x, position.y, position.z, 0.0f));
            fogMaterial.SetVector(StartVector, new Vector4(1.0f / startDistance, scale - startDistance, 0.0f, 0.0f));
            fogMaterial.SetVector(HeightVector, new Vector4(height, 1.0f / heightScale, 0.0f, 0.0f));
            fogMaterial.SetFloat(Density, density * 0.01f);
            fogMaterial.SetColor(FogColor, fogColor);
            FrustumBlit(source, destination, fogMaterial, fogMode);
        }

        static void SetRow(ref Matrix4x4 matrix, int row, Vector4 v)
        {
            matrix[row, 0] = v.x;
            matrix[row, 1] = v.y;
            matrix[row, 2] = v.z;
            matrix[row, 3] = v.w;
        }

        static Vector4 Ray(Vector3 corner, float scale)
        {
            Vector3 ray = corner.normalized * scale;
            return new Vector4(ray.x, ray.y, ray.z, 0.0f);
        }

        // One full-screen quad whose corners carry, in z, the row of the
        // corner matrix that belongs to them.
        public static void FrustumBlit(RenderTexture source, RenderTexture destination, Material material, int pass)
        {
            RenderTexture.active = destination;
            material.SetTexture(MainTexture, source);
            GL.PushMatrix();
            GL.LoadOrtho();
            material.SetPass(pass);
            GL.Begin(GL.QUADS);
            GL.MultiTexCoord2(0, 0.0f, 0.0f);
            GL.Vertex3(0.0f, 0.0f, 3.0f);
            GL.MultiTexCoord2(0, 1.0f, 0.0f);
            GL.Vertex3(1.0f, 0.0f, 2.0f);
            GL.MultiTexCoord2(0, 1.0f, 1.0f);
            GL.Vertex3(1.0f, 1.0f, 1.0f);
            GL.MultiTexCoord2(0, 0.0f, 1.0f);
            GL.Vertex3(0.0f, 1.0f, 0.0f);
            GL.End();
            GL.PopMatrix();
        }

        protected override int DepthTextureMode()
        {
            return 1;
        }

        protected override bool PrepareMaterials()
        {
            fogMaterial = MaterialForShader(fogShader, fogMaterial);
            return fogMaterial != null;
        }
    }
}
