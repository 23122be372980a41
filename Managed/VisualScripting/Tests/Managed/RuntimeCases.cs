using System;
using System.Text;
using OrdelEngine;

namespace OrdelTests
{
    // Handler lists, the graph log, graph hosts and the master registry.
    public static class RuntimeCases
    {
        private static HandlerList<EventArgs> list;
        private static StringBuilder calls;
        private static readonly object owner = new object();

        private static void A(object sender, EventArgs args)
        {
            calls.Append('A');
            if (onA != null)
                onA();
        }

        private static void B(object sender, EventArgs args)
        {
            calls.Append('B');
        }

        private static void C(object sender, EventArgs args)
        {
            calls.Append('C');
        }

        private static Action onA;

        // Each scenario: its handlers in order, what A does when it runs, two
        // raises; the calls of each raise, raises separated by '/'.
        public static string HandlerList(int scenario)
        {
            list = new HandlerList<EventArgs>();
            calls = new StringBuilder();
            onA = null;
            switch (scenario)
            {
                case 0: // added twice, then one taken out, then one never added
                    list.Add(owner, A);
                    list.Add(owner, A);
                    Raise();
                    list.Remove(owner, A);
                    Raise();
                    list.Remove(owner, B);
                    break;
                case 1: // A takes itself out
                    list.Add(owner, A);
                    list.Add(owner, B);
                    onA = delegate { list.Remove(owner, A); };
                    Raise();
                    break;
                case 2: // A takes out B, which comes after it
                    list.Add(owner, A);
                    list.Add(owner, B);
                    onA = delegate { list.Remove(owner, B); };
                    Raise();
                    break;
                case 3: // A adds C
                    list.Add(owner, A);
                    list.Add(owner, B);
                    onA = delegate { list.Add(owner, C); onA = null; };
                    Raise();
                    break;
                case 4: // A takes out B, which came before it
                    list.Add(owner, B);
                    list.Add(owner, A);
                    onA = delegate { list.Remove(owner, B); };
                    Raise();
                    break;
            }
            Raise();
            return calls.ToString() + " " + list.Count;
        }

        private static void Raise()
        {
            if (calls.Length != 0)
                calls.Append('/');
            list.Raise(owner, new EventArgs());
        }

        // One log line per level, in the order 0, 1, 2, 3, 7, -1, none.
        public static void LogLevels()
        {
            int[] levels = { 0, 1, 2, 3, 7, -1 };
            for (int i = 0; i < levels.Length; ++i)
                LogicNode.GraphDebugLog("level " + levels[i], levels[i]);
            LogicNode.GraphDebugLog("no level");
        }

        // The master object with its registry, the lever, the door with a
        // renderer and a short chime, and a host of the lever graph on the lever.
        public static void LeverScene(bool stale, bool registry)
        {
            if (registry)
                Make.Object("Master").AddComponent<GraphObjectRegistry>();
            GameObject lever = Make.Object("Lever");
            GameObject door = Make.Object("Door");
            door.AddComponent<MeshRenderer>();
            AudioSource chime = door.AddComponent<AudioSource>();
            chime.clip = Make.Clip("Chime", 2048);
            if (stale)
                lever.AddComponent<StaleLeverGraphHost>();
            else
                lever.AddComponent<LeverGraphHost>();
        }

        public static void Pull()
        {
            RelayNamedEvent.SendToAll("pull", null, null);
        }

        // Whether the host still has its graph, the start signal and pulls
        // it saw, the door's renderer, whether its chime plays, and the
        // custom-event nodes on the lever.
        public static string LeverState()
        {
            LeverGraphHost host = GameObject.Find("Lever").GetComponent<LeverGraphHost>();
            GameObject door = GameObject.Find("Door");
            LeverGraph graph = host.Graph;
            return (graph != null ? "graph" : "no graph") + " started " + (graph != null && graph.Started)
                   + " pulls " + (graph != null ? graph.Pulls : 0) + " door " + door.renderer.enabled + " chime "
                   + door.audio.isPlaying + " nodes " + GameObject.Find("Lever").GetComponents<kSplice_CustomEvent>().Length;
        }

        public static void SetLeverDelay(float seconds)
        {
            GameObject.Find("Lever").GetComponent<LeverGraphHost>().Delay = seconds;
        }

        public static void AddRegistry()
        {
            Make.Object("Master").AddComponent<GraphObjectRegistry>();
        }

        public static void DestroyLever()
        {
            OrdelEngine.Object.Destroy(GameObject.Find("Lever").GetComponent<LeverGraphHost>());
        }

        // Handlers left on the lever's custom-event node and on the master's
        // start event.
        public static string LeverHandlerCounts()
        {
            return Counted(GameObject.Find("Lever").GetComponent<kSplice_CustomEvent>(), "customEvent") + " "
                   + Counted(GameObject.Find("Master").GetComponent<kSplice_OneShotEvent>(), "fired");
        }

        private static int Counted(object node, string field)
        {
            object handlers = node.GetType()
                                  .GetField(field, System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Instance)
                                  .GetValue(node);
            return (int)handlers.GetType().GetProperty("Count").GetValue(handlers, null);
        }
    }
}
