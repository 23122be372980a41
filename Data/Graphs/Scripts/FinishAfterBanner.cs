using OrdelEngine;

// A graph room's end as a level of the game: its graph closes its story with
// a banner and no step of its own ends the level, so the level is finished
// (completed, its end panel shown) a moment after that banner is closed,
// once the graph's last view change is done.
public class FinishAfterBanner : MonoBehaviour
{
    public string caption;
    public float delay = 1f;
    bool shown;
    float left = -1f;

    void Update()
    {
        DelayedActivator banner = DelayedActivator.instance;
        if (left < 0f)
        {
            bool up = banner != null && banner.caption == caption;
            if (shown && !up)
                left = delay;
            shown = up;
            return;
        }
        left -= Time.deltaTime;
        if (left > 0f)
            return;
        enabled = false;
        Debug.Log("FinishAfterBanner: " + caption + " closed, the level is finished");
        if (ViewManager.instance != null)
            ViewManager.instance.FinishLevel();
    }
}
