using OrdelEngine;

// Puts a part of a puzzle item in another pose while the item is solved (a
// catch's handle turned open), so a player sees at a glance which items are
// done. It follows the item's latch each frame rather than its events: a
// level restored with the item solved shows the pose from its first frame,
// and an item unsolved again turns back.
public class SolvedPose : MonoBehaviour
{
    // The item whose latch is followed.
    public PuzzleItem item;
    // Degrees about the part's own axes, and its move in its parent's units,
    // from its rest pose to its solved one.
    public Vector3 turn;
    public Vector3 shift;
    // The time the part takes from one pose to the other.
    public float seconds = 0.3f;

    Quaternion restRotation;
    Vector3 restPosition;
    float progress;
    bool placed;

    void Start()
    {
        restRotation = transform.localRotation;
        restPosition = transform.localPosition;
    }

    void Update()
    {
        if (item == null)
            return;
        float goal = item.IsTriggered() ? 1f : 0f;
        if (!placed)
            progress = goal;
        else if (progress == goal)
            return;
        else
        {
            float step = seconds > 0f ? Time.deltaTime / seconds : 1f;
            progress = goal > progress ? Mathf.Min(goal, progress + step) : Mathf.Max(goal, progress - step);
        }
        placed = true;
        transform.localRotation = restRotation * Quaternion.Euler(turn * progress);
        transform.localPosition = restPosition + shift * progress;
    }

    // Whether the part stands in its solved pose (a walkthrough waits on it).
    public bool solvedPose
    {
        get { return placed && progress >= 1f; }
    }
}
