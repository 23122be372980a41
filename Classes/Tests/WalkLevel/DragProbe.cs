using OrdelEngine;

// Follows a finger that began on it, in the plane across its camera's view
// where it stands, and names what lies under the finger where it lifts.
public class DragProbe : MonoBehaviour
{
    public Camera view;
    int m_Finger = -1;

    void Update()
    {
        for (int i = 0; i < Input.touchCount; ++i)
        {
            Touch touch = Input.GetTouch(i);
            Ray ray = view.ScreenPointToRay(new Vector3(touch.position.x, touch.position.y, 0f));
            if (touch.phase == TouchPhase.Began && m_Finger < 0 && FirstHit(ray) == collider)
                m_Finger = touch.touchId;
            if (touch.touchId != m_Finger)
                continue;
            if (touch.phase == TouchPhase.Moved)
                Follow(ray);
            else if (touch.phase == TouchPhase.Ended)
            {
                Debug.Log("Probe: " + name + " dropped on " + Under(ray));
                m_Finger = -1;
            }
        }
    }

    void Follow(Ray ray)
    {
        float along = (transform.position.z - ray.origin.z) / ray.direction.z;
        transform.position = ray.origin + ray.direction * along;
    }

    static Collider FirstHit(Ray ray)
    {
        RaycastHit hit;
        return Physics.Raycast(ray, out hit, float.PositiveInfinity, -1) ? hit.collider : null;
    }

    string Under(Ray ray)
    {
        foreach (RaycastHit hit in Physics.RaycastAll(ray, float.PositiveInfinity, -1))
            if (hit.collider != collider)
                return hit.collider.name;
        return "nothing";
    }
}
