using OrdelEngine;

// Makes its camera orthographic and sized so that one world unit is one
// screen pixel (times the camera object's world scale).
public class PixelOrthoCamera : MonoBehaviour
{
    Camera ownCamera;
    Transform ownTransform;

    void Start()
    {
        ownCamera = GetComponent<Camera>();
        ownTransform = transform;
        if (ownCamera != null)
            ownCamera.orthographic = true;
    }

    void Update()
    {
        if (ownCamera == null)
            return;
        Rect v = ownCamera.rect;
        float bottom = v.y * Screen.height;
        float top = (v.y + v.height) * Screen.height;
        float size = (top - bottom) * 0.5f * ownTransform.lossyScale.y;
        if (!Mathf.Approximately(ownCamera.orthographicSize, size))
            ownCamera.orthographicSize = size;
    }
}
