using System;
using OrdelEngine;

namespace OrdelTests
{
    // A traced graph: a lever's custom events pick a flow (a loop of two
    // flows through each other, a run through two probes to a ping, a probe
    // on the panel), and two inputs run three more probes, as a chain (each
    // continuing into the next) or as three rows of one output; with a key
    // for each of those probes and the lever's source, the probes' display
    // name, loop messages, and the lever, the panel and a flag published
    // under two keys each.
    public class TracedGraph : GraphFrame
    {
        public const string Stamp = "1.4.0";

        public static readonly NameTable Table = new NameTable("TracedRoom",
            "", "H1", "Holder", "", "L1", "Lever", "", "P1", "Panel");

        public string LastEvent = "";
        public bool Flag = true;
        public AudioClip DrumLoopClip1;
        public readonly ProbeStep K1, K2, K3, K4, K5, K6;

        public TracedGraph() : base("TracedGraph", Table)
        {
            Var<string> lastEvent = Variable("LastEvent", () => LastEvent, v => LastEvent = v);
            Var<bool> flag = Variable("Flag", () => Flag, v => Flag = v);
            Slot holder = Head("H1");
            Slot lever = Pair("L1", CustomEvent(lastEvent, null, "lever"));
            Slot panel = Pair("P1");

            CompareTextStep loop = CompareText("C1", lastEvent, "loop");
            CompareTextStep run = CompareText("C2", lastEvent, "run");
            CompareTextStep once = CompareText("C3", lastEvent, "once");
            CompareTextStep first = CompareText("Q1", lastEvent, "");
            CompareTextStep second = CompareText("Q2", lastEvent, "");
            K1 = new ProbeStep(this, "K1");
            K2 = new ProbeStep(this, "K2");
            K3 = new ProbeStep(this, "K3", panel);
            K4 = new ProbeStep(this, "K4");
            K5 = new ProbeStep(this, "K5");
            K6 = new ProbeStep(this, "K6");
            CallStep<TestProbe> after = Call<TestProbe>("ping after", holder, p => p.Ping("after"));

            Traced(new TracedTexts()
                       .Key("K2", "k2-key-of-the-traced-graph-of-tests-")
                       .Key("K4", "k4-key-of-the-traced-graph-of-tests-")
                       .Key("K5", "k5-key-of-the-traced-graph-of-tests-")
                       .Key("K6", "k6-key-of-the-traced-graph-of-tests-")
                       .Key("L1 kSplice_CustomEvent", "lever-key-of-the-traced-graph-tests-")
                       .DisplayName<ProbeNode>("Probe")
                       .DisplayName("kSplice_CustomEvent", "Custom Event")
                       .LoopMessage("CompareStringNode", "TracedGraph: the compares loop")
                       .LoopMessage<ProbeNode>("TracedGraph: the probes loop")
                       .Publish(lever, "lever-first", "lever-second")
                       .Publish(panel, "panel-first", "panel-second")
                       .Publish(flag, "flag-first", "flag-second"));

            Flow("lever",
                 R(1, loop, If(Socket.Same, "loop")),
                 R(2, run, If(Socket.Same, 4)),
                 R(3, once, If(Socket.Same, 5)),
                 R(4, K1, Then(6)),
                 R(5, K3),
                 R(6, K2, Then(7)),
                 R(7, after));
            Flow("loop", R(1, first, Then("cycle")));
            Flow("cycle", R(1, second, Then("loop")));
            Flow("chain", R(1, K4, Then(2)), R(2, K5, Then(3)), R(3, K6));
            Flow("rows", R(1, K4), R(2, K5), R(3, K6));
        }

        public void Chain()
        {
            Input("chain");
        }

        public void Rows()
        {
            Input("rows");
        }
    }

    public class TracedGraphHost : GraphHost<TracedGraph>
    {
        protected override string CompiledVersion
        {
            get { return TracedGraph.Stamp; }
        }

        // A clip property under a name of the graph's own.
        public AudioClip DrumLoopClip1
        {
            get { return Graph != null ? Graph.DrumLoopClip1 : null; }
            set { if (Graph != null) Graph.DrumLoopClip1 = value; }
        }
    }

    // A host with a table of its clip properties (as an exposed table makes
    // one) and a clip property beside the table.
    public class ClipTableHost : GraphComponent, IGraphClipHost
    {
        public AudioClip Tabled;

        public AudioClip SoundClip2 { get; set; }

        public bool TakeClip(string property, AudioClip clip)
        {
            if (property != "SoundClip1")
                return false;
            Tabled = clip;
            return true;
        }
    }

    public static class TracedCases
    {
        static TracedGraph Graph
        {
            get { return GameObject.Find("Traced Host").GetComponent<TracedGraphHost>().Graph; }
        }

        public static void Break(string key)
        {
            GraphObjectRegistry.Instance.AddName(key);
        }

        public static void Unbreak(string key)
        {
            GraphObjectRegistry.Instance.Breakpoints.Remove(key);
        }

        // One of the graph's inputs: "chain" or "rows".
        public static void Run(string input)
        {
            if (input == "chain")
                Graph.Chain();
            else
                Graph.Rows();
        }

        public static string State()
        {
            TracedGraph g = Graph;
            return g.RelayCallCount + " " + g.Paused + " " + g.ContinuationPending;
        }

        // Whether the graph is paused and a stopped relay waits.
        public static string Pause()
        {
            TracedGraph g = Graph;
            return g.Paused + " " + g.ContinuationPending;
        }

        public static string DrumClip()
        {
            return Graph.DrumLoopClip1 != null ? Graph.DrumLoopClip1.name : "none";
        }

        // The clips of the room's table host: its table's, then its other property's.
        public static string TableClips()
        {
            ClipTableHost host = (ClipTableHost)GameObject.Find("Clip Table").GetComponent(typeof(ClipTableHost));
            return (host.Tabled != null ? host.Tabled.name : "none") + " " + (host.SoundClip2 != null ? host.SoundClip2.name : "none");
        }

        public static void SetFlag(bool value)
        {
            Graph.Flag = value;
        }

        // What the registry holds under the key: an object's name, a bool, or none.
        public static string Published(string key)
        {
            object value = GraphObjectRegistry.Instance.Lookup(key);
            GameObject target = value as GameObject;
            if (target != null)
                return target.name;
            return value != null ? value.ToString() : "none";
        }

        static object kept;

        // Whether the flag's value is the same object as at the last call.
        public static bool SameBox()
        {
            object now = GraphObjectRegistry.Instance.Lookup("flag-first");
            bool same = now != null && ReferenceEquals(now, kept);
            kept = now;
            return same;
        }
    }
}
