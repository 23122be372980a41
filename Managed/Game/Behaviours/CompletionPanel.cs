using OrdelEngine;

// The end-of-level panel used when the view manager has no level-complete
// panel; it completes the level itself when the player continues.
//
// Here so far: opening it (the panel and its first page shown, every touch
// outside its buttons captured). Its pages, its buttons and completing the
// level come with the menus.
public class CompletionPanel : MonoBehaviour
{
    public Component firstPage;
    public Component secondPage;
    public GameObject rateButton;
    public int phase;

    void Start()
    {
        UiTools.SetActive(gameObject, false);
        phase = 0;
    }

    public void Show()
    {
        UiTools.SetActive(gameObject, true);
        if (OverlayHost.instance != null && !OverlayHost.instance.IsCapturing())
            OverlayHost.instance.Show(OnTouch);
        if (firstPage != null)
            UiTools.SetActive(firstPage.gameObject, true);
        if (secondPage != null)
            UiTools.SetActive(secondPage.gameObject, false);
        phase = 1;
        Debug.Log("CompletionPanel: shown");
    }

    public void OnTouch(Vector2 position)
    {
    }
}
