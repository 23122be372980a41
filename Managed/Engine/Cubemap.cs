using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // A texture of six square faces.
    [StructLayout(LayoutKind.Sequential)]
    public class Cubemap : Texture
    {
    }
}
