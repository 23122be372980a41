using OrdelEngine;

// Logs what the level's clip does to its object: the event half way, and the
// pose and the animated field once the clip has stopped.
public class SlideReporter : MonoBehaviour
{
    public float glow;
    private bool reported;

    void Half(string text)
    {
        Debug.Log("slide event '" + text + "' at x=" + transform.localPosition.x.ToString("0.00"));
    }

    void Update()
    {
        if (reported || animation.isPlaying)
            return;
        reported = true;
        Debug.Log("slide stopped at x=" + transform.localPosition.x.ToString("0.00") + " glow=" + glow.ToString("0.00"));
    }
}
