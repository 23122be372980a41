using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // The arguments of the immediate texture drawing, passed by reference to
    // Graphics.DrawTexture (described in Runtime/Export/Graphics.bindings).
    [StructLayout(LayoutKind.Sequential)]
    internal struct InternalDrawTextureArguments
    {
        public Rect screenRect;
        public Texture texture;
        public Rect sourceRect;
        public int leftBorder;
        public int rightBorder;
        public int topBorder;
        public int bottomBorder;
        public Color32 color;
        public Material mat;
    }
}
