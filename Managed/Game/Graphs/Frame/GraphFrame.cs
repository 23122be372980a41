using System;
using System.Collections.Generic;
using OrdelEngine;

// The one frame every graph of the game stands on. A graph writes down its
// tables in its constructor: its variables, its slots (scene objects by the
// labels of its own vocabulary, named through its level's name table) with
// their hook rows, its nodes with their presets, the graphs it holds, and its
// flows as relay tables (a step, then its continuations per output) that one
// executor runs. The frame does the rest, in the order every graph shares:
//
//   constructor     the graph's tables (wired on first use: names resolved)
//   host made       Prepare: this graph and those it holds wired, the
//                   wiring's messages kept back for the first use after it,
//                   and RegisterNodeEvents (held graphs that register first)
//   Awake           the kept messages (RegisterNodeEvents when the host did
//                   not make the graph), SetOwner (nodes and held graphs in
//                   creation order)
//   Start           GraphStart: SyncSceneHooks, then each held graph's start
//   Update          GraphUpdate: HookSceneComponents, the update list (node
//                   updates and held graphs at their place), the poll list
//   OnDestroy       UnregisterNodeEvents: UnhookSceneEvents, the node
//                   events in the order they were made, then the held graphs
//
// The host is the runtime's GraphHost, so the stamp check is the runtime's.
// Nothing here searches or allocates per frame: the lists are built once and
// only walked afterwards.
public abstract partial class GraphFrame : HostedGraph
{
    // One node object of the graph (a node or a held graph) with its label
    // and the subscriptions the graph makes on its events.
    public sealed class NodeRecord
    {
        public readonly string Label;
        public readonly LogicNode Node;
        // The step that keeps the node's inputs (none for a held graph).
        public readonly NodeStep Step;
        public readonly GraphFrame Held;
        internal readonly List<NodeSubscription> subscriptions = new List<NodeSubscription>(1);
        // The events declared on the node, in their class's order.
        internal readonly List<NodeEvent> events = new List<NodeEvent>(1);

        internal NodeRecord(string label, LogicNode node, NodeStep step, GraphFrame held)
        {
            Label = label;
            Node = node;
            Step = step;
            Held = held;
        }

        public IList<NodeSubscription> Subscriptions
        {
            get { return subscriptions.AsReadOnly(); }
        }
    }

    private readonly string graphName;
    private readonly NameTable names;
    private GameObject owner;
    private readonly List<NodeRecord> nodes = new List<NodeRecord>();
    // The host's making registered the node events; its wake-up does not.
    private bool nodeEventsAhead;
    // On the thread that prepares a host: the wiring keeps its messages for
    // the wake-up, held graphs' too.
    [ThreadStatic] private static bool subscribingAhead;
    public readonly GraphSettings Settings = new GraphSettings();
    public readonly GraphTrace Trace;

    // The graph's name for its messages and trace ("UnnamedGraphE"), and the
    // name table of the level it runs on (its slots' names).
    protected GraphFrame(string graphName, NameTable names)
    {
        this.graphName = graphName;
        this.names = names;
        Trace = new GraphTrace(graphName);
    }

    public string GraphName
    {
        get { return graphName; }
    }

    public NameTable Names
    {
        get { return names; }
    }

    public GameObject Owner
    {
        get { return owner; }
    }

    public IList<NodeRecord> Nodes
    {
        get
        {
            Wire();
            return nodes.AsReadOnly();
        }
    }

    // Its steps' texts, and those of the graphs it holds, in creation order.
    public override void CollectShownTexts(List<string> keys)
    {
        for (int i = 0; i < nodes.Count; ++i)
        {
            if (nodes[i].Step != null)
                nodes[i].Step.CollectShownTexts(keys);
            if (nodes[i].Held != null)
                nodes[i].Held.CollectShownTexts(keys);
        }
    }

    internal NodeRecord Adopt(string label, LogicNode node, NodeStep step, GraphFrame held)
    {
        for (int i = 0; i < nodes.Count; ++i)
        {
            if (nodes[i].Label == label)
                WiringError("two nodes are labelled " + label);
        }
        NodeRecord record = new NodeRecord(label, node, step, held);
        nodes.Add(record);
        return record;
    }

    internal NodeRecord RecordOf(LogicNode node)
    {
        for (int i = nodes.Count - 1; i >= 0; --i)
        {
            if (ReferenceEquals(nodes[i].Node, node))
                return nodes[i];
        }
        throw new InvalidOperationException(graphName + ": a node event names a node the graph does not hold");
    }

    // The node of that label, or none.
    public NodeRecord Node(string label)
    {
        for (int i = 0; i < nodes.Count; ++i)
        {
            if (nodes[i].Label == label)
                return nodes[i];
        }
        return null;
    }

    // --- The nine operations -----------------------------------------------

    public override void SetOwner(GameObject owner)
    {
        Wire();
        this.owner = owner;
        for (int i = 0; i < nodes.Count; ++i)
            nodes[i].Node.SetOwner(owner);
    }

    // The held graphs that register theirs do so first, in the order they are
    // held; then this graph's own, node by node in creation order (a held
    // graph's event at its place), each node's in the order it declares them.
    public virtual void RegisterNodeEvents()
    {
        Wire();
        for (int i = 0; i < held.Count; ++i)
        {
            if (held[i].RegistersItsNodeEvents)
                held[i].Graph.RegisterNodeEvents();
        }
        for (int i = 0; i < nodes.Count; ++i)
        {
            List<NodeSubscription> subscriptions = nodes[i].subscriptions;
            for (int k = 0; k < subscriptions.Count; ++k)
                subscriptions[k].Add();
        }
    }

    // Only the frame's own objects are touched: the wiring of this graph and
    // of every graph it holds, and the subscriptions to their own nodes'
    // events (nothing raises those before the start). For a host read with
    // its level that is the loading thread's work, which the level's first
    // frame once did in the wake-up.
    public sealed override void Prepare()
    {
        WireAhead();
        subscribingAhead = true;
        try
        {
            RegisterNodeEvents();
        }
        finally
        {
            subscribingAhead = false;
        }
        nodeEventsAhead = true;
    }

    // The wake-up's share once the host's making subscribed: the messages the
    // wiring kept back, given where RegisterNodeEvents would have given them.
    private void ReportRegisteredWiring()
    {
        Wire();
        for (int i = 0; i < held.Count; ++i)
        {
            if (held[i].RegistersItsNodeEvents)
                held[i].Graph.ReportRegisteredWiring();
        }
    }

    public virtual void GraphStart()
    {
        Wire();
        SyncSceneHooks();
        for (int i = 0; i < held.Count; ++i)
            held[i].Graph.GraphStart();
    }

    public virtual void GraphUpdate()
    {
        if (traced != null)
        {
            TracedUpdate();
            return;
        }
        if (lazies.Length > 0)
            HookSceneComponents();
        RunUpdates();
        RunPolls();
    }

    public virtual void UnregisterNodeEvents()
    {
        Wire();
        UnhookSceneEvents();
        for (int i = 0; i < nodes.Count; ++i)
        {
            List<NodeSubscription> subscriptions = nodes[i].subscriptions;
            for (int k = 0; k < subscriptions.Count; ++k)
                subscriptions[k].Remove();
        }
        for (int i = 0; i < held.Count; ++i)
            held[i].Graph.UnregisterNodeEvents();
    }

    // The runtime's host drives the graph under its own names.
    public sealed override void SubscribeNodeEvents()
    {
        if (!nodeEventsAhead)
        {
            RegisterNodeEvents();
            return;
        }
        nodeEventsAhead = false;
        ReportRegisteredWiring();
    }

    public sealed override void Start()
    {
        GraphStart();
    }

    public sealed override void Update()
    {
        GraphUpdate();
    }

    public sealed override void Teardown()
    {
        UnregisterNodeEvents();
    }

    // --- Messages ------------------------------------------------------------

    // A step that found no object, holder or component says so, as a
    // warning, and the flow goes on.
    internal void Skipped(string step, string what)
    {
        Trace.Add(GraphTrace.Kind.Skip, step, what);
        if (Settings.WarnsOnSkip)
            GraphDebugLog(graphName + ": " + step + " skipped: " + what, 1);
    }

    // A node that threw is reported and its step ends there; the rest of the
    // flow still runs, as it would past a step that found nothing.
    internal void Failed(string step, Exception error)
    {
        Trace.Add(GraphTrace.Kind.Skip, step, error.GetType().Name);
        GraphDebugLog(graphName + ": " + step + " failed: " + error.Message, 2);
    }

    // A table that does not hold together (a flow or a row that is not there,
    // a label used twice): one error line, and the piece is left out.
    internal void WiringError(string what)
    {
        if (wiringAhead)
        {
            keptWiringErrors.Add(what);
            return;
        }
        GraphDebugLog(graphName + ": " + what, 2);
    }
}

// The choices in which the graph groups differ, set by a graph's constructor.
public sealed class GraphSettings
{
    // A step that hands a slot on refreshes the slot's remembered object; with
    // this set it also moves the slot's hooks to the object it holds now
    // (when clear, only the start's hook pass moves them).
    public bool MovesHooksOnUse = true;

    // Every event of a node that has events is subscribed, also those that
    // lead nowhere; when clear only the events a flow continues from are.
    public bool SubscribesEveryNodeEvent = true;

    // A step skipped for a missing object, holder or component logs a warning
    // naming the step.
    public bool WarnsOnSkip = true;

    // The node events take the words the graphs were written with
    // (GraphNodeNames: a visibility node's Event1 is "Shown", its Out
    // "Hidden"), not the library's.
    public bool NamesEventsAsWritten;

    // The clips of the plain and layered animation steps are entered in
    // their targets' saved records (SavableRecordList), for a graph whose
    // level keeps what they moved; the scene animation steps always are.
    public bool RecordsPlayedClips;
}
