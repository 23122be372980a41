using OrdelEngine;

// On a layout's colliders: passes the press, drag and scroll messages on to
// a panning camera.
public class CameraDragRelay : RealTimeBehaviour
{
    public PanningCamera panningCamera;
    // An older way to name the camera: its object (the panning camera is added when missing).
    public Component cameraHost;

    void Awake()
    {
        if (cameraHost != null)
        {
            if (panningCamera == null)
            {
                panningCamera = cameraHost.GetComponent<PanningCamera>();
                if (panningCamera == null)
                    panningCamera = cameraHost.gameObject.AddComponent<PanningCamera>();
            }
            cameraHost = null;
        }
        else if (panningCamera == null)
            panningCamera = UiTools.FindUpwards<PanningCamera>(gameObject);
    }

    bool Live
    {
        get { return enabled && gameObject.active && panningCamera != null; }
    }

    void OnWidgetPress(bool pressed)
    {
        if (Live)
            panningCamera.Press(pressed);
    }

    void OnWidgetDrag(Vector2 delta)
    {
        if (Live)
            panningCamera.Drag(delta);
    }

    void OnWidgetScroll(float delta)
    {
        if (Live)
            panningCamera.Scroll(delta);
    }
}
