using System.Collections.Generic;
using OrdelEngine;

// One colour (or only one alpha) for a group of widgets, so a whole panel
// fades or tints by one value, typically animated by a clip; applied every
// frame, a widget whose colour does not change is not rebuilt.
public class WidgetTint : MonoBehaviour
{
    public List<UIWidget> widgets = new List<UIWidget>();
    public bool includeChildren;
    public bool alphaOnly;
    public Color color = Color.white;

    public float Alpha
    {
        get { return color.a; }
        set { color.a = value; }
    }

    public void CollectWidgets()
    {
        widgets = new List<UIWidget>();
        UIWidget[] found = includeChildren ? GetComponentsInChildren<UIWidget>() : GetComponents<UIWidget>();
        widgets.AddRange(found);
    }

    public void Apply()
    {
        for (int i = 0; i < widgets.Count; ++i)
        {
            UIWidget widget = widgets[i];
            if (widget == null)
                continue;
            if (alphaOnly)
            {
                Color own = widget.color;
                widget.color = new Color(own.r, own.g, own.b, color.a);
            }
            else
                widget.color = color;
        }
    }

    void Start()
    {
        CollectWidgets();
    }

    void Update()
    {
        Apply();
    }
}
