
namespace OrdelEngine
{
    // Editor gizmos; the player draws none.
    public sealed partial class Gizmos
    {
        private Gizmos()
        {
        }

        public static void DrawIcon(Vector3 center, string name)
        {
            INTERNAL_CALL_DrawIcon(ref center, name, true);
        }
    }
}
