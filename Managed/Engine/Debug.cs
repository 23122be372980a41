using System;
using System.IO;
using System.Text;

namespace OrdelEngine
{
    // Script messages into the engine's log.
    public sealed partial class Debug
    {
        private const string NullMessage = "Null";

        public static void DrawLine(Vector3 start, Vector3 end, Color color, float duration)
        {
            INTERNAL_CALL_DrawLine(ref start, ref end, ref color, duration, true);
        }

        public static void DrawLine(Vector3 start, Vector3 end, Color color)
        {
            INTERNAL_CALL_DrawLine(ref start, ref end, ref color, 0f, true);
        }

        public static void DrawLine(Vector3 start, Vector3 end)
        {
            Color color = Color.white;
            INTERNAL_CALL_DrawLine(ref start, ref end, ref color, 0f, true);
        }

        public static void Log(object message)
        {
            Internal_Log(0, message != null ? message.ToString() : NullMessage, null);
        }

        public static void LogWarning(object message)
        {
            Internal_Log(1, message.ToString(), null);
        }

        public static void LogWarning(object message, Object context)
        {
            Internal_Log(1, message.ToString(), context);
        }

        public static void LogError(object message)
        {
            Internal_Log(2, message.ToString(), null);
        }

        public static void LogError(object message, Object context)
        {
            Internal_Log(2, message.ToString(), context);
        }
    }

    // The managed console's output, sent to the engine's console.
    internal sealed partial class OrdelLogWriter : TextWriter
    {
        public static void Install()
        {
            Console.SetOut(new OrdelLogWriter());
        }

        public override Encoding Encoding
        {
            get { return Encoding.UTF8; }
        }

        public override void Write(char value)
        {
            WriteStringToOrdelLog(value.ToString());
        }

        public override void Write(string s)
        {
            WriteStringToOrdelLog(s);
        }
    }
}
