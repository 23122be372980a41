using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // A script object that lives without a game object. Made with new, it is
    // linked to a new native script object by its constructor.
    [StructLayout(LayoutKind.Sequential)]
    public partial class ScriptableObject : Object
    {
    }
}
