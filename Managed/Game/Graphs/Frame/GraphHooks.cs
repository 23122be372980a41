using System;
using System.Collections.Generic;
using OrdelEngine;

// Where a handler enters the graph: a hooked scene event, an event of one of
// the graph's nodes, or an input the graph offers its holder. The trace
// records the entry under its trigger's words ("Triggered of O10", "Out of
// E6", "StartSequence"); then the continuations run, depth first. A
// subscription that leads nowhere has none and only records.
public sealed class Entry
{
    internal enum Source
    {
        Scene,
        Node,
        Input
    }

    internal readonly GraphFrame Frame;
    internal readonly Source Kind;
    public string Label;
    // Flow names and row numbers given by the tables, resolved when wired.
    internal readonly List<object> References = new List<object>(1);
    internal Relay[] Next = Relay.None;
    // The node whose event this is, and the hook it came through: their keys
    // stand for the event in the traced frame.
    internal GraphFrame.NodeRecord Node;
    internal Hook Hook;

    internal Entry(GraphFrame frame, Source kind, string flow)
    {
        Frame = frame;
        Kind = kind;
        if (flow != null)
            References.Add(flow);
    }

    public bool LeadsSomewhere
    {
        get { return References.Count > 0; }
    }

    // The relays the entry continues with (after wiring).
    public IList<Relay> Continuations
    {
        get { return Array.AsReadOnly(Next); }
    }

    public void Enter()
    {
        Frame.RunEntry(this);
    }
}

// One event of a hooked component with the graph's handler for it: one
// stable delegate per graph and handler, so the removal finds the delegate
// the addition made.
public abstract class HookEvent<T> where T : Component
{
    public readonly string Name;
    public readonly Entry Entry;

    protected HookEvent(string name, Entry entry)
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

    internal HookEvent(string name, Entry entry, Action<T, TDelegate> add, Action<T, TDelegate> remove, TDelegate handler)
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
    private Slot slot;

    public abstract Type ComponentType { get; }
    public abstract bool AddedWhenMissing { get; }
    public abstract IList<string> EventNames { get; }
    public abstract IList<Entry> Entries { get; }

    internal abstract void Add(GameObject target);
    internal abstract void Remove(GameObject target);

    // The slot the hook sits on.
    public Slot Slot
    {
        get { return slot; }
    }

    // The hook's words in the traced frame's tables: "puzzleItem1
    // PuzzleItemTriggeredEvent".
    public string SourceLabel
    {
        get { return (slot != null ? slot.Label : "?") + " " + ComponentType.Name; }
    }

    // The entries are named once the slot is known: "Triggered of O10".
    internal void Attach(GraphFrame frame, Slot slot)
    {
        this.slot = slot;
        IList<string> names = EventNames;
        IList<Entry> entries = Entries;
        for (int i = 0; i < entries.Count; ++i)
        {
            entries[i].Label = names[i] + " of " + slot.Label;
            entries[i].Hook = this;
        }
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

    public override IList<Entry> Entries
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
    // The entry of a scene event that starts the flow of that name (none for
    // a handler that leads nowhere).
    protected Entry SceneEntry(string flow)
    {
        Entry entry = new Entry(this, Entry.Source.Scene, flow);
        sceneEntries.Add(entry);
        return entry;
    }

    private readonly List<Entry> sceneEntries = new List<Entry>();

    // A hook on an event-node relay, added to the object when it has none.
    protected static Hook<T> EventNodeHook<T>(params HookEvent<T>[] events) where T : Component
    {
        return new Hook<T>(true, events);
    }

    // A hook on a game component, which is never added.
    protected static Hook<T> ComponentHook<T>(params HookEvent<T>[] events) where T : Component
    {
        return new Hook<T>(false, events);
    }

    protected static HookEvent<T> Event<T, TDelegate>(string name, Entry entry, Action<T, TDelegate> add,
                                                       Action<T, TDelegate> remove, TDelegate handler)
        where T : Component where TDelegate : class
    {
        return new HookEvent<T, TDelegate>(name, entry, add, remove, handler);
    }

    // An event with the engine's plain handler, whose arguments the flow does
    // not read.
    protected HookEvent<T> PlainEvent<T>(string name, string flow, Action<T, EventHandler> add, Action<T, EventHandler> remove)
        where T : Component
    {
        Entry entry = SceneEntry(flow);
        EventHandler handler = (sender, args) => entry.Enter();
        return Event(name, entry, add, remove, handler);
    }

    // An event with the generic handler: the copy takes what the flow needs
    // of the arguments into the graph's variables first.
    protected HookEvent<T> ArgsEvent<T, TArgs>(string name, string flow, Action<T, EventHandler<TArgs>> add,
                                              Action<T, EventHandler<TArgs>> remove, Action<TArgs> copy)
        where T : Component where TArgs : EventArgs
    {
        Entry entry = SceneEntry(flow);
        EventHandler<TArgs> handler = (sender, args) =>
        {
            if (copy != null)
                copy(args);
            entry.Enter();
        };
        return Event(name, entry, add, remove, handler);
    }

    // The value into the variable, when the graph keeps one for it.
    protected static void Keep<T>(Var<T> variable, T value)
    {
        if (variable != null)
            variable.Value = value;
    }
}
