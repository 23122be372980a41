using OrdelEngine;

// The station's end: the mechanism's last clip ends in an event that
// completes the level (the view manager records it and shows its end panel).
public class StationFinale : MonoBehaviour
{
    public void MechanismOpened()
    {
        Debug.Log("Station: the mechanism is open");
        ViewManager views = ViewManager.instance;
        if (views != null)
            views.CompleteLevel();
    }
}
