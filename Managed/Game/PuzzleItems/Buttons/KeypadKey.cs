using OrdelEngine;

// A keypad key as the keypad drives it: up, down or showing a failure, and
// whether it has turned to the rotation of that state yet.
public class KeypadKey
{
    public const int kUp = 0;
    public const int kDown = 1;
    public const int kFailure = 2;

    public Transform key;
    public int state;
    public bool settled = true;
    public Quaternion restRotation = Quaternion.identity;
}
