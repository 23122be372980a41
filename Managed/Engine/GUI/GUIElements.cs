using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // Screen-space GUI components a camera's GUI layer draws. The internal
    // calls are described in Runtime/Export/GUIElements.bindings.
    [StructLayout(LayoutKind.Sequential)]
    public class GUIElement : Behaviour
    {
    }

    [StructLayout(LayoutKind.Sequential)]
    public sealed class GUILayer : Behaviour
    {
    }

    // A string shown with a font; its transform's x and y place it in
    // fractions of the camera's rectangle.
    [StructLayout(LayoutKind.Sequential)]
    public sealed partial class GUIText : GUIElement
    {
    }

    // A texture shown in a rectangle of the camera: the transform's fractions
    // plus a pixel inset.
    [StructLayout(LayoutKind.Sequential)]
    public sealed partial class GUITexture : GUIElement
    {
    }
}
