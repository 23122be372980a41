using System;
using OrdelEngine;

// Steps over the particle nodes: each target's particle system played (the
// step) or stopped, and its legacy emitter started (the step) or stopped,
// cleared first (or after, for a stop) when asked.

public sealed class ParticleSystemStep : NodeStep<ParticleSystemControlNode>
{
    public bool Clear;
    public readonly Step Stop;

    internal ParticleSystemStep(GraphFrame frame, string label, bool clear, Slot[] targets) : base(frame, label, "Play", targets)
    {
        Clear = clear;
        Stop = Entrance("Stop", () => Node.Stop(Fill(), Clear));
    }

    public Step Play
    {
        get { return this; }
    }

    protected internal override void Execute()
    {
        Node.Play(Fill(), Clear);
    }
}

public sealed class EmitterStep : NodeStep<ParticleEmitterControlNode>
{
    public bool Clear;
    public readonly Step Stop;

    internal EmitterStep(GraphFrame frame, string label, bool clear, Slot[] targets) : base(frame, label, "Start", targets)
    {
        Clear = clear;
        Stop = Entrance("Stop", () => Node.StopEmitting(Fill(), Clear));
    }

    public Step Start
    {
        get { return this; }
    }

    protected internal override void Execute()
    {
        Node.StartEmitting(Fill(), Clear);
    }
}

public abstract partial class GraphFrame
{
    protected ParticleSystemStep Particles(string label, bool clear, params Slot[] targets)
    {
        return new ParticleSystemStep(this, label, clear, targets);
    }

    protected EmitterStep Emitter(string label, bool clear, params Slot[] targets)
    {
        return new EmitterStep(this, label, clear, targets);
    }
}
