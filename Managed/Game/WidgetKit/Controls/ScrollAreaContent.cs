using OrdelEngine;

// On an item of a scroll area's content (with a collider): passes the input
// camera's press, drag and scroll messages on to the area.
public class ScrollAreaContent : MonoBehaviour
{
    public ScrollArea scrollArea;
    // An older way to name the area: its object (the area is added when missing).
    public Component areaHost;

    void Awake()
    {
        if (areaHost != null)
        {
            if (scrollArea == null)
            {
                scrollArea = areaHost.GetComponent<ScrollArea>();
                if (scrollArea == null)
                    scrollArea = areaHost.gameObject.AddComponent<ScrollArea>();
            }
            areaHost = null;
        }
    }

    void Start()
    {
        if (scrollArea == null)
            scrollArea = UiTools.FindUpwards<ScrollArea>(gameObject);
    }

    bool Live
    {
        get { return enabled && gameObject.active && scrollArea != null; }
    }

    void OnWidgetPress(bool pressed)
    {
        if (Live)
            scrollArea.Press(pressed);
    }

    void OnWidgetDrag(Vector2 delta)
    {
        if (Live)
            scrollArea.Drag(delta);
    }

    void OnWidgetScroll(float delta)
    {
        if (Live)
            scrollArea.Scroll(delta);
    }
}
