using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // A component that can be enabled and disabled.
    [StructLayout(LayoutKind.Sequential)]
    public partial class Behaviour : Component
    {
    }
}
