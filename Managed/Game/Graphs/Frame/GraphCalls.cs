using System;
using OrdelEngine;

// A step that calls a game component directly, without a node: the
// component of its type is taken from the slot's object at the moment of the
// step; with no object or no component the step is skipped (one message) and
// the flow goes on. The call itself is bound once, by the graph's constructor.
public sealed class CallStep<T> where T : Component
{
    private readonly GraphFrame frame;
    public readonly string Label;
    public readonly Slot Holder;
    private readonly Action<T> call;
    private readonly GraphTrace.Kind kind;
    private readonly string detail;

    internal CallStep(GraphFrame frame, string label, Slot holder, Action<T> call, GraphTrace.Kind kind, string detail)
    {
        this.frame = frame;
        Label = label;
        Holder = holder;
        this.call = call;
        this.kind = kind;
        this.detail = detail;
    }

    // Whether the component was there and the call made.
    public bool Run()
    {
        GameObject target = Holder.Sync();
        if (target == null)
        {
            frame.Skipped(Label, Holder.Label + " is not in the scene");
            return false;
        }
        T component = target.GetComponent<T>();
        if (component == null)
        {
            frame.Skipped(Label, Holder.Label + " has no " + typeof(T).Name);
            return false;
        }
        frame.Trace.Add(kind, Label, detail);
        try
        {
            call(component);
        }
        catch (Exception error)
        {
            frame.Failed(Label, error);
        }
        return true;
    }
}

public abstract partial class GraphFrame
{
    protected CallStep<T> Call<T>(string label, Slot holder, Action<T> call) where T : Component
    {
        return new CallStep<T>(this, label, holder, call, GraphTrace.Kind.Call, null);
    }

    // A call that changes the view, which the trace records as such (its
    // label names the destination: "go to view O13", "go to view, none").
    protected CallStep<T> ViewCall<T>(string label, Slot holder, Action<T> call) where T : Component
    {
        return new CallStep<T>(this, label, holder, call, GraphTrace.Kind.View, null);
    }
}
