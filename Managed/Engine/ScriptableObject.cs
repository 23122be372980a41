using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // A script object that lives without a game object.
    [StructLayout(LayoutKind.Sequential)]
    public class ScriptableObject : Object
    {
    }
}
