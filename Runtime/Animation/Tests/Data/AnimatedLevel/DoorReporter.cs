using OrdelEngine;

// Logs the pose the level's glTF clip leaves: the door slid along x and its
// hinge turned, once the clip has stopped.
public class DoorReporter : MonoBehaviour
{
    private bool reported;

    void Update()
    {
        if (reported || animation.isPlaying)
            return;
        reported = true;
        Transform hinge = transform.Find("Hinge");
        Debug.Log("door stopped at x=" + transform.localPosition.x.ToString("0.00") + " hinge y=" + hinge.localRotation.y.ToString("0.00"));
    }
}
