using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // The renderer of a mesh deformed by bones.
    [StructLayout(LayoutKind.Sequential)]
    public class SkinnedMeshRenderer : Renderer
    {
    }
}
