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
}
