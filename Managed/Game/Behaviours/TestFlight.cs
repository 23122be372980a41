using System.Runtime.InteropServices;
using OrdelEngine;

// The beta-test checkpoints: a named checkpoint goes to the host's checkpoint
// entry on the device's platform only (elsewhere nothing is reported, so game
// code calls it unconditionally).
public class TestFlight
{
    const int kIPhonePlayerPlatform = 8;

    [DllImport("__Internal")]
    static extern void _CheckpointReached(string name);

    public static void CheckpointReached(string name)
    {
        if ((int)Application.platform == kIPhonePlayerPlatform)
            _CheckpointReached(name);
    }
}
