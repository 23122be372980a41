using OrdelEngine;

// Circles its object about where it started, radius units out along the
// world's right, about the world's up at `speed` degrees a second.
public class OrbitMotion : MonoBehaviour
{
    public float radius = 1f;
    public float speed = 180f;
    public Vector3 centre;

    void Start()
    {
        centre = transform.position;
        transform.position = centre + Vector3.right * radius;
    }

    void Update()
    {
        transform.RotateAround(centre, Vector3.up, speed * Time.deltaTime);
    }
}
