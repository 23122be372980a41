using System;
using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // Values a coroutine yields to tell the engine when to resume it.
    [StructLayout(LayoutKind.Sequential)]
    public class YieldInstruction
    {
    }

    // Resumes after the given number of seconds of game time. The engine
    // reads the first field.
    [StructLayout(LayoutKind.Sequential)]
    public sealed class WaitForSeconds : YieldInstruction
    {
        internal float m_Seconds;

        public WaitForSeconds(float seconds)
        {
            m_Seconds = seconds;
        }
    }

    // Resumes after the next fixed step.
    public sealed class WaitForFixedUpdate : YieldInstruction
    {
    }

    // Resumes at the end of the frame.
    public sealed class WaitForEndOfFrame : YieldInstruction
    {
    }

    // A running coroutine, handed back by StartCoroutine; yielding it waits
    // until it finishes. The first field is the engine's coroutine record.
    [StructLayout(LayoutKind.Sequential)]
    public sealed partial class Coroutine : YieldInstruction
    {
        internal IntPtr m_Ptr;

        private Coroutine()
        {
        }

        ~Coroutine()
        {
            ReleaseCoroutine();
        }
    }

    // An engine operation that completes later; yielding it waits for it.
    // The first field is the engine's operation.
    [StructLayout(LayoutKind.Sequential)]
    public partial class AsyncOperation : YieldInstruction
    {
        internal IntPtr m_Ptr;

        public AsyncOperation()
        {
        }

        ~AsyncOperation()
        {
            InternalDestroy();
        }
    }

    // The creation of an asset bundle from memory; the bundle once it is done.
    [StructLayout(LayoutKind.Sequential)]
    public sealed partial class AssetBundleCreateRequest : AsyncOperation
    {
    }
}
