using System;
using System.Collections.Generic;
using OrdelEngine;

// The one frame every graph of the game stands on. A graph names its scene
// objects (slots), its nodes with their presets, the events it hooks on the
// scene and on its own nodes, and writes its flows as short methods; the
// frame does the rest, in the order every graph shares:
//
//   constructor     the graph's tables: slots, nodes, hooks, node events
//   Awake           RegisterNodeEvents, SetOwner (the host's stamp check after)
//   Start           GraphStart: SyncSceneHooks, once
//   Update          GraphUpdate: HookSceneComponents, node updates, delay polls
//   OnDestroy       UnregisterNodeEvents: UnhookSceneEvents, then the node events
//
// The host is the runtime's GraphHost, so the stamp check is the runtime's.
// Nothing here searches or allocates per frame: the lists are built once by
// the constructor and only walked afterwards.
public abstract partial class GraphFrame : HostedGraph
{
    // One node object of the graph with its label and the subscriptions the
    // graph makes on its events, in the order the node declares them.
    public sealed class NodeRecord
    {
        public readonly string Label;
        public readonly LogicNode Node;
        // The step that keeps the node's inputs (none for a subgraph).
        public readonly NodeStep Step;
        internal readonly List<NodeSubscription> subscriptions = new List<NodeSubscription>(1);

        internal NodeRecord(string label, LogicNode node, NodeStep step)
        {
            Label = label;
            Node = node;
            Step = step;
        }
    }

    private readonly string graphName;
    private readonly string nodePrefix;
    private GameObject owner;
    private readonly List<NodeRecord> nodes = new List<NodeRecord>();
    private readonly List<GraphFrame> subgraphs = new List<GraphFrame>();
    private Action[] updates = new Action[0];
    private readonly List<string> updateLabels = new List<string>();
    private DelayStep[] delays = new DelayStep[0];
    public readonly GraphTrace Trace;

    // The graph's name for its messages and trace ("UnnamedGraphE"), and the
    // letter its node labels start with ("E" makes E1, E2, ...).
    protected GraphFrame(string graphName, string nodePrefix)
    {
        this.graphName = graphName;
        this.nodePrefix = nodePrefix;
        Trace = new GraphTrace(graphName);
    }

    public string GraphName
    {
        get { return graphName; }
    }

    public GameObject Owner
    {
        get { return owner; }
    }

    public IList<NodeRecord> Nodes
    {
        get { return nodes.AsReadOnly(); }
    }

    // --- Nodes -----------------------------------------------------------

    // Enters a node object of the graph under its number; the order of the
    // calls is the creation order SetOwner walks.
    protected T Node<T>(int number, T node) where T : LogicNode
    {
        Adopt(nodePrefix + number, node, null);
        return node;
    }

    internal NodeRecord Adopt(string label, LogicNode node, NodeStep step)
    {
        NodeRecord record = new NodeRecord(label, node, step);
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

    internal string NodeLabel(int number)
    {
        return nodePrefix + number;
    }

    // A graph held as a node of this one: it gets this graph's owner, node
    // events, start, updates and teardown, at its place in the node order.
    protected T Subgraph<T>(string label, T graph) where T : GraphFrame
    {
        Adopt(label, graph, null);
        subgraphs.Add(graph);
        return graph;
    }

    // Polled nodes are updated every frame in the order they were entered,
    // which is the creation order unless the graph says otherwise.
    internal void AddUpdate(string label, Action update)
    {
        Action[] grown = new Action[updates.Length + 1];
        Array.Copy(updates, grown, updates.Length);
        grown[updates.Length] = update;
        updates = grown;
        updateLabels.Add(label);
    }

    internal void AddDelay(DelayStep delay)
    {
        DelayStep[] grown = new DelayStep[delays.Length + 1];
        Array.Copy(delays, grown, delays.Length);
        grown[delays.Length] = delay;
        delays = grown;
    }

    public IList<string> UpdateOrder
    {
        get { return updateLabels.AsReadOnly(); }
    }

    public IList<DelayStep> DelayOrder
    {
        get { return Array.AsReadOnly(delays); }
    }

    // --- The nine operations -----------------------------------------------

    public override void SetOwner(GameObject owner)
    {
        this.owner = owner;
        for (int i = 0; i < nodes.Count; ++i)
            nodes[i].Node.SetOwner(owner);
    }

    public virtual void RegisterNodeEvents()
    {
        for (int i = 0; i < nodes.Count; ++i)
        {
            List<NodeSubscription> subscriptions = nodes[i].subscriptions;
            for (int k = 0; k < subscriptions.Count; ++k)
                subscriptions[k].Add();
        }
        for (int i = 0; i < subgraphs.Count; ++i)
            subgraphs[i].RegisterNodeEvents();
    }

    public virtual void GraphStart()
    {
        SyncSceneHooks();
        for (int i = 0; i < subgraphs.Count; ++i)
            subgraphs[i].GraphStart();
    }

    public virtual void GraphUpdate()
    {
        HookSceneComponents();
        for (int i = 0; i < subgraphs.Count; ++i)
            subgraphs[i].GraphUpdate();
        for (int i = 0; i < updates.Length; ++i)
            updates[i]();
        for (int i = 0; i < delays.Length; ++i)
        {
            if (delays[i].Waiting)
                delays[i].Poll();
        }
    }

    public virtual void UnregisterNodeEvents()
    {
        UnhookSceneEvents();
        for (int i = 0; i < nodes.Count; ++i)
        {
            List<NodeSubscription> subscriptions = nodes[i].subscriptions;
            for (int k = 0; k < subscriptions.Count; ++k)
                subscriptions[k].Remove();
        }
        for (int i = 0; i < subgraphs.Count; ++i)
            subgraphs[i].UnregisterNodeEvents();
    }

    // The runtime's host drives the graph under its own names.
    public sealed override void SubscribeNodeEvents()
    {
        RegisterNodeEvents();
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

    // A step that found no object, holder or component says so once per
    // skip, as a warning, and the flow goes on.
    internal void Skipped(string step, string what)
    {
        Trace.Add(GraphTrace.Kind.Skip, step, what);
        GraphDebugLog(graphName + ": " + step + " skipped: " + what, 1);
    }

    // A node that threw is reported and its step ends there; the rest of the
    // flow still runs, as it would past a step that found nothing.
    internal void Failed(string step, Exception error)
    {
        Trace.Add(GraphTrace.Kind.Skip, step, error.GetType().Name);
        GraphDebugLog(graphName + ": " + step + " failed: " + error.Message, 2);
    }
}
