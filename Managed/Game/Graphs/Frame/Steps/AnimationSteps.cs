using System;
using OrdelEngine;

// Steps over the animation nodes: a clip played on the targets (the plain
// and the scene node, which records the play and may hold the input lock),
// a clip on a layer restricted to some parts of an object, and a scene clip
// stopped and forgotten. The polled ones stand in the graph's update list
// at their place; Finished comes from their update. In a graph whose
// settings say so, the plain and the layered clip are recorded too, on a
// target that keeps records, so that a restored level shows their end poses.

public sealed class AnimationStep : NodeStep<PlayAnimationNode>
{
    public string Clip;
    public float Speed;
    public int WrapMode;
    public bool StopOthers;

    internal AnimationStep(GraphFrame frame, string label, string clip, float speed, int wrapMode, bool stopOthers,
                           Slot[] targets) : base(frame, label, "Execute", targets)
    {
        Clip = clip;
        Speed = speed;
        WrapMode = wrapMode;
        StopOthers = stopOthers;
        Raises("Finished", (n, h) => n.Finished += h, (n, h) => n.Finished -= h);
        Polled(Node.Update);
    }

    protected internal override void Execute()
    {
        GameObject[] targets = Fill();
        Node.Execute(targets, Clip, Speed, (OrdelEngine.WrapMode)WrapMode, StopOthers);
        if (!Frame.Settings.RecordsPlayedClips)
            return;
        for (int i = 0; i < targets.Length; ++i)
            PlayedClipRecord.Add(targets[i], Clip, Speed, WrapMode);
    }
}

public sealed class SceneAnimationStep : NodeStep<PlaySceneAnimationNode>
{
    public string Clip;
    public float Speed;
    public int WrapMode;
    public bool StopOthers;
    public bool HoldInput;

    internal SceneAnimationStep(GraphFrame frame, string label, string clip, float speed, int wrapMode, bool stopOthers,
                                bool holdInput, Slot[] targets) : base(frame, label, "Execute", targets)
    {
        Clip = clip;
        Speed = speed;
        WrapMode = wrapMode;
        StopOthers = stopOthers;
        HoldInput = holdInput;
        Raises("Finished", (n, h) => n.Finished += h, (n, h) => n.Finished -= h);
        Polled(Node.Update);
    }

    protected internal override void Execute()
    {
        Node.Execute(Fill(), Clip, Speed, (OrdelEngine.WrapMode)WrapMode, StopOthers, HoldInput);
    }
}

// One clip of one object blended in on a layer over its mixing parts (the
// targets) and, by Blend, out again; Finished and NearEnd from its update,
// Out from Blend.
public sealed class LayeredAnimationStep : NodeStep<LayeredAnimationNode>
{
    public readonly Slot Target;
    public string Clip;
    public float Speed;
    public float Weight;
    public float FadeTime;
    public float Lead;
    public int Layer;
    public int WrapMode;
    public readonly Step Blend;

    internal LayeredAnimationStep(GraphFrame frame, string label, Slot target, string clip, float speed, float weight,
                                  float fadeTime, float lead, int layer, int wrapMode, Slot[] mixing)
        : base(frame, label, "Execute", mixing)
    {
        Target = target;
        Clip = clip;
        Speed = speed;
        Weight = weight;
        FadeTime = fadeTime;
        Lead = lead;
        Layer = layer;
        WrapMode = wrapMode;
        Blend = Entrance("Blend", () => Node.Blend(Target.Sync(), Clip, Fill(), Speed, Weight, FadeTime, Lead, Layer,
                                                    (OrdelEngine.WrapMode)WrapMode));
        Raises("Finished", (n, h) => n.Finished += h, (n, h) => n.Finished -= h);
        Raises("NearEnd", (n, h) => n.NearEnd += h, (n, h) => n.NearEnd -= h);
        Raises("Out", (n, h) => n.Out += h, (n, h) => n.Out -= h);
        Polled(Node.Update);
    }

    protected internal override void Execute()
    {
        GameObject target = Target.Sync();
        Node.Execute(target, Clip, Fill(), Speed, Weight, FadeTime, Lead, Layer, (OrdelEngine.WrapMode)WrapMode);
        if (Frame.Settings.RecordsPlayedClips)
            PlayedClipRecord.Add(target, Clip, Speed, WrapMode);
    }
}

// A clip a plain or layered step played, entered in the target's records as
// the scene animation node enters its own: only where the target keeps
// records and has the clip.
internal static class PlayedClipRecord
{
    public static void Add(GameObject target, string clip, float speed, int wrapMode)
    {
        if (target == null || clip == null)
            return;
        SavableRecordList records = target.GetComponent<SavableRecordList>();
        Animation clips = target.animation;
        if (records == null || clips == null || clips.GetClip(clip) == null)
            return;
        records.Add(clip, (speed == 0f ? 1f : speed) > 0f, wrapMode);
    }
}

// The clip's records taken off the targets, and the clip stopped.
public sealed class SceneAnimationCallStep : NodeStep<SceneAnimationCallNode>
{
    public string Clip;

    internal SceneAnimationCallStep(GraphFrame frame, string label, string clip, Slot[] targets)
        : base(frame, label, "Execute", targets)
    {
        Clip = clip;
    }

    protected internal override void Execute()
    {
        Node.Execute(Fill(), Clip);
    }
}

public abstract partial class GraphFrame
{
    protected AnimationStep Animation(string label, string clip, float speed, int wrapMode, bool stopOthers,
                                      params Slot[] targets)
    {
        return new AnimationStep(this, label, clip, speed, wrapMode, stopOthers, targets);
    }

    protected SceneAnimationStep SceneAnimation(string label, string clip, float speed, int wrapMode, bool stopOthers,
                                                bool holdInput, params Slot[] targets)
    {
        return new SceneAnimationStep(this, label, clip, speed, wrapMode, stopOthers, holdInput, targets);
    }

    protected LayeredAnimationStep LayeredAnimation(string label, Slot target, string clip, float speed, float weight,
                                                    float fadeTime, float lead, int layer, int wrapMode,
                                                    params Slot[] mixing)
    {
        return new LayeredAnimationStep(this, label, target, clip, speed, weight, fadeTime, lead, layer, wrapMode, mixing);
    }

    protected SceneAnimationCallStep SceneAnimationCall(string label, string clip, params Slot[] targets)
    {
        return new SceneAnimationCallStep(this, label, clip, targets);
    }
}
