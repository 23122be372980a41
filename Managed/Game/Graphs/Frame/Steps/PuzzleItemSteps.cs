using System;
using OrdelEngine;

// Steps over the puzzle-item nodes: a state (0, 1 or 2) set on each target,
// its registration (else a view point's), its trigger latch cleared, a
// slider's trigger point set and a slider driven to a point.

public sealed class StateStep : NodeStep<SetPuzzleItemRegisteredNode>
{
    public int State;

    internal StateStep(GraphFrame frame, string label, int state, Slot[] targets) : base(frame, label, "Execute", targets)
    {
        State = state;
    }

    protected internal override void Execute()
    {
        Node.Execute(Fill(), State);
    }
}

public sealed class RegisterStep : NodeStep<SetItemRegisteredNode>
{
    public bool Registered;

    internal RegisterStep(GraphFrame frame, string label, bool registered, Slot[] targets)
        : base(frame, label, "Execute", targets)
    {
        Registered = registered;
    }

    protected internal override void Execute()
    {
        Node.Execute(Fill(), Registered);
    }
}

// Each target's trigger latch cleared, so that it can trigger again.
public sealed class ItemCallStep : NodeStep<PuzzleItemCallNode>
{
    internal ItemCallStep(GraphFrame frame, string label, Slot[] targets) : base(frame, label, "Execute", targets)
    {
    }

    protected internal override void Execute()
    {
        Node.Execute(Fill());
    }
}

// A slider's trigger point (a fraction of its travel), its latch re-armed.
public sealed class SliderTargetStep : NodeStep<SetSlideTargetNode>
{
    public float Fraction;

    internal SliderTargetStep(GraphFrame frame, string label, float fraction, Slot[] targets)
        : base(frame, label, "Execute", targets)
    {
        Fraction = fraction;
    }

    protected internal override void Execute()
    {
        Node.Execute(Fill(), Fraction);
    }
}

// A slider driven towards a point of its travel.
public sealed class MoveSliderStep : NodeStep<DriveSlideNode>
{
    public float Fraction;

    internal MoveSliderStep(GraphFrame frame, string label, float fraction, Slot[] targets)
        : base(frame, label, "Execute", targets)
    {
        Fraction = fraction;
    }

    protected internal override void Execute()
    {
        Node.Execute(Fill(), Fraction);
    }
}

public abstract partial class GraphFrame
{
    protected StateStep State(string label, int state, params Slot[] targets)
    {
        return new StateStep(this, label, state, targets);
    }

    protected RegisterStep Register(string label, bool registered, params Slot[] targets)
    {
        return new RegisterStep(this, label, registered, targets);
    }

    protected ItemCallStep ItemCall(string label, params Slot[] targets)
    {
        return new ItemCallStep(this, label, targets);
    }

    protected SliderTargetStep SliderTarget(string label, float fraction, params Slot[] targets)
    {
        return new SliderTargetStep(this, label, fraction, targets);
    }

    protected MoveSliderStep MoveSlider(string label, float fraction, params Slot[] targets)
    {
        return new MoveSliderStep(this, label, fraction, targets);
    }
}
