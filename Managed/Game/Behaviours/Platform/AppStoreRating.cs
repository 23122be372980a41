using System.Runtime.InteropServices;
using OrdelEngine;

// Whether the player has been sent to rate the game, and sending them to
// the store's review page: the host's rating plug-in on the device; on any
// other platform never rated and nothing to open.
public class AppStoreRating
{
    const int kDevicePlatform = 8;

    [DllImport("__Internal")]
    static extern bool _HasRatedApp();

    [DllImport("__Internal")]
    static extern void _RateApp();

    public static bool HasRatedApp()
    {
        return (int)Application.platform == kDevicePlatform && _HasRatedApp();
    }

    public static void RateApp()
    {
        if ((int)Application.platform == kDevicePlatform)
            _RateApp();
    }
}
