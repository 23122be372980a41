using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // A shader asset, found by its name.
    [StructLayout(LayoutKind.Sequential)]
    public partial class Shader : Object
    {
    }
}
