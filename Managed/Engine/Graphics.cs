
namespace OrdelEngine
{
    // Full-screen copies through materials for image effects, and drawing a
    // mesh now.
    public sealed partial class Graphics
    {
        private Graphics()
        {
        }

        // Every pass of the material.
        public static void Blit(Texture source, RenderTexture dest, Material mat)
        {
            Blit(source, dest, mat, -1);
        }

        public static void Blit(Texture source, RenderTexture dest, Material mat, int pass)
        {
            Internal_BlitMaterial(source, dest, mat, pass, true);
        }

        // Every pass of the material, texture unit n sampling the source
        // shifted by offsets[n] texels.
        public static void BlitMultiTap(Texture source, RenderTexture dest, Material mat, params Vector2[] offsets)
        {
            Internal_BlitMultiTap(source, dest, mat, offsets);
        }

        // The texture over the screen rectangle (GUI pixels from the top left)
        // through the material, during the GUI's repaint.
        public static void DrawTexture(Rect screenRect, Texture texture, Material mat)
        {
            InternalDrawTextureArguments arguments = new InternalDrawTextureArguments();
            arguments.screenRect = screenRect;
            arguments.texture = texture;
            arguments.sourceRect = new Rect(0, 0, 1, 1);
            arguments.color = new Color32(128, 128, 128, 128);
            arguments.mat = mat;
            DrawTexture(ref arguments);
        }

        // Draws every sub-mesh now with the pass the last Material.SetPass set.
        public static void DrawMeshNow(Mesh mesh, Matrix4x4 matrix)
        {
            Internal_DrawMeshNow2(mesh, matrix, -1);
        }
    }
}
