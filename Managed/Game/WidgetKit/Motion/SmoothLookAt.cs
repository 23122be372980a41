using OrdelEngine;

// Turns smoothly to face a target.
public class SmoothLookAt : MonoBehaviour
{
    public Transform target;
    public float turnSpeed = 8f;

    Transform ownTransform;

    void Start()
    {
        ownTransform = transform;
    }

    void Update()
    {
        if (target == null)
            return;
        Vector3 dir = target.position - ownTransform.position;
        if (dir.magnitude > 0.001f)
            ownTransform.rotation = Quaternion.Slerp(ownTransform.rotation, Quaternion.LookRotation(dir),
                                                     Mathf.Clamp01(turnSpeed * Time.deltaTime));
    }
}
