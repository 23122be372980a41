using OrdelEngine;

// Remembers the playback time of one clip of its object's animation when
// the behaviour is switched off, and puts it back when it is switched on
// again (not the first time: there is nothing to put back yet).
public class AnimationTimeKeeper : MonoBehaviour
{
    public string clipName;
    public float savedTime;
    bool hasSaved;

    void OnDisable()
    {
        AnimationState state = State();
        if (state == null)
            return;
        savedTime = state.time;
        hasSaved = true;
    }

    void OnEnable()
    {
        if (!hasSaved)
            return;
        AnimationState state = State();
        if (state != null)
            state.time = savedTime;
    }

    AnimationState State()
    {
        Animation kept = animation;
        AnimationState state = kept != null ? kept[clipName] : null;
        if (state == null)
            Debug.LogWarning("AnimationTimeKeeper: " + name + " has no animation state \"" + clipName + "\"");
        return state;
    }
}
