using OrdelEngine;

namespace OrdelBench
{
    // Loops of internal calls, so that one invoke from native code pays for
    // many calls.
    public static class Loops
    {
        public static float DeltaTime(int count)
        {
            float sum = 0f;
            for (int i = 0; i < count; i++)
                sum += Time.deltaTime;
            return sum;
        }

        public static float SetTimeScale(int count)
        {
            for (int i = 0; i < count; i++)
                Time.timeScale = 1f;
            return 0f;
        }

        public static float MousePosition(int count)
        {
            float sum = 0f;
            for (int i = 0; i < count; i++)
                sum += Input.mousePosition.x;
            return sum;
        }

        public static float SetCompositionCursor(int count)
        {
            Vector2 position = new Vector2(1f, 2f);
            for (int i = 0; i < count; i++)
                Input.compositionCursorPos = position;
            return 0f;
        }

        private static Transform s_Transform;
        private static GameObject s_Other;

        // The objects the loops below work on; made once by the bench.
        public static Transform Setup()
        {
            s_Transform = new GameObject("Bench").transform;
            s_Other = new GameObject("Other");
            return s_Transform;
        }

        public static float PositionRoundTrip(int count)
        {
            Transform t = s_Transform;
            for (int i = 0; i < count; i++)
                t.position = t.position;
            return 0f;
        }

        public static float ObjectEquality(int count)
        {
            Object a = s_Transform;
            Object b = s_Other;
            int equal = 0;
            for (int i = 0; i < count; i++)
                if (a == b)
                    ++equal;
            return equal;
        }
    }
}
