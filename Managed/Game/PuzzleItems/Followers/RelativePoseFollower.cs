using OrdelEngine;

// Holds its object where the source stands relative to one frame, as seen
// from another: the same local point and turn in the target frame.
public class RelativePoseFollower : MonoBehaviour
{
    public Transform source;
    public Transform sourceFrame;
    public Transform targetFrame;

    void Update()
    {
        if (source == null || sourceFrame == null || targetFrame == null)
            return;
        transform.position = targetFrame.TransformPoint(sourceFrame.InverseTransformPoint(source.position));
        transform.rotation = source.rotation * Quaternion.Inverse(sourceFrame.rotation) * targetFrame.rotation;
    }
}
