using OrdelEngine;

// Tweens its object's local position.
public class PositionTween : WidgetTween
{
    public Vector3 from;
    public Vector3 to;

    Transform ownTransform;

    public Vector3 position
    {
        get
        {
            if (ownTransform == null)
                ownTransform = transform;
            return ownTransform.localPosition;
        }
        set
        {
            if (ownTransform == null)
                ownTransform = transform;
            ownTransform.localPosition = value;
        }
    }

    protected override void Apply(float v)
    {
        position = from * (1f - v) + to * v;
    }

    public static PositionTween Begin(GameObject go, float duration, Vector3 position)
    {
        PositionTween tween = Begin<PositionTween>(go, duration);
        tween.from = tween.position;
        tween.to = position;
        return tween;
    }
}
