using System.Runtime.CompilerServices;

namespace OrdelBench
{
    public static class RoundTrip
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int NativeIncrement(int value);

        // Native code calls this; it calls back into native code once.
        public static int Call(int value)
        {
            return NativeIncrement(value);
        }
    }
}
