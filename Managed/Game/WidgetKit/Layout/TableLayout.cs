using System.Collections.Generic;
using OrdelEngine;

// Arranges the children of its object in rows and columns, each column as
// wide and each row as tall as its largest member (measured by the bounds
// of its widgets).
public class TableLayout : MonoBehaviour
{
    public enum Direction
    {
        Down,
        Up,
    }

    public delegate void OnReposition();

    public OnReposition onReposition;
    public int columns;
    public Direction direction = Direction.Down;
    public Vector2 cellMargin = Vector2.zero;
    public bool sorted;
    public bool hideInactive = true;
    public bool repositionPending;
    public bool keepInPanel;

    WidgetPanel panel;
    ScrollArea scrollArea;
    bool started;

    void Start()
    {
        if (keepInPanel)
        {
            panel = UiTools.FindUpwards<WidgetPanel>(gameObject);
            scrollArea = UiTools.FindUpwards<ScrollArea>(gameObject);
        }
        started = true;
        Reposition();
    }

    void Update()
    {
        if (repositionPending)
        {
            repositionPending = false;
            Reposition();
            if (onReposition != null)
                onReposition();
        }
    }

    List<Transform> Children()
    {
        List<Transform> children = GridLayout.Children(transform, sorted);
        if (hideInactive)
            children.RemoveAll(t => !t.gameObject.active);
        return children;
    }

    public void Reposition()
    {
        if (!started)
        {
            repositionPending = true;
            return;
        }
        List<Transform> children = Children();
        if (children.Count > 0)
            Layout(children);
        if (panel != null && scrollArea == null)
            panel.KeepInsideClip(transform, true);
        if (scrollArea != null)
            scrollArea.UpdateScrollbars(true);
    }

    void Layout(List<Transform> children)
    {
        int n = children.Count;
        int cols = columns > 0 ? columns : n;
        int rows = columns > 0 ? n / columns + 1 : 1;
        Bounds[,] boxes = new Bounds[rows, cols];
        Bounds[] colExtent = new Bounds[cols];
        Bounds[] rowExtent = new Bounds[rows];
        int c = 0, r = 0;
        for (int i = 0; i < n; ++i)
        {
            Transform child = children[i];
            Bounds b = UiMath.WidgetBoundsIn(child, child);
            Vector3 scale = child.localScale;
            b.SetMinMax(Vector3.Scale(b.min, scale), Vector3.Scale(b.max, scale));
            boxes[r, c] = b;
            colExtent[c].Encapsulate(b);
            rowExtent[r].Encapsulate(b);
            if (++c >= columns && columns > 0)
            {
                c = 0;
                ++r;
            }
        }
        c = 0;
        r = 0;
        float px = 0f, py = 0f;
        for (int i = 0; i < n; ++i)
        {
            Transform child = children[i];
            Bounds b = boxes[r, c];
            Bounds C = colExtent[c], R = rowExtent[r];
            Vector3 pos = child.localPosition;
            pos.x = px + b.extents.x - b.center.x + (b.min.x - C.min.x) + cellMargin.x;
            float adjust = (b.max.y - b.min.y - R.max.y + R.min.y) * 0.5f - cellMargin.y;
            pos.y = direction == Direction.Down ? -py - b.extents.y - b.center.y + adjust
                                                : py + b.extents.y - b.center.y + adjust;
            child.localPosition = pos;
            px += C.max.x - C.min.x + cellMargin.x * 2f;
            if (++c >= columns && columns > 0)
            {
                c = 0;
                ++r;
                px = 0f;
                py += R.size.y + cellMargin.y * 2f;
            }
        }
    }
}
