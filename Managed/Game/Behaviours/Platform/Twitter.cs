using System.Runtime.InteropServices;
using OrdelEngine;

// The platform's tweet sheet: offered with a prepared text on the device
// (nothing says whether the player sent it), and whether the device can
// tweet at all.
public class Twitter
{
    const int kDevicePlatform = 8;

    public Twitter()
    {
    }

    [DllImport("__Internal")]
    static extern void _SendTweet(string text);

    [DllImport("__Internal")]
    static extern bool _CanTweet();

    public static void SendTweet(string text)
    {
        if ((int)Application.platform == kDevicePlatform)
            _SendTweet(text);
    }

    public static bool CanTweet()
    {
        return _CanTweet();
    }
}
