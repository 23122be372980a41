using OrdelEngine;

// Sizes an orthographic interface camera in points: the screen's shorter
// side spans 320 points, as on the phone the interface was laid out for, so
// text and buttons keep their size in portrait and landscape alike; a large
// screen draws a point with at most two pixels. Applied again whenever the
// camera's picture changes size (a rotation, a resized window).
public class InterfaceScale : MonoBehaviour
{
    public const float kShortSidePoints = 320f;
    public const float kMaxPixelsPerPoint = 2f;

    Camera ownCamera;
    float appliedWidth = -1f;
    float appliedHeight = -1f;

    public static float PixelsPerPoint(float width, float height)
    {
        float shortSide = Mathf.Min(width, height);
        if (shortSide <= 0f)
            return 1f;
        return Mathf.Min(shortSide / kShortSidePoints, kMaxPixelsPerPoint);
    }

    void Start()
    {
        Apply();
    }

    void Update()
    {
        Apply();
    }

    // Anchors on this camera call it before they read the view, so they
    // place themselves in the frame the size changes.
    public void Apply()
    {
        if (ownCamera == null)
            ownCamera = camera;
        if (ownCamera == null)
            return;
        Rect pixels = ownCamera.pixelRect;
        if (pixels.width == appliedWidth && pixels.height == appliedHeight)
            return;
        appliedWidth = pixels.width;
        appliedHeight = pixels.height;
        ownCamera.orthographicSize = pixels.height * 0.5f / PixelsPerPoint(pixels.width, pixels.height);
    }
}
