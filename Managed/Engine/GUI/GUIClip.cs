using System.Runtime.CompilerServices;

namespace OrdelEngine
{
    // The script-side face of the engine's clip stack: every operation that
    // changes the coordinate frame hands the current event in, so that its
    // pointer is re-expressed in the new local coordinates.
    internal sealed class GUIClip
    {
        private GUIClip()
        {
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Begin(Event evt, EventType type);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void End(EventType type);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void EndThroughException();

        internal static void Push(Rect screenRect)
        {
            Push(Event.current, Event.current.type, screenRect, Vector2.zero, Vector2.zero, false);
        }

        internal static void Push(Rect screenRect, Vector2 scrollOffset)
        {
            Push(Event.current, Event.current.type, screenRect, scrollOffset, Vector2.zero, false);
        }

        internal static void Push(Event evt, EventType type, Rect screenRect, Vector2 scrollOffset, Vector2 renderOffset, bool resetOffset)
        {
            INTERNAL_CALL_Push(evt, type, ref screenRect, ref scrollOffset, ref renderOffset, resetOffset);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Push(Event evt, EventType type, ref Rect screenRect, ref Vector2 scrollOffset,
                                                      ref Vector2 renderOffset, bool resetOffset);

        internal static void Pop()
        {
            Pop(Event.current, Event.current.type);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Pop(Event evt, EventType type);

        internal static Matrix4x4 GetMatrix()
        {
            Matrix4x4 matrix;
            GetMatrix(out matrix);
            return matrix;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void GetMatrix(out Matrix4x4 matrix);

        internal static void SetMatrix(Event evt, EventType type, Matrix4x4 matrix)
        {
            INTERNAL_CALL_SetMatrix(evt, type, ref matrix);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_SetMatrix(Event evt, EventType type, ref Matrix4x4 matrix);

        internal static Vector2 Unclip(Vector2 pos)
        {
            INTERNAL_CALL_Unclip_Vector2_icall(ref pos);
            return pos;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Unclip_Vector2_icall(ref Vector2 pos);

        internal static Rect Unclip(Rect rect)
        {
            INTERNAL_CALL_Unclip_Rect_icall(ref rect);
            return rect;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Unclip_Rect_icall(ref Rect rect);

        internal static Vector2 Clip(Vector2 absolutePos)
        {
            INTERNAL_CALL_Clip_Vector2_icall(ref absolutePos);
            return absolutePos;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Clip_Vector2_icall(ref Vector2 absolutePos);

        internal static Rect visibleRect
        {
            get { Rect rect; INTERNAL_get_visibleRect(out rect); return rect; }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_get_visibleRect(out Rect rect);

        internal static extern bool enabled { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        internal static Vector2 GetAbsoluteMousePosition()
        {
            Vector2 position;
            INTERNAL_GetAbsoluteMousePosition(out position);
            return position;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_GetAbsoluteMousePosition(out Vector2 position);
    }
}
