using System;
using System.Collections.Generic;
using System.Reflection;
using System.Text;
using OrdelEngine;

namespace OrdelTests
{
    // A button that calls a planet's input (the clip on its lever, which
    // nothing in the orrery calls) the given number of times at the update
    // after it is triggered, all within that one update; it is armed again.
    public class PlanetInputDriver : MonoBehaviour
    {
        public Orrery_Planet2Host host;
        public int calls = 1;
        PuzzleItem item;
        bool pending;

        void Start()
        {
            item = GetComponent<PuzzleItem>();
            item.Triggered += OnTriggered;
        }

        void OnDestroy()
        {
            if (item != null)
                item.Triggered -= OnTriggered;
        }

        void OnTriggered(object sender, EventArgs args)
        {
            Debug.Log("PlanetInputDriver: calling the input " + calls + " times");
            pending = true;
            item.Rearm();
        }

        void Update()
        {
            if (!pending)
                return;
            pending = false;
            for (int i = 0; i < calls; ++i)
                host.Graph.AnimatePuzzleItem1();
        }
    }

    // The orrery's graphs as the tests see them: a host's properties against
    // the graph's variables, and what each graph holds.
    public static class OrreryCases
    {
        static object HostOf(string hostType)
        {
            Type type = typeof(GraphFrame).Assembly.GetType(hostType, true);
            return OrdelEngine.Object.FindObjectOfType(type);
        }

        static object GraphOf(object host)
        {
            return host.GetType().GetField("Graph", BindingFlags.Public | BindingFlags.Instance).GetValue(host);
        }

        // The graph's variable a dotted path names: a field of the graph, or
        // of the graph one of its fields holds ("orreryLightBeam1.flag1").
        static FieldInfo VariableOf(object host, string variable, out object owner)
        {
            owner = GraphOf(host);
            string[] path = variable.Split('.');
            for (int i = 0; i < path.Length - 1; ++i)
                owner = owner.GetType().GetField(path[i]).GetValue(owner);
            return owner.GetType().GetField(path[path.Length - 1]);
        }

        // Writes the host's property, then reads the graph's variable.
        public static string WriteHostProperty(string hostType, string property, string variable, string value)
        {
            object host = HostOf(hostType);
            PropertyInfo info = host.GetType().GetProperty(property);
            info.SetValue(host, Parse(info.PropertyType, value), null);
            return ReadGraphVariable(hostType, variable);
        }

        // Writes the graph's variable, then reads the host's property.
        public static string WriteGraphVariable(string hostType, string property, string variable, string value)
        {
            object host = HostOf(hostType);
            object owner;
            FieldInfo field = VariableOf(host, variable, out owner);
            field.SetValue(owner, Parse(field.FieldType, value));
            return Text(host.GetType().GetProperty(property).GetValue(host, null));
        }

        public static string ReadGraphVariable(string hostType, string variable)
        {
            object owner;
            FieldInfo field = VariableOf(HostOf(hostType), variable, out owner);
            return Text(field.GetValue(owner));
        }

        static object Parse(Type type, string value)
        {
            if (type == typeof(bool))
                return value == "true";
            if (type == typeof(int))
                return int.Parse(value);
            return value;
        }

        static string Text(object value)
        {
            if (value is bool)
                return (bool)value ? "true" : "false";
            return value != null ? value.ToString() : "null";
        }

        static GraphFrame Made(string graph)
        {
            return (GraphFrame)Activator.CreateInstance(typeof(GraphFrame).Assembly.GetType(graph, true));
        }

        // The graphs a graph holds: "label true" when their node events are
        // registered with the holder's.
        public static string Held(string graph)
        {
            List<string> lines = new List<string>();
            foreach (HeldGraph held in Made(graph).HeldGraphs)
                lines.Add(held.Label + " " + (held.RegistersItsNodeEvents ? "true" : "false"));
            return string.Join("|", lines.ToArray());
        }

        // The labels a traced graph keys: its nodes, then its hooked sources.
        static List<string> Keyed(GraphFrame g)
        {
            List<string> labels = new List<string>();
            foreach (GraphFrame.NodeRecord record in g.Nodes)
                labels.Add(record.Label);
            foreach (Slot slot in g.Slots)
            {
                foreach (Hook hook in slot.Hooks)
                    labels.Add(hook.SourceLabel);
            }
            return labels;
        }

        public static string Keys(string graph)
        {
            GraphFrame g = Made(graph);
            return string.Join("|", Keyed(g).ConvertAll(label => g.TracedTexts.KeyOf(label) ?? "").ToArray());
        }

        public static string Unkeyed(string graph)
        {
            GraphFrame g = Made(graph);
            return string.Join("|", Keyed(g).FindAll(label => g.TracedTexts.KeyOf(label) == null).ToArray());
        }

        static IEnumerable<object> PublicationRows(GraphFrame g)
        {
            FieldInfo rows = typeof(TracedTexts).GetField("Publications", BindingFlags.NonPublic | BindingFlags.Instance);
            foreach (object row in (System.Collections.IEnumerable)rows.GetValue(g.TracedTexts))
                yield return row;
        }

        static object FieldOf(object row, string name)
        {
            return row.GetType().GetField(name).GetValue(row);
        }

        // The publication rows in order: each slot's label or flag's name.
        public static string Publications(string graph)
        {
            List<string> lines = new List<string>();
            foreach (object row in PublicationRows(Made(graph)))
            {
                Slot slot = (Slot)FieldOf(row, "Slot");
                lines.Add(slot != null ? slot.Label : ((Var)FieldOf(row, "Variable")).Name);
            }
            return string.Join("|", lines.ToArray());
        }

        public static string PublicationKeys(string graph)
        {
            List<string> keys = new List<string>();
            foreach (object row in PublicationRows(Made(graph)))
            {
                keys.Add((string)FieldOf(row, "First"));
                keys.Add((string)FieldOf(row, "Second"));
            }
            return string.Join("|", keys.ToArray());
        }

        // Each flow a trigger enters (a flow only other rows continue into is
        // walked where they do), one line a flow: "E2: setPuzzleItemState1
        // setVisibility1 delay [ playSceneAnimation2 Finished [ ... ] ]". Its
        // steps depth first, in the order the executor runs them; a plain
        // continuation runs inline, one that waits (a node event, a delay's
        // end) or tests a socket stands as "how [ ... ]" around what it runs,
        // so a step moved, dropped or put after its sibling changes the line.
        // A node step by its label, a component call as "Type::Method@holder"
        // (an input of a held graph as "GraphType::Input"), a payload's copy
        // as "copy".
        public static string Walks(string graph)
        {
            GraphFrame g = Made(graph);
            Dictionary<Relay, bool> continued = new Dictionary<Relay, bool>();
            foreach (FlowTable flow in g.Flows)
            {
                foreach (Relay relay in flow.Relays)
                {
                    foreach (Output output in relay.Continuations)
                    {
                        foreach (Relay next in output.Relays)
                            continued[next] = true;
                    }
                    DelayStep delay = relay.Step as DelayStep;
                    if (delay != null)
                    {
                        foreach (Relay next in delay.StartedContinuations)
                            continued[next] = true;
                    }
                }
            }
            List<string> lines = new List<string>();
            foreach (FlowTable flow in g.Flows)
            {
                bool entered = true;
                foreach (Relay first in flow.First)
                    entered &= !continued.ContainsKey(first);
                if (!entered)
                    continue;
                StringBuilder line = new StringBuilder(flow.Name).Append(':');
                foreach (Relay first in flow.First)
                    Walk(first, line, 0);
                lines.Add(line.ToString());
            }
            return string.Join("|", lines.ToArray());
        }

        static void Walk(Relay relay, StringBuilder line, int depth)
        {
            if (depth > 200)
            {
                line.Append(" (a loop)");
                return;
            }
            line.Append(' ').Append(StepWord(relay.Step));
            DelayStep delay = relay.Step as DelayStep;
            if (delay != null)
                Around("Started", delay.StartedContinuations, line, depth);
            foreach (Output output in relay.Continuations)
            {
                string how = output.EventName != null ? output.EventName
                             : output.Socket == Socket.Out ? null
                             : output.Socket == Socket.Done ? "delay" : output.Socket.ToString();
                Around(how, output.Relays, line, depth);
            }
        }

        static void Around(string how, IList<Relay> relays, StringBuilder line, int depth)
        {
            if (relays.Count == 0)
                return;
            if (how != null)
                line.Append(' ').Append(how).Append(" [");
            foreach (Relay next in relays)
                Walk(next, line, depth + 1);
            if (how != null)
                line.Append(" ]");
        }

        static string StepWord(Step step)
        {
            if (step is NodeStep || step is EntryStep)
                return step.Label;
            PropertyInfo type = step.GetType().GetProperty("ComponentType");
            if (type != null && step.GetType().GetField("Holder") != null)
            {
                string described = CallReading.Describe(step, value => value != null ? value.ToString() : "null");
                Slot holder = (Slot)step.GetType().GetField("Holder").GetValue(step);
                return ((Type)type.GetValue(step, null)).Name + "::" + described.Split(' ')[0] +
                       (holder != null ? "@" + holder.Label : "");
            }
            // An input of a held graph: "Orrery_Timer::StartTimer".
            HeldInputStep input = step as HeldInputStep;
            if (input != null)
            {
                HeldGraph held = (HeldGraph)typeof(HeldInputStep).GetField("held", BindingFlags.NonPublic | BindingFlags.Instance)
                                     .GetValue(input);
                return held.Graph.GetType().Name + "::" + step.Label.Substring(step.Label.LastIndexOf(' ') + 1);
            }
            if (step.Kind == GraphTrace.Kind.Copy)
                return "copy";
            return step.Label;
        }

        // Every puzzle item of the level put in play and triggered, in the
        // order the scene lists them.
        public static void TriggerEveryItem()
        {
            foreach (PuzzleItem item in OrdelEngine.Object.FindObjectsOfType(typeof(PuzzleItem)))
            {
                item.SetState(PuzzleItem.kActive);
                item.RaiseTriggered();
            }
        }

        // The flows a graph of the level has run since it started (its
        // trace's flow records), "|" between them.
        public static string FlowsRun(string hostType)
        {
            GraphFrame graph = (GraphFrame)GraphOf(HostOf(hostType));
            return graph.Trace.Since(0, GraphTrace.Bit(GraphTrace.Kind.Flow));
        }
    }
}
