using OrdelEngine;

// A sound out of a list at its object's position, following the direction
// its animation runs as AnimationFollower does.
public class AnimationFollowerSet : MonoBehaviour
{
    public AudioClip[] clips;
    // Kept with the scene; no operation reads it.
    public float level = 1f;

    public void ApplyIndexed(int index)
    {
        AnimationFollower.PlayIndexed(this, clips, index, false);
    }

    public void ApplyIndexedReversed(int index)
    {
        AnimationFollower.PlayIndexed(this, clips, index, true);
    }
}
