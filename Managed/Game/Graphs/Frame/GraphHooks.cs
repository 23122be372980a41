using System;
using System.Collections.Generic;
using OrdelEngine;

// Where a handler enters the graph: the trace records the entry under its
// trigger's words ("Triggered of O10", "Out of E6"), then the flow runs; a
// subscription that leads nowhere has no flow and only records.
public class FlowEntry
{
    private readonly GraphFrame frame;
    private readonly Action flow;
    public string Label;

    internal FlowEntry(GraphFrame frame, Action flow)
    {
        this.frame = frame;
        this.flow = flow;
    }

    public bool LeadsSomewhere
    {
        get { return flow != null; }
    }

    public void Enter()
    {
        frame.Trace.Add(GraphTrace.Kind.Flow, Label, null);
        if (flow != null)
            flow();
    }
}

// An entry whose handler first hands the event's one payload field to the
// graph (which copies it into its variable), then runs its flow.
public sealed class FlowEntry<TPayload> : FlowEntry
{
    private readonly Action<TPayload> copy;

    internal FlowEntry(GraphFrame frame, Action<TPayload> copy, Action flow) : base(frame, flow)
    {
        this.copy = copy;
    }

    public void Enter(TPayload payload)
    {
        if (copy != null)
            copy(payload);
        Enter();
    }
}

// One event of a hooked component with the graph's handler for it: one
// stable delegate per graph and handler, so the removal finds the delegate
// the addition made.
public abstract class HookEvent<T> where T : Component
{
    public readonly string Name;
    public readonly FlowEntry Entry;

    protected HookEvent(string name, FlowEntry entry)
    {
        Name = name;
        Entry = entry;
    }

    internal abstract void Add(T component);
    internal abstract void Remove(T component);
}

public sealed class HookEvent<T, TDelegate> : HookEvent<T> where T : Component where TDelegate : class
{
    private readonly Action<T, TDelegate> add;
    private readonly Action<T, TDelegate> remove;
    private readonly TDelegate handler;

    internal HookEvent(string name, FlowEntry entry, Action<T, TDelegate> add, Action<T, TDelegate> remove, TDelegate handler)
        : base(name, entry)
    {
        this.add = add;
        this.remove = remove;
        this.handler = handler;
    }

    internal override void Add(T component)
    {
        add(component, handler);
    }

    internal override void Remove(T component)
    {
        remove(component, handler);
    }
}

// A hook row: the component type on the slot's object, whether a missing one
// is added (event-node relays only: game components never are), and its
// events in the order they are subscribed, each with its handler.
public abstract class Hook
{
    public abstract Type ComponentType { get; }
    public abstract bool AddedWhenMissing { get; }
    public abstract IList<string> EventNames { get; }
    public abstract IList<FlowEntry> Entries { get; }

    internal abstract void Add(GameObject target);
    internal abstract void Remove(GameObject target);

    // The entries are named once the slot is known: "Triggered of O10".
    internal void Name(string slotLabel)
    {
        IList<string> names = EventNames;
        IList<FlowEntry> entries = Entries;
        for (int i = 0; i < entries.Count; ++i)
            entries[i].Label = names[i] + " of " + slotLabel;
    }
}

public sealed class Hook<T> : Hook where T : Component
{
    private readonly bool relay;
    private readonly HookEvent<T>[] events;

    internal Hook(bool relay, HookEvent<T>[] events)
    {
        this.relay = relay;
        this.events = events;
    }

    public override Type ComponentType
    {
        get { return typeof(T); }
    }

    public override bool AddedWhenMissing
    {
        get { return relay; }
    }

    public override IList<string> EventNames
    {
        get { return Array.ConvertAll(events, e => e.Name); }
    }

    public override IList<FlowEntry> Entries
    {
        get { return Array.ConvertAll(events, e => e.Entry); }
    }

    internal override void Add(GameObject target)
    {
        T component = target.GetComponent<T>();
        if (component == null && relay)
            component = target.AddComponent<T>();
        if (component == null)
            return;
        for (int i = 0; i < events.Length; ++i)
            events[i].Add(component);
    }

    internal override void Remove(GameObject target)
    {
        T component = target.GetComponent<T>();
        if (component == null)
            return;
        for (int i = 0; i < events.Length; ++i)
            events[i].Remove(component);
    }
}

public abstract partial class GraphFrame
{
    protected FlowEntry Entry(Action flow)
    {
        return new FlowEntry(this, flow);
    }

    protected FlowEntry<TPayload> Entry<TPayload>(Action<TPayload> copy, Action flow)
    {
        return new FlowEntry<TPayload>(this, copy, flow);
    }

    // A hook on an event-node relay, added to the object when it has none.
    protected static Hook<T> Relay<T>(params HookEvent<T>[] events) where T : Component
    {
        return new Hook<T>(true, events);
    }

    // A hook on a game component, which is never added.
    protected static Hook<T> Component<T>(params HookEvent<T>[] events) where T : Component
    {
        return new Hook<T>(false, events);
    }

    protected static HookEvent<T> Event<T, TDelegate>(string name, FlowEntry entry, Action<T, TDelegate> add,
                                                       Action<T, TDelegate> remove, TDelegate handler)
        where T : Component where TDelegate : class
    {
        return new HookEvent<T, TDelegate>(name, entry, add, remove, handler);
    }

    // The scene's start signal: Fired of the one-shot relay (on the master
    // object, added when missing).
    protected Hook OneShot(Action flow)
    {
        FlowEntry entry = Entry(flow);
        EventHandler<EventArgs> handler = (sender, args) => entry.Enter();
        return Relay(Event<kSplice_OneShotEvent, EventHandler<EventArgs>>(
            "Fired", entry, (c, h) => c.Fired += h, (c, h) => c.Fired -= h, handler));
    }

    // A named custom event without a value (the relay of kSplice_CustomEvent):
    // the payload is the event's name.
    protected Hook CustomEvent(Action<string> copy, Action flow)
    {
        FlowEntry<string> entry = Entry(copy, flow);
        EventHandler<kSplice_CustomEvent.CustomEventBoolArgs> handler = (sender, args) => entry.Enter(args.EventName);
        return Relay(Event<kSplice_CustomEvent, EventHandler<kSplice_CustomEvent.CustomEventBoolArgs>>(
            "CustomEvent", entry, (c, h) => c.CustomEvent += h, (c, h) => c.CustomEvent -= h, handler));
    }
}
