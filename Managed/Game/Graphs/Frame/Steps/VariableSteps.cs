using System;
using OrdelEngine;

// The graph's own small steps between nodes: an event's payload handed from
// its variable to the slot a node reads (the slot brought up to date), and
// one variable copied into another (a link variable a flow passes on).

public sealed class TakeStep : Step
{
    public readonly Slot Slot;
    public readonly Var<GameObject> Source;

    internal TakeStep(GraphFrame frame, Slot slot, Var<GameObject> source) : base(frame, slot.Label, null)
    {
        Slot = slot;
        Source = source;
    }

    public override GraphTrace.Kind Kind
    {
        get { return GraphTrace.Kind.Copy; }
    }

    protected internal override void Execute()
    {
        Slot.Take(Source.Value);
    }
}

public sealed class CopyStep<T> : Step
{
    public readonly Var<T> Target;
    public readonly Var<T> Source;

    internal CopyStep(GraphFrame frame, Var<T> target, Var<T> source) : base(frame, target.Name, null)
    {
        Target = target;
        Source = source;
    }

    public override GraphTrace.Kind Kind
    {
        get { return GraphTrace.Kind.Copy; }
    }

    protected internal override void Execute()
    {
        Target.Value = Source.Value;
    }
}

public abstract partial class GraphFrame
{
    protected TakeStep Take(Slot slot, Var<GameObject> source)
    {
        return new TakeStep(this, slot, source);
    }

    protected CopyStep<T> Copy<T>(Var<T> target, Var<T> source)
    {
        return new CopyStep<T>(this, target, source);
    }
}
