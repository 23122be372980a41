using OrdelEngine;

// The spinning indicator's switch for the whole game: indicators fade in
// only while it is set, and the view manager sets it every frame.
//
// The indicator itself, with its four modes, comes with the HUD.
public class SpinningIndicator : MonoBehaviour
{
    public static bool globalEnabled;
}
