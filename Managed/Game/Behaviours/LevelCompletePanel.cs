using OrdelEngine;

// The end-of-level panel of first choice: opened by the view manager when
// the level is solved (the level already recorded as completed).
//
// Here so far: opening it (the panel shown, faded in from nothing, every
// touch outside its buttons swallowed). Its buttons (continue, share,
// tweet, rate) come with the menus.
public class LevelCompletePanel : MonoBehaviour
{
    public const string kShowClip = "LevelCompleteShow";

    public GameObject rateButton;

    void Start()
    {
        UiTools.SetActive(gameObject, false);
    }

    public void Show()
    {
        UiTools.SetActive(gameObject, true);
        if (OverlayHost.instance != null && !OverlayHost.instance.IsCapturing())
            OverlayHost.instance.Show(SwallowTouch);
        WidgetTint tint = GetComponent<WidgetTint>();
        if (tint != null)
        {
            tint.Alpha = 0f;
            tint.CollectWidgets();
            tint.Apply();
        }
        if (animation != null && animation.GetClip(kShowClip) != null)
            animation.Play(kShowClip);
        Debug.Log("LevelCompletePanel: shown");
    }

    static void SwallowTouch(Vector2 position)
    {
    }
}
