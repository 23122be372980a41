using System;
using System.Collections.Generic;

// A poll of the graph's per-frame update: a flag, and what runs while it is
// set. A delay's poll counts its time down and continues when it runs out; a
// mirror copies a held graph's flag, set by the step that starts it.
public abstract class Poll
{
    public readonly string Label;
    public bool Flag;

    protected Poll(string label)
    {
        Label = label;
    }

    internal abstract void Run();
}

// A copy of a flag of a held graph: set true by a step that enters that
// graph, then refreshed every frame while it is set, so it falls back once
// the held graph's own flag does.
public sealed class MirrorPoll : Poll
{
    private readonly Func<bool> source;

    internal MirrorPoll(string label, Func<bool> source) : base(label)
    {
        this.source = source;
    }

    internal override void Run()
    {
        Flag = source();
    }
}

public abstract partial class GraphFrame
{
    private sealed class UpdateEntry
    {
        public readonly string Label;
        public readonly Action Update;

        public UpdateEntry(string label, Action update)
        {
            Label = label;
            Update = update;
        }
    }

    // The update list: node updates and held graphs, in creation order
    // unless the graph gives its own; then the polls, likewise.
    private UpdateEntry[] updates = new UpdateEntry[0];
    private Poll[] polls = new Poll[0];
    private Poll[] exposed;

    internal void AddUpdate(string label, Action update)
    {
        updates = Grown(updates, new UpdateEntry(label, update));
    }

    internal void AddPoll(Poll poll)
    {
        polls = Grown(polls, poll);
    }

    private static T[] Grown<T>(T[] items, T item)
    {
        T[] grown = new T[items.Length + 1];
        Array.Copy(items, grown, items.Length);
        grown[items.Length] = item;
        return grown;
    }

    // The update list in the order the graph's tables give (node and held
    // graph labels); every update is named once.
    protected void UpdateOrder(params string[] labels)
    {
        updates = Reordered(updates, labels, u => u.Label, "update");
    }

    // The poll list in the order the graph's tables give (delay and mirror labels).
    protected void PollOrder(params string[] labels)
    {
        polls = Reordered(polls, labels, p => p.Label, "poll");
    }

    // The flags the graph's read accessors give, in the tables' order (the
    // poll order when the graph names none).
    protected void ExposedPolls(params string[] labels)
    {
        exposed = Reordered(polls, labels, p => p.Label, "exposed poll");
    }

    private T[] Reordered<T>(T[] items, string[] labels, Func<T, string> labelOf, string what)
    {
        List<T> left = new List<T>(items);
        List<T> ordered = new List<T>();
        foreach (string label in labels)
        {
            int at = left.FindIndex(item => labelOf(item) == label);
            if (at < 0)
            {
                WiringError("no " + what + " is labelled " + label);
                continue;
            }
            ordered.Add(left[at]);
            left.RemoveAt(at);
        }
        if (left.Count > 0)
        {
            foreach (T item in left)
                WiringError("the " + what + " order leaves out " + labelOf(item));
            ordered.AddRange(left);
        }
        return ordered.ToArray();
    }

    public IList<string> UpdateLabels
    {
        get
        {
            Wire();
            return Array.ConvertAll(updates, u => u.Label);
        }
    }

    public IList<Poll> Polls
    {
        get
        {
            Wire();
            return Array.AsReadOnly(polls);
        }
    }

    // The k-th flag the graph gives its holder (from 0).
    public bool PollFlag(int index)
    {
        Poll[] flags = exposed ?? polls;
        return flags[index].Flag;
    }

    public int PollFlagCount
    {
        get { return (exposed ?? polls).Length; }
    }

    // A copy of the held graph's index-th flag, at its place in the poll list.
    protected MirrorPoll Mirror(string label, GraphFrame held, int index)
    {
        bool there = index >= 0 && index < held.PollFlagCount;
        if (!there)
            WiringError(label + " mirrors a flag " + index + " that " + held.GraphName + " does not give");
        MirrorPoll mirror = new MirrorPoll(label, there ? (Func<bool>)(() => held.PollFlag(index)) : () => false);
        AddPoll(mirror);
        HeldOf(held).Mirrors.Add(mirror);
        return mirror;
    }

    private void RunUpdates()
    {
        for (int i = 0; i < updates.Length; ++i)
            updates[i].Update();
    }

    private void RunPolls()
    {
        for (int i = 0; i < polls.Length; ++i)
        {
            if (polls[i].Flag)
                polls[i].Run();
        }
    }
}
