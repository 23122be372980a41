using System.Collections;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // The base class of script behaviours: the engine calls their message
    // methods (Awake, Start, Update, ...) by name.
    [StructLayout(LayoutKind.Sequential)]
    public class MonoBehaviour : Behaviour
    {
        public Coroutine StartCoroutine(IEnumerator routine)
        {
            return StartCoroutine_Auto(routine);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Coroutine StartCoroutine_Auto(IEnumerator routine);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void StopAllCoroutines();
    }
}
