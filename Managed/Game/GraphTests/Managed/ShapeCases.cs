using System;
using System.Collections.Generic;
using System.Reflection;
using System.Text;
using OrdelEngine;

namespace OrdelTests
{
    // What a graph is built of, read from a graph made on its own (no scene),
    // as lists of words the checker compares with the graph's tables: nodes
    // with their classes and constants, slots, the objects looked up, hooks,
    // scene and node subscriptions, updates, delays and host properties.
    // Texts of the game's data come back as their labels (T7, O10, ...).
    public static class ShapeCases
    {
        static readonly Dictionary<string, GraphFrame> made = new Dictionary<string, GraphFrame>();

        // The tables of game texts a graph's constants come from: each group of
        // graphs has its own, and two groups may share a text under two labels.
        static Type[] textTables = new Type[0];

        static Type[] TextTablesOf(string name)
        {
            if (name == "UnnamedGraphB")
                return new Type[] {typeof(GraphBText)};
            // The orrery's graphs each keep their texts in a nested table.
            if (name == "UnnamedGraphA" || name.StartsWith("Orrery_"))
                return new Type[] {typeof(GraphFrame).Assembly.GetType(name + "+Texts", true)};
            if (name.StartsWith("UnnamedGraph"))
                return new Type[] {typeof(GraphText)};
            return new Type[0];
        }

        static GraphFrame Graph(string name)
        {
            textTables = TextTablesOf(name);
            GraphFrame graph;
            if (!made.TryGetValue(name, out graph))
            {
                Type type = typeof(GraphFrame).Assembly.GetType(name, true);
                graph = (GraphFrame)Activator.CreateInstance(type);
                made[name] = graph;
            }
            return graph;
        }

        static string Join(IEnumerable<string> items)
        {
            return string.Join("|", new List<string>(items).ToArray());
        }

        // The label of a text of the game's data; other texts as they are.
        static string LabelOf(string text)
        {
            if (text == null)
                return "null";
            if (text == "")
                return "\"\"";
            foreach (Type table in textTables)
            {
                foreach (FieldInfo field in table.GetFields(BindingFlags.Public | BindingFlags.Static))
                {
                    if ((string)field.GetValue(null) == text)
                        return field.Name;
                }
            }
            return text;
        }

        static string Value(object value)
        {
            if (value is string)
                return LabelOf((string)value);
            if (value is string[])
                return "[" + string.Join(",", Array.ConvertAll((string[])value, LabelOf)) + "]";
            if (value is float)
                return ((float)value).ToString("R", System.Globalization.CultureInfo.InvariantCulture);
            if (value is bool)
                return (bool)value ? "true" : "false";
            if (value is Slot)
                return ((Slot)value).Label;
            if (value is Var)
                return ((Var)value).Name;
            return value != null ? value.ToString() : "null";
        }

        // The library's class of a class a graph's table names.
        public static string LibraryClass(string partClass)
        {
            Type type = GraphNodeNames.NodeClass(partClass);
            return type != null ? type.Name : "?" + partClass;
        }

        public static string Nodes(string graph)
        {
            List<string> lines = new List<string>();
            foreach (GraphFrame.NodeRecord record in Graph(graph).Nodes)
                lines.Add(record.Label + " " + record.Node.GetType().Name);
            return Join(lines);
        }

        // "E5 State=2 to=O10": the step's constant inputs (its public fields
        // but the node and its target array) and the slots that feed it.
        public static string Presets(string graph)
        {
            List<string> lines = new List<string>();
            foreach (GraphFrame.NodeRecord record in Graph(graph).Nodes)
            {
                StringBuilder line = new StringBuilder(record.Label);
                NodeStep step = record.Step;
                if (step != null)
                {
                    foreach (FieldInfo field in step.GetType().GetFields(BindingFlags.Public | BindingFlags.Instance))
                    {
                        if (field.DeclaringType == typeof(Step) || field.DeclaringType == typeof(NodeStep) || field.Name == "Node" ||
                            field.Name == "Targets" || typeof(Step).IsAssignableFrom(field.FieldType))
                            continue;
                        // A node the graph links to no variable of its own.
                        if (field.Name == "Variable" && field.GetValue(step) == null)
                            continue;
                        line.Append(' ').Append(field.Name).Append('=').Append(Value(field.GetValue(step)));
                    }
                    PropertyInfo count = step.GetType().GetProperty("FeedCount");
                    int feeds = count != null ? (int)count.GetValue(step, null) : 0;
                    if (feeds > 0)
                    {
                        MethodInfo feed = step.GetType().GetMethod("Feed");
                        List<string> slots = new List<string>();
                        for (int i = 0; i < feeds; ++i)
                            slots.Add(((Slot)feed.Invoke(step, new object[] {i})).Label);
                        line.Append(" to=").Append(string.Join(",", slots.ToArray()));
                    }
                }
                lines.Add(line.ToString());
            }
            return Join(lines);
        }

        // "pair O10 hooked", in declaration order, "lazy hooks" where the
        // hook pass runs HookSceneComponents, the lazy ones last.
        public static string Slots(string graph)
        {
            List<string> lines = new List<string>();
            GraphFrame g = Graph(graph);
            foreach (Slot slot in g.Slots)
                lines.Add(slot.Kind.ToString().ToLowerInvariant() + " " + slot.Label + (slot.Hooked ? " hooked" : ""));
            if (g.LazySlots.Count > 0)
                lines.Insert(g.LazyHooksAt, "lazy hooks");
            foreach (LazySlot slot in g.LazySlots)
                lines.Add(slot.Kind.ToString().ToLowerInvariant() + " " + slot.Label + (slot.Hooked ? " hooked" : ""));
            return Join(lines);
        }

        // The objects looked up by name, each once, in the order first looked up.
        public static string Objects(string graph)
        {
            List<string> seen = new List<string>();
            foreach (Slot slot in Graph(graph).Slots)
            {
                if (slot.LookedUpByName && !seen.Contains(slot.Label))
                    seen.Add(slot.Label);
            }
            return Join(seen);
        }

        // "O7 25": how many slots look each object up.
        public static string SlotCounts(string graph)
        {
            List<string> order = new List<string>();
            Dictionary<string, int> counts = new Dictionary<string, int>();
            foreach (Slot slot in Graph(graph).Slots)
            {
                if (!slot.LookedUpByName)
                    continue;
                if (!counts.ContainsKey(slot.Label))
                {
                    counts[slot.Label] = 0;
                    order.Add(slot.Label);
                }
                ++counts[slot.Label];
            }
            return Join(order.ConvertAll(label => label + " " + counts[label]));
        }

        // Every scene subscription: "O10 PuzzleItemTriggeredEvent+ Triggered*"
        // (+ for a relay added when missing, * for a handler that runs a
        // flow), in the order they are made.
        public static string SceneSubscriptions(string graph)
        {
            List<string> lines = new List<string>();
            GraphFrame g = Graph(graph);
            List<Slot> all = new List<Slot>(g.Slots);
            foreach (LazySlot slot in g.LazySlots)
                all.Add(slot);
            foreach (Slot slot in all)
            {
                foreach (Hook hook in slot.Hooks)
                {
                    IList<string> names = hook.EventNames;
                    IList<Entry> entries = hook.Entries;
                    for (int i = 0; i < names.Count; ++i)
                        lines.Add(slot.Label + " " + hook.ComponentType.Name + (hook.AddedWhenMissing ? "+" : "") + " " + names[i] +
                                  (RunsAFlow(entries[i]) ? "*" : ""));
                }
            }
            return Join(lines);
        }

        static bool RunsAFlow(Entry entry)
        {
            return entry.LeadsSomewhere;
        }

        // The flow each scene subscription starts: "O67 PuzzleItemAngleDial
        // EnteredTarget Enter 1", the flow found as the one holding the
        // handler's first relay, in the order the subscriptions are made
        // (those that start nothing left out).
        public static string HookedFlows(string graph)
        {
            List<string> lines = new List<string>();
            GraphFrame g = Graph(graph);
            Dictionary<Relay, string> flowOf = new Dictionary<Relay, string>();
            foreach (FlowTable flow in g.Flows)
            {
                foreach (Relay relay in flow.Relays)
                    flowOf[relay] = flow.Name;
            }
            List<Slot> all = new List<Slot>(g.Slots);
            foreach (LazySlot slot in g.LazySlots)
                all.Add(slot);
            foreach (Slot slot in all)
            {
                foreach (Hook hook in slot.Hooks)
                {
                    for (int i = 0; i < hook.EventNames.Count; ++i)
                    {
                        IList<Relay> next = hook.Entries[i].Continuations;
                        if (next.Count == 0)
                            continue;
                        string flow;
                        lines.Add(slot.Label + " " + hook.ComponentType.Name + " " + hook.EventNames[i] + " " +
                                  (flowOf.TryGetValue(next[0], out flow) ? flow : "?"));
                    }
                }
            }
            return Join(lines);
        }

        // "Out of E6*": a subscription whose handler runs a flow ends in *.
        public static string NodeSubscriptions(string graph)
        {
            List<string> lines = new List<string>();
            foreach (NodeSubscription subscription in Graph(graph).NodeSubscriptions)
                lines.Add(subscription.Entry.Label + (RunsAFlow(subscription.Entry) ? "*" : ""));
            return Join(lines);
        }

        public static string Updates(string graph)
        {
            return Join(Graph(graph).UpdateLabels);
        }

        // The poll list: delays and mirrors, in the order they are polled.
        public static string Delays(string graph)
        {
            List<string> lines = new List<string>();
            foreach (Poll poll in Graph(graph).Polls)
                lines.Add(poll.Label);
            return Join(lines);
        }

        // The node inputs a hooked slot feeds (so their step moves its hooks):
        // "F106 O10", in node order.
        public static string HookedFeeds(string graph)
        {
            List<string> lines = new List<string>();
            GraphFrame g = Graph(graph);
            foreach (GraphFrame.NodeRecord record in g.Nodes)
            {
                NodeStep step = record.Step;
                if (step == null)
                    continue;
                for (int i = 0; i < step.FeedCount; ++i)
                {
                    if (step.Feed(i).Hooked)
                        lines.Add(record.Label + " " + step.Feed(i).Label);
                }
            }
            // And the component calls whose holder is a hooked slot.
            foreach (FlowTable flow in g.Flows)
            {
                foreach (Relay relay in flow.Relays)
                {
                    FieldInfo holder = relay.Step.GetType().GetField("Holder");
                    Slot slot = holder != null ? holder.GetValue(relay.Step) as Slot : null;
                    if (slot != null && slot.Hooked)
                        lines.Add(relay.Step.Label + " " + slot.Label);
                }
            }
            return Join(lines);
        }

        // The component calls of the flows, in flow order, each as its
        // compiled call reads: "hide indicator O53 = SpinningIndicator
        // SetShown false, O53 (slot 164)" (the holder's object and its place
        // among the slots, from 1).
        public static string Calls(string graph)
        {
            GraphFrame g = Graph(graph);
            List<Slot> slots = new List<Slot>(g.Slots);
            List<string> lines = new List<string>();
            foreach (FlowTable flow in g.Flows)
            {
                foreach (Relay relay in flow.Relays)
                {
                    PropertyInfo holder = relay.Step.GetType().GetProperty("ComponentType");
                    FieldInfo slot = relay.Step.GetType().GetField("Holder");
                    if (holder == null || slot == null)
                        continue;
                    Slot held = (Slot)slot.GetValue(relay.Step);
                    lines.Add(relay.Step.Label + " = " + ((Type)holder.GetValue(relay.Step, null)).Name + " " +
                              CallReading.Describe(relay.Step, Value) + ", " + held.Label + " (slot " + (slots.IndexOf(held) + 1) + ")");
                }
            }
            return Join(lines);
        }

        // "message A The key turns in the top": each delayed call and caption
        // with the keys it shows, in creation order, as the language files know
        // them (the presets give a text's label, which stays when its words
        // change); a caption that clears shows none and is left out.
        public static string NoticeKeys(string graph)
        {
            List<string> lines = new List<string>();
            foreach (GraphFrame.NodeRecord record in Graph(graph).Nodes)
            {
                DelayedCallStep call = record.Step as DelayedCallStep;
                CycleStep caption = record.Step as CycleStep;
                if (call != null)
                    lines.Add(record.Label + " " + call.Key);
                else if (caption != null && caption.Values.Length > 0)
                    lines.Add(record.Label + " " + string.Join(",", caption.Values));
            }
            return Join(lines);
        }

        // The graph's flows by name, in the order the graph gives them.
        public static string FlowNames(string graph)
        {
            List<string> names = new List<string>();
            foreach (FlowTable flow in Graph(graph).Flows)
                names.Add(flow.Name);
            return Join(names);
        }

        // What a flow's trigger runs at once, depth first, every socket
        // taken: its node steps by label, "view" for a view change, "call"
        // for another component call, "save" for a save asked for in place
        // (the copies of payloads are left out); "none" for no such flow.
        public static string FlowSteps(string graph, string flow)
        {
            return Walked(graph, flow, Coarse);
        }

        // The same relays, one line each as the trace writes it ("node E165
        // Hide", "call hide indicator O3", "view go to view O13").
        public static string FlowRelays(string graph, string flow)
        {
            return Walked(graph, flow, TraceLine);
        }

        // The same relays, each after the socket it runs under as
        // "E12 Matched\tnode E14 Execute", "-" for none: a plain output or a
        // delay's start runs its steps under its own row's socket, so only a
        // socket a node tests (True, Matched, Same, ...) changes it.
        public static string FlowRelaysUnder(string graph, string flow)
        {
            return WalkedUnder(graph, flow, TraceLine);
        }

        // FlowSteps' words with the socket each runs under: "F6 Matched\tsave".
        public static string FlowStepsUnder(string graph, string flow)
        {
            return WalkedUnder(graph, flow, Coarse);
        }

        static string WalkedUnder(string graph, string flow, Func<Step, string> word)
        {
            return Walked(graph, flow, word, "-");
        }

        static string Walked(string graph, string flow, Func<Step, string> word)
        {
            return Walked(graph, flow, word, null);
        }

        // `under` null: the steps alone, without the socket each runs under.
        static string Walked(string graph, string flow, Func<Step, string> word, string under)
        {
            FlowTable table = Graph(graph).FlowNamed(flow);
            if (table == null)
                return "none";
            List<string> steps = new List<string>();
            foreach (Relay relay in table.First)
                Walk(relay, under, steps, word);
            return Join(steps);
        }

        static void Walk(Relay relay, string under, List<string> steps, Func<Step, string> word)
        {
            Step step = relay.Step;
            string said = word(step);
            if (said != null)
                steps.Add(under != null ? under + "\t" + said : said);
            foreach (Output output in relay.Continuations)
            {
                if (output.EventName != null || (output.Socket == Socket.Done && step is DelayStep))
                    continue;
                bool decides = output.Socket != Socket.Out && output.Socket != Socket.Done && output.Socket != Socket.Started;
                string nextUnder = under != null && decides ? step.Label + " " + output.Socket : under;
                foreach (Relay next in output.Relays)
                    Walk(next, nextUnder, steps, word);
            }
            DelayStep delay = step as DelayStep;
            if (delay != null)
            {
                foreach (Relay next in delay.StartedContinuations)
                    Walk(next, under, steps, word);
            }
        }

        static string Coarse(Step step)
        {
            switch (step.Kind)
            {
                case GraphTrace.Kind.Node:
                    return step.Label;
                case GraphTrace.Kind.View:
                case GraphTrace.Kind.Call:
                case GraphTrace.Kind.Save:
                    return step.Kind.ToString().ToLowerInvariant();
            }
            return null;
        }

        static string TraceLine(Step step)
        {
            if (step.Kind == GraphTrace.Kind.Copy)
                return null;
            return step.Kind.ToString().ToLowerInvariant() + " " + step.Label + (step.EntryName != null ? " " + step.EntryName : "");
        }

        // How the flows hold together: each continuation of each row as "A
        // how B" (how: next for the plain output, the node event's name, delay
        // for a delay's end, the socket's name), and the first steps of each
        // flow a trigger starts as "flow start A" (a flow only other flows
        // continue into has none). A step by its node's label; a view change,
        // another component call and a payload's copy as view, call, copy.
        public static string Edges(string graph)
        {
            GraphFrame frame = Graph(graph);
            List<string> lines = new List<string>();
            Dictionary<Relay, bool> continued = new Dictionary<Relay, bool>();
            foreach (FlowTable flow in frame.Flows)
            {
                foreach (Relay relay in flow.Relays)
                {
                    foreach (Output output in relay.Continuations)
                    {
                        string how = How(output);
                        foreach (Relay next in output.Relays)
                        {
                            lines.Add(EdgeWord(relay.Step) + " " + how + " " + EdgeWord(next.Step));
                            continued[next] = true;
                        }
                    }
                }
            }
            foreach (FlowTable flow in frame.Flows)
            {
                bool entered = true;
                foreach (Relay first in flow.First)
                    entered &= !continued.ContainsKey(first);
                if (!entered)
                    continue;
                foreach (Relay first in flow.First)
                    lines.Add(flow.Name + " start " + EdgeWord(first.Step));
            }
            return Join(lines);
        }

        // Each flow walked from its first rows in the order its steps run,
        // one line a step reached: "flow\tafter\thow\tstep\tagain" (after and
        // how as Edges words them, empty for a first row). What runs at once
        // comes first, depth first (a step's sockets in socket order, so two
        // of which only one can hold read alike whichever the graph wired
        // first); what a node event or a wait's end runs later comes after
        // it, in the order the flow met those outputs. A step reached again
        // is marked "again" and not walked twice; another flow's first rows
        // are "flow <name>", walked with that flow.
        public static string FlowWalk(string graph)
        {
            List<string> lines = new List<string>();
            foreach (FlowTable flow in Graph(graph).Flows)
            {
                Dictionary<Relay, bool> walked = new Dictionary<Relay, bool>();
                List<KeyValuePair<Relay, Output>> later = new List<KeyValuePair<Relay, Output>>();
                foreach (Relay first in flow.First)
                    WalkFrom(flow, "\t\t", first, walked, later, lines);
                for (int i = 0; i < later.Count; ++i)
                    WalkOutput(flow, later[i].Key, later[i].Value, walked, later, lines);
            }
            return Join(lines);
        }

        static void WalkFrom(FlowTable flow, string reached, Relay relay, Dictionary<Relay, bool> walked,
                             List<KeyValuePair<Relay, Output>> later, List<string> lines)
        {
            bool again = walked.ContainsKey(relay);
            lines.Add(flow.Name + "\t" + reached + EdgeWord(relay.Step) + "\t" + (again ? "again" : ""));
            if (again)
                return;
            walked[relay] = true;
            List<Output> outputs = new List<Output>(relay.Continuations);
            foreach (Output output in OrderedBySocket(outputs.FindAll(o => o.EventName == null && o.Socket != Socket.Done)))
                WalkOutput(flow, relay, output, walked, later, lines);
            foreach (Output output in outputs.FindAll(o => o.EventName != null || o.Socket == Socket.Done))
                later.Add(new KeyValuePair<Relay, Output>(relay, output));
        }

        static void WalkOutput(FlowTable flow, Relay relay, Output output, Dictionary<Relay, bool> walked,
                               List<KeyValuePair<Relay, Output>> later, List<string> lines)
        {
            string after = EdgeWord(relay.Step) + "\t" + How(output) + "\t";
            string called = null;
            foreach (Relay next in output.Relays)
            {
                if (flow.Relays.Contains(next))
                {
                    called = null;
                    WalkFrom(flow, after, next, walked, later, lines);
                    continue;
                }
                // Another flow's first rows: that flow, once.
                string name = next.Label.Substring(0, next.Label.LastIndexOf('.'));
                if (name != called)
                    lines.Add(flow.Name + "\t" + after + "flow " + name + "\t");
                called = name;
            }
        }

        // A stable sort: outputs of one socket keep their wiring order.
        static List<Output> OrderedBySocket(List<Output> outputs)
        {
            List<Output> ordered = new List<Output>();
            foreach (Socket socket in Enum.GetValues(typeof(Socket)))
                ordered.AddRange(outputs.FindAll(o => o.Socket == socket));
            return ordered;
        }

        static string How(Output output)
        {
            return output.EventName != null ? output.EventName
                   : output.Socket == Socket.Out ? "next"
                   : output.Socket == Socket.Done ? "delay" : output.Socket.ToString();
        }

        // Every row of every flow, as "flow: step (class)" (the step as Edges
        // words it, then its step class: a node's entry, such as a visibility
        // node's Hide, by its node's), flow by flow in the graph's order,
        // each flow's rows in order.
        public static string Rows(string graph)
        {
            List<string> lines = new List<string>();
            foreach (FlowTable flow in Graph(graph).Flows)
            {
                foreach (Relay relay in flow.Relays)
                    lines.Add(flow.Name + ": " + EdgeWord(relay.Step) + " (" +
                              (relay.Step is EntryStep ? relay.Step.NodeOf : relay.Step).GetType().Name + ")");
            }
            return Join(lines);
        }

        static string EdgeWord(Step step)
        {
            if (step is NodeStep)
                return step.Label;
            switch (step.Kind)
            {
                case GraphTrace.Kind.View:
                case GraphTrace.Kind.Call:
                case GraphTrace.Kind.Copy:
                    return step.Kind.ToString().ToLowerInvariant();
            }
            return step.Label;
        }

        // Each socket a node's relays test and the relay it leads to first,
        // as the trace writes it: "E61 True: node E62 False" (each once).
        public static string Sockets(string graph)
        {
            List<string> lines = new List<string>();
            foreach (FlowTable flow in Graph(graph).Flows)
            {
                foreach (Relay relay in flow.Relays)
                {
                    foreach (Output output in relay.Continuations)
                    {
                        if (output.EventName != null || output.Socket == Socket.Out || output.Socket == Socket.Done ||
                            output.Socket == Socket.Started || output.Relays.Count == 0)
                            continue;
                        string line = relay.Step.Label + " " + output.Socket + ": " + TraceLine(output.Relays[0].Step);
                        if (!lines.Contains(line))
                            lines.Add(line);
                    }
                }
            }
            return Join(lines);
        }

        public static string HostProperties(string host)
        {
            Type type = typeof(GraphFrame).Assembly.GetType(host, true);
            List<string> names = new List<string>();
            foreach (PropertyInfo property in type.GetProperties(BindingFlags.Public | BindingFlags.Instance | BindingFlags.DeclaredOnly))
            {
                if (property.CanRead && property.CanWrite)
                    names.Add(property.Name);
            }
            return Join(names);
        }

        // The graph's value variables, kept or not: "entryIndexB3 int=0" for
        // each field of a plain type, in declaration order.
        public static string Values(string graph)
        {
            GraphFrame g = Graph(graph);
            List<string> lines = new List<string>();
            foreach (FieldInfo field in g.GetType().GetFields(BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Instance |
                                                              BindingFlags.DeclaredOnly))
            {
                string type = field.FieldType == typeof(bool) ? "bool" : field.FieldType == typeof(int) ? "int"
                              : field.FieldType == typeof(float) ? "float" : field.FieldType == typeof(string) ? "string" : null;
                if (type != null)
                    lines.Add(field.Name + " " + type + "=" + Value(field.GetValue(g)));
            }
            return Join(lines);
        }

        // The graph's poll flags, each by the poll it reads: "delay1Running
        // delay1" (the flag that turns true when only that poll's flag is up).
        public static string PollFlags(string graph)
        {
            GraphFrame g = Graph(graph);
            List<PropertyInfo> flags = new List<PropertyInfo>();
            foreach (PropertyInfo property in g.GetType().GetProperties(BindingFlags.Public | BindingFlags.Instance | BindingFlags.DeclaredOnly))
            {
                if (property.PropertyType == typeof(bool) && property.CanRead && !property.CanWrite)
                    flags.Add(property);
            }
            List<string> lines = new List<string>();
            foreach (Poll raised in g.Polls)
            {
                foreach (Poll poll in g.Polls)
                    poll.Flag = poll == raised;
                foreach (PropertyInfo flag in flags)
                {
                    if ((bool)flag.GetValue(g, null))
                        lines.Add(flag.Name + " " + raised.Label);
                }
            }
            foreach (Poll poll in g.Polls)
                poll.Flag = false;
            return Join(lines);
        }

        // What each scene hook's event runs, every socket taken, as one line
        // an event: "triggerA1 Triggered: SavableAnimationPlayer PlayEntry
        // playerA1 on startPlayer" (each component call as its compiled body
        // reads, on its holder's object; a slot's payload as "take droppedItem1").
        public static string HookRuns(string graph)
        {
            GraphFrame g = Graph(graph);
            int wired = g.Flows.Count;
            List<string> lines = new List<string>();
            foreach (Slot slot in g.Slots)
            {
                foreach (Hook hook in slot.Hooks)
                {
                    for (int i = 0; i < hook.EventNames.Count && wired >= 0; ++i)
                    {
                        List<string> runs = new List<string>();
                        foreach (Relay relay in hook.Entries[i].Continuations)
                            Walk(relay, null, runs, RunWords);
                        lines.Add(slot.Label + " " + hook.EventNames[i] + ": " + string.Join("; ", runs.ToArray()));
                    }
                }
            }
            return Join(lines);
        }

        static string RunWords(Step step)
        {
            TakeStep take = step as TakeStep;
            if (take != null)
                return "take " + take.Source.Name;
            PropertyInfo type = step.GetType().GetProperty("ComponentType");
            FieldInfo holder = step.GetType().GetField("Holder");
            if (type == null || holder == null)
                return step.Kind == GraphTrace.Kind.Node ? step.Label : null;
            return ((Type)type.GetValue(step, null)).Name + " " + CallReading.Describe(step, Value) + " on " +
                   ((Slot)holder.GetValue(step)).Label;
        }

        // The graph's public variables (the ones the graph saver keeps).
        public static string PublicVariables(string graph)
        {
            List<string> names = new List<string>();
            foreach (FieldInfo field in Graph(graph).GetType().GetFields(BindingFlags.Public | BindingFlags.Instance | BindingFlags.DeclaredOnly))
                names.Add(field.Name + "=" + Value(field.GetValue(Graph(graph))));
            return Join(names);
        }
    }
}
