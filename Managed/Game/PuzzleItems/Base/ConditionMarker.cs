using System;
using OrdelEngine;

// An indicator (a lamp, an engraved symbol) shown while its condition
// holds: its parent marker, if any, is shown and its slider, if any, rests
// at the notch it requires.
public class ConditionMarker : MonoBehaviour
{
    public ConditionMarker parent;
    public PuzzleItemAxisSlider slider;
    [NonSerialized] public VisibilityToggle visibility;
    public int requiredNotch;
    public bool visible;
    // Whether the toggle has been told the marker's visibility: refreshed
    // every frame, it is told again only of a change (telling it makes garbage).
    [NonSerialized] bool told;

    void Start()
    {
        visibility = GetComponent<VisibilityToggle>();
    }

    public void SetVisible(bool value)
    {
        if (visibility != null && (!told || value != visible))
        {
            visibility.SetVisible(value);
            told = true;
        }
        visible = value;
    }

    // Whether the marker's visibility changed.
    public bool Refresh()
    {
        bool was = visible;
        if ((parent != null && !parent.visible) || (slider != null && slider.GetCurrentNotch() != requiredNotch))
        {
            SetVisible(false);
            return was;
        }
        SetVisible(true);
        return !was;
    }

    public bool IsVisible()
    {
        return visible;
    }
}
