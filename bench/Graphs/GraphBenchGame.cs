using System.Reflection;
using OrdelEngine;

namespace OrdelBench
{
    // A traced graph the size of a planet's: 30 slots over the room's objects
    // (published every frame under two keys each, with a flag), 120 nodes of
    // the planets' classes, 20 of them polled, and 10 delays; at rest no
    // flow runs.
    public class PlanetBenchGraph : GraphFrame
    {
        static readonly string[] Objects = {"Blind", "View Manager", "Driver", "Graph Registry", "Graphs", "Empties"};
        public bool Flag1;

        static NameTable Names()
        {
            string[] entries = new string[30 * 3];
            for (int i = 0; i < 30; ++i)
            {
                entries[3 * i] = "";
                entries[3 * i + 1] = "sceneObject" + (i + 1);
                entries[3 * i + 2] = Objects[i % Objects.Length];
            }
            return new NameTable("GraphBenchRoom", entries);
        }

        static readonly NameTable Table = Names();

        public PlanetBenchGraph() : base("PlanetBenchGraph", Table)
        {
            Var<bool> flag = Variable("Flag1", () => Flag1, v => Flag1 = v);
            Var<string> name = Variable("customEventName1", "");
            Slot[] slots = new Slot[30];
            for (int i = 0; i < 30; ++i)
                slots[i] = Pair("sceneObject" + (i + 1));
            TracedTexts texts = new TracedTexts().DisplayName("PlaySceneAnimationNode", "Play Scene Animation");
            for (int i = 0; i < 30; ++i)
                texts.Publish(slots[i], "sceneObject" + (i + 1) + "-first-key-0000", "sceneObject" + (i + 1) + "-second-key-0000000000000");
            texts.Publish(flag, "flag1-first-key-00000000", "flag1-second-key-0000000000000000000");
            for (int i = 0; i < 20; ++i)
                SceneAnimation("playSceneAnimation" + (i + 1), "BlindRaise", 1f, 0, true, true, slots[i % 30]);
            for (int i = 0; i < 30; ++i)
                State("setPuzzleItemState" + (i + 1), 2, slots[i]);
            for (int i = 0; i < 30; ++i)
                Visibility("setVisibility" + (i + 1), slots[i]);
            for (int i = 0; i < 10; ++i)
                Delay("delay" + (i + 1), 0.5f);
            for (int i = 0; i < 15; ++i)
                CompareText("compareString" + (i + 1), name, "event" + i);
            for (int i = 0; i < 15; ++i)
                Branch("boolBranch" + (i + 1), flag);
            Traced(texts);
        }
    }

    public class PlanetBenchGraphHost : GraphHost<PlanetBenchGraph>
    {
        protected override string CompiledVersion
        {
            get { return "1.4.0"; }
        }
    }

    // The baseline: a behaviour whose Update does nothing.
    public class EmptyUpdate : MonoBehaviour
    {
        void Update()
        {
        }
    }

    // Readies the bench room: clones the pair of graphs, the traced planet
    // and the empty behaviour to their counts, under their parents; then every first-room
    // graph skips its opening (the start signal runs nothing). On request a
    // flow runs in each without end: its longest delay counting, a scene
    // animation playing slowly and a sound looping, each polled every frame.
    public class GraphBenchDriver : MonoBehaviour
    {
        public AudioClip sound;
        public GameObject pair;
        public GameObject empty;
        public GameObject planet;
        public int pairs = 1;
        public int empties = 1;
        public int planets = 1;
        static GraphBenchDriver instance;

        void Awake()
        {
            instance = this;
            Clone(pair, pairs);
            Clone(empty, empties);
            Clone(planet, planets);
            foreach (UnnamedGraphEComponent host in FindObjectsOfType(typeof(UnnamedGraphEComponent)))
                host.IntroPending = false;
        }

        static void Clone(GameObject original, int count)
        {
            for (int i = 1; i < count; ++i)
            {
                GameObject copy = (GameObject)Instantiate(original);
                copy.transform.parent = original.transform.parent;
            }
        }

        static T Step<T>(UnnamedGraphE graph, string name) where T : class
        {
            return typeof(UnnamedGraphE).GetField(name, BindingFlags.NonPublic | BindingFlags.Instance).GetValue(graph) as T;
        }

        public static int StartFlows()
        {
            int started = 0;
            foreach (UnnamedGraphEComponent host in FindObjectsOfType(typeof(UnnamedGraphEComponent)))
            {
                UnnamedGraphE graph = host.Graph;
                DelayStep delay = Step<DelayStep>(graph, "E1");
                delay.Seconds = 1e6f;
                delay.Run();
                SceneAnimationStep animation = Step<SceneAnimationStep>(graph, "E176");
                animation.Speed = 1e-4f;
                animation.HoldInput = false;
                animation.Run();
                SoundStep loop = Step<SoundStep>(graph, "E110");
                loop.Loop = true;
                graph.SoundClip1 = instance.sound;
                loop.Run();
                ++started;
            }
            return started;
        }
    }
}
