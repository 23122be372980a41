using System.Runtime.InteropServices;

namespace OrdelEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public class Transform : Component
    {
    }
}
