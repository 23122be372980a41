using System;
using OrdelEngine;

// A step that calls a game component directly, without a node: the
// component of its type is taken from the holder's object at the moment of
// the step; with no object or no component the step is skipped (one
// message) and the flow goes on. The call and its constants are bound once,
// by the graph's constructor; the label says what it does ("SetShown false").
public sealed class CallStep<T> : Step where T : Component
{
    public readonly Slot Holder;
    private readonly Action<T> call;
    private readonly GraphTrace.Kind kind;
    private T component;

    internal CallStep(GraphFrame frame, string label, Slot holder, Action<T> call, GraphTrace.Kind kind)
        : base(frame, label, null)
    {
        Holder = holder;
        this.call = call;
        this.kind = kind;
    }

    public Type ComponentType
    {
        get { return typeof(T); }
    }

    public override GraphTrace.Kind Kind
    {
        get { return kind; }
    }

    protected internal override string Missing()
    {
        GameObject target = Holder.Sync();
        if (target == null)
            return Holder.Label + " is not in the scene";
        component = target.GetComponent<T>();
        if (component == null)
            return Holder.Label + " has no " + typeof(T).Name;
        return null;
    }

    protected internal override void Execute()
    {
        T found = component;
        component = null;
        call(found);
    }
}

public abstract partial class GraphFrame
{
    protected CallStep<T> Call<T>(string label, Slot holder, Action<T> call) where T : Component
    {
        return new CallStep<T>(this, label, holder, call, GraphTrace.Kind.Call);
    }

    // A call that changes the view, which the trace records as such (its
    // label names the destination: "go to view O13", "go to view, none").
    protected CallStep<T> ViewCall<T>(string label, Slot holder, Action<T> call) where T : Component
    {
        return new CallStep<T>(this, label, holder, call, GraphTrace.Kind.View);
    }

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

    protected CallStep<ViewManager> GoToViewQuiet(Slot holder, Slot destination)
    {
        return ViewCall<ViewManager>("go to view quietly " + destination.Label, holder,
                                     v => ViewChanged = v.GoToViewQuiet(destination.Sync()));
    }

    // A camera transition to the destination's view on a rig's camera, with
    // the transition's clip (the second form with the camera control's
    // second transition mode).
    protected CallStep<ViewManager> TransitionToView(Slot holder, Slot destination, ComponentSlot<Camera> rig, string clip)
    {
        return ViewCall<ViewManager>("transition to view " + destination.Label, holder,
                                     v => ViewChanged = v.TransitionToView(destination.Sync(), rig.Component, clip));
    }

    protected CallStep<ViewManager> TransitionToViewAlt(Slot holder, Slot destination, ComponentSlot<Camera> rig, string clip)
    {
        return ViewCall<ViewManager>("transition to view second way " + destination.Label, holder,
                                     v => ViewChanged = v.TransitionToViewAlt(destination.Sync(), rig.Component, clip));
    }
}
