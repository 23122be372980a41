using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // A light component: its colour and its intensity. Its calls are
    // described in Runtime/Export/Light.bindings.
    [StructLayout(LayoutKind.Sequential)]
    public sealed partial class Light : Behaviour
    {
    }
}
