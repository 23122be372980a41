using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // The renderer of a mesh filter's mesh.
    [StructLayout(LayoutKind.Sequential)]
    public class MeshRenderer : Renderer
    {
    }
}
