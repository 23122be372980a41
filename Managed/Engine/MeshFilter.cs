using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // Holds the mesh a mesh renderer draws. `mesh` makes the mesh unique to
    // this filter on first access.
    [StructLayout(LayoutKind.Sequential)]
    public partial class MeshFilter : Component
    {
    }
}
