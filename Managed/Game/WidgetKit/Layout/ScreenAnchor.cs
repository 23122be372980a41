using OrdelEngine;

// Keeps its object at a corner, an edge's middle or the centre of a camera's
// viewport, plus an offset in fractions of the viewport, every frame.
public class ScreenAnchor : MonoBehaviour
{
    public enum Corner
    {
        BottomLeft,
        Left,
        TopLeft,
        Top,
        TopRight,
        Right,
        BottomRight,
        Bottom,
        Center,
    }

    public Camera viewCamera;
    public Corner corner = Corner.Center;
    public float zDistance;
    public Vector2 offsetFraction = Vector2.zero;
    // Older data that asked the anchor to stretch its object.
    public bool legacyStretch;

    Transform ownTransform;

    void Awake()
    {
        ownTransform = transform;
    }

    void OnEnable()
    {
        if (!legacyStretch)
            return;
        legacyStretch = false;
        StretchToCamera stretch = GetComponent<StretchToCamera>();
        if (stretch == null)
            stretch = gameObject.AddComponent<StretchToCamera>();
        stretch.mode = StretchToCamera.StretchMode.StretchBoth;
        stretch.viewCamera = viewCamera;
    }

    void Start()
    {
        if (viewCamera == null)
            viewCamera = UiTools.CameraForLayer(gameObject.layer);
    }

    void Update()
    {
        if (viewCamera == null)
            return;
        Rect r = viewCamera.pixelRect;
        float left = r.x, right = r.x + r.width, bottom = r.y, top = r.y + r.height;
        float x = (left + right) * 0.5f, y = (bottom + top) * 0.5f;
        switch (corner)
        {
        case Corner.BottomLeft: x = left; y = bottom; break;
        case Corner.Left: x = left; break;
        case Corner.TopLeft: x = left; y = top; break;
        case Corner.Top: y = top; break;
        case Corner.TopRight: x = right; y = top; break;
        case Corner.Right: x = right; break;
        case Corner.BottomRight: x = right; y = bottom; break;
        case Corner.Bottom: y = bottom; break;
        }
        x += offsetFraction.x * r.width;
        y += offsetFraction.y * r.height;
        if (viewCamera.orthographic)
        {
            x = Mathf.Round(x);
            y = Mathf.Round(y);
        }
        Vector3 world = viewCamera.ScreenToWorldPoint(new Vector3(x, y, zDistance));
        if (ownTransform.position != world)
            ownTransform.position = world;
    }
}
