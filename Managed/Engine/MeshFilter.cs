using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // Holds the mesh a mesh renderer draws. `mesh` makes the mesh unique to
    // this filter on first access.
    [StructLayout(LayoutKind.Sequential)]
    public class MeshFilter : Component
    {
        public extern Mesh mesh
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern Mesh sharedMesh { [MethodImpl(MethodImplOptions.InternalCall)] set; }
    }
}
