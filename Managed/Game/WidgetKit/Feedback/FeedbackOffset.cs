using OrdelEngine;

// Moves a widget's local position by an offset while the pointer is over it
// or pressing it.
public class FeedbackOffset : FeedbackTransform
{
    public Vector3 hoverOffset = Vector3.zero;
    public Vector3 pressedOffset = new Vector3(2f, -2f, 0f);

    Vector3 restPosition;

    protected override void CaptureRest()
    {
        restPosition = target.localPosition;
    }

    protected override WidgetTween TweenTo(Look look)
    {
        Vector3 p = look == Look.Pressed ? restPosition + pressedOffset : look == Look.Hover ? restPosition + hoverOffset : restPosition;
        return PositionTween.Begin(target.gameObject, duration, p);
    }

    protected override void SnapToRest()
    {
        PositionTween tween = target.GetComponent<PositionTween>();
        if (tween != null)
        {
            tween.position = restPosition;
            tween.enabled = false;
        }
    }
}
