using System;
using System.Diagnostics;
using System.IO;
using System.Reflection;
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
            Report(0, message != null ? message.ToString() : NullMessage, null);
        }

        public static void LogWarning(object message)
        {
            Report(1, message.ToString(), null);
        }

        public static void LogWarning(object message, Object context)
        {
            Report(1, message.ToString(), context);
        }

        public static void LogError(object message)
        {
            Report(2, message.ToString(), null);
        }

        public static void LogError(object message, Object context)
        {
            Report(2, message.ToString(), context);
        }

        // A message logged where the script logged it: its source file and
        // line, the first frame outside this class (the symbol files give them).
        // One frame is read at a time: a whole trace walks the stack once per
        // frame it holds and looks up every frame's line, most of a log call's
        // cost under a deep script.
        static void Report(int level, string message, Object context)
        {
            string file = null;
            int line = 0;
            for (int skip = 1; ; ++skip)
            {
                StackFrame frame = new StackFrame(skip, true);
                MethodBase method = frame.GetMethod();
                if (method != null && method.DeclaringType == typeof(Debug))
                    continue;
                file = frame.GetFileName();
                line = frame.GetFileLineNumber();
                if (file != null && file.StartsWith("./", StringComparison.Ordinal))
                    file = file.Substring(2);
                break;
            }
            Internal_Log(level, message, context, file, line);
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
