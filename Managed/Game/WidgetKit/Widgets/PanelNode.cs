using OrdelEngine;

// A panel's record of one tracked transform: a widget's, or one of the
// widget's ancestors below the panel.
public class PanelNode
{
    public Transform transform;
    // The transform's instance ID: the panel's key, readable after it is destroyed.
    public int id;
    public UIWidget widget;
    public GameObject gameObject;
    public int ownCullState = -1;
    public bool wasShown;
    public Vector3 lastPosition;
    public Quaternion lastRotation;
    public Vector3 lastScale;
    // -1 undecided, 0 unchanged, 1 changed in this scan.
    public int changeFlag = -1;
    // Let go by the panel; its list drops it in the next frame.
    public bool untracked;

    public PanelNode(Transform t)
    {
        transform = t;
        id = t.GetInstanceID();
        gameObject = t.gameObject;
        lastPosition = t.localPosition;
        lastRotation = t.localRotation;
        lastScale = t.localScale;
    }

    public int cullState
    {
        get { return widget != null ? widget.cullState : ownCullState; }
        set
        {
            if (widget != null)
                widget.cullState = value;
            else
                ownCullState = value;
        }
    }

    // True when the node was shown or hidden, or moved, since it was last recorded.
    public bool HasMoved()
    {
        bool shown = gameObject.active && (widget == null || (widget.enabled && widget.color.a > 0.001f));
        if (shown == wasShown)
        {
            if (!shown)
                return false;
            if (transform.localPosition == lastPosition && transform.localRotation == lastRotation &&
                transform.localScale == lastScale)
                return false;
        }
        wasShown = shown;
        lastPosition = transform.localPosition;
        lastRotation = transform.localRotation;
        lastScale = transform.localScale;
        return true;
    }
}
