using System.Globalization;
using OrdelEngine;

// Says, once the level has restored its saved state (the view manager's
// first update), what the room holds: so a run can be told from the log what
// the run before left.
public class RoomReport : MonoBehaviour
{
    public PuzzleItem lamp;
    public VisibilityToggle glow;
    public PuzzleItem drawer;
    public ViewPoint shelf;
    int frames;

    void Update()
    {
        if (++frames != 2)
            return;
        Debug.Log(string.Format(CultureInfo.InvariantCulture,
                                "Room: glow {0}, lamp latched {1}, drawer state {2} at z {3:0.00}, shelf {4}",
                                glow.visible ? "on" : "off", lamp.IsTriggered(), drawer.GetState(),
                                drawer.transform.localPosition.z, shelf.locked ? "locked" : "unlocked"));
        enabled = false;
    }
}
