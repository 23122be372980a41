using System.Runtime.InteropServices;

namespace OrdelEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public sealed class GameObject : Object
    {
    }
}
