using OrdelEngine;

// Trails its parent's rotation, catching up at a rate per second.
public class RotationLag : MonoBehaviour
{
    public int updateOrder;
    public float followSpeed = 10f;
    public bool ignoreTimeScale;

    Transform ownTransform;
    Quaternion localOffset;
    Quaternion worldRotation;

    void Start()
    {
        ownTransform = transform;
        localOffset = ownTransform.localRotation;
        worldRotation = ownTransform.rotation;
        if (ignoreTimeScale)
            UpdateManager.RegisterRealtimeUpdate(this, updateOrder, Step);
        else
            UpdateManager.RegisterLateUpdate(this, updateOrder, Step);
    }

    void Step(float dt)
    {
        Transform parent = ownTransform.parent;
        if (parent == null)
            return;
        worldRotation = Quaternion.Slerp(worldRotation, parent.rotation * localOffset, dt * followSpeed);
        ownTransform.rotation = worldRotation;
    }
}
