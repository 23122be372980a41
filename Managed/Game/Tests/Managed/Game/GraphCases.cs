using System.Globalization;
using OrdelEngine;

namespace OrdelTests
{
    // A graph's node: values of its own and a node below it.
    public class TestNode : LogicNode
    {
        public bool locked;
        public int turns;
        public float angle;
        public TestNode inner;
        public TestNode back;
    }

    // A graph with variables of every kind the saver keeps and some it does
    // not, two nodes (the second's inner node named like the first's), and a
    // node that refers back to the graph's first.
    public class TestGraph : HostedGraph
    {
        public bool opened;
        public float progress;
        public int count;
        public string label = "start";
        public Vector3 place;
        public TestNode door = new TestNode();
        public TestNode lid = new TestNode();

        public TestGraph()
        {
            door.inner = new TestNode();
            door.back = door;
        }
    }

    public class TestGraphHost : GraphHost<TestGraph>
    {
        protected override string CompiledVersion
        {
            get { return GraphObjectRegistry.Version; }
        }
    }

    // The graph saver of GraphRoom.
    public static class GraphCases
    {
        static TestGraph Graph
        {
            get { return GameObject.Find("Master").GetComponent<TestGraphHost>().Graph; }
        }

        public static void Subscribe()
        {
            GameObject.Find("Master").GetComponent<SavableComponentLink>().Out += (sender, args) => Log.Add("out");
        }

        public static void Set(bool opened, float progress, int count, bool locked, int turns, int innerTurns, string label)
        {
            TestGraph g = Graph;
            g.opened = opened;
            g.progress = progress;
            g.count = count;
            g.door.locked = locked;
            g.door.turns = turns;
            g.door.inner.turns = innerTurns;
            g.label = label;
        }

        public static string Values()
        {
            TestGraph g = Graph;
            return g.opened + " " + g.progress.ToString(CultureInfo.InvariantCulture) + " " + g.count + " " + g.door.locked + " " +
                   g.door.turns + " " + g.door.inner.turns + " " + g.label;
        }

        // A saved entry for a field that is gone and one whose type changed,
        // before the others: they are passed over, the others written.
        public static void AddStrayEntries()
        {
            SavableComponentLink link = GameObject.Find("Master").GetComponent<SavableComponentLink>();
            SavableComponentLinkState state = (SavableComponentLinkState)link.CaptureState();
            state.intValues.Insert(0, new SavedFieldValue<int>(SavableComponentLink.kRootOwner, "removedField", 5));
            state.floatValues.Insert(0, new SavedFieldValue<float>(SavableComponentLink.kRootOwner, "count", 9f));
            Set(false, 0f, 0, false, 0, 0, "changed");
            link.RestoreState(state, 1);
        }

        public static int SavedEntries()
        {
            SavableComponentLinkState state =
                (SavableComponentLinkState)GameObject.Find("Master").GetComponent<SavableComponentLink>().CaptureState();
            return state.boolValues.Count + state.floatValues.Count + state.intValues.Count + state.stringValues.Count;
        }
    }
}
