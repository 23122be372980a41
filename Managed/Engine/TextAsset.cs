using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // A text asset: its text, and the same text as bytes.
    [StructLayout(LayoutKind.Sequential)]
    public class TextAsset : Object
    {
        public extern string text { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern byte[] bytes { [MethodImpl(MethodImplOptions.InternalCall)] get; }
    }
}
