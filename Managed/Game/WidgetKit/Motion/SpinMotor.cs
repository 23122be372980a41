using OrdelEngine;

// Spins its object a number of turns per second about each axis (through
// its rigid body, in fixed steps, when it has one).
public class SpinMotor : MonoBehaviour
{
    public Vector3 turnsPerSecond = new Vector3(0f, 0.1f, 0f);

    Rigidbody body;
    Transform ownTransform;

    void Start()
    {
        ownTransform = transform;
        body = GetComponent<Rigidbody>();
    }

    void Update()
    {
        if (body == null)
            Turn(Time.deltaTime);
    }

    void FixedUpdate()
    {
        if (body != null)
            Turn(Time.fixedDeltaTime);
    }

    void Turn(float dt)
    {
        if (ownTransform == null)
            return;
        Quaternion offset = Quaternion.Euler(turnsPerSecond * dt * 360f);
        if (body == null)
            ownTransform.rotation = ownTransform.rotation * offset;
        else
            body.MoveRotation(body.rotation * offset);
    }
}
