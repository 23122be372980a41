namespace OrdelEngine
{
    // The script-side face of the engine's clip stack: every operation that
    // changes the coordinate frame hands the current event in, so that its
    // pointer is re-expressed in the new local coordinates. The internal
    // calls are described in Runtime/Export/GUI.bindings.
    internal sealed partial class GUIClip
    {
        private GUIClip()
        {
        }

        internal static void Push(Rect screenRect)
        {
            Push(Event.current, Event.current.type, screenRect, Vector2.zero, Vector2.zero, false);
        }

        internal static void Push(Rect screenRect, Vector2 scrollOffset)
        {
            Push(Event.current, Event.current.type, screenRect, scrollOffset, Vector2.zero, false);
        }

        internal static void Pop()
        {
            Pop(Event.current, Event.current.type);
        }

        internal static Vector2 Unclip(Vector2 pos)
        {
            return Unclip_Vector2_icall(pos);
        }

        internal static Rect Unclip(Rect rect)
        {
            return Unclip_Rect_icall(rect);
        }

        internal static Vector2 Clip(Vector2 absolutePos)
        {
            return Clip_Vector2_icall(absolutePos);
        }
    }
}
