using OrdelEngine;

// The common part of the hover and press feedback that moves, turns or
// scales a transform: a rest value captured on first use, a tween towards
// the rest, hover or pressed look, and a snap back to rest when disabled.
public abstract class FeedbackTransform : MonoBehaviour
{
    protected enum Look
    {
        Rest,
        Hover,
        Pressed,
    }

    public Transform target;
    public float duration = 0.2f;

    bool prepared;
    bool started;
    bool hoverShown;

    // Captures the target's rest value.
    protected abstract void CaptureRest();
    // Starts the tween towards the look; returns it.
    protected abstract WidgetTween TweenTo(Look look);
    // Puts the target back at rest through its tween, if it has one, and stops it.
    protected abstract void SnapToRest();

    public void Prepare()
    {
        prepared = true;
        if (target == null)
            target = transform;
        CaptureRest();
    }

    void Start()
    {
        started = true;
    }

    void Show(Look look)
    {
        TweenTo(look).easing = WidgetTween.Easing.EaseInOut;
    }

    void OnWidgetPress(bool pressed)
    {
        if (!enabled)
            return;
        if (!prepared)
            Prepare();
        Show(pressed ? Look.Pressed : UICamera.IsHoverLit(gameObject) ? Look.Hover : Look.Rest);
    }

    void OnWidgetHover(bool over)
    {
        if (!enabled)
            return;
        if (!prepared)
            Prepare();
        Show(over ? Look.Hover : Look.Rest);
        hoverShown = over;
    }

    void OnEnable()
    {
        if (started && hoverShown)
            OnWidgetHover(UICamera.IsHoverLit(gameObject));
    }

    void OnDisable()
    {
        if (target != null)
            SnapToRest();
    }
}
