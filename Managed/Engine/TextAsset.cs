using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // A text asset: its text, and the same text as bytes.
    [StructLayout(LayoutKind.Sequential)]
    public partial class TextAsset : Object
    {
    }
}
