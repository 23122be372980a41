using OrdelEngine;

// Tweens the colour of its object's widget, renderer material and light.
public class ColourTween : WidgetTween
{
    public Color from = Color.white;
    public Color to = Color.white;

    UIWidget widget;
    Material material;
    Light lightSource;

    void Awake()
    {
        widget = GetComponent<UIWidget>();
        Renderer r = GetComponent<Renderer>();
        if (r != null)
            material = r.material;
        lightSource = GetComponent<Light>();
    }

    public Color color
    {
        get
        {
            if (widget != null)
                return widget.color;
            if (lightSource != null)
                return lightSource.color;
            if (material != null)
                return material.color;
            return Color.black;
        }
        set
        {
            if (widget != null)
                widget.color = value;
            if (material != null)
                material.color = value;
            if (lightSource != null)
            {
                lightSource.color = value;
                lightSource.enabled = value.r + value.g + value.b > 0.01f;
            }
        }
    }

    protected override void Apply(float v)
    {
        color = from * (1f - v) + to * v;
    }

    public static ColourTween Begin(GameObject go, float duration, Color color)
    {
        ColourTween tween = Begin<ColourTween>(go, duration);
        tween.from = tween.color;
        tween.to = color;
        return tween;
    }
}
