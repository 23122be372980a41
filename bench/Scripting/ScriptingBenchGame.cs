using OrdelEngine;

namespace OrdelBench
{
    public class Counter : MonoBehaviour
    {
        public static int updates;

        void Update()
        {
            ++updates;
        }
    }

    // Ten of these among the thousand counters: the class a scene search asks for.
    public class Rare : MonoBehaviour
    {
    }
}
