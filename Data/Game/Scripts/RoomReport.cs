using System.Globalization;
using OrdelEngine;

// Says, once the level has restored its saved state (the view manager's
// first update), what the room holds, so a run can be told from the log
// what the run before left; and says once when the camera has gone a good
// way round the table.
public class RoomReport : MonoBehaviour
{
    public PuzzleItem lamp;
    public VisibilityToggle glow;
    public PuzzleItem drawer;
    public ViewPoint shelf;
    int frames;
    Vector3 startForward;
    bool wentRound;

    void Update()
    {
        ++frames;
        Camera main = Camera.main;
        if (frames == 2)
        {
            Debug.Log(string.Format(CultureInfo.InvariantCulture,
                                    "Room: glow {0}, lamp latched {1}, drawer state {2} at z {3:0.00}, shelf {4}",
                                    glow.visible ? "on" : "off", lamp.IsTriggered(), drawer.GetState(),
                                    drawer.transform.localPosition.z, shelf.locked ? "locked" : "unlocked"));
            if (main != null)
                startForward = main.transform.forward;
        }
        else if (frames > 2 && !wentRound && main != null && Vector3.Angle(startForward, main.transform.forward) > 10f)
        {
            wentRound = true;
            Debug.Log("Room: the camera went round the table");
        }
    }
}
