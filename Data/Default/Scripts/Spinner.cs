using OrdelEngine;

// Turns its object about its own up axis; a touch that begins on the object
// (a ray from the main camera through the touch hits its collider) reverses
// the direction and tints the object green, the next one turns it back and
// takes the tint away.
public class Spinner : MonoBehaviour
{
    // Degrees per second.
    public float speed = 60f;
    int m_Direction = 1;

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
            {
                m_Direction = -m_Direction;
                renderer.sharedMaterial.color = m_Direction > 0 ? Color.white : new Color(0.55f, 1f, 0.55f, 1f);
                Debug.Log(m_Direction > 0 ? "Spinner: tap on the cube, turning left" : "Spinner: tap on the cube, turning right");
            }
        }
        Transform t = transform;
        t.localRotation = t.localRotation * Quaternion.AngleAxis(m_Direction * speed * Time.deltaTime, Vector3.up);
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
