using OrdelEngine;

// Holds an interface object at a corner, an edge's middle or the centre of
// its camera's view, offset by points (right and up), so the HUD and the
// menus use the whole screen whatever its size and orientation. With a fit
// size the object is scaled down (never up) until that many points fit in
// the view (its wide fit size instead when the view is wider than tall and
// the part has one: its wide layout is another shape, see WideLayout; its
// short fit size when the view is upright but too short for the upright
// column at full size); with cover it is scaled to fill the view (a backdrop).
// A part that would cover what a view frames on a screen wider than tall
// (the caption above the item bar, where a phone held sideways has little
// height) takes its wide corner and offset there instead. It is
// placed again only when the view changes, so a steady frame moves nothing.
public class HudAnchor : ViewPlacedPart
{
    public ScreenAnchor.Corner corner = ScreenAnchor.Corner.Center;
    public Vector2 offset = Vector2.zero;
    public Vector2 fitSize = Vector2.zero;
    public Vector2 wideFitSize = Vector2.zero;
    public Vector2 shortFitSize = Vector2.zero;
    public bool cover;
    public bool wideMoves;
    public ScreenAnchor.Corner wideCorner = ScreenAnchor.Corner.Center;
    public Vector2 wideOffset = Vector2.zero;

    // An upright view shorter than this many points would shrink the upright
    // menus' and panels' columns below a finger's size: their parts take
    // their short forms there.
    public const float kShortBelow = 450f;

    InterfaceScale scale;
    Camera scaleCamera;
    Vector3 authoredScale;
    float placedHalfWidth = -1f;
    float placedHalfHeight = -1f;

    public override void Awake()
    {
        base.Awake();
        authoredScale = ownTransform.localScale;
    }

    protected override void Place()
    {
        if (scaleCamera != viewCamera)
        {
            scaleCamera = viewCamera;
            scale = viewCamera.GetComponent<InterfaceScale>();
        }
        if (scale != null)
            scale.Apply();
        float halfHeight = viewCamera.orthographicSize;
        float halfWidth = halfHeight * viewCamera.aspect;
        if (halfWidth == placedHalfWidth && halfHeight == placedHalfHeight)
            return;
        placedHalfWidth = halfWidth;
        placedHalfHeight = halfHeight;
        MoveToTheCorner(halfWidth, halfHeight);
        Vector2 fit = fitSize;
        if (halfWidth > halfHeight && wideFitSize.x > 0f && wideFitSize.y > 0f)
            fit = wideFitSize;
        else if (halfWidth <= halfHeight && 2f * halfHeight < kShortBelow && shortFitSize.x > 0f && shortFitSize.y > 0f)
            fit = shortFitSize;
        if (fit.x > 0f && fit.y > 0f)
            FitInside(fit, halfWidth, halfHeight);
        if (cover)
            Cover(halfWidth, halfHeight);
    }

    // In the camera's plane at the object's own depth in front of it.
    void MoveToTheCorner(float halfWidth, float halfHeight)
    {
        bool wide = wideMoves && halfWidth > halfHeight;
        Vector2 at = wide ? CornerPoint(wideCorner, halfWidth, halfHeight) + wideOffset
                          : CornerPoint(corner, halfWidth, halfHeight) + offset;
        Transform view = viewCamera.transform;
        Vector3 forward = view.forward;
        float depth = Vector3.Dot(ownTransform.position - view.position, forward);
        ownTransform.position = view.position + forward * depth + view.right * at.x + view.up * at.y;
    }

    public static Vector2 CornerPoint(ScreenAnchor.Corner corner, float halfWidth, float halfHeight)
    {
        switch (corner)
        {
        case ScreenAnchor.Corner.BottomLeft: return new Vector2(-halfWidth, -halfHeight);
        case ScreenAnchor.Corner.Left: return new Vector2(-halfWidth, 0f);
        case ScreenAnchor.Corner.TopLeft: return new Vector2(-halfWidth, halfHeight);
        case ScreenAnchor.Corner.Top: return new Vector2(0f, halfHeight);
        case ScreenAnchor.Corner.TopRight: return new Vector2(halfWidth, halfHeight);
        case ScreenAnchor.Corner.Right: return new Vector2(halfWidth, 0f);
        case ScreenAnchor.Corner.BottomRight: return new Vector2(halfWidth, -halfHeight);
        case ScreenAnchor.Corner.Bottom: return new Vector2(0f, -halfHeight);
        default: return Vector2.zero;
        }
    }

    // Wider than tall, in the camera's own picture: the interface's wide layouts
    // are chosen by it.
    public static bool IsWide(Camera view)
    {
        Rect pixels = view.pixelRect;
        return pixels.width > pixels.height;
    }

    // Upright and shorter than the upright columns (kShortBelow points).
    public static bool IsShort(Camera view)
    {
        return !IsWide(view) && 2f * view.orthographicSize < kShortBelow;
    }

    void FitInside(Vector2 fit, float halfWidth, float halfHeight)
    {
        float factor = Mathf.Min(1f, Mathf.Min(2f * halfWidth / fit.x, 2f * halfHeight / fit.y));
        ownTransform.localScale = authoredScale * factor;
    }

    // The view's size in world units, under whatever scale the parents have.
    void Cover(float halfWidth, float halfHeight)
    {
        Transform parent = ownTransform.parent;
        Vector3 parentScale = parent != null ? parent.lossyScale : Vector3.one;
        float x = parentScale.x != 0f ? 2f * halfWidth / parentScale.x : 2f * halfWidth;
        float y = parentScale.y != 0f ? 2f * halfHeight / parentScale.y : 2f * halfHeight;
        ownTransform.localScale = new Vector3(x, y, authoredScale.z);
    }
}
