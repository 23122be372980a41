using System;
using System.Collections.Generic;
using OrdelEngine;

// The texts of a traced graph, one table each, as the graph's own tables
// file gives them: a key per node and per hooked source (the hook's words:
// "puzzleItem1 PuzzleItemTriggeredEvent"), a display name and a loop message
// per node class (and event-node class), and the publication rows: each
// game-object variable (or flag) in declaration order with its two keys.
public sealed class TracedTexts
{
    private readonly Dictionary<string, string> keys = new Dictionary<string, string>();
    private readonly Dictionary<Type, string> displayNames = new Dictionary<Type, string>();
    private readonly Dictionary<Type, string> loopMessages = new Dictionary<Type, string>();
    internal readonly List<Publication> Publications = new List<Publication>();

    internal sealed class Publication
    {
        public readonly Slot Slot;
        public readonly Var Variable;
        public readonly string First;
        public readonly string Second;

        public Publication(Slot slot, Var variable, string first, string second)
        {
            Slot = slot;
            Variable = variable;
            First = first;
            Second = second;
        }
    }

    public TracedTexts Key(string label, string key)
    {
        keys[label] = key;
        return this;
    }

    // The class as the graphs name it (GraphNodeNames pairs the library's).
    public TracedTexts DisplayName(string nodeClass, string name)
    {
        displayNames[ClassOf(nodeClass)] = name;
        return this;
    }

    public TracedTexts LoopMessage(string nodeClass, string message)
    {
        loopMessages[ClassOf(nodeClass)] = message;
        return this;
    }

    // The same for a node class the library does not hold (the game's own,
    // or a test's).
    public TracedTexts DisplayName<TNode>(string name)
    {
        displayNames[typeof(TNode)] = name;
        return this;
    }

    public TracedTexts LoopMessage<TNode>(string message)
    {
        loopMessages[typeof(TNode)] = message;
        return this;
    }

    public TracedTexts Publish(Slot slot, string first, string second)
    {
        Publications.Add(new Publication(slot, null, first, second));
        return this;
    }

    public TracedTexts Publish(Var flag, string first, string second)
    {
        Publications.Add(new Publication(null, flag, first, second));
        return this;
    }

    private static Type ClassOf(string nodeClass)
    {
        Type type = GraphNodeNames.NodeClass(nodeClass);
        if (type == null)
            throw new ArgumentException("no node class " + nodeClass);
        return type;
    }

    public string KeyOf(string label)
    {
        string key;
        return label != null && keys.TryGetValue(label, out key) ? key : null;
    }

    public string DisplayNameOf(Type node)
    {
        string name;
        return displayNames.TryGetValue(node, out name) ? name : node.Name;
    }

    public string LoopMessageOf(Type node)
    {
        string message;
        return loopMessages.TryGetValue(node, out message) ? message : node.Name + ": relay loop";
    }
}

// The traced variant of the frame: every relay of a node (and the step that
// raises the graph event) passes a guard that counts relays since the last
// reset and, past 1000, logs its class's loop message and cuts that relay's
// subtree; then a breakpoint check that may stop it and run it again, with
// its successors, at the next update. Each update publishes the graph's
// game-object variables to the registry, under two keys each.
public abstract partial class GraphFrame
{
    public const int RelayGuardCount = 1000;
    // The frame's texts of a stop at a breakpoint.
    public const string BreakMessagePrefix = "Breakpoint reached ";
    public const string BreakMessageMiddle = " at ";

    private TracedTexts traced;
    private object pendingContinuation;
    private bool paused;
    private int relayCallCount;
    private bool warnedNoRegistry;

    protected void Traced(TracedTexts texts)
    {
        traced = texts;
    }

    public TracedTexts TracedTexts
    {
        get { return traced; }
    }

    public bool Paused
    {
        get { return paused; }
    }

    public int RelayCallCount
    {
        get { return relayCallCount; }
    }

    public bool ContinuationPending
    {
        get { return pendingContinuation != null; }
    }

    private void TracedUpdate()
    {
        if (relayCallCount < RelayGuardCount)
            relayCallCount = 0;
        if (pendingContinuation != null)
        {
            object continuation = pendingContinuation;
            pendingContinuation = null;
            paused = false;
            Resume(continuation);
            return;
        }
        PublishVariables();
        if (lazies.Length > 0)
            HookSceneComponents();
        RunUpdates();
        RunPolls();
    }

    private void Resume(object continuation)
    {
        Relay relay = continuation as Relay;
        if (relay != null)
            RunRelay(relay);
        else
            EventRelay((Entry)continuation);
    }

    // A scene event's handler resets the count (while the guard has not
    // tripped); its first relay stands for the event node: a breakpoint check
    // under the source's key, not counted.
    private void TracedEntry(Entry entry)
    {
        if (entry.Kind == Entry.Source.Scene && relayCallCount < RelayGuardCount)
            relayCallCount = 0;
        Trace.Add(GraphTrace.Kind.Flow, entry.Label, null);
        EventRelay(entry);
    }

    // A node event's relay counts and checks under the raising node's key.
    private void EventRelay(Entry entry)
    {
        string key = null;
        string display = "";
        if (entry.Kind == Entry.Source.Scene && entry.Hook != null)
        {
            key = traced.KeyOf(entry.Hook.SourceLabel);
            display = traced.DisplayNameOf(entry.Hook.ComponentType);
        }
        else if (entry.Kind == Entry.Source.Node && entry.Node != null)
        {
            if (!Guard(entry.Node.Node.GetType()))
                return;
            key = traced.KeyOf(entry.Node.Label);
            display = traced.DisplayNameOf(entry.Node.Node.GetType());
        }
        if (entry.Kind != Entry.Source.Input && CheckBreakpoint(key, display, entry))
            return;
        RunAll(entry.Next);
    }

    private bool TracedRelayStarts(Relay relay)
    {
        Step step = relay.Step;
        if (!step.Guarded)
            return true;
        NodeStep node = step.NodeOf;
        if (!Guard(node != null ? node.NodeObject.GetType() : GetType()))
            return false;
        string key = traced.KeyOf(node != null ? node.Label : step.Label);
        string display = node != null ? traced.DisplayNameOf(node.NodeObject.GetType()) : "";
        return !CheckBreakpoint(key, display, relay);
    }

    // A poll counts against the guard too, without a breakpoint check.
    internal bool CountPoll(NodeStep node)
    {
        return traced == null || Guard(node.NodeObject.GetType());
    }

    private bool Guard(Type nodeClass)
    {
        int taken = relayCallCount;
        relayCallCount = taken + 1;
        if (taken < RelayGuardCount)
            return true;
        GraphDebugLog(traced.LoopMessageOf(nodeClass), 2);
        return false;
    }

    // Whether the relay stops: it does while paused (and is lost), and at a
    // key the registry names, once: the stop publishes, logs, asks for a
    // pause and keeps the relay to run again at the next update, where the
    // same key lets it through.
    private bool CheckBreakpoint(string key, string display, object continuation)
    {
        if (paused)
            return true;
        GraphObjectRegistry registry = Registry();
        if (registry == null || !registry.ContainsName(key))
            return false;
        if (registry.currentBreakKey == key)
        {
            registry.currentBreakKey = "";
            return false;
        }
        registry.currentBreakKey = key;
        PublishVariables();
        Debug.Log(BreakMessagePrefix + display + BreakMessageMiddle + Time.time + "");
        Debug.Break();
        pendingContinuation = continuation;
        paused = true;
        return true;
    }

    // Each publication row under both its keys, in the table's order.
    public void PublishVariables()
    {
        if (traced == null)
            return;
        GraphObjectRegistry registry = Registry();
        if (registry == null)
            return;
        List<TracedTexts.Publication> rows = traced.Publications;
        for (int i = 0; i < rows.Count; ++i)
        {
            TracedTexts.Publication row = rows[i];
            object value = row.Slot != null ? (object)row.Slot.Value : row.Variable.Boxed;
            registry.Register(row.First, value);
            registry.Register(row.Second, value);
        }
    }

    // A traced graph needs the scene's registry; without one it neither
    // stops nor publishes, and says so once.
    private GraphObjectRegistry Registry()
    {
        GraphObjectRegistry registry = GraphObjectRegistry.Instance;
        if (registry == null && !warnedNoRegistry)
        {
            warnedNoRegistry = true;
            GraphDebugLog(graphName + ": no graph registry in the scene, so no breakpoint stops it", 1);
        }
        return registry;
    }
}
