using OrdelEngine;

// Counts the touches that begin on it as its camera sees it and logs each;
// an alarm also logs an error and shuts its door, an exit quits when the
// finger lifts (as buttons do). Walkthroughs
// read its fields back: one of each kind they compare.
public class TapProbe : MonoBehaviour
{
    public enum Mode { Idle, Tapped }

    [System.Serializable]
    public class Note
    {
        public int depth = 3;
        public string text = "deep";
    }

    public Camera view;
    public string label = "probe";
    public float ratio;
    public bool alarm;
    public bool quits;
    public GameObject door;
    public Mode mode = Mode.Idle;
    public Note note = new Note();
    public Transform nothing;
    int m_Taps;

    public int Taps { get { return m_Taps; } }

    void Update()
    {
        for (int i = 0; i < Input.touchCount; ++i)
        {
            Touch touch = Input.GetTouch(i);
            if (touch.phase == TouchPhase.Began && IsOnMe(touch.position))
                Tapped();
            else if (touch.phase == TouchPhase.Ended && quits && IsOnMe(touch.position))
                Application.Quit();
        }
    }

    void Tapped()
    {
        ++m_Taps;
        mode = Mode.Tapped;
        Debug.Log("Probe: " + label + " tapped " + m_Taps);
        if (alarm)
        {
            Debug.LogError("Probe: alarm rung");
            if (door != null)
                door.SetActiveRecursively(false);
        }
    }

    bool IsOnMe(Vector2 position)
    {
        if (view == null)
            return false;
        Ray ray = view.ScreenPointToRay(new Vector3(position.x, position.y, 0f));
        RaycastHit hit;
        return Physics.Raycast(ray, out hit, float.PositiveInfinity, -1) && hit.collider == collider;
    }
}
