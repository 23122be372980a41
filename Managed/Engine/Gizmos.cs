using System.Runtime.CompilerServices;

namespace OrdelEngine
{
    // Editor gizmos; the player draws none.
    public sealed class Gizmos
    {
        private Gizmos()
        {
        }

        public static void DrawIcon(Vector3 center, string name)
        {
            INTERNAL_CALL_DrawIcon(ref center, name, true);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_DrawIcon(ref Vector3 center, string name, bool allowScaling);
    }
}
