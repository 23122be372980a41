using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // Base of every managed twin of an engine component.
    [StructLayout(LayoutKind.Sequential)]
    public class Component : Object
    {
    }
}
