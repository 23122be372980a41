using System;
using OrdelEngine;

// Steps over the view nodes: view points unlocked, disabled or suppressed,
// the view put back, the view manager restarted, the level completed, and
// the camera control's touches switched.

public sealed class ViewPointStep : NodeStep<ViewPointCallNode>
{
    internal ViewPointStep(GraphFrame frame, string label, Slot[] targets) : base(frame, label, "Execute", targets)
    {
    }

    protected internal override void Execute()
    {
        Node.Execute(Fill());
    }
}

// Each target's view point taken out of play (disabled, or suppressed: the
// same node under the two names the graphs give it, entered by In).
public sealed class ViewPointOffStep : NodeStep<SuppressViewPointNode>
{
    internal ViewPointOffStep(GraphFrame frame, string label, string entryName, Slot[] targets)
        : base(frame, label, entryName, targets)
    {
    }

    protected internal override void Execute()
    {
        Node.Execute(Fill());
    }
}

// The view back to the home camera's free orbit (recorded as a view change:
// "view E159 reset").
public sealed class ViewResetStep : NodeStep<ViewResetNode>
{
    internal ViewResetStep(GraphFrame frame, string label) : base(frame, label, "reset", null)
    {
    }

    public override GraphTrace.Kind Kind
    {
        get { return GraphTrace.Kind.View; }
    }

    protected internal override void Execute()
    {
        Node.Execute();
    }
}

public sealed class ViewManagerResetStep : NodeStep<ViewManagerResetNode>
{
    internal ViewManagerResetStep(GraphFrame frame, string label) : base(frame, label, "In", null)
    {
    }

    protected internal override void Execute()
    {
        Node.Execute();
    }
}

// The level completed through the view manager (its end, its home view).
public sealed class LevelCompleteStep : NodeStep<CompleteLevelNode>
{
    internal LevelCompleteStep(GraphFrame frame, string label) : base(frame, label, "Execute", null)
    {
    }

    protected internal override void Execute()
    {
        Node.Execute();
    }
}

// The camera control's touches on or off, done in place: the control-disabled
// flag of every camera control is the negation of Enabled.
public sealed class CameraControlStep : NodeStep<SetCameraControlNode>
{
    public bool Enabled;

    internal CameraControlStep(GraphFrame frame, string label, bool enabled)
        : base(frame, label, enabled ? "On" : "Off", null)
    {
        Enabled = enabled;
    }

    protected internal override void Execute()
    {
        ControlManagerBase.SetInputEnabled(Enabled);
    }
}

public abstract partial class GraphFrame
{
    protected ViewPointStep ViewPointCall(string label, params Slot[] targets)
    {
        return new ViewPointStep(this, label, targets);
    }

    protected ViewPointOffStep ViewPointDisable(string label, params Slot[] targets)
    {
        return new ViewPointOffStep(this, label, "Execute", targets);
    }

    protected ViewPointOffStep ViewPointSuppress(string label, params Slot[] targets)
    {
        return new ViewPointOffStep(this, label, "In", targets);
    }

    protected ViewResetStep ViewReset(string label)
    {
        return new ViewResetStep(this, label);
    }

    protected ViewManagerResetStep ViewManagerReset(string label)
    {
        return new ViewManagerResetStep(this, label);
    }

    protected LevelCompleteStep LevelComplete(string label)
    {
        return new LevelCompleteStep(this, label);
    }

    // The same node under the name some graphs give it.
    protected LevelCompleteStep FinishLevel(string label)
    {
        return new LevelCompleteStep(this, label);
    }

    protected CameraControlStep CameraControl(string label, bool enabled)
    {
        return new CameraControlStep(this, label, enabled);
    }
}
