using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // A shader asset, found by its name.
    [StructLayout(LayoutKind.Sequential)]
    public class Shader : Object
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Shader Find(string name);

        public extern bool isSupported { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern int globalMaximumLOD { [MethodImpl(MethodImplOptions.InternalCall)] set; }
    }
}
