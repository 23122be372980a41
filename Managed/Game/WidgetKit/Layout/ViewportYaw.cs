using OrdelEngine;

// Yaws a window with its horizontal place on screen.
public class ViewportYaw : MonoBehaviour
{
    public Camera uiCamera;
    public int updateOrder;
    public float yawRange = 20f;

    Transform ownTransform;

    void Start()
    {
        if (uiCamera == null)
            uiCamera = UiTools.CameraForLayer(gameObject.layer);
        ownTransform = transform;
        UpdateManager.RegisterRealtimeUpdate(this, updateOrder, Step);
    }

    void OnDisable()
    {
        transform.localRotation = Quaternion.identity;
    }

    void Step(float dt)
    {
        if (uiCamera == null)
            return;
        Vector3 v = uiCamera.WorldToViewportPoint(ownTransform.position);
        ownTransform.localRotation = Quaternion.Euler(0f, (v.x * 2f - 1f) * yawRange, 0f);
    }
}
