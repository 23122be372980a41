using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // A font asset: the glyphs text is drawn with.
    [StructLayout(LayoutKind.Sequential)]
    public sealed class Font : Object
    {
    }
}
