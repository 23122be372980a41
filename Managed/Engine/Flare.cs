using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // A lens flare asset: the elements a light or a flare component draws.
    [StructLayout(LayoutKind.Sequential)]
    public sealed class Flare : Object
    {
    }
}
