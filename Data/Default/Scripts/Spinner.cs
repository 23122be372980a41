using OrdelEngine;

// Turns its object about its own up axis; a touch that begins over the middle
// of the screen reverses the direction and tints the object green, the next
// one turns it back and takes the tint away.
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
            if (touch.phase == TouchPhase.Began && IsOverCentre(touch.position))
            {
                m_Direction = -m_Direction;
                renderer.sharedMaterial.color = m_Direction > 0 ? Color.white : new Color(0.55f, 1f, 0.55f, 1f);
                Debug.Log(m_Direction > 0 ? "Spinner: tap at the centre, turning left" : "Spinner: tap at the centre, turning right");
            }
        }
        Transform t = transform;
        t.localRotation = t.localRotation * Quaternion.AngleAxis(m_Direction * speed * Time.deltaTime, Vector3.up);
    }

    // Within the middle half of the screen both ways.
    static bool IsOverCentre(Vector2 position)
    {
        float w = Screen.width, h = Screen.height;
        return Mathf.Abs(position.x - w * 0.5f) < w * 0.25f && Mathf.Abs(position.y - h * 0.5f) < h * 0.25f;
    }
}
