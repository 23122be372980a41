using OrdelEngine;

// Logs a draw of the scripts' random generator at the start, and watches the
// box dropped onto the floor: on the frame `frames` it logs the game time,
// the box's height and speed.
public class DropWatch : MonoBehaviour
{
    public Rigidbody box;
    public int frames = 400;

    int m_Frame;

    void Start()
    {
        Debug.Log("Drop: a random draw " + Random.value.ToString("0.000000"));
    }

    void Update()
    {
        if (++m_Frame != frames)
            return;
        Debug.Log("Drop: frame " + m_Frame + " at " + Time.time.ToString("0.00") + " s, the box at height "
                  + box.transform.position.y.ToString("0.000") + ", speed " + box.velocity.magnitude.ToString("0.000"));
    }
}
