using OrdelEngine;

// Turns its object about its own up axis; a touch that begins on the object
// (a ray from the main camera through the touch hits its collider), or the
// Reverse button at the top left, reverses the direction and tints the
// object green, the next one turns it back and takes the tint away. The
// sparks of its child particle system take the tint too, and the log names
// how many are in the air. A label above the button names the direction.
public class Spinner : MonoBehaviour
{
    // Degrees per second.
    public float speed = 60f;
    int m_Direction = 1;
    // The brighter of the sparks' two start colours, as the level gives it.
    static readonly Color kSparkColor = new Color(1f, 0.816f, 0.376f, 1f);

    void Start()
    {
        Debug.Log("Spinner: started");
    }

    void Update()
    {
        for (int i = 0; i < Input.touchCount; ++i)
        {
            Touch touch = Input.GetTouch(i);
            if (touch.phase == TouchPhase.Began && IsOnMe(touch.position))
                Reverse("tap on the cube");
        }
        Transform t = transform;
        t.localRotation = t.localRotation * Quaternion.AngleAxis(m_Direction * speed * Time.deltaTime, Vector3.up);
    }

    void OnGUI()
    {
        GUI.Label(new Rect(10, 10, 200, 24), m_Direction > 0 ? "Turning left" : "Turning right");
        if (GUI.Button(new Rect(10, 40, 120, 36), "Reverse"))
            Reverse("button");
    }

    void Reverse(string cause)
    {
        m_Direction = -m_Direction;
        renderer.sharedMaterial.color = m_Direction > 0 ? Color.white : new Color(0.55f, 1f, 0.55f, 1f);
        Debug.Log("Spinner: " + cause + (m_Direction > 0 ? ", turning left" : ", turning right"));
        ParticleSystem sparks = GetComponentInChildren<ParticleSystem>();
        if (sparks != null)
        {
            sparks.startColor = m_Direction > 0 ? kSparkColor : new Color(0.55f, 1f, 0.55f, 1f);
            Debug.Log("Spinner: " + sparks.particleCount + " sparks in the air");
        }
    }

    // The object's collider is the first thing under the touch.
    bool IsOnMe(Vector2 position)
    {
        Camera view = Camera.main;
        if (view == null)
            return false;
        Ray ray = view.ScreenPointToRay(new Vector3(position.x, position.y, 0f));
        RaycastHit hit;
        return Physics.Raycast(ray, out hit, float.PositiveInfinity, -1) && hit.collider == collider;
    }
}
