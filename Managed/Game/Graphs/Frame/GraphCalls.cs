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

public abstract partial class GraphFrame
{
    // The view manager's last answer to a view change, which nothing reads.
    protected bool ViewChanged;

    // A view change through the view manager on the holder's object, to the
    // destination slot's object (brought up to date first); no destination
    // is a view left unassigned, for which the view manager resets its
    // camera control.
    protected CallStep<ViewManager> GoToView(Slot holder, Slot destination)
    {
        if (destination == null)
            return ViewCall<ViewManager>("go to view, none", holder, v => ViewChanged = v.GoToView(null));
        return ViewCall<ViewManager>("go to view " + destination.Label, holder, v => ViewChanged = v.GoToView(destination.Sync()));
    }

    // A camera transition to the destination's view on a rig's camera, with
    // the transition's clip.
    protected CallStep<ViewManager> TransitionToView(Slot holder, Slot destination, ComponentSlot<Camera> rig, string clip)
    {
        return ViewCall<ViewManager>("transition to view " + destination.Label, holder,
                                     v => ViewChanged = v.TransitionToView(destination.Sync(), rig.Component, clip));
    }
}
