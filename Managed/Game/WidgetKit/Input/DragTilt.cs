using OrdelEngine;

// Tilts a window while it is being moved, springing back upright.
public class DragTilt : MonoBehaviour
{
    public int updateOrder;
    public float tiltDegrees = 30f;

    Transform ownTransform;
    Vector3 lastPosition;
    float tiltAngle;
    bool needsInit = true;

    public float angle
    {
        get { return tiltAngle; }
    }

    void Start()
    {
        UpdateManager.RegisterRealtimeUpdate(this, updateOrder, Step);
    }

    void OnEnable()
    {
        needsInit = true;
    }

    void Step(float dt)
    {
        if (needsInit)
        {
            needsInit = false;
            ownTransform = transform;
            lastPosition = ownTransform.position;
        }
        Vector3 motion = ownTransform.position - lastPosition;
        lastPosition = ownTransform.position;
        tiltAngle += motion.x * tiltDegrees;
        tiltAngle = UiMath.SpringStep(tiltAngle, 0f, 20f, dt);
        ownTransform.localRotation = Quaternion.Euler(0f, 0f, -tiltAngle);
    }
}
