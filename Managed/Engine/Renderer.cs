using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // Draws its game object with a list of materials, one per sub-mesh.
    // `material` and `materials` make the materials unique to this renderer on
    // first access; the shared forms never copy.
    [StructLayout(LayoutKind.Sequential)]
    public partial class Renderer : Component
    {
    }
}
