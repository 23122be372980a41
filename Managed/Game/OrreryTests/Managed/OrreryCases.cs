using System;
using System.Collections.Generic;
using System.Reflection;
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
