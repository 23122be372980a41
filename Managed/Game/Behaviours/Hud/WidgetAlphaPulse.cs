using OrdelEngine;

// Makes every widget under its object pulse in transparency while it is
// enabled (the HUD switches it with the highlight it decorates); switched
// off, it leaves them at full alpha, never half transparent.
public class WidgetAlphaPulse : MonoBehaviour
{
    public UIWidget[] widgets;
    public float maximumAlpha = 1f;
    public float pulsePeriod = 1f;

    // Widgets added under the object later are not pulsed.
    void Start()
    {
        widgets = GetComponentsInChildren<UIWidget>(true);
    }

    void Update()
    {
        SetAlpha(GameUtil.TrianglePulse(pulsePeriod));
    }

    void OnDisable()
    {
        SetAlpha(1f);
    }

    public void SetAlpha(float a)
    {
        if (widgets == null)
            return;
        for (int i = 0; i < widgets.Length; ++i)
        {
            UIWidget widget = widgets[i];
            if (widget == null)
                continue;
            Color c = widget.color;
            widget.color = new Color(c.r, c.g, c.b, a * maximumAlpha);
        }
    }

    public void SetEnabled(bool value)
    {
        enabled = value;
    }
}
