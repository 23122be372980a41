using System.Collections.Generic;
using OrdelEngine;

// Arranges the children of its object on a grid of fixed cells.
public class GridLayout : MonoBehaviour
{
    public enum Arrangement
    {
        Horizontal,
        Vertical,
    }

    public Arrangement arrangement = Arrangement.Horizontal;
    public int maxPerLine;
    public float cellWidth = 200f;
    public float cellHeight = 200f;
    public bool repositionPending;
    public bool sorted;
    public bool hideInactive = true;

    bool started;

    // Transforms by the names of their objects, in the platform's collation.
    public static int CompareByName(Transform a, Transform b)
    {
        return string.Compare(a.name, b.name);
    }

    public static List<Transform> Children(Transform t, bool sorted)
    {
        List<Transform> children = new List<Transform>();
        for (int i = 0; i < t.childCount; ++i)
        {
            Transform child = t.GetChild(i);
            if (!sorted || child != null)
                children.Add(child);
        }
        if (sorted)
            children.Sort(CompareByName);
        return children;
    }

    void Start()
    {
        started = true;
        Reposition();
    }

    void Update()
    {
        if (repositionPending)
        {
            repositionPending = false;
            Reposition();
        }
    }

    public void Reposition()
    {
        if (!started)
        {
            repositionPending = true;
            return;
        }
        List<Transform> children = Children(transform, sorted);
        int i = 0, line = 0;
        for (int k = 0; k < children.Count; ++k)
        {
            Transform child = children[k];
            if (!child.gameObject.active && hideInactive)
                continue;
            float z = child.localPosition.z;
            child.localPosition = arrangement == Arrangement.Horizontal ? new Vector3(cellWidth * i, -cellHeight * line, z)
                                                                        : new Vector3(cellWidth * line, -cellHeight * i, z);
            if (++i >= maxPerLine && maxPerLine > 0)
            {
                i = 0;
                ++line;
            }
        }
        ScrollArea area = UiTools.FindUpwards<ScrollArea>(gameObject);
        if (area != null)
            area.UpdateScrollbars(true);
    }
}
