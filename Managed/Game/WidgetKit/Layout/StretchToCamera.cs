using OrdelEngine;

// Scales its object to a camera's viewport so a backdrop or frame covers the
// view's width, height, or both.
public class StretchToCamera : MonoBehaviour
{
    public enum StretchMode
    {
        NoStretch,
        StretchWidth,
        StretchHeight,
        StretchBoth,
        StretchByHeight,
    }

    public Camera viewCamera;
    public StretchMode mode = StretchMode.NoStretch;
    public Vector2 fraction = Vector2.one;

    Transform ownTransform;
    ScreenRoot root;

    void Start()
    {
        if (viewCamera == null)
            viewCamera = UiTools.CameraForLayer(gameObject.layer);
        root = UiTools.FindUpwards<ScreenRoot>(gameObject);
    }

    void Update()
    {
        if (viewCamera == null || mode == StretchMode.NoStretch)
            return;
        if (ownTransform == null)
            ownTransform = transform;
        Rect r = viewCamera.pixelRect;
        float w = r.width, h = r.height;
        if (root != null && !root.followScreen && h > 1f)
        {
            float f = root.pixelHeight / h;
            w *= f;
            h *= f;
        }
        Vector3 scale = ownTransform.localScale;
        Vector3 result = scale;
        if (mode == StretchMode.StretchWidth || mode == StretchMode.StretchBoth)
            result.x = fraction.x * w;
        if (mode == StretchMode.StretchHeight || mode == StretchMode.StretchBoth)
            result.y = fraction.y * h;
        if (mode == StretchMode.StretchByHeight)
        {
            result.x = fraction.x * h;
            result.y = fraction.y * h;
        }
        if (result != scale)
            ownTransform.localScale = result;
    }
}
