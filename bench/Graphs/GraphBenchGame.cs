using System.Reflection;
using OrdelEngine;

namespace OrdelBench
{
    // The baseline: a behaviour whose Update does nothing.
    public class EmptyUpdate : MonoBehaviour
    {
        void Update()
        {
        }
    }

    // Readies the bench room: clones the pair of graphs and the empty
    // behaviour to their counts, under their parents; then every first-room
    // graph skips its opening (the start signal runs nothing). On request a
    // flow runs in each without end: its longest delay counting, a scene
    // animation playing slowly and a sound looping, each polled every frame.
    public class GraphBenchDriver : MonoBehaviour
    {
        public AudioClip sound;
        public GameObject pair;
        public GameObject empty;
        public int pairs = 1;
        public int empties = 1;
        static GraphBenchDriver instance;

        void Awake()
        {
            instance = this;
            Clone(pair, pairs);
            Clone(empty, empties);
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
