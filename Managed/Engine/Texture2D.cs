using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // A 2D texture whose pixels scripts can write.
    [StructLayout(LayoutKind.Sequential)]
    public partial class Texture2D : Texture
    {
        public Texture2D(int width, int height)
        {
            Internal_Create(this, width, height, TextureFormat.ARGB32, true, false);
        }

        public Texture2D(int width, int height, TextureFormat format, bool mipmap)
        {
            Internal_Create(this, width, height, format, mipmap, false);
        }

        public void Apply()
        {
            Apply(true, false);
        }
    }
}
