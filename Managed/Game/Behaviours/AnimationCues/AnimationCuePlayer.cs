using System;
using System.Collections.Generic;
using OrdelEngine;

// A named cue: a clip of some animation played at a speed.
[Serializable]
public class AnimationCue
{
    public string cueName;
    public Animation target;
    public string clipName;
    // Negative plays the clip backwards from its end.
    public float speed = 1f;
    // Set: the cue plays only while nothing of the player's own animation
    // runs forwards; clear: only while nothing runs backwards.
    public bool reverseGate;
    // Every other state of the target stops first.
    public bool stopOthers;
}

// Plays named cues (PlayCue, sent by name from animation events or
// messages) and records each start in the target's SavableRecordList, so a
// loaded game puts the clip back at the pose it ends in.
public class AnimationCuePlayer : MonoBehaviour
{
    public List<AnimationCue> cues = new List<AnimationCue>();

    public void PlayCue(string cueName)
    {
        AnimationCue cue = Find(cueName);
        if (cue == null)
        {
            Debug.LogError("AnimationCuePlayer: " + name + " has no cue \"" + cueName + "\"");
            return;
        }
        if (Gated(cue))
            return;
        AnimationState state = cue.target != null ? cue.target[cue.clipName] : null;
        if (state == null)
            return;
        SavableRecordList records = cue.target.GetComponent<SavableRecordList>();
        if (records != null)
            records.Add(cue.clipName, cue.speed > 0f, 0);
        state.speed = cue.speed;
        if (cue.stopOthers)
            cue.target.Play(PlayMode.StopAll);
        if (cue.speed < 0f)
            state.time = state.length;
        cue.target.Play(cue.clipName);
    }

    AnimationCue Find(string cueName)
    {
        for (int i = 0; i < cues.Count; ++i)
        {
            if (cues[i] != null && cues[i].cueName == cueName)
                return cues[i];
        }
        return null;
    }

    // Whether an enabled state of the player's own animation runs the way
    // the cue's gate refuses: backwards for a clear gate, forwards for a set one.
    bool Gated(AnimationCue cue)
    {
        return AnimationStates.RunsAgainst(animation, cue.reverseGate);
    }
}
