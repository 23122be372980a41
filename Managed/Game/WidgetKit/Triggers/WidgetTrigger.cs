using OrdelEngine;

// The widget messages as the event-triggered actions take them: every
// handler does nothing while the behaviour is disabled; the hover value is
// kept after acting, and enabling again re-sends the hover state (whether
// the pointer lights the object now) once started and last hovered.
public abstract class WidgetTrigger : MonoBehaviour
{
    bool started;
    bool hoverShown;

    void Start()
    {
        started = true;
        OnStarted();
    }

    void OnEnable()
    {
        if (started && hoverShown)
            OnWidgetHover(UICamera.IsHoverLit(gameObject));
    }

    void OnWidgetHover(bool over)
    {
        if (!enabled)
            return;
        Hovered(over);
        hoverShown = over;
    }

    void OnWidgetPress(bool pressed)
    {
        if (enabled)
            Pressed(pressed);
    }

    void OnWidgetClick()
    {
        if (enabled)
            Clicked();
    }

    void OnWidgetDoubleClick()
    {
        if (enabled)
            DoubleClicked();
    }

    void OnActivate(bool state)
    {
        if (enabled)
            Activated(state);
    }

    protected virtual void OnStarted() {}
    protected virtual void Hovered(bool over) {}
    protected virtual void Pressed(bool pressed) {}
    protected virtual void Clicked() {}
    protected virtual void DoubleClicked() {}
    protected virtual void Activated(bool state) {}
}
