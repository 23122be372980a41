using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // The ear of the mix; its volume is the master volume of everything
    // heard. Its calls are described in Runtime/Export/Audio.bindings.
    [StructLayout(LayoutKind.Sequential)]
    public sealed partial class AudioListener : Behaviour
    {
    }
}
