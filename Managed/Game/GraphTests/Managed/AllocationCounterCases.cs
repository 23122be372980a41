using System;
using System.Threading;

namespace OrdelTests
{
    // Garbage whose finalizer allocates, as the runtime's own finalizers do
    // after a full collection, and an allocation on the calling thread: what
    // the allocation counter must tell apart.
    public class AllocatingFinalizer
    {
        public static object Made;
        public static int Finalized;

        ~AllocatingFinalizer()
        {
            Made = new int[8];
            Interlocked.Increment(ref Finalized);
        }
    }

    public static class AllocationCounterCases
    {
        public static void MakeGarbage(int count)
        {
            for (int i = 0; i < count; ++i)
                new AllocatingFinalizer();
        }

        // A full collection, then waits while the finalizer thread runs the
        // garbage's finalizers.
        public static void Collect()
        {
            GC.Collect();
            GC.WaitForPendingFinalizers();
        }

        public static int Finalized()
        {
            return Volatile.Read(ref AllocatingFinalizer.Finalized);
        }

        public static void Allocate()
        {
            AllocatingFinalizer.Made = new object();
        }
    }
}
