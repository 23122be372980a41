using OrdelEngine;

// Turns a widget's local rotation by Euler angles while the pointer is over
// it or pressing it.
public class FeedbackRotation : FeedbackTransform
{
    public Vector3 hoverAngles = Vector3.zero;
    public Vector3 pressedAngles = Vector3.zero;

    Quaternion restRotation = Quaternion.identity;

    protected override void CaptureRest()
    {
        restRotation = target.localRotation;
    }

    protected override WidgetTween TweenTo(Look look)
    {
        Quaternion r = look == Look.Pressed ? restRotation * Quaternion.Euler(pressedAngles)
                       : look == Look.Hover ? restRotation * Quaternion.Euler(hoverAngles) : restRotation;
        return RotationTween.Begin(target.gameObject, duration, r);
    }

    protected override void SnapToRest()
    {
        RotationTween tween = target.GetComponent<RotationTween>();
        if (tween != null)
        {
            tween.rotation = restRotation;
            tween.enabled = false;
        }
    }
}
