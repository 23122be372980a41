using System;
using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // The managed twin of an engine object. The native side writes both header
    // fields when it links the twin and clears the cached pointer when the
    // native object goes; it finds them through the runtime's field offsets,
    // so the fields keep their declared order.
    [StructLayout(LayoutKind.Sequential)]
    public class Object
    {
        private int m_InstanceID;
        private IntPtr m_CachedPtr;

        public Object()
        {
        }

        public int GetInstanceID()
        {
            return m_InstanceID;
        }

        public override int GetHashCode()
        {
            return m_InstanceID;
        }
    }
}
