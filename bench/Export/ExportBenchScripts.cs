using System.Runtime.CompilerServices;
using OrdelEngine;

namespace OrdelBench
{
    // Internal calls with the signatures of engine bindings whose native
    // functions do no engine work: the baselines of the comparisons.
    public static class Bare
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void GetPosition(Transform self, out Vector3 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetPosition(Transform self, ref Vector3 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float GetFloat();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool Compare(Object lhs, Object rhs);

        // The same managed shape as the engine's value-type property.
        public static Vector3 Position(Transform self)
        {
            Vector3 value;
            GetPosition(self, out value);
            return value;
        }
    }

    // Loops of calls, so that one invoke from native code pays for many.
    public static class Loops
    {
        private static Transform s_Transform;
        private static GameObject s_Other;

        // The objects the loops work on; made once by the bench.
        public static void Setup()
        {
            s_Transform = new GameObject("Bench").transform;
            s_Other = new GameObject("Other");
        }

        public static float PositionGet(int count)
        {
            Transform t = s_Transform;
            float sum = 0f;
            for (int i = 0; i < count; i++)
                sum += t.position.x;
            return sum;
        }

        public static float BarePositionGet(int count)
        {
            Transform t = s_Transform;
            float sum = 0f;
            for (int i = 0; i < count; i++)
                sum += Bare.Position(t).x;
            return sum;
        }

        public static float PositionSet(int count)
        {
            Transform t = s_Transform;
            Vector3 position = new Vector3(1f, 2f, 3f);
            for (int i = 0; i < count; i++)
                t.position = position;
            return 0f;
        }

        public static float BarePositionSet(int count)
        {
            Transform t = s_Transform;
            Vector3 position = new Vector3(1f, 2f, 3f);
            for (int i = 0; i < count; i++)
                Bare.SetPosition(t, ref position);
            return 0f;
        }

        public static float DeltaTime(int count)
        {
            float sum = 0f;
            for (int i = 0; i < count; i++)
                sum += Time.deltaTime;
            return sum;
        }

        public static float BareFloat(int count)
        {
            float sum = 0f;
            for (int i = 0; i < count; i++)
                sum += Bare.GetFloat();
            return sum;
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

        public static float BareEquality(int count)
        {
            Object a = s_Transform;
            Object b = s_Other;
            int equal = 0;
            for (int i = 0; i < count; i++)
                if (Bare.Compare(a, b))
                    ++equal;
            return equal;
        }
    }
}
