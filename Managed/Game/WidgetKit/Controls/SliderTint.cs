using OrdelEngine;

// Picks a widget's colour from a gradient by a slider's value, on the
// slider's change message or on request.
public class SliderTint : MonoBehaviour
{
    public UIWidget widget;
    public Color[] colors = { Color.red, Color.yellow, Color.green };

    ValueSlider slider;

    void Start()
    {
        slider = GetComponent<ValueSlider>();
        Refresh();
    }

    // The slider's default change message.
    void OnSliderChange(float value)
    {
        Refresh();
    }

    public void Refresh()
    {
        if (widget == null || colors == null || colors.Length == 0)
            return;
        if (slider == null)
            slider = GetComponent<ValueSlider>();
        float value = slider != null ? slider.sliderValue : 0f;
        int n = colors.Length;
        float t = value * (n - 1);
        int i = Mathf.FloorToInt(t);
        Color c = colors[0];
        if (i >= 0)
        {
            if (i + 1 < n)
                c = Color.Lerp(colors[i], colors[i + 1], t - i);
            else if (i < n)
                c = colors[i];
            else
                c = colors[n - 1];
        }
        c.a = widget.alpha;
        widget.color = c;
    }
}
