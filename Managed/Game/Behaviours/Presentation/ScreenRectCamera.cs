using OrdelEngine;

// Keeps a secondary orthographic camera's viewport on the screen rectangle
// two markers span as the reference camera sees them, so its picture stays
// on that region of the main view. Both settings are assigned only when
// they change.
public class ScreenRectCamera : MonoBehaviour
{
    public Camera referenceCamera;
    public Transform topLeftMarker;
    public Transform bottomRightMarker;
    public Camera ownCamera;
    public float sizeScale = 1f;

    void Start()
    {
        ownCamera = camera;
        if (ownCamera == null)
            Debug.LogWarning("ScreenRectCamera: " + name + " has no camera to fit to its markers");
        if (referenceCamera == null)
            referenceCamera = Camera.main;
    }

    void Update()
    {
        if (topLeftMarker == null || bottomRightMarker == null || ownCamera == null || referenceCamera == null)
            return;
        Vector3 a = referenceCamera.WorldToScreenPoint(topLeftMarker.position);
        Vector3 b = referenceCamera.WorldToScreenPoint(bottomRightMarker.position);
        float width = Screen.width;
        float height = Screen.height;
        // Swapped markers give a negative width or height, kept as it is.
        Rect viewport = new Rect(a.x / width, b.y / height, (b.x - a.x) / width, (a.y - b.y) / height);
        if (ownCamera.rect != viewport)
            ownCamera.rect = viewport;
        float size = sizeScale * viewport.height;
        if (ownCamera.orthographicSize != size)
            ownCamera.orthographicSize = size;
    }
}
