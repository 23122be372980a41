using OrdelEngine;

// Scales a widget component-wise while the pointer is over it or pressing it.
public class FeedbackScale : FeedbackTransform
{
    public Vector3 hoverScale = new Vector3(1.1f, 1.1f, 1.1f);
    public Vector3 pressedScale = new Vector3(1.05f, 1.05f, 1.05f);

    Vector3 restScale = Vector3.one;

    protected override void CaptureRest()
    {
        restScale = target.localScale;
    }

    protected override WidgetTween TweenTo(Look look)
    {
        Vector3 s = look == Look.Pressed ? Vector3.Scale(restScale, pressedScale)
                    : look == Look.Hover ? Vector3.Scale(restScale, hoverScale) : restScale;
        return ScaleTween.Begin(target.gameObject, duration, s);
    }

    protected override void SnapToRest()
    {
        ScaleTween tween = target.GetComponent<ScaleTween>();
        if (tween != null)
        {
            tween.scale = restScale;
            tween.enabled = false;
        }
    }
}
