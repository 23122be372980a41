// The script behaviour of the scaling bench: an Update that does a little
// work on its own fields and allocates nothing, as most of a game's small
// behaviours do.
using OrdelEngine;

namespace OrdelBench
{
    public class Bobber : MonoBehaviour
    {
        public float speed = 1.0f;
        float phase;

        void Update()
        {
            phase += speed * Time.deltaTime;
            if (phase > 6.2831853f)
                phase -= 6.2831853f;
        }
    }
}
