using System.Collections;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // The base class of script behaviours: the engine calls their message
    // methods (Awake, Start, Update, ...) by name. The engine makes the native
    // behaviour when the component is added or loaded, never the constructor.
    [StructLayout(LayoutKind.Sequential)]
    public class MonoBehaviour : Behaviour
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern MonoBehaviour();

        public Coroutine StartCoroutine(IEnumerator routine)
        {
            return StartCoroutine_Auto(routine);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Coroutine StartCoroutine_Auto(IEnumerator routine);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void StopAllCoroutines();

        // Read by the GUI pass.
        public extern bool useGUILayout
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
