using System;
using System.Collections.Generic;
using OrdelEngine;

// A delay the graph polls: its start executes it and sets its running flag;
// the poll (in the graph's poll list, while the flag is set) sets the flag
// to the node's Update and, while it counts, continues on Started and, in
// the frame its time runs out, on Done. Started holds right after the start
// and Done never does there, so a continuation on Done runs once, from the
// poll; a delay started again while it counts restarts its time.
public sealed class DelayStep : NodeStep<DelayNode>
{
    private sealed class DelayPoll : Poll
    {
        private readonly DelayStep delay;

        public DelayPoll(DelayStep delay) : base(delay.Label)
        {
            this.delay = delay;
        }

        internal override void Run()
        {
            delay.Tick();
        }
    }

    public float Seconds;
    private readonly DelayPoll poll;
    internal readonly List<object> StartedReferences = new List<object>();
    internal readonly List<object> DoneReferences = new List<object>();
    private Relay[] started = Relay.None;
    private Relay[] done = Relay.None;

    internal DelayStep(GraphFrame frame, string label, float seconds) : base(frame, label, "Execute", null)
    {
        Seconds = seconds;
        poll = new DelayPoll(this);
        frame.AddPoll(poll);
        frame.AddDelay(this);
    }

    // The running flag: set by the start, cleared by the poll after the time ran out.
    public bool Waiting
    {
        get { return poll.Flag; }
    }

    public Poll Poll
    {
        get { return poll; }
    }

    public IList<Relay> DoneContinuations
    {
        get { return Array.AsReadOnly(done); }
    }

    public IList<Relay> StartedContinuations
    {
        get { return Array.AsReadOnly(started); }
    }

    // Node-level continuations (flow names), as the first graphs' node tables
    // give them: on Started and on Done.
    public DelayStep WhenStarted(params object[] next)
    {
        StartedReferences.AddRange(next);
        return this;
    }

    public DelayStep After(params object[] next)
    {
        DoneReferences.AddRange(next);
        return this;
    }

    internal void AddDone(Relay[] next)
    {
        done = Joined(done, next);
    }

    internal void Wired(Relay[] startedNext, Relay[] doneNext)
    {
        started = Joined(started, startedNext);
        done = Joined(done, doneNext);
    }

    private static Relay[] Joined(Relay[] first, Relay[] second)
    {
        if (second.Length == 0)
            return first;
        Relay[] joined = new Relay[first.Length + second.Length];
        Array.Copy(first, joined, first.Length);
        Array.Copy(second, 0, joined, first.Length, second.Length);
        return joined;
    }

    protected internal override void Execute()
    {
        Node.Execute(Seconds);
        poll.Flag = true;
    }

    public override bool Holds(Socket socket)
    {
        switch (socket)
        {
            case Socket.Started:
                return Node.Started;
            case Socket.Done:
                return Node.Finished;
            default:
                return socket == Socket.Out;
        }
    }

    internal override void Continue()
    {
        if (Node.Started)
            Frame.RunAll(started);
    }

    private void Tick()
    {
        if (!Frame.CountPoll(this))
            return;
        poll.Flag = Node.Update();
        if (!poll.Flag)
            return;
        if (Node.Started)
            Frame.RunAll(started);
        if (!Node.Finished)
            return;
        Frame.Trace.Add(GraphTrace.Kind.Tick, Label, null);
        Frame.RunAll(done);
    }
}

// A timed notice through the delayed-activation service; Out when it closed.
public sealed class DelayedCallStep : NodeStep<DelayedCallNode>
{
    public string Key;
    public float Seconds;
    public int Mode;

    internal DelayedCallStep(GraphFrame frame, string label, string key, float seconds, int mode)
        : base(frame, label, "Execute", null)
    {
        Key = key;
        Seconds = seconds;
        Mode = mode;
        Raises("Out", (n, h) => n.Out += h, (n, h) => n.Out -= h);
    }

    protected internal override void Execute()
    {
        Node.Execute(Key, Seconds, Mode);
    }

    internal override void CollectShownTexts(List<string> keys)
    {
        keys.Add(Key);
    }
}

public abstract partial class GraphFrame
{
    private readonly List<DelayStep> delays = new List<DelayStep>();

    internal void AddDelay(DelayStep delay)
    {
        delays.Add(delay);
    }

    private void WireDelays()
    {
        for (int i = 0; i < delays.Count; ++i)
            delays[i].Wired(Resolve(delays[i].StartedReferences, null, delays[i].Label),
                            Resolve(delays[i].DoneReferences, null, delays[i].Label));
    }

    protected DelayStep Delay(string label, float seconds)
    {
        return new DelayStep(this, label, seconds);
    }

    protected DelayedCallStep DelayedCall(string label, string key, float seconds, int mode)
    {
        return new DelayedCallStep(this, label, key, seconds, mode);
    }
}
