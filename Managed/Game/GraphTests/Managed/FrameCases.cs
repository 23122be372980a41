using System;
using System.Collections.Generic;
using OrdelEngine;

namespace OrdelTests
{
    // A game component with one event, counting its subscribers.
    public class TestSwitch : MonoBehaviour
    {
        EventHandler flipped;
        public int subscribers;

        public event EventHandler Flipped
        {
            add { lock (this) { flipped += value; ++subscribers; } }
            remove { lock (this) { if (flipped != null && Array.IndexOf(flipped.GetInvocationList(), value) >= 0) --subscribers; flipped -= value; } }
        }

        public void Flip()
        {
            EventHandler handler = flipped;
            if (handler != null)
                handler(this, EventArgs.Empty);
        }
    }

    // What a call step reaches.
    public class TestProbe : MonoBehaviour
    {
        public void Ping(string what)
        {
            Log.Add("ping " + what);
        }
    }

    // A node that says when it gets its owner, when its event is subscribed
    // and removed, what it was given, and (while ticking) its updates.
    public class ProbeNode : LogicNode
    {
        readonly HandlerList<EventArgs> outEvent = new HandlerList<EventArgs>();
        public string label = "?";
        public static bool Ticking;

        public event EventHandler<EventArgs> Out
        {
            add { Log.Add("add Out " + label); outEvent.Add(this, value); }
            remove { Log.Add("remove Out " + label); outEvent.Remove(this, value); }
        }

        public override void SetOwner(GameObject owner)
        {
            Log.Add("owner " + label + " " + (owner != null ? owner.name : "null"));
        }

        public void Execute(GameObject[] targets)
        {
            string names = "";
            for (int i = 0; i < targets.Length; ++i)
                names += (i > 0 ? "," : "") + (targets[i] != null ? targets[i].name : "null");
            Log.Add(label + " " + targets.Length + " " + names);
        }

        public void Tick()
        {
            if (Ticking)
                Log.Add("tick " + label);
        }

        public void Fire()
        {
            if (!outEvent.IsEmpty)
                outEvent.Raise(this, EventArgs.Empty);
        }
    }

    // A step family of the tests' own, as a graph helper adds one.
    public class ProbeStep : NodeStep<ProbeNode>
    {
        public ProbeStep(GraphFrame frame, string label, params Slot[] feeds) : base(frame, label, "Execute", feeds)
        {
            Node.label = label;
            Raises("Out", (n, h) => n.Out += h, (n, h) => n.Out -= h);
            Polled(Node.Tick);
        }

        protected override void Execute()
        {
            Node.Execute(Fill());
        }
    }

    // A graph another graph holds: its node's event raises the graph's own
    // event; its input starts its delay, whose running flag it gives its holder.
    public class InnerGraph : GraphFrame
    {
        public sealed class LogicEventArgs : EventArgs
        {
        }

        public readonly GraphEvent<LogicEventArgs> Raised;
        public readonly ProbeStep P1;
        public readonly DelayStep P2;

        public InnerGraph(string letter) : base("InnerGraph" + letter, FrameGraph.Table)
        {
            Slot holder = Head("H1");
            Raised = DeclareGraphEvent<LogicEventArgs>();
            P1 = new ProbeStep(this, letter + "1");
            P2 = Delay(letter + "2", 1f);
            P1.On("Out", "out");
            Flow("out", R(1, Call<TestProbe>("ping", holder, p => p.Ping(letter + "1 out"))), R(2, RaiseGraphEvent("raise", Raised)));
            Flow("begin", R(1, P2));
        }

        public void Begin()
        {
            Input("begin");
        }

        public event EventHandler<LogicEventArgs> GraphEvent
        {
            add { Raised.Add(value); }
            remove { Raised.Remove(value); }
        }
    }

    // The frame's test graph: a head slot for calls, a lever hooked through
    // the custom-event relay (added when missing) whose event names pick a
    // flow, a panel and a bare object hooked on a game component (never
    // added), two names the scene lacks, an argument slot whose hook follows
    // the object a flow gives it, a pair on the master object and the
    // master's lazy start signal; probe nodes, a delay, the bool steps, two
    // held graphs (one registers its node events, one does not) and a mirror
    // of the first's flag.
    public class FrameGraph : GraphFrame
    {
        public const string Stamp = "1.4.0";

        public static readonly NameTable Table = new NameTable("FrameRoom",
            "", "H1", "Holder", "", "L1", "Lever", "", "P1", "Panel", "", "P2", "Bare", "", "M1", "Missing", "", "X1", "Late",
            "", "P3", "B", "FrameGraph", "P3", "A");

        public bool Started;
        public string LastEvent = "";
        public int DelaysDone;
        public bool Flag;

        public readonly Slot Holder, Lever, Panel, Bare, Missing, Late, Picked, OwnA, OnMaster;
        public readonly LazySlot Registry;
        public readonly ProbeStep T1, T3;
        public readonly DelayStep T2;
        public readonly SetBoolStep T4;
        public readonly BranchStep T5;
        public readonly InnerGraph T6, T7;
        public readonly MirrorPoll InnerRunning;
        public readonly CallStep<TestProbe> PingHolder, PingMissing;
        public readonly CallStep<TestSwitch> FlipPicked;

        public FrameGraph() : base("FrameGraph", Table)
        {
            Var<string> lastEvent = Variable("LastEvent", () => LastEvent, v => LastEvent = v);
            Var<bool> flag = Variable("Flag", () => Flag, v => Flag = v);
            Var<bool> started = Variable("Started", () => Started, v => Started = v);
            Var<int> delaysDone = Variable("DelaysDone", () => DelaysDone, v => DelaysDone = v);

            Holder = Head("H1");
            Lever = Pair("L1", CustomEvent(lastEvent, null, "lever"));
            Panel = Pair("P1", SwitchHook("panel flipped"));
            Bare = Pair("P2", SwitchHook(null));
            Missing = Pair("M1");
            Late = Pair("X1");
            Picked = Argument("A1", SwitchHook("picked flipped"));
            OwnA = Pair("P3");
            OnMaster = MasterPair("R1");
            LazyHooksHere();
            Registry = Master(OneShot("started"));

            T1 = new ProbeStep(this, "T1");
            T2 = Delay("T2", 0.5f).After("delay done");
            T6 = Hold("T6", new InnerGraph("I"), true);
            T3 = new ProbeStep(this, "T3", Panel, Missing, Bare);
            T4 = SetBool("T4", flag);
            T5 = Branch("T5", flag);
            T7 = Hold("T7", new InnerGraph("J"), false);
            CompareTextStep pull = CompareText("T8", lastEvent, "pull");
            CompareTextStep run = CompareText("T9", lastEvent, "run");
            CompareTextStep pings = CompareText("T10", lastEvent, "pings");
            CompareTextStep order = CompareText("T11", lastEvent, "order");
            CompareTextStep begin = CompareText("T12", lastEvent, "begin");
            CounterStep count = Counter("T13", 0, 1000, delaysDone);
            SetBoolStep startedNow = SetBool("T14", started);
            InnerRunning = Mirror("T6 running", T6, 0);
            T1.On("Out", "T1 out");
            OnGraphEvent(T6, "inner raised");

            PingHolder = Call<TestProbe>("ping holder", Holder, p => p.Ping("holder"));
            PingMissing = Call<TestProbe>("ping missing", Missing, p => p.Ping("missing"));
            FlipPicked = Call<TestSwitch>("flip picked", Picked, s => s.Flip());

            Flow("lever",
                 R(1, pull, If(Socket.Same, 6)),
                 R(2, run, If(Socket.Same, 7)),
                 R(3, pings, If(Socket.Same, 8, 9)),
                 R(4, order, If(Socket.Same, 10)),
                 R(5, begin, If(Socket.Same, 14)),
                 R(6, T2),
                 R(7, T3),
                 R(8, PingMissing),
                 R(9, PingHolder),
                 R(10, Ping("a"), Then(11, 12)),
                 R(11, Ping("b"), Then(13)),
                 R(12, Ping("d")),
                 R(13, Ping("c")),
                 R(14, EnterHeld("begin inner", T6, g => g.Begin())));
            Flow("delay done", R(1, count), R(2, PingHolder));
            Flow("T1 out", R(1, Ping("T1 out")));
            Flow("panel flipped", R(1, Ping("panel flipped")));
            Flow("picked flipped", R(1, Ping("picked flipped")));
            Flow("started", R(1, startedNow.True), R(2, Ping("started")));
            Flow("inner raised", R(1, Ping("inner raised")));
        }

        CallStep<TestProbe> Ping(string word)
        {
            return Call<TestProbe>("ping " + word, Holder, p => p.Ping(word));
        }

        Hook SwitchHook(string flow)
        {
            return ComponentHook(PlainEvent<TestSwitch>("Flipped", flow, (c, h) => c.Flipped += h, (c, h) => c.Flipped -= h));
        }
    }

    public class FrameGraphHost : GraphHost<FrameGraph>
    {
        protected override string CompiledVersion
        {
            get { return FrameGraph.Stamp; }
        }

        public bool Started
        {
            get { return Graph != null && Graph.Started; }
        }
    }

    // A host built for another runtime.
    public class StaleFrameGraphHost : FrameGraphHost
    {
        protected override string CompiledVersion
        {
            get { return "0.0.0"; }
        }
    }

    // A graph whose table names a label its level's names lack.
    public class MisnamedGraph : GraphFrame
    {
        public MisnamedGraph() : base("MisnamedGraph", FrameGraph.Table)
        {
            Pair("Q9");
            Flow("one", R(1, Delay("N1", 1f), Then("none")));
            Flow("two", R(1, Delay("N2", 1f), Then(2)), R(2, Delay("N3", 1f), Then(3)));
        }
    }

    public class MisnamedGraphHost : GraphHost<MisnamedGraph>
    {
        protected override string CompiledVersion
        {
            get { return FrameGraph.Stamp; }
        }
    }

    public static class FrameCases
    {
        static FrameGraph Graph
        {
            get { return GameObject.Find("Frame Host").GetComponent<FrameGraphHost>().Graph; }
        }

        static string Name(GameObject target)
        {
            return target != null ? target.name : "null";
        }

        public static string Slots()
        {
            FrameGraph g = Graph;
            return Name(g.Holder.Value) + " " + Name(g.Lever.Value) + "/" + Name(g.Lever.Twin) + " " + Name(g.Panel.Value) + " " +
                   Name(g.Bare.Value) + " " + Name(g.Missing.Value) + " " + Name(g.Late.Value) + " " + Name(g.Picked.Value) + " " +
                   Name(g.OwnA.Value) + " " + Name(g.OnMaster.Value) + " " + Name(g.Registry.Value);
        }

        public static string Components()
        {
            return (GameObject.Find("Lever").GetComponent<kSplice_CustomEvent>() != null) + " " +
                   (GameObject.Find("Bare").GetComponent<TestSwitch>() != null) + " " + Subscribers("Panel") + " " +
                   Subscribers("A") + " " + Subscribers("B");
        }

        static int Subscribers(string name)
        {
            TestSwitch s = GameObject.Find(name).GetComponent<TestSwitch>();
            return s != null ? s.subscribers : -1;
        }

        public static void Send(string eventName)
        {
            RelayNamedEvent.SendToAll(eventName, null, null);
        }

        public static void Flip(string name)
        {
            GameObject.Find(name).GetComponent<TestSwitch>().Flip();
        }

        public static void Pick(string name)
        {
            Graph.Picked.Take(name == "" ? null : GameObject.Find(name));
        }

        public static void SyncAgain()
        {
            Graph.SyncSceneHooks();
        }

        public static void MakeLate()
        {
            new GameObject("Late");
        }

        public static void MakeRegistry()
        {
            new GameObject("Registry").AddComponent<GraphObjectRegistry>();
        }

        public static void RunProbe()
        {
            Graph.T3.Run();
        }

        public static int TargetLength()
        {
            return Graph.T3.Targets.Length;
        }

        public static void FireT1()
        {
            Graph.T1.Node.Fire();
        }

        public static void FireInner(string which)
        {
            (which == "I" ? Graph.T6 : Graph.T7).P1.Node.Fire();
        }

        public static void Ticking(bool on)
        {
            ProbeNode.Ticking = on;
        }

        public static string Delay()
        {
            FrameGraph g = Graph;
            return g.T2.Waiting + " " + g.DelaysDone;
        }

        public static void StartDelay(float seconds)
        {
            Graph.T2.Seconds = seconds;
            Graph.T2.Run();
        }

        public static string Mirror()
        {
            FrameGraph g = Graph;
            return g.T6.P2.Waiting + " " + g.InnerRunning.Flag;
        }

        public static string Bools(bool value)
        {
            FrameGraph g = Graph;
            g.Flag = !value;
            if (value)
                g.T4.True.Run();
            else
                g.T4.False.Run();
            g.T5.Run();
            return g.Flag + " " + g.T4.Value + " " + g.T5.Value + " " + g.T5.Holds(Socket.True) + " " + g.T5.Holds(Socket.False);
        }

        public static void FlipPicked()
        {
            Graph.FlipPicked.Run();
        }

        public static int Mark()
        {
            return Graph.Trace.Mark;
        }

        public static string Trace(int mark)
        {
            return Graph.Trace.Since(mark, -1);
        }

        // Each kind's word against the kind's own name, and the kind each
        // word (and a name of none) reads back as, in any case.
        public static string TraceWords()
        {
            string text = "";
            foreach (GraphTrace.Kind kind in Enum.GetValues(typeof(GraphTrace.Kind)))
            {
                GraphTrace.Kind read;
                bool found = GraphTrace.TryParseKind(kind.ToString().ToUpperInvariant(), out read);
                text += (GraphTrace.Word(kind) == kind.ToString().ToLowerInvariant() && found && read == kind) ? "+" : "-" + kind;
            }
            GraphTrace.Kind none;
            return text + " " + GraphTrace.TryParseKind("checkpoints", out none) + " " + GraphTrace.TryParseKind("", out none);
        }

        public static int RelayCount()
        {
            return Graph.RelayCount;
        }

        // The held graph's event: its sender and whether two raises gave
        // two arguments objects, as a handler of the test sees them.
        public static string RaiseInnerTwice()
        {
            InnerGraph inner = Graph.T6;
            List<object> seen = new List<object>();
            EventHandler<InnerGraph.LogicEventArgs> handler = (sender, args) => { seen.Add(sender); seen.Add(args); };
            inner.GraphEvent += handler;
            inner.P1.Node.Fire();
            inner.P1.Node.Fire();
            inner.GraphEvent -= handler;
            bool fromGraph = seen.Count == 4 && ReferenceEquals(seen[0], inner) && ReferenceEquals(seen[2], inner);
            bool fresh = seen.Count == 4 && seen[1] != null && !ReferenceEquals(seen[1], seen[3]);
            return seen.Count / 2 + " " + fromGraph + " " + fresh + " " + inner.Raised.Subscribed;
        }

        static FrameGraph destroyed;

        // Of the graph whose host was destroyed last, else of the live one.
        public static bool InnerSubscribed()
        {
            return (destroyed ?? Graph).T6.Raised.Subscribed;
        }

        public static void DestroyHost()
        {
            destroyed = Graph;
            OrdelEngine.Object.DestroyImmediate(GameObject.Find("Frame Host"));
        }

        public static bool HostStarted(string name)
        {
            return GameObject.Find(name).GetComponent<FrameGraphHost>().Started;
        }

        public static bool HostHasGraph(string name)
        {
            return GameObject.Find(name).GetComponent<FrameGraphHost>().Graph != null;
        }

        public static string MasterPairOf(string host)
        {
            return Name(GameObject.Find(host).GetComponent<FrameGraphHost>().Graph.OnMaster.Value);
        }

        // The game graphs' hosts that no exposed table made (a made host takes
        // its clips by name, IGraphClipHost), by name: none, so that no host is
        // written by hand.
        public static string HandWrittenHosts()
        {
            List<string> names = new List<string>();
            foreach (Type type in typeof(GraphFrame).Assembly.GetTypes())
            {
                if (typeof(GraphComponent).IsAssignableFrom(type) && !type.IsAbstract && !type.IsGenericTypeDefinition &&
                    !typeof(IGraphClipHost).IsAssignableFrom(type))
                    names.Add(type.Name);
            }
            names.Sort();
            return string.Join(" ", names.ToArray());
        }

        // A host added at run time, after the registry's start signal went out.
        public static void AddLateHost()
        {
            new GameObject("Late Host").AddComponent<FrameGraphHost>();
        }

        // The wiring of a graph whose tables do not hold together: its errors
        // are logged when it is first used.
        public static int WireMisnamed()
        {
            return new MisnamedGraph().Nodes.Count;
        }

        // A host made on an inactive object: made now, woken when the object
        // is activated.
        static T MakeSleeping<T>() where T : Component
        {
            GameObject holder = new GameObject("Sleeping Host");
            holder.active = false;
            return holder.AddComponent<T>();
        }

        static MisnamedGraphHost sleeping;

        public static void MakeSleepingMisnamedHost()
        {
            sleeping = MakeSleeping<MisnamedGraphHost>();
        }

        public static void WakeMisnamedHost()
        {
            sleeping.gameObject.active = true;
        }

        public static int MisnamedHostNodes()
        {
            return sleeping.Graph.Nodes.Count;
        }

        static FrameGraphHost sleepingFrame;

        public static void MakeSleepingFrameHost()
        {
            sleepingFrame = MakeSleeping<FrameGraphHost>();
        }

        public static void WakeSleepingFrameHost()
        {
            sleepingFrame.gameObject.active = true;
        }

        public static void FireSleepingHostsT1()
        {
            sleepingFrame.Graph.T1.Node.Fire();
        }
    }
}
