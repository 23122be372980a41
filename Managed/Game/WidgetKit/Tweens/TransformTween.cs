using OrdelEngine;

// Tweens its object between two transforms: world position and rotation,
// and local scale.
public class TransformTween : WidgetTween
{
    public Transform fromTransform;
    public Transform toTransform;

    Transform ownTransform;

    protected override void Apply(float v)
    {
        if (fromTransform == null || toTransform == null)
            return;
        if (ownTransform == null)
            ownTransform = transform;
        ownTransform.position = fromTransform.position * (1f - v) + toTransform.position * v;
        ownTransform.localScale = fromTransform.localScale * (1f - v) + toTransform.localScale * v;
        ownTransform.rotation = Quaternion.Slerp(fromTransform.rotation, toTransform.rotation, v);
    }

    public static TransformTween Begin(GameObject go, float duration, Transform from, Transform to)
    {
        TransformTween tween = Begin<TransformTween>(go, duration);
        tween.fromTransform = from;
        tween.toTransform = to;
        return tween;
    }
}
