using OrdelEngine;

namespace ScreenEffects
{
    // Full-screen drawing for the screen effects: a one-texel frame around a
    // target, a quad in the camera's view and a quad over part of the screen,
    // each with every pass of the material.
    public class EffectDrawing : MonoBehaviour
    {
        public virtual void LogNotice()
        {
            Debug.Log("The effect drawing helpers are not supported as a behaviour of their own.");
        }

        public virtual void Idle()
        {
        }

        // A one-texel border around the target.
        public static void DrawEdgeFrame(RenderTexture target, Material material)
        {
            RenderTexture.active = target;
            GL.PushMatrix();
            GL.LoadOrtho();
            float dx = 1.0f / target.width, dy = 1.0f / target.height;
            for (int i = 0; i < material.passCount; ++i)
            {
                material.SetPass(i);
                GL.Begin(GL.QUADS);
                Quad(0.0f, dx, 0.0f, 1.0f);
                Quad(1.0f - dx, 1.0f, 0.0f, 1.0f);
                Quad(0.0f, 1.0f, 0.0f, dy);
                Quad(0.0f, 1.0f, 1.0f - dy, 1.0f);
                GL.End();
            }
            GL.PopMatrix();
        }

        // A quad over [x1, x2] x [y1, y2] of the target, the source as the main texture.
        public static void DrawQuad(float x1, float x2, float y1, float y2, RenderTexture source, RenderTexture target, Material material)
        {
            RenderTexture.active = target;
            material.SetTexture(ScreenEffect.MainTexture, source);
            GL.PushMatrix();
            GL.LoadOrtho();
            for (int i = 0; i < material.passCount; ++i)
            {
                material.SetPass(i);
                GL.Begin(GL.QUADS);
                Quad(x1, x2, y1, y2);
                GL.End();
            }
            GL.PopMatrix();
        }

        // A quad in view space at the distance in front of the camera that
        // exactly covers its view.
        public static void DrawCameraPlane(float distance, RenderTexture source, RenderTexture target, Material material, Camera view)
        {
            RenderTexture.active = target;
            material.SetTexture(ScreenEffect.MainTexture, source);
            float half = view.fieldOfView * 0.5f * 0.017453292f;
            float cot = Mathf.Cos(half) / Mathf.Sin(half);
            float x = view.aspect * distance / cot, y = distance / cot;
            GL.PushMatrix();
            GL.LoadIdentity();
            GL.LoadProjectionMatrix(view.projectionMatrix);
            for (int i = 0; i < material.passCount; ++i)
            {
                material.SetPass(i);
                GL.Begin(GL.QUADS);
                GL.TexCoord2(0.0f, 1.0f);
                GL.Vertex3(-x, -y, -distance);
                GL.TexCoord2(1.0f, 1.0f);
                GL.Vertex3(x, -y, -distance);
                GL.TexCoord2(1.0f, 0.0f);
                GL.Vertex3(x, y, -distance);
                GL.TexCoord2(0.0f, 0.0f);
                GL.Vertex3(-x, y, -distance);
                GL.End();
            }
            GL.PopMatrix();
        }

        static void Quad(float x1, float x2, float y1, float y2)
        {
            GL.TexCoord2(0.0f, 1.0f);
            GL.Vertex3(x1, y1, 0.1f);
            GL.TexCoord2(1.0f, 1.0f);
            GL.Vertex3(x2, y1, 0.1f);
            GL.TexCoord2(1.0f, 0.0f);
            GL.Vertex3(x2, y2, 0.1f);
            GL.TexCoord2(0.0f, 0.0f);
            GL.Vertex3(x1, y2, 0.1f);
        }
    }

    // Settings only: three words that no code reads.
    public class EffectDataHolder : MonoBehaviour
    {
        public int first;
        public int second;
        public Object third;
    }
}
