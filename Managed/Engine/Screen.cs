
namespace OrdelEngine
{
    // The screen's orientation codes; AutoRotation is only asked for.
    public enum ScreenOrientation
    {
        Unknown = 0,
        Portrait = 1,
        PortraitUpsideDown = 2,
        LandscapeLeft = 3,
        LandscapeRight = 4,
        AutoRotation = 5,
    }

    // The screen size and orientation, cursor switches and resolution requests.
    public sealed partial class Screen
    {
    }

    // Render-texture formats the device may support.
    public enum RenderTextureFormat
    {
        ARGB32 = 0,
        Depth = 1,
        ARGBHalf = 2,
        ShadowMap = 3,
        RGB565 = 4,
        ARGB4444 = 5,
        ARGB1555 = 6,
        Default = 7,
        ARGB2101010 = 8,
        DefaultHDR = 9,
        ARGB64 = 10,
    }

    // The device's name, model and rendering capabilities.
    public sealed partial class SystemInfo
    {
    }
}
