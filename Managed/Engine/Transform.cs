using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace OrdelEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public class Transform : Component
    {
        // The rotation relative to the parent's transform.
        public Quaternion localRotation
        {
            get { Quaternion value; INTERNAL_get_localRotation(out value); return value; }
            set { INTERNAL_set_localRotation(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_localRotation(out Quaternion value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_localRotation(ref Quaternion value);
    }
}
