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
    // and removed, and what it was given.
    public class ProbeNode : LogicNode
    {
        readonly HandlerList<EventArgs> outEvent = new HandlerList<EventArgs>();
        public string label = "?";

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

        public void Fire()
        {
            if (!outEvent.IsEmpty)
                outEvent.Raise(this, EventArgs.Empty);
        }
    }

    public class ProbeStep : NodeStep<ProbeNode>
    {
        public ProbeStep(GraphFrame frame, string label, params Slot[] feeds) : base(frame, label, feeds)
        {
            Node.label = label;
        }

        public void Run()
        {
            GameObject[] targets = Fill();
            Called("Execute");
            Node.Execute(targets);
        }

        public void OnOut(Action flow)
        {
            OnPlain("Out", (n, h) => n.Out += h, (n, h) => n.Out -= h, flow);
        }
    }

    // A graph another graph holds: its node's events, owner, start, updates
    // and teardown come from its holder.
    public class InnerGraph : GraphFrame
    {
        public readonly ProbeStep I1;

        public InnerGraph() : base("InnerGraph", "I")
        {
            I1 = new ProbeStep(this, "I1");
            I1.OnOut(() => Log.Add("I1 out"));
        }
    }

    // The frame's test graph: a head slot for calls, a lever hooked through
    // the custom-event relay (added when missing), a panel and a bare object
    // hooked on a game component (never added), two names the scene lacks,
    // an argument slot whose hook follows the object a flow gives it, and the
    // master's start signal; probe nodes, a delay and the bool steps.
    public class FrameGraph : GraphFrame
    {
        public const string Stamp = "1.4.0";

        public bool Started;
        public string LastEvent = "";
        public int DelaysDone;

        public readonly Slot Holder, Lever, Panel, Bare, Missing, Late, Picked;
        public readonly LazySlot Registry;
        public readonly ProbeStep T1, T3;
        public readonly DelayStep T2;
        public readonly SetBoolStep T4;
        public readonly BranchStep T5;
        public readonly InnerGraph T6;
        public readonly CallStep<TestProbe> PingHolder, PingMissing;
        public readonly CallStep<TestSwitch> FlipPicked;

        public FrameGraph() : base("FrameGraph", "T")
        {
            Holder = Head("H1", "Holder");
            Lever = Pair("L1", "Lever", CustomEvent(name => LastEvent = name, OnLever));
            Panel = Pair("P1", "Panel", SwitchHook(() => Log.Add("panel flipped")));
            Bare = Pair("P2", "Bare", SwitchHook(null));
            Missing = Pair("M1", "Missing");
            Late = Pair("X1", "Late");
            Picked = Argument("A1", SwitchHook(() => Log.Add("picked flipped")));
            LazyHooksHere();
            Registry = Master(OneShot(() => { Started = true; Log.Add("started"); }));

            T1 = new ProbeStep(this, "T1");
            T2 = Delay(2, 0.5f).Then(null, () => { ++DelaysDone; PingHolder.Run(); });
            T3 = new ProbeStep(this, "T3", Panel, Missing, Bare);
            T4 = SetBool(4);
            T5 = Branch(5);
            T6 = Subgraph("T6", new InnerGraph());
            // Entered out of order: the subscriptions still follow the nodes.
            T3.OnOut(null);
            T1.OnOut(() => Log.Add("T1 out"));

            PingHolder = Call<TestProbe>("ping holder", Holder, p => p.Ping("holder"));
            PingMissing = Call<TestProbe>("ping missing", Missing, p => p.Ping("missing"));
            FlipPicked = Call<TestSwitch>("flip picked", Picked, s => s.Flip());
        }

        Hook SwitchHook(Action flow)
        {
            FlowEntry entry = Entry(flow);
            EventHandler handler = (sender, args) => entry.Enter();
            return Component(Event<TestSwitch, EventHandler>("Flipped", entry, (c, h) => c.Flipped += h, (c, h) => c.Flipped -= h, handler));
        }

        void OnLever()
        {
            switch (LastEvent)
            {
                case "pull":
                    T2.Start();
                    break;
                case "run":
                    T3.Run();
                    break;
                case "pings":
                    PingMissing.Run();
                    PingHolder.Run();
                    break;
            }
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
                   Name(g.Registry.Value);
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

        public static void FireInner()
        {
            Graph.T6.I1.Node.Fire();
        }

        public static string Delay()
        {
            FrameGraph g = Graph;
            return g.T2.Waiting + " " + g.DelaysDone;
        }

        public static void StartDelay(float seconds)
        {
            Graph.T2.Seconds = seconds;
            Graph.T2.Start();
        }

        public static string Bools(bool value)
        {
            FrameGraph g = Graph;
            bool variable = !value;
            if (value)
                g.T4.True(ref variable);
            else
                g.T4.False(ref variable);
            bool taken = g.T5.In(variable);
            return variable + " " + g.T4.Value + " " + taken + " " + g.T5.True + " " + g.T5.False;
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

        public static void DestroyHost()
        {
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

        // A host added at run time, after the registry's start signal went out.
        public static void AddLateHost()
        {
            new GameObject("Late Host").AddComponent<FrameGraphHost>();
        }
    }
}
