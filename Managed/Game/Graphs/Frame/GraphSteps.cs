using System;
using OrdelEngine;

// A node of a graph with what the graph keeps beside it: its target array,
// the slots that feed it, its constant inputs. A step calls the node's entry
// with them; the flow then tests the node's sockets (read straight from the
// step, in the order the node declares them) and goes on.
public abstract class NodeStep
{
    protected readonly GraphFrame Frame;
    public readonly string Label;

    protected NodeStep(GraphFrame frame, string label)
    {
        Frame = frame;
        Label = label;
    }

    public abstract LogicNode NodeObject { get; }

    protected void Called(string entry)
    {
        Frame.Trace.Add(GraphTrace.Kind.Node, Label, entry);
    }

    // A node that throws ends its own step, with one message; the flow goes on.
    protected void Failed(Exception error)
    {
        Frame.Failed(Label, error);
    }
}

public abstract class NodeStep<TNode> : NodeStep where TNode : LogicNode, new()
{
    private static readonly GameObject[] NoTargets = new GameObject[0];
    private static readonly Slot[] NoFeeds = new Slot[0];

    public readonly TNode Node = new TNode();
    // Length 0 at first, grown to the targets a step stores and kept so.
    public GameObject[] Targets = NoTargets;
    private readonly Slot[] feeds;

    protected NodeStep(GraphFrame frame, string label, Slot[] feeds) : base(frame, label)
    {
        this.feeds = feeds ?? NoFeeds;
        frame.Adopt(label, Node, this);
    }

    public override LogicNode NodeObject
    {
        get { return Node; }
    }

    public int FeedCount
    {
        get { return feeds.Length; }
    }

    public Slot Feed(int index)
    {
        return feeds[index];
    }

    // Each fed element, in index order: the slot brought up to date (its hook
    // step when hooked), the array grown when shorter, the object stored.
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

    // A subscription of the graph to one of this node's events.
    protected void On<TDelegate>(string eventName, Action<TNode, TDelegate> add, Action<TNode, TDelegate> remove,
                                 TDelegate handler, FlowEntry entry) where TDelegate : class
    {
        Frame.Subscribe(Node, eventName, add, remove, handler, entry);
    }

    // The usual node event, (sender, empty arguments).
    protected void OnPlain(string eventName, Action<TNode, EventHandler<EventArgs>> add,
                           Action<TNode, EventHandler<EventArgs>> remove, Action flow)
    {
        FlowEntry entry = new FlowEntry(Frame, flow);
        EventHandler<EventArgs> handler = (sender, args) => entry.Enter();
        On(eventName, add, remove, handler, entry);
    }
}

// --- Steps over the runtime's own nodes ----------------------------------

// A delay the graph polls: the start step executes it and sets the waiting
// flag; GraphUpdate polls it while the flag is set (the flag takes Update's
// answer). Both test the linked sockets, Started then Done, and run their
// continuations.
public sealed class DelayStep : NodeStep<DelayNode>
{
    public float Seconds;
    public bool Waiting;
    private Action onStarted;
    private Action onDone;

    internal DelayStep(GraphFrame frame, string label, float seconds) : base(frame, label, null)
    {
        Seconds = seconds;
        frame.AddDelay(this);
    }

    public DelayStep Then(Action started, Action done)
    {
        onStarted = started;
        onDone = done;
        return this;
    }

    public void Start()
    {
        Called("Execute");
        Node.Execute(Seconds);
        Waiting = true;
        TestSockets();
    }

    internal void Poll()
    {
        Waiting = Node.Update();
        if (Waiting)
            TestSockets();
    }

    private void TestSockets()
    {
        if (Node.Started && onStarted != null)
            onStarted();
        if (Node.Finished && onDone != null)
            onDone();
    }
}

// A sound on temporary sources of its targets: Play, SetVolume and Stop, each
// with the clip copied from its variable just before the call.
public sealed class SoundStep : NodeStep<LoopingSoundNode>
{
    public AudioClip Clip;
    public float Volume;
    public bool Loop;

    internal SoundStep(GraphFrame frame, string label, float volume, bool loop, Slot[] targets) : base(frame, label, targets)
    {
        Volume = volume;
        Loop = loop;
        frame.AddUpdate(label, Node.Update);
    }

    public void Play(AudioClip clip)
    {
        Clip = clip;
        GameObject[] targets = Fill();
        Called("Play");
        try { Node.Play(Clip, targets, Volume, Loop); } catch (Exception e) { Failed(e); }
    }

    public void SetVolume(AudioClip clip)
    {
        Clip = clip;
        GameObject[] targets = Fill();
        Called("SetVolume");
        try { Node.SetVolume(Clip, targets, Volume, Loop); } catch (Exception e) { Failed(e); }
    }

    public void Stop(AudioClip clip)
    {
        Clip = clip;
        GameObject[] targets = Fill();
        Called("Stop");
        try { Node.Stop(Clip, targets, Volume, Loop); } catch (Exception e) { Failed(e); }
    }

    public SoundStep OnFinished(Action flow)
    {
        OnPlain("Finished", (n, h) => n.Finished += h, (n, h) => n.Finished -= h, flow);
        return this;
    }
}

// A clip played on the targets that have it; Finished from its update.
public sealed class AnimationStep : NodeStep<PlayAnimationNode>
{
    public string Clip;
    public float Speed;
    public int WrapMode;
    public bool StopOthers;

    internal AnimationStep(GraphFrame frame, string label, string clip, float speed, int wrapMode, bool stopOthers,
                           Slot[] targets) : base(frame, label, targets)
    {
        Clip = clip;
        Speed = speed;
        WrapMode = wrapMode;
        StopOthers = stopOthers;
        frame.AddUpdate(label, Node.Update);
    }

    public void Run()
    {
        GameObject[] targets = Fill();
        Called("Execute");
        try { Node.Execute(targets, Clip, Speed, (OrdelEngine.WrapMode)WrapMode, StopOthers); } catch (Exception e) { Failed(e); }
    }

    public AnimationStep OnFinished(Action flow)
    {
        OnPlain("Finished", (n, h) => n.Finished += h, (n, h) => n.Finished -= h, flow);
        return this;
    }
}

// Two texts compared ordinally: Same, then Different.
public sealed class CompareTextStep : NodeStep<CompareStringNode>
{
    public string A;
    public string B;

    internal CompareTextStep(GraphFrame frame, string label, string b) : base(frame, label, null)
    {
        B = b;
    }

    public bool Same
    {
        get { return Node.Same; }
    }

    public bool Different
    {
        get { return Node.Different; }
    }

    public void Run(string a)
    {
        A = a;
        Called("Execute");
        Node.Execute(A, B);
    }
}

// Two objects compared, by identity without flags: Same, then Different.
// The objects come from slots, brought up to date first.
public sealed class CompareObjectsStep : NodeStep<CompareGameObjectNode>
{
    public readonly Slot A;
    public readonly Slot B;
    public bool CompareTag;
    public bool CompareName;

    internal CompareObjectsStep(GraphFrame frame, string label, Slot a, Slot b, bool compareTag, bool compareName)
        : base(frame, label, null)
    {
        A = a;
        B = b;
        CompareTag = compareTag;
        CompareName = compareName;
    }

    public bool Same
    {
        get { return Node.Same; }
    }

    public bool Different
    {
        get { return Node.Different; }
    }

    public void Run()
    {
        GameObject first = A.Sync();
        GameObject second = B.Sync();
        Called("Execute");
        Node.Execute(first, second, CompareTag, CompareName);
    }
}

// A bool set in place: its entry writes true or false into the node's out
// field and into the graph variable linked to it.
public sealed class SetBoolStep : NodeStep<SetBoolNode>
{
    public bool Value;

    internal SetBoolStep(GraphFrame frame, string label) : base(frame, label, null)
    {
    }

    public void True(ref bool variable)
    {
        Called("True");
        Value = true;
        variable = true;
    }

    public void False(ref bool variable)
    {
        Called("False");
        Value = false;
        variable = false;
    }
}

// A branch done in place: the value is stored, True is its value and False
// its negation; In answers True for the common one-branch flow.
public sealed class BranchStep : NodeStep<BranchOnBoolNode>
{
    public bool Value;

    internal BranchStep(GraphFrame frame, string label) : base(frame, label, null)
    {
    }

    public bool True
    {
        get { return Value; }
    }

    public bool False
    {
        get { return !Value; }
    }

    public bool In(bool value)
    {
        Called("In");
        Value = value;
        return Value;
    }
}

public abstract partial class GraphFrame
{
    protected DelayStep Delay(int number, float seconds)
    {
        return new DelayStep(this, NodeLabel(number), seconds);
    }

    protected SoundStep Sound(int number, params Slot[] targets)
    {
        return new SoundStep(this, NodeLabel(number), 1f, false, targets);
    }

    protected AnimationStep Animation(int number, string clip, float speed, params Slot[] targets)
    {
        return new AnimationStep(this, NodeLabel(number), clip, speed, 0, true, targets);
    }

    protected CompareTextStep CompareText(int number, string b)
    {
        return new CompareTextStep(this, NodeLabel(number), b);
    }

    protected CompareObjectsStep CompareObjects(int number, Slot a, Slot b)
    {
        return new CompareObjectsStep(this, NodeLabel(number), a, b, false, false);
    }

    protected SetBoolStep SetBool(int number)
    {
        return new SetBoolStep(this, NodeLabel(number));
    }

    protected BranchStep Branch(int number)
    {
        return new BranchStep(this, NodeLabel(number));
    }
}
