using System;
using System.Globalization;
using OrdelEngine;

namespace OrdelTests
{
    // Script code of the camera, light, render-settings and immediate-drawing
    // tests. Each case returns a text the native test compares; exceptions
    // come back as "Type|message".
    public static class CameraCases
    {
        private static string F(float value) { return value.ToString("R", CultureInfo.InvariantCulture); }
        private static string F2(float value) { return value.ToString("F2", CultureInfo.InvariantCulture); }
        private static string V(Vector3 v) { return F2(v.x) + " " + F2(v.y) + " " + F2(v.z); }
        private static string R(Rect r) { return F(r.x) + " " + F(r.y) + " " + F(r.width) + " " + F(r.height); }
        private static string C(Color c) { return F(c.r) + " " + F(c.g) + " " + F(c.b) + " " + F(c.a); }
        private static string B(bool value) { return value ? "true" : "false"; }

        private static string Raised(Action action)
        {
            try
            {
                action();
                return "none";
            }
            catch (Exception e)
            {
                return e.GetType().FullName + "|" + e.Message;
            }
        }

        public static string CameraDefaults(Camera camera)
        {
            return F(camera.fieldOfView) + " " + F(camera.nearClipPlane) + " " + F(camera.farClipPlane) + " " +
                   B(camera.orthographic) + " " + camera.cullingMask + " | " + R(camera.rect) + " | " + R(camera.pixelRect) +
                   " | " + F(camera.aspect);
        }

        // Sets every writable field, then reads all back.
        public static string CameraRoundTrips(Camera camera)
        {
            camera.fieldOfView = 30f;
            camera.orthographicSize = 3.5f;
            camera.orthographic = true;
            camera.depth = -2f;
            camera.rect = new Rect(0.5f, 0f, 0.5f, 1f);
            camera.depthTextureMode = DepthTextureMode.Depth | DepthTextureMode.DepthNormals;
            return F(camera.fov) + " " + F(camera.orthographicSize) + " " + B(camera.isOrthographic) + " " + F(camera.depth) +
                   " | " + R(camera.rect) + " | " + R(camera.pixelRect) + " " + F(camera.pixelWidth) + " " + F(camera.pixelHeight) +
                   " " + F(camera.aspect) + " | " + (int)camera.depthTextureMode + " " + F(camera.near) + " " + F(camera.far);
        }

        public static string ProjectionOf(Camera camera)
        {
            Matrix4x4 m = camera.projectionMatrix;
            return F2(m[0, 0]) + " " + F2(m[1, 1]) + " " + F2(m[3, 2]) + " " + F2(m[3, 3]);
        }

        // A world point to the screen and back; rays through the same screen
        // point with different z agree and pass through the world point.
        public static string ScreenConversions(Camera camera)
        {
            Vector3 world = new Vector3(1f, 2f, 10f);
            Vector3 screen = camera.WorldToScreenPoint(world);
            Vector3 back = camera.ScreenToWorldPoint(screen);
            Ray a = camera.ScreenPointToRay(new Vector3(screen.x, screen.y, 0f));
            Ray b = camera.ScreenPointToRay(new Vector3(screen.x, screen.y, 123f));
            Vector3 toPoint = (world - a.origin).normalized;
            Vector3 viewport = camera.WorldToViewportPoint(world);
            Vector3 fromViewport = camera.ViewportToWorldPoint(viewport);
            Rect pixels = camera.pixelRect;
            Vector3 lowerLeft = camera.ScreenToViewportPoint(new Vector3(pixels.x, pixels.y, 4f));
            Vector3 upperRight = camera.ScreenToViewportPoint(new Vector3(pixels.xMax, pixels.yMax, 4f));
            return V(back) + " | " + B(a.origin == b.origin && a.direction == b.direction) + " " +
                   B(Vector3.Distance(toPoint, a.direction) < 1e-4f) + " | " + V(fromViewport) + " | " + F2(screen.z) +
                   " | " + V(lowerLeft) + " | " + V(upperRight);
        }

        public static Camera MainCamera()
        {
            return Camera.main;
        }

        // Every member through a destroyed camera raises.
        public static string DestroyedCamera(Camera camera)
        {
            return Raised(() => { float f = camera.fieldOfView; }) + " " + Raised(() => camera.depth = 1f) + " " +
                   Raised(() => camera.WorldToScreenPoint(Vector3.zero)) + " " + Raised(() => { Rect r = camera.rect; }) +
                   " " + Raised(() => camera.ScreenPointToRay(Vector3.zero));
        }

        public static string LightRoundTrips(Light light)
        {
            light.color = new Color(0.25f, 0.5f, 0.75f, 1f);
            string text = C(light.color);
            light.intensity = 0.5f;
            text += " | " + F(light.intensity);
            light.intensity = 9f;
            text += " " + F(light.intensity);
            light.intensity = -1f;
            return text + " " + F(light.intensity);
        }

        public static string DestroyedLight(Light light)
        {
            return Raised(() => { Color c = light.color; }) + " " + Raised(() => light.intensity = 1f);
        }

        public static string RenderSettingsRoundTrips()
        {
            RenderSettings.fogMode = FogMode.Exponential;
            RenderSettings.fog = true;
            RenderSettings.fogColor = new Color(0.5f, 0.25f, 0f, 1f);
            RenderSettings.fogDensity = 0.125f;
            RenderSettings.fogStartDistance = 5f;
            RenderSettings.fogEndDistance = 50f;
            RenderSettings.ambientLight = new Color(0.1f, 0.2f, 0.3f, 1f);
            RenderSettings.haloStrength = 0.75f;
            RenderSettings.flareStrength = 0.25f;
            RenderSettings.skybox = null;
            string text = B(RenderSettings.fog) + " " + RenderSettings.fogMode + " | " + C(RenderSettings.fogColor) + " | " +
                          F(RenderSettings.fogDensity) + " " + F(RenderSettings.fogStartDistance) + " " +
                          F(RenderSettings.fogEndDistance) + " | " + C(RenderSettings.ambientLight) + " | " +
                          F(RenderSettings.haloStrength) + " " + F(RenderSettings.flareStrength) + " " +
                          B((object)RenderSettings.skybox == null);
            // Fog off keeps the stored mode.
            RenderSettings.fog = false;
            return text + " | " + B(RenderSettings.fog) + " " + RenderSettings.fogMode;
        }

        // A red triangle over the lower left half of the screen, drawn with
        // the full-screen orthographic matrices inside a push and pop.
        public static void DrawTriangle()
        {
            GL.PushMatrix();
            GL.LoadOrtho();
            GL.Begin(GL.TRIANGLES);
            GL.Vertex3(0f, 0f, 0f);
            GL.Vertex3(0f, 1f, 0f);
            GL.Vertex3(1f, 0f, 0f);
            GL.End();
            GL.PopMatrix();
        }

        public static string BadBeginMode()
        {
            return Raised(() => GL.Begin(2));
        }

        public static void PushMatrices(int count)
        {
            for (int i = 0; i < count; ++i)
                GL.PushMatrix();
        }

        public static void PopMatrices(int count)
        {
            for (int i = 0; i < count; ++i)
                GL.PopMatrix();
        }

        public static void LoadProjection(Matrix4x4 m)
        {
            GL.LoadProjectionMatrix(m);
            GL.LoadIdentity();
        }

        public static void InvalidateState()
        {
            GL.InvalidateState();
        }

        public static void ClearColorAndDepth(bool depth, bool color, Color c)
        {
            GL.Clear(depth, color, c);
        }

        public static void BlitWith(Material material, int pass)
        {
            Graphics.Blit(null, null, material, pass);
        }

        public static void BlitTexture(Texture source, Material material)
        {
            if (material == null)
                Graphics.Blit(source, null);
            else
                Graphics.Blit(source, null, material);
        }

        public static void MultiTapWith(Material material)
        {
            Graphics.BlitMultiTap(null, null, material, new Vector2(2f, 3f), new Vector2(-1f, 0f));
        }

        public static void MultiTapWithoutOffsets(Material material)
        {
            Graphics.BlitMultiTap(null, null, material);
        }

        // A quad over the lower left quarter of the full-screen ortho view,
        // drawn after setting the material's first pass when asked.
        public static Mesh DrawQuadNow(Material material, bool setPass)
        {
            Mesh mesh = new Mesh();
            mesh.vertices = new Vector3[] { new Vector3(0f, 0f, 0f), new Vector3(0f, 0.5f, 0f), new Vector3(0.5f, 0.5f, 0f), new Vector3(0.5f, 0f, 0f) };
            mesh.triangles = new int[] { 0, 1, 2, 0, 2, 3 };
            GL.PushMatrix();
            GL.LoadOrtho();
            if (setPass)
                material.SetPass(0);
            Graphics.DrawMeshNow(mesh, Matrix4x4.identity);
            GL.PopMatrix();
            return mesh;
        }

        public static string DrawNullMeshNow()
        {
            return Raised(() => Graphics.DrawMeshNow(null, Matrix4x4.identity));
        }

        public static void ClearWithSkybox(Camera camera)
        {
            GL.ClearWithSkybox(true, camera);
        }

        public static void DrawIcon()
        {
            Gizmos.DrawIcon(Vector3.one, "icon");
        }
    }
}
