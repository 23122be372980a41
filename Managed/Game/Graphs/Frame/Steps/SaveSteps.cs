using System;
using OrdelEngine;

// Steps that save the game: a checkpoint reported (its node asks for a
// save), and a save asked for in place, through the save manager, with or
// without a request-save node of the graph behind it. The trace records each
// ("checkpoint window", "save E184"), for walkthroughs to follow.

public sealed class CheckpointStep : NodeStep<CheckpointNode>
{
    public string Name;

    internal CheckpointStep(GraphFrame frame, string label, string name) : base(frame, label, "Execute", null)
    {
        Name = name;
    }

    protected internal override void Execute()
    {
        Frame.Trace.Add(GraphTrace.Kind.Checkpoint, Name, null);
        Frame.Trace.Add(GraphTrace.Kind.Save, Label, null);
        Node.Execute(Name);
    }
}

// A request-save node whose work the graph does in place; with no node (a
// handler's own request) the step is a save request alone.
public sealed class RequestSaveStep : NodeStep<RequestSaveNode>
{
    internal RequestSaveStep(GraphFrame frame, string label) : base(frame, label, "Execute", null)
    {
    }

    protected internal override string Missing()
    {
        return SaveGameManager.instance == null ? "there is no save manager" : null;
    }

    protected internal override void Execute()
    {
        Frame.Trace.Add(GraphTrace.Kind.Save, Label, null);
        SaveGameManager.instance.RequestSave();
    }
}

public sealed class SaveRequestStep : Step
{
    internal SaveRequestStep(GraphFrame frame, string label) : base(frame, label, null)
    {
    }

    public override GraphTrace.Kind Kind
    {
        get { return GraphTrace.Kind.Save; }
    }

    protected internal override string Missing()
    {
        return SaveGameManager.instance == null ? "there is no save manager" : null;
    }

    protected internal override void Execute()
    {
        SaveGameManager.instance.RequestSave();
    }
}

public abstract partial class GraphFrame
{
    protected CheckpointStep Checkpoint(string label, string name)
    {
        return new CheckpointStep(this, label, name);
    }

    protected RequestSaveStep RequestSave(string label)
    {
        return new RequestSaveStep(this, label);
    }

    // A save asked for where the graph has no node for it ("request a save").
    protected SaveRequestStep SaveRequest(string label)
    {
        return new SaveRequestStep(this, label);
    }
}
