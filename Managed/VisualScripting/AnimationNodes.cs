using System;
using System.Collections.Generic;
using OrdelEngine;

// Nodes that drive the animation component of scene objects: play a clip and
// report its end, play it on a layer limited to some bones, cross-fade to it,
// rewind and stop, change a clip state's properties one at a time, and query
// clip states and clip names.

// The state of a named clip on an object's animation component; none (with a
// warning, once per node) when the object, its animation or the clip is missing.
internal static class ClipStates
{
    public static AnimationState Of(GameObject target, string clip, ref bool warned, string node)
    {
        Animation animation = target != null ? target.animation : null;
        AnimationState state = animation != null && clip != null ? animation[clip] : null;
        if (state == null && !warned)
        {
            warned = true;
            LogicNode.GraphDebugLog(node + ": " + NodeSupport.NameOf(target) + " has no animation clip \"" + clip + "\".", 1);
        }
        return state;
    }
}

// Reads six properties of a clip's state.
public class GetAnimationStateNode : LogicNode
{
    private bool warnedMissing;

    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject target, string clip, out float weight, out float normalizedTime, out float length,
                        out float speed, out int layer, out WrapMode wrapMode)
    {
        AnimationState state = ClipStates.Of(target, clip, ref warnedMissing, "GetAnimationStateNode");
        weight = state != null ? state.weight : 0f;
        normalizedTime = state != null ? state.normalizedTime : 0f;
        speed = state != null ? state.speed : 0f;
        layer = state != null ? state.layer : 0;
        wrapMode = state != null ? state.wrapMode : WrapMode.Default;
        length = state != null ? state.length : 0f;
    }
}

// The names of the target's clips that contain the filter (every clip for an
// empty filter), in the component's order; one empty name without animation.
public class GetAnimationClipNamesNode : LogicNode
{
    private string[] names = new string[0];

    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject target, string filter, out string[] names)
    {
        Animation animation = target != null ? target.GetComponent("Animation") as Animation : null;
        if (animation == null)
        {
            this.names = new string[] { "" };
            names = this.names;
            return;
        }
        bool all = string.IsNullOrEmpty(filter);
        List<string> found = new List<string>(all ? animation.GetClipCount() : 4);
        foreach (AnimationState state in animation)
        {
            if (all || state.name.IndexOf(filter, StringComparison.Ordinal) >= 0)
                found.Add(state.name);
        }
        this.names = found.ToArray();
        names = this.names;
    }
}

// How the play nodes start a clip the animation has: its state's speed (0
// taken as 1), every other clip stopped first when asked (the default clip is
// played in the stop-all mode), a clip with a negative speed run from its
// end, its wrap mode, then the play.
public static class ClipPlayback
{
    public static void Start(Animation animation, string clip, float speed, WrapMode wrapMode, bool stopAll)
    {
        AnimationState state = animation[clip];
        state.speed = speed == 0f ? 1f : speed;
        if (stopAll)
            animation.Play(PlayMode.StopAll);
        if (speed < 0f)
            state.time = state.length;
        state.wrapMode = wrapMode;
        animation.Play(clip);
    }
}

// Plays a clip on every target that has it and raises Finished in the first
// update after it stopped on the last of them.
public class PlayAnimationNode : FinishingNode
{
    private GameObject target;
    private string clip;

    public void Execute(GameObject[] targets, string clip, float speed, WrapMode wrapMode, bool stopAll)
    {
        target = null;
        int count = targets != null ? targets.Length : 0;
        for (int i = 0; i < count; ++i)
        {
            GameObject entry = targets[i];
            if (entry == null)
            {
                GraphDebugLog("PlayAnimationNode: a target of the clip \"" + clip + "\" is missing.", 1);
                continue;
            }
            Animation animation = entry.animation;
            if (animation == null || clip == null || animation.GetClip(clip) == null)
                continue;
            target = entry;
            this.clip = clip;
            ClipPlayback.Start(animation, clip, speed, wrapMode, stopAll);
        }
    }

    // A target destroyed while its clip played has stopped playing it.
    public void Update()
    {
        if (ReferenceEquals(target, null))
            return;
        if (target != null && target.animation != null && target.animation.IsPlaying(clip))
            return;
        target = null;
        RaiseFinished();
    }
}

// What the layered and cross-fade nodes share: the tracked clip, Finished,
// and one NearEnd per run, fired lead seconds ahead of the end, or right
// after Finished if it has not fired by then (a lead of 0 never fires it).
public abstract class TrackingAnimationNode : LogicNode
{
    protected GameObject target;
    protected string clip;
    private readonly HandlerList<EventArgs> finished = new HandlerList<EventArgs>();
    private readonly HandlerList<EventArgs> nearEnd = new HandlerList<EventArgs>();
    protected float lead;
    protected bool nearEndRaised;

    public event EventHandler<EventArgs> Finished
    {
        add { finished.Add(this, value); }
        remove { finished.Remove(this, value); }
    }

    public event EventHandler<EventArgs> NearEnd
    {
        add { nearEnd.Add(this, value); }
        remove { nearEnd.Remove(this, value); }
    }

    protected void BeginRun(float lead)
    {
        target = null;
        this.lead = lead;
        nearEndRaised = false;
    }

    public void Update()
    {
        if (ReferenceEquals(target, null))
            return;
        Animation animation = target != null ? target.animation : null;
        AnimationState state = animation != null ? animation[clip] : null;
        if (lead > 0f && !nearEndRaised && state != null && state.time >= state.length - lead)
            RaiseNearEnd();
        if (state != null && animation.IsPlaying(clip))
            return;
        target = null;
        EventRelay.Raise(finished, this);
        if (!nearEndRaised && lead > 0f)
            RaiseNearEnd();
    }

    private void RaiseNearEnd()
    {
        nearEndRaised = true;
        EventRelay.Raise(nearEnd, this);
    }
}

// Blends a clip in on a layer restricted to bone transforms (Execute) and out
// again (Blend), with Finished and NearEnd from its Update and Out from Blend.
public class LayeredAnimationNode : TrackingAnimationNode
{
    private readonly HandlerList<EventArgs> outEvent = new HandlerList<EventArgs>();
    private bool warnedMissing;

    // The socket Out (its event of the same name is raised by Blend).
    public bool get_Out()
    {
        return true;
    }

    public event EventHandler<EventArgs> Out
    {
        add { outEvent.Add(this, value); }
        remove { outEvent.Remove(this, value); }
    }

    // The blend is issued once per bone: with no bones the clip is set up but
    // not blended in. Missing bones are skipped.
    public void Execute(GameObject target, string clip, GameObject[] bones, float speed, float weight, float fadeLength,
                        float lead, int layer, WrapMode wrapMode)
    {
        BeginRun(lead);
        AnimationState state = ClipStates.Of(target, clip, ref warnedMissing, "LayeredAnimationNode");
        if (state == null)
            return;
        this.target = target;
        this.clip = clip;
        state.speed = speed == 0f ? 1f : speed;
        state.time = speed < 0f ? state.length : 0f;
        state.wrapMode = wrapMode;
        int count = bones != null ? bones.Length : 0;
        for (int i = 0; i < count; ++i)
        {
            if (bones[i] == null)
                continue;
            state.AddMixingTransform(bones[i].transform);
            state.layer = layer;
            target.animation.Blend(clip, weight, fadeLength);
        }
    }

    // Blends the tracked clip out on the bones and raises Out. The run ends
    // here: neither Finished nor NearEnd follows.
    public void Blend(GameObject target, string clip, GameObject[] bones, float speed, float weight, float fadeLength,
                      float lead, int layer, WrapMode wrapMode)
    {
        nearEndRaised = true;
        string tracked = this.clip;
        this.target = null;
        AnimationState state = target != null && target.animation != null && tracked != null ? target.animation[tracked] : null;
        int count = state != null && bones != null ? bones.Length : 0;
        for (int i = 0; i < count; ++i)
        {
            if (bones[i] == null)
                continue;
            state.RemoveMixingTransform(bones[i].transform);
            state.layer = layer;
            target.animation.Blend(tracked, 0f, fadeLength);
        }
        EventRelay.Raise(outEvent, this);
    }
}

// Cross-fades to a clip on every target.
public class CrossFadeAnimationNode : TrackingAnimationNode
{
    private bool warnedMissing;

    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject[] targets, string clip, float speed, float fadeLength, float lead, WrapMode wrapMode,
                        bool stopAll)
    {
        BeginRun(lead);
        int count = targets != null ? targets.Length : 0;
        for (int i = 0; i < count; ++i)
        {
            if (targets[i] == null)
                continue;
            AnimationState state = ClipStates.Of(targets[i], clip, ref warnedMissing, "CrossFadeAnimationNode");
            if (state == null)
                continue;
            target = targets[i];
            this.clip = clip;
            Animation animation = target.animation;
            state.speed = speed == 0f ? 1f : speed;
            if (stopAll)
                animation.Play(PlayMode.StopAll);
            if (speed < 0f)
                state.time = state.length;
            state.wrapMode = wrapMode;
            animation.CrossFade(clip, fadeLength);
        }
    }
}

// Rewinds or stops the clip (every clip for an empty name) of every present target.
public abstract class AnimationControlNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject[] targets, string clip)
    {
        int count = targets != null ? targets.Length : 0;
        for (int i = 0; i < count; ++i)
        {
            Animation animation = targets[i] != null ? targets[i].animation : null;
            if (animation != null)
                Apply(animation, clip);
        }
    }

    protected abstract void Apply(Animation animation, string clip);
}

public class RewindAnimationNode : AnimationControlNode
{
    protected override void Apply(Animation animation, string clip)
    {
        if (!string.IsNullOrEmpty(clip))
            animation.Rewind(clip);
        else
            animation.Rewind();
    }
}

public class StopAnimationNode : AnimationControlNode
{
    protected override void Apply(Animation animation, string clip)
    {
        if (!string.IsNullOrEmpty(clip))
            animation.Stop(clip);
        else
            animation.Stop();
    }
}

// Sets one property of a clip's state, then raises Out (also when the state
// is missing, which is reported once, or the value is refused).
public abstract class AnimationStateSetterNode<T> : LogicNode
{
    private readonly HandlerList<EventArgs> outEvent = new HandlerList<EventArgs>();
    private bool warnedMissing;

    public event EventHandler<EventArgs> Out
    {
        add { outEvent.Add(this, value); }
        remove { outEvent.Remove(this, value); }
    }

    public void Execute(GameObject target, string clip, T value)
    {
        AnimationState state = ClipStates.Of(target, clip, ref warnedMissing, GetType().Name);
        if (state != null)
            Apply(state, value);
        EventRelay.Raise(outEvent, this);
    }

    protected abstract void Apply(AnimationState state, T value);

    // Held within 0 to 1; a value that is not a number changes nothing.
    protected static bool Unit(ref float value)
    {
        if (float.IsNaN(value))
            return false;
        value = value < 0f ? 0f : value > 1f ? 1f : value;
        return true;
    }
}

public class SetAnimationLayerNode : AnimationStateSetterNode<int>
{
    protected override void Apply(AnimationState state, int layer) { state.layer = layer; }
}

public class SetAnimationNormalizedTimeNode : AnimationStateSetterNode<float>
{
    protected override void Apply(AnimationState state, float time)
    {
        if (Unit(ref time))
            state.normalizedTime = time;
    }
}

public class SetAnimationSpeedNode : AnimationStateSetterNode<float>
{
    protected override void Apply(AnimationState state, float speed) { state.speed = speed; }
}

public class SetAnimationWeightNode : AnimationStateSetterNode<float>
{
    protected override void Apply(AnimationState state, float weight)
    {
        if (Unit(ref weight))
            state.weight = weight;
    }
}

public class SetAnimationWrapModeNode : AnimationStateSetterNode<WrapMode>
{
    protected override void Apply(AnimationState state, WrapMode wrapMode) { state.wrapMode = wrapMode; }
}
