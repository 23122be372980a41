using System;
using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // Base of managed holders of native records that are not engine objects.
    // Two holders are equal when they hold the same record; a holder whose
    // record is gone equals null.
    [StructLayout(LayoutKind.Sequential)]
    public class NativeReference
    {
        internal IntPtr m_Ptr;

        private static bool CompareRefs(NativeReference a, NativeReference b)
        {
            bool aNull = (object)a == null;
            bool bNull = (object)b == null;
            if (aNull && bNull)
                return true;
            IntPtr aPtr = aNull ? IntPtr.Zero : a.m_Ptr;
            if (!bNull)
                return aPtr == b.m_Ptr;
            return aPtr == IntPtr.Zero;
        }

        public static bool operator ==(NativeReference a, NativeReference b)
        {
            return CompareRefs(a, b);
        }

        public static bool operator !=(NativeReference a, NativeReference b)
        {
            return !CompareRefs(a, b);
        }

        public static implicit operator bool(NativeReference exists)
        {
            return exists != null;
        }

        public override bool Equals(object other)
        {
            return CompareRefs(other as NativeReference, this);
        }

        public override int GetHashCode()
        {
            return unchecked((int)m_Ptr.ToInt64());
        }
    }
}
