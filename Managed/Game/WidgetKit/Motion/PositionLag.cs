using OrdelEngine;

// Trails its parent's position, catching up per axis at a rate per second.
public class PositionLag : MonoBehaviour
{
    public int updateOrder;
    public Vector3 followSpeed = new Vector3(10f, 10f, 10f);
    public bool ignoreTimeScale;

    Transform ownTransform;
    Vector3 localOffset;
    Vector3 worldPosition;

    void Start()
    {
        ownTransform = transform;
        localOffset = ownTransform.localPosition;
        if (ignoreTimeScale)
            UpdateManager.RegisterRealtimeUpdate(this, updateOrder, Step);
        else
            UpdateManager.RegisterLateUpdate(this, updateOrder, Step);
    }

    void OnEnable()
    {
        ownTransform = transform;
        worldPosition = ownTransform.position;
    }

    void Step(float dt)
    {
        Transform parent = ownTransform.parent;
        if (parent == null)
            return;
        Vector3 goal = parent.position + parent.rotation * localOffset;
        worldPosition.x = Mathf.Lerp(worldPosition.x, goal.x, Mathf.Clamp01(dt * followSpeed.x));
        worldPosition.y = Mathf.Lerp(worldPosition.y, goal.y, Mathf.Clamp01(dt * followSpeed.y));
        worldPosition.z = Mathf.Lerp(worldPosition.z, goal.z, Mathf.Clamp01(dt * followSpeed.z));
        ownTransform.position = worldPosition;
    }
}
