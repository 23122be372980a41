using OrdelEngine;

// A colour feedback whose enabled state is its collider's: a disabled
// button shows a dimmed rest colour.
public class FeedbackButton : FeedbackColor
{
    public bool isEnabled
    {
        get
        {
            Collider c = GetComponent<Collider>();
            return c != null && c.enabled;
        }
        set
        {
            Collider c = GetComponent<Collider>();
            if (c != null && c.enabled != value)
            {
                c.enabled = value;
                ApplyEnabledLook(value, false);
            }
        }
    }

    protected override void OnEnable()
    {
        if (isEnabled)
            base.OnEnable();
        else
            ApplyEnabledLook(false, true);
    }

    public void ApplyEnabledLook(bool enabledLook, bool immediate)
    {
        if (target == null)
            return;
        if (!isPrepared)
            Prepare();
        Color c = restColor;
        if (!enabledLook)
        {
            c.r *= 0.65f;
            c.g *= 0.65f;
            c.b *= 0.65f;
        }
        ColourTween tween = ColourTween.Begin(target, 0.15f, c);
        if (immediate)
        {
            tween.color = c;
            tween.enabled = false;
        }
    }
}
