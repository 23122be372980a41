using System;

namespace OrdelEngine
{
    // The engine's frame and fixed-step clock.
    // Its calls are described in Runtime/Export/Time.bindings.
    public sealed partial class Time
    {
    }

    // The scripts' own pseudo-random generator.
    // Its calls are described in Runtime/Export/Time.bindings.
    public sealed partial class Random
    {
        // From min up to but excluding max.
        public static int Range(int min, int max)
        {
            return RandomRangeInt(min, max);
        }
    }

    // The local date and time, for the GUI's repeat timing.
    internal static class LocalClock
    {
        public static DateTime now
        {
            get { return DateTime.Now; }
        }
    }
}
