using System;
using OrdelEngine;

// Shows and hides scene objects through their visibility toggles, which keep
// the visibility in the saved game. Show raises Event1, Hide Out and Toggle
// Toggled, once a call after every target was handled (also for an empty
// list); a present target without a toggle is warned about by name and
// skipped.
public class SetVisibilityNode : ThreeActionNode
{
    // The socket Out (its event of the same name is raised by Hide).
    public bool get_Out()
    {
        return true;
    }

    public void Show(GameObject[] targets)
    {
        Apply(targets, Visibility.Shown);
        RaiseFirst();
    }

    public void Hide(GameObject[] targets)
    {
        Apply(targets, Visibility.Hidden);
        RaiseSecond();
    }

    // Each target the other way from whether its own renderer shows.
    public void Toggle(GameObject[] targets)
    {
        Apply(targets, Visibility.Flipped);
        RaiseToggled();
    }

    private enum Visibility
    {
        Shown,
        Hidden,
        Flipped
    }

    private static void Apply(GameObject[] targets, Visibility change)
    {
        foreach (GameObject target in NodeSupport.Items(targets))
        {
            if (target == null)
                continue;
            VisibilityToggle toggle = target.GetComponent<VisibilityToggle>();
            if (toggle == null)
            {
                Debug.LogWarning("SetVisibilityNode: no visibility toggle on " + target.name);
                continue;
            }
            bool visible = change == Visibility.Flipped ? !toggle.IsVisible() : change == Visibility.Shown;
            toggle.SetVisible(visible);
        }
    }
}
