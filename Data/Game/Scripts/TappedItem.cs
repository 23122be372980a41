using System;
using OrdelEngine;

// A room script that answers taps on its object's puzzle item, as a graph's
// tap relay would.
public abstract class TappedItem : MonoBehaviour
{
    protected PuzzleItem item;

    protected virtual void Start()
    {
        item = GetComponent<PuzzleItem>();
        item.Tapped += OnTapped;
    }

    void OnDestroy()
    {
        if (item != null)
            item.Tapped -= OnTapped;
    }

    protected abstract void OnTapped(object sender, EventArgs args);
}
