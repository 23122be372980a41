using System;
using OrdelEngine;

// Steps over the audio nodes: a clip on temporary sources of its targets
// (its clip a variable of the graph, the host's sound property), an audio
// source the graph holds in a component slot started or stopped, and the
// persistent music's track changed.

public sealed class SoundStep : NodeStep<LoopingSoundNode>
{
    public readonly Var<AudioClip> Clip;
    public float Volume;
    public bool Loop;
    public readonly Step SetVolume;
    public readonly Step Stop;

    internal SoundStep(GraphFrame frame, string label, Var<AudioClip> clip, float volume, bool loop, Slot[] targets)
        : base(frame, label, "Play", targets)
    {
        Clip = clip;
        Volume = volume;
        Loop = loop;
        SetVolume = Entrance("SetVolume", () => Node.SetVolume(ClipNow(), Fill(), Volume, Loop));
        Stop = Entrance("Stop", () => Node.Stop(ClipNow(), Fill(), Volume, Loop));
        Raises("Finished", (n, h) => n.Finished += h, (n, h) => n.Finished -= h);
        Polled(Node.Update);
    }

    private AudioClip ClipNow()
    {
        return Clip != null ? Clip.Value : null;
    }

    protected internal override void Execute()
    {
        Node.Play(ClipNow(), Fill(), Volume, Loop);
    }
}

// An audio source of a component slot played (the step) or stopped.
public sealed class SourceControlStep : NodeStep<AudioSourceControlNode>
{
    public readonly ComponentSlot<AudioSource> Source;
    public readonly Step StopSource;

    internal SourceControlStep(GraphFrame frame, string label, ComponentSlot<AudioSource> source)
        : base(frame, label, "PlaySource", null)
    {
        Source = source;
        StopSource = Entrance("StopSource", () => Node.StopSource(Source.Component));
    }

    protected internal override void Execute()
    {
        Node.PlaySource(Source.Component);
    }
}

public sealed class MusicStep : NodeStep<PersistentAudioPlayNode>
{
    public string Track;

    internal MusicStep(GraphFrame frame, string label, string track) : base(frame, label, "Execute", null)
    {
        Track = track;
    }

    protected internal override void Execute()
    {
        Node.Execute(Track);
    }
}

// The music switched to the track, every other stopped at once.
public sealed class MusicSwitchStep : NodeStep<PersistentAudioSwitchNode>
{
    public string Track;

    internal MusicSwitchStep(GraphFrame frame, string label, string track) : base(frame, label, "Execute", null)
    {
        Track = track;
    }

    protected internal override void Execute()
    {
        Node.Execute(Track);
    }
}

public abstract partial class GraphFrame
{
    protected SoundStep Sound(string label, Var<AudioClip> clip, float volume, bool loop, params Slot[] targets)
    {
        return new SoundStep(this, label, clip, volume, loop, targets);
    }

    protected SourceControlStep SourceControl(string label, ComponentSlot<AudioSource> source)
    {
        return new SourceControlStep(this, label, source);
    }

    protected MusicStep Music(string label, string track)
    {
        return new MusicStep(this, label, track);
    }

    protected MusicSwitchStep MusicSwitch(string label, string track)
    {
        return new MusicSwitchStep(this, label, track);
    }
}
