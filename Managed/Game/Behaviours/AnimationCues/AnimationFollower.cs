using OrdelEngine;

// A sound at its object's position that follows the direction its
// animation runs: the forward forms play unless an enabled state runs
// backwards, the reversed forms unless one runs forwards (a paused state
// stops neither). The graphs call the forward forms; animation events reach
// the reversed ones by name. It holds one clip (Apply) and a list the graphs
// index (ApplyNamed).
public class AnimationFollower : MonoBehaviour
{
    public AudioClip clip;
    // Kept with the scene; no operation reads it.
    public float level = 1f;
    public AudioClip[] clips;

    public void Apply()
    {
        PlayOne(this, clip, false);
    }

    public void ApplyReversed()
    {
        PlayOne(this, clip, true);
    }

    public void ApplyNamed(int index)
    {
        PlayIndexed(this, clips, index, false);
    }

    public void ApplyNamedReversed(int index)
    {
        PlayIndexed(this, clips, index, true);
    }

    internal static void PlayOne(MonoBehaviour owner, AudioClip sound, bool reversed)
    {
        if (!sound || Cancelled(owner, reversed))
            return;
        AudioSource.PlayClipAtPosition(sound, owner.transform.position);
    }

    internal static void PlayIndexed(MonoBehaviour owner, AudioClip[] sounds, int index, bool reversed)
    {
        int count = sounds != null ? sounds.Length : 0;
        GameUtil.Assert(index < count, "AnimationFollower: no sound of that number on " + owner.name);
        if (Cancelled(owner, reversed))
            return;
        // A negative index is the caller's error: nothing is read for it.
        if (index >= 0 && index < count && sounds[index])
            AudioSource.PlayClipAtPosition(sounds[index], owner.transform.position);
    }

    static bool Cancelled(MonoBehaviour owner, bool reversed)
    {
        return AnimationStates.RunsAgainst(owner.animation, reversed);
    }
}
