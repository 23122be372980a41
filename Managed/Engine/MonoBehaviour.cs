using System.Collections;
using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // The base class of script behaviours: the engine calls their message
    // methods (Awake, Start, Update, ...) by name. The engine makes the native
    // behaviour when the component is added or loaded, never the constructor.
    [StructLayout(LayoutKind.Sequential)]
    public partial class MonoBehaviour : Behaviour
    {
        public Coroutine StartCoroutine(IEnumerator routine)
        {
            return StartCoroutine_Auto(routine);
        }
    }
}
