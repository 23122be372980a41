using System;
using System.Collections.Generic;
using OrdelEngine;

// A flow is a table of relays: each row a step, then its continuations per
// output in wiring order. A continuation names rows of the same flow by
// number or another flow by name (that flow's first rows). The trigger of a
// flow (a hook, a node event, an input, another flow) runs, in order, the
// rows no other row continues into; every row runs depth first: its step,
// then each output that holds, each of its continuations to its end before
// the next. Event outputs (Finished, Out, FadedTo...) continue from the
// node event's handler, a delay's Done from its poll.
public sealed class Relay
{
    internal static readonly Relay[] None = new Relay[0];

    public readonly Step Step;
    internal readonly Output[] Outputs;
    internal FlowTable Flow;
    internal int Number;

    internal Relay(int number, Step step, Output[] outputs)
    {
        Number = number;
        Step = step;
        Outputs = outputs ?? Output.None;
    }

    // "Enter 1.2": the row of its flow.
    public string Label
    {
        get { return (Flow != null ? Flow.Name : "?") + "." + Number; }
    }

    public IList<Output> Continuations
    {
        get { return Array.AsReadOnly(Outputs); }
    }
}

// One output of a row with its continuations: a socket tested right after
// the step, or an event of the row's node.
public sealed class Output
{
    internal static readonly Output[] None = new Output[0];

    public readonly Socket Socket;
    // The node event, for an event output (none for a socket).
    public readonly string EventName;
    internal readonly object[] References;
    internal Relay[] Next = Relay.None;

    internal Output(Socket socket, string eventName, object[] references)
    {
        Socket = socket;
        EventName = eventName;
        References = references ?? new object[0];
    }

    public IList<Relay> Relays
    {
        get { return Array.AsReadOnly(Next); }
    }
}

public sealed class FlowTable
{
    public readonly string Name;
    internal readonly Relay[] Rows;
    internal Relay[] Roots = Relay.None;

    internal FlowTable(string name, Relay[] rows)
    {
        Name = name;
        Rows = rows;
    }

    public IList<Relay> Relays
    {
        get { return Array.AsReadOnly(Rows); }
    }

    public IList<Relay> First
    {
        get { return Array.AsReadOnly(Roots); }
    }
}

public abstract partial class GraphFrame
{
    private readonly List<FlowTable> flows = new List<FlowTable>();
    // Continuations the node tables give their node events (flow names).
    private readonly List<KeyValuePair<Entry, object[]>> eventContinuations = new List<KeyValuePair<Entry, object[]>>();
    private bool wired;
    private int relayCount;

    // How many relays the graph has run (every step, node or call).
    public int RelayCount
    {
        get { return relayCount; }
    }

    public IList<FlowTable> Flows
    {
        get
        {
            Wire();
            return flows.AsReadOnly();
        }
    }

    public FlowTable FlowNamed(string name)
    {
        Wire();
        return Find(name);
    }

    private FlowTable Find(string name)
    {
        for (int i = 0; i < flows.Count; ++i)
        {
            if (flows[i].Name == name)
                return flows[i];
        }
        return null;
    }

    // --- The form ---------------------------------------------------------

    // A flow: its name, then its rows numbered from 1 in the order given.
    protected void Flow(string name, params Relay[] rows)
    {
        if (Find(name) != null)
            WiringError("two flows are named " + name);
        FlowTable flow = new FlowTable(name, rows);
        for (int i = 0; i < rows.Length; ++i)
        {
            rows[i].Flow = flow;
            if (rows[i].Number != i + 1)
                WiringError("row " + rows[i].Number + " of " + name + " stands at place " + (i + 1));
        }
        flows.Add(flow);
    }

    // A row: its number in the flow, its step, then its outputs with their
    // continuations, in wiring order.
    protected static Relay R(int number, Step step, params Output[] outputs)
    {
        return new Relay(number, step, outputs);
    }

    // The plain output, which always holds: rows by number, flows by name.
    protected static Output Then(params object[] next)
    {
        return new Output(Socket.Out, null, next);
    }

    // A socket of the row's node, tested right after its step.
    protected static Output If(Socket socket, params object[] next)
    {
        return new Output(socket, null, next);
    }

    // An event of the row's node: its handler continues with these.
    protected static Output On(string nodeEvent, params object[] next)
    {
        return new Output(Socket.Out, nodeEvent, next);
    }

    // A delay's end: its poll continues with these in the frame its time runs out.
    protected static Output After(params object[] next)
    {
        return new Output(Socket.Done, null, next);
    }

    internal void ContinueOnEvent(NodeRecord record, string nodeEvent, object[] next)
    {
        NodeEvent declared = FindNodeEvent(record, nodeEvent);
        if (declared == null)
        {
            WiringError(record.Label + " raises no " + nodeEvent);
            return;
        }
        eventContinuations.Add(new KeyValuePair<Entry, object[]>(declared.Entry, next));
    }

    // An input the graph offers its holder (PresentZoetrope): the public
    // method runs the flow of that name.
    protected void Input(string flow)
    {
        Entry input;
        if (!inputs.TryGetValue(flow, out input))
        {
            input = new Entry(this, Entry.Source.Input, flow);
            input.Label = flow;
            inputs[flow] = input;
            if (wired)
                input.Next = Resolve(input.References, null, flow);
        }
        input.Enter();
    }

    private readonly Dictionary<string, Entry> inputs = new Dictionary<string, Entry>();

    // --- Wiring -------------------------------------------------------------

    // The tables tied together on first use: slot names from the name table,
    // continuations from flow names and row numbers, flows' first rows, the
    // node subscriptions. A piece that does not hold together is reported
    // and left out; when the graph was wired ahead, at the first use, where
    // the report would have come.
    protected void Wire()
    {
        if (wired)
        {
            if (keptWiringErrors.Count > 0 && !subscribingAhead)
                ReportKeptWiringErrors();
            return;
        }
        wired = true;
        WireTables();
    }

    private bool wiringAhead;
    private readonly List<string> keptWiringErrors = new List<string>();

    // This graph and every graph it holds wired, off the main thread: the
    // reports wait (a log line belongs to the frame that would have made it).
    private void WireAhead()
    {
        if (!wired)
        {
            wired = true;
            wiringAhead = true;
            try
            {
                WireTables();
            }
            finally
            {
                wiringAhead = false;
            }
        }
        for (int i = 0; i < held.Count; ++i)
            held[i].Graph.WireAhead();
    }

    private void ReportKeptWiringErrors()
    {
        string[] kept = keptWiringErrors.ToArray();
        keptWiringErrors.Clear();
        for (int i = 0; i < kept.Length; ++i)
            WiringError(kept[i]);
    }

    private void WireTables()
    {
        ResolveSlotNames();
        Dictionary<Relay, bool> continued = new Dictionary<Relay, bool>();
        for (int f = 0; f < flows.Count; ++f)
        {
            FlowTable flow = flows[f];
            for (int r = 0; r < flow.Rows.Length; ++r)
                WireRow(flow, flow.Rows[r], continued);
        }
        for (int f = 0; f < flows.Count; ++f)
        {
            List<Relay> roots = new List<Relay>();
            foreach (Relay row in flows[f].Rows)
            {
                if (!continued.ContainsKey(row))
                    roots.Add(row);
            }
            flows[f].Roots = roots.ToArray();
        }
        // Names of flows resolve to their first rows, so those come last.
        for (int f = 0; f < flows.Count; ++f)
        {
            foreach (Relay row in flows[f].Rows)
            {
                for (int o = 0; o < row.Outputs.Length; ++o)
                {
                    Output output = row.Outputs[o];
                    output.Next = Resolve(output.References, flows[f], null, row);
                    AttachOutput(row, output);
                }
            }
        }
        foreach (KeyValuePair<Entry, object[]> pair in eventContinuations)
            Append(pair.Key, Resolve(pair.Value, null, pair.Key.Label));
        for (int i = 0; i < sceneEntries.Count; ++i)
            sceneEntries[i].Next = Resolve(sceneEntries[i].References, null, sceneEntries[i].Label);
        foreach (Entry input in inputs.Values)
            input.Next = Resolve(input.References, null, input.Label);
        WireDelays();
        MakeSubscriptions();
    }

    private void WireRow(FlowTable flow, Relay row, Dictionary<Relay, bool> continued)
    {
        if (row.Step == null)
        {
            WiringError(row.Label + " has no step");
            return;
        }
        foreach (Output output in row.Outputs)
        {
            foreach (object reference in output.References)
            {
                if (reference is int)
                {
                    int number = (int)reference;
                    if (number >= 1 && number <= flow.Rows.Length)
                        continued[flow.Rows[number - 1]] = true;
                }
            }
            if (output.EventName != null && (row.Step.NodeOf == null || FindNodeEvent(row.Step.NodeOf.Record, output.EventName) == null))
                WiringError(row.Label + ": " + row.Step.Label + " raises no " + output.EventName);
        }
    }

    // An event output goes to the node event's handler; a delay's Done to its poll.
    private void AttachOutput(Relay row, Output output)
    {
        if (output.EventName != null)
        {
            NodeEvent declared = row.Step.NodeOf != null ? FindNodeEvent(row.Step.NodeOf.Record, output.EventName) : null;
            if (declared != null)
                Append(declared.Entry, output.Next);
            return;
        }
        DelayStep delay = row.Step as DelayStep;
        if (delay != null && output.Socket == Socket.Done)
            delay.AddDone(output.Next);
    }

    private static void Append(Entry entry, Relay[] next)
    {
        Relay[] grown = new Relay[entry.Next.Length + next.Length];
        Array.Copy(entry.Next, grown, entry.Next.Length);
        Array.Copy(next, 0, grown, entry.Next.Length, next.Length);
        entry.Next = grown;
        foreach (Relay relay in next)
            entry.References.Add(relay);
    }

    // Rows by number (within the flow), flows by name (their first rows),
    // relays as they are.
    internal Relay[] Resolve(IList<object> references, FlowTable flow, string where)
    {
        return Resolve(references, flow, where, null);
    }

    // A row's words ("Enter 1.2") are put together only for a message: a
    // graph's wake resolves every output of every row.
    private Relay[] Resolve(IList<object> references, FlowTable flow, string where, Relay row)
    {
        int count = references.Count;
        if (count == 0)
            return Relay.None;
        List<Relay> relays = new List<Relay>(count);
        for (int i = 0; i < count; ++i)
        {
            object reference = references[i];
            if (reference is int)
            {
                int number = (int)reference;
                if (flow != null && number >= 1 && number <= flow.Rows.Length)
                    relays.Add(flow.Rows[number - 1]);
                else
                    WiringError((row != null ? row.Label : where) + " continues with a row " + number + " that is not there");
            }
            else if (reference is string)
            {
                FlowTable named = Find((string)reference);
                if (named != null)
                    relays.AddRange(named.Roots);
                else
                    WiringError((row != null ? row.Label : where) + " continues with a flow " + reference + " that is not there");
            }
            else if (reference is Relay)
            {
                relays.Add((Relay)reference);
            }
            else
            {
                WiringError((row != null ? row.Label : where) + " names a continuation of a kind no table has");
            }
        }
        return relays.ToArray();
    }

    // --- The executor ---------------------------------------------------------

    internal void RunEntry(Entry entry)
    {
        Wire();
        if (traced != null)
        {
            TracedEntry(entry);
            return;
        }
        Trace.Add(GraphTrace.Kind.Flow, entry.Label, null);
        RunAll(entry.Next);
    }

    internal void RunAll(Relay[] relays)
    {
        for (int i = 0; i < relays.Length; ++i)
            RunRelay(relays[i]);
    }

    // One relay: (in the traced frame its guard and breakpoint), its step,
    // then each output that holds with its continuations.
    internal void RunRelay(Relay relay)
    {
        if (traced != null && !TracedRelayStarts(relay))
            return;
        Step step = relay.Step;
        Perform(step);
        Output[] outputs = relay.Outputs;
        for (int o = 0; o < outputs.Length; ++o)
        {
            Output output = outputs[o];
            if (output.EventName != null || !step.Holds(output.Socket))
                continue;
            // A delay's Done goes on from its poll, not from its start.
            if (output.Socket == Socket.Done && step is DelayStep)
                continue;
            RunAll(output.Next);
        }
        step.Continue();
    }

    // The step's work, recorded: skipped with its message when something it
    // needs is missing, ended with one error when its node throws.
    private void Perform(Step step)
    {
        ++relayCount;
        string missing = step.Missing();
        if (missing != null)
        {
            Skipped(step.Label, missing);
            return;
        }
        Trace.Add(step.Kind, step.Label, step.EntryName);
        try
        {
            step.Execute();
        }
        catch (Exception error)
        {
            Failed(step.Label, error);
        }
    }

    internal void RunAlone(Step step)
    {
        Wire();
        Perform(step);
        step.Continue();
    }
}
