using System.Runtime.InteropServices;
using OrdelEngine;

// Reports the named checkpoints of a beta-test build to the host's
// checkpoint plug-in, on the device only.
public class TestFlight
{
    const int kDevicePlatform = 8;

    public TestFlight()
    {
    }

    [DllImport("__Internal")]
    static extern void _CheckpointReached(string name);

    public static void CheckpointReached(string name)
    {
        if ((int)Application.platform == kDevicePlatform)
            _CheckpointReached(name);
    }
}
