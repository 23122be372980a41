using System;
using System.Collections.Generic;
using OrdelEngine;

// A graph held as a node of another: it gets its holder's owner (at its
// place in the creation order), start (after the holder's own hook pass),
// update (at its place in the update list) and teardown (after the holder's
// own); its node events are registered before the holder's own, or not at
// all, as the embedding chooses. The holder may subscribe to its graph event
// (at its place in node order), call its inputs and mirror its flags.
public sealed class HeldGraph
{
    public readonly string Label;
    public readonly GraphFrame Graph;
    public readonly bool RegistersItsNodeEvents;
    internal readonly List<MirrorPoll> Mirrors = new List<MirrorPoll>();

    internal HeldGraph(string label, GraphFrame graph, bool registers)
    {
        Label = label;
        Graph = graph;
        RegistersItsNodeEvents = registers;
    }
}

// The graph's own event: raised only while someone is subscribed, with the
// graph as sender and a new arguments object of the graph's nested class;
// its accessors are synchronized on the graph.
public abstract class GraphEventSource
{
    internal abstract object Handler(Action run);
    internal abstract void Add(object handler);
    internal abstract void Remove(object handler);
}

public sealed class GraphEvent<TArgs> : GraphEventSource where TArgs : EventArgs, new()
{
    private readonly GraphFrame graph;
    private readonly HandlerList<TArgs> handlers = new HandlerList<TArgs>();

    internal GraphEvent(GraphFrame graph)
    {
        this.graph = graph;
    }

    public bool Subscribed
    {
        get { return !handlers.IsEmpty; }
    }

    public void Add(EventHandler<TArgs> handler)
    {
        handlers.Add(graph, handler);
    }

    public void Remove(EventHandler<TArgs> handler)
    {
        handlers.Remove(graph, handler);
    }

    internal void Raise()
    {
        if (!handlers.IsEmpty)
            handlers.Raise(graph, new TArgs());
    }

    internal override object Handler(Action run)
    {
        return new EventHandler<TArgs>((sender, args) => run());
    }

    internal override void Add(object handler)
    {
        Add((EventHandler<TArgs>)handler);
    }

    internal override void Remove(object handler)
    {
        Remove((EventHandler<TArgs>)handler);
    }
}

// The step that raises the graph's event (its display name in the traced
// frame is empty).
public sealed class GraphEventStep : Step
{
    private readonly Action raise;

    internal GraphEventStep(GraphFrame frame, string label, Action raise) : base(frame, label, "Raise")
    {
        this.raise = raise;
    }

    internal override bool Guarded
    {
        get { return true; }
    }

    protected internal override void Execute()
    {
        raise();
    }
}

// An input of a held graph called by the holder; its mirrors of that
// graph's flags are set right after.
public sealed class HeldInputStep : Step
{
    private readonly HeldGraph held;
    private readonly Action call;

    internal HeldInputStep(GraphFrame frame, string label, HeldGraph held, Action call) : base(frame, label, null)
    {
        this.held = held;
        this.call = call;
    }

    public override GraphTrace.Kind Kind
    {
        get { return GraphTrace.Kind.Call; }
    }

    protected internal override void Execute()
    {
        call();
        for (int i = 0; i < held.Mirrors.Count; ++i)
            held.Mirrors[i].Flag = true;
    }
}

public abstract partial class GraphFrame
{
    private readonly List<HeldGraph> held = new List<HeldGraph>();
    private GraphEventSource graphEvent;

    public IList<HeldGraph> HeldGraphs
    {
        get { return held.AsReadOnly(); }
    }

    // The graph's own event (none for a graph without one); a graph's
    // exposed table makes the override that declares it on first use.
    public virtual GraphEventSource GraphEventSource
    {
        get { return graphEvent; }
    }

    // A graph held as a node at this place of the creation order; whether
    // its node events are registered (before this graph's own) is the
    // embedding's choice.
    protected T Hold<T>(string label, T graph, bool registersItsNodeEvents) where T : GraphFrame
    {
        HeldGraph entry = new HeldGraph(label, graph, registersItsNodeEvents);
        held.Add(entry);
        NodeRecord record = Adopt(label, graph, null, graph);
        AddUpdate(label, graph.GraphUpdate);
        GraphEventSource source = graph.GraphEventSource;
        if (source != null)
        {
            Entry entryOfEvent = null;
            object handler = source.Handler(() => entryOfEvent.Enter());
            NodeEvent declared = DeclareNodeEvent(record, "GraphEvent", () => source.Add(handler), () => source.Remove(handler));
            entryOfEvent = declared.Entry;
        }
        return graph;
    }

    internal HeldGraph HeldOf(GraphFrame graph)
    {
        for (int i = 0; i < held.Count; ++i)
        {
            if (ReferenceEquals(held[i].Graph, graph))
                return held[i];
        }
        throw new InvalidOperationException(graphName + " does not hold " + graph.GraphName);
    }

    // The continuations of a held graph's event (flow names), as the
    // holder's tables give them.
    protected void OnGraphEvent(GraphFrame graph, params object[] next)
    {
        ContinueOnEvent(RecordOf(graph), "GraphEvent", next);
    }

    // The graph's own event, of its nested arguments class.
    protected GraphEvent<TArgs> DeclareGraphEvent<TArgs>() where TArgs : EventArgs, new()
    {
        GraphEvent<TArgs> declared = new GraphEvent<TArgs>(this);
        graphEvent = declared;
        return declared;
    }

    // The step that raises it.
    protected GraphEventStep RaiseGraphEvent<TArgs>(string label, GraphEvent<TArgs> graphEvent) where TArgs : EventArgs, new()
    {
        return new GraphEventStep(this, label, graphEvent.Raise);
    }

    // A step that calls an input of a held graph (then sets its mirrors).
    protected HeldInputStep EnterHeld<T>(string label, T graph, Action<T> input) where T : GraphFrame
    {
        return new HeldInputStep(this, label, HeldOf(graph), () => input(graph));
    }
}
