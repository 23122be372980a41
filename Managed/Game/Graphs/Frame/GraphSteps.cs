using System;
using System.Collections.Generic;
using OrdelEngine;

// The immediate outputs a relay's continuations hang on: Out always holds
// (the plain continuation of every node and call); the others are the
// sockets of the nodes that test something, read right after the call.
// Events (Finished, Out of a callback, FadedTo...) are not sockets: their
// continuations run from the node event's handler.
public enum Socket
{
    Out,
    True,
    False,
    Same,
    Different,
    Matched,
    PartlyMatched,
    NotMatched,
    Greater,
    GreaterOrEqual,
    Equal,
    LessOrEqual,
    Less,
    NotEqual,
    // A delay: right after its start, and in the poll in which it runs out.
    Started,
    Done,
    // The goggles' state.
    On,
    Off,
    // A counted gate left open.
    Open
}

// What one relay does: a node entry with its inputs, a component call with
// its holder and constants, or a small piece of the graph's own work (a
// variable copied, the graph's event raised). The executor records it,
// runs it, then tests its sockets for the continuations.
public abstract class Step
{
    internal readonly GraphFrame Frame;
    public readonly string Label;
    // The node entry the trace names ("Execute", "Show"), none for a call.
    public readonly string EntryName;

    protected Step(GraphFrame frame, string label, string entryName)
    {
        Frame = frame;
        Label = label;
        EntryName = entryName;
    }

    public virtual GraphTrace.Kind Kind
    {
        get { return GraphTrace.Kind.Node; }
    }

    // What the step needs that is missing (its holder, its component), as
    // the words of its skip message; none when it can run.
    protected internal virtual string Missing()
    {
        return null;
    }

    protected internal abstract void Execute();

    public virtual bool Holds(Socket socket)
    {
        return socket == Socket.Out;
    }

    // What follows the row's own outputs: a delay's continuations on its
    // start, given by the node's table.
    internal virtual void Continue()
    {
    }

    // Whether the traced frame's guard and breakpoint check stand before it
    // (node relays and the raising of the graph event; not calls).
    internal virtual bool Guarded
    {
        get { return NodeOf != null; }
    }

    // The node the step enters (its key and class stand for it in the traced
    // frame); none for a call.
    public virtual NodeStep NodeOf
    {
        get { return null; }
    }

    // The step alone, as a relay without continuations (tests and benches
    // drive single nodes so).
    public void Run()
    {
        Frame.RunAlone(this);
    }
}

// A node of a graph with what the graph keeps beside it: its target array,
// the slots that feed it, its constant inputs. The step is the node's main
// entry; a node with several entries (Show, Hide, Toggle) gives one more
// step each.
public abstract class NodeStep : Step
{
    public readonly GraphFrame.NodeRecord Record;

    protected NodeStep(GraphFrame frame, string label, string entryName, LogicNode node) : base(frame, label, entryName)
    {
        Record = frame.Adopt(label, node, this, null);
    }

    public LogicNode NodeObject
    {
        get { return Record.Node; }
    }

    public override NodeStep NodeOf
    {
        get { return this; }
    }

    public virtual int FeedCount
    {
        get { return 0; }
    }

    public virtual Slot Feed(int index)
    {
        throw new ArgumentOutOfRangeException("index");
    }

    // The text keys the step puts on the screen (a banner's, a caption's).
    internal virtual void CollectShownTexts(List<string> keys)
    {
    }
}

public abstract class NodeStep<TNode> : NodeStep where TNode : LogicNode, new()
{
    private static readonly GameObject[] NoTargets = new GameObject[0];
    private static readonly Slot[] NoFeeds = new Slot[0];

    public readonly TNode Node;
    // Length 0 at first, grown to the targets a step stores and kept so.
    public GameObject[] Targets = NoTargets;
    private readonly Slot[] feeds;

    protected NodeStep(GraphFrame frame, string label, string entryName, Slot[] feeds)
        : base(frame, label, entryName, new TNode())
    {
        Node = (TNode)Record.Node;
        this.feeds = feeds ?? NoFeeds;
    }

    public override int FeedCount
    {
        get { return feeds.Length; }
    }

    public override Slot Feed(int index)
    {
        return feeds[index];
    }

    // Each fed element, in index order: the slot brought up to date, the
    // array grown when shorter, the object stored.
    protected GameObject[] Fill()
    {
        for (int k = 0; k < feeds.Length; ++k)
        {
            GameObject target = feeds[k].Sync();
            if (Targets.Length < k + 1)
                Array.Resize(ref Targets, k + 1);
            Targets[k] = target;
        }
        return Targets;
    }

    // One of the node's events (in the order of its class), with the usual
    // (sender, empty arguments) handler.
    protected void Raises(string eventName, Action<TNode, EventHandler<EventArgs>> add,
                          Action<TNode, EventHandler<EventArgs>> remove)
    {
        TNode node = Node;
        Entry entry = null;
        EventHandler<EventArgs> handler = (sender, args) => entry.Enter();
        NodeEvent declared = Frame.DeclareNodeEvent(Record, eventName, () => add(node, handler), () => remove(node, handler));
        entry = declared.Entry;
    }

    // A further entry of the node ("Hide" beside "Show").
    protected Step Entrance(string entryName, Action execute)
    {
        return new EntryStep(this, entryName, execute);
    }

    // The node's per-frame update, at its place in the graph's update list.
    protected void Polled(Action update)
    {
        Frame.AddUpdate(Label, update);
    }
}

public static class NodeSteps
{
    // The continuations of one of the node's events, named by the node's
    // table (flow names) rather than by a flow's row.
    public static T On<T>(this T step, string nodeEvent, params object[] next) where T : NodeStep
    {
        step.Frame.ContinueOnEvent(step.Record, nodeEvent, next);
        return step;
    }
}

// A further entry of a node: the same node, sockets and key.
public sealed class EntryStep : Step
{
    private readonly NodeStep node;
    private readonly Action execute;

    internal EntryStep(NodeStep node, string entryName, Action execute) : base(node.Frame, node.Label, entryName)
    {
        this.node = node;
        this.execute = execute;
    }

    protected internal override string Missing()
    {
        return node.Missing();
    }

    protected internal override void Execute()
    {
        execute();
    }

    public override bool Holds(Socket socket)
    {
        return node.Holds(socket);
    }

    public override NodeStep NodeOf
    {
        get { return node; }
    }
}
