using OrdelEngine;

// Tweens its object's local scale; optionally has the table above it lay
// out again.
public class ScaleTween : WidgetTween
{
    public Vector3 from = Vector3.one;
    public Vector3 to = Vector3.one;
    public bool updateLayout;

    Transform ownTransform;
    TableLayout layout;

    public Vector3 scale
    {
        get
        {
            if (ownTransform == null)
                ownTransform = transform;
            return ownTransform.localScale;
        }
        set
        {
            if (ownTransform == null)
                ownTransform = transform;
            ownTransform.localScale = value;
        }
    }

    protected override void Apply(float v)
    {
        scale = from * (1f - v) + to * v;
        if (!updateLayout)
            return;
        if (layout == null)
        {
            layout = UiTools.FindUpwards<TableLayout>(gameObject);
            if (layout == null)
            {
                updateLayout = false;
                return;
            }
        }
        layout.repositionPending = true;
    }

    public static ScaleTween Begin(GameObject go, float duration, Vector3 scale)
    {
        ScaleTween tween = Begin<ScaleTween>(go, duration);
        tween.from = tween.scale;
        tween.to = scale;
        return tween;
    }
}
