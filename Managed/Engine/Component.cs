using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // Base of every managed twin of an engine component.
    [StructLayout(LayoutKind.Sequential)]
    public class Component : Object
    {
        // The transform of the game object the component is attached to.
        public Transform transform
        {
            get { return InternalGetTransform(); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern Transform InternalGetTransform();
    }
}
