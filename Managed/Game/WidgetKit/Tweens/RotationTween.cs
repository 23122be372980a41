using OrdelEngine;

// Tweens its object's local rotation between two sets of Euler angles.
public class RotationTween : WidgetTween
{
    public Vector3 from;
    public Vector3 to;

    Transform ownTransform;

    public Quaternion rotation
    {
        get
        {
            if (ownTransform == null)
                ownTransform = transform;
            return ownTransform.localRotation;
        }
        set
        {
            if (ownTransform == null)
                ownTransform = transform;
            ownTransform.localRotation = value;
        }
    }

    protected override void Apply(float v)
    {
        rotation = Quaternion.Slerp(Quaternion.Euler(from), Quaternion.Euler(to), v);
    }

    public static RotationTween Begin(GameObject go, float duration, Quaternion rotation)
    {
        RotationTween tween = Begin<RotationTween>(go, duration);
        tween.from = tween.rotation.eulerAngles;
        tween.to = rotation.eulerAngles;
        return tween;
    }
}
