using System;
using System.Diagnostics;
using System.Reflection;
using System.Text;

namespace OrdelEngine
{
    // Turns managed stack traces into the log's form: one frame a line, the
    // location as "(at file:line)" with the project folder stripped. The engine
    // calls SetProjectFolder, ExtractStackTrace, ExtractStringFromExceptionInternal
    // and PostprocessStacktrace by name, so their names and parameters stay.
    public static class StackTraceUtility
    {
        private const string LocationOpening = " (at ";
        private const string MemberSeparator = ":";
        private const string ClosingBracket = ")";
        private const string LineEnd = "\n";
        private const string NamespaceSeparator = ".";
        private const string ParameterListOpening = "(";
        private const string ParameterSeparator = ", ";
        private const string MessageSeparator = ": ";
        private const string RethrowPrefix = "Rethrow as ";

        // Frames of these code bases are the runtime's, not the game's.
        private static readonly string[] SystemPrefixes =
        {
            "System.", "Mono.", "Microsoft.", "at System.", "at Mono.", "at Microsoft."
        };

        private static string projectFolder = "";

        static StackTraceUtility()
        {
            projectFolder = "";
        }

        internal static void SetProjectFolder(string folder)
        {
            projectFolder = folder ?? "";
        }

        public static string ExtractStackTrace()
        {
            return FormatStackFrames(new StackTrace(1, true));
        }

        internal static bool IsSystemFrame(object name)
        {
            string text = (string)name;
            foreach (string prefix in SystemPrefixes)
            {
                if (text.StartsWith(prefix, StringComparison.Ordinal))
                    return true;
            }
            return false;
        }

        public static string ExtractStringFromException(object exception)
        {
            string message;
            string stackTrace;
            ExtractStringFromExceptionInternal(exception, out message, out stackTrace);
            return message + LineEnd + stackTrace;
        }

        internal static void ExtractStringFromExceptionInternal(object exceptionObject, out string message, out string stackTrace)
        {
            if (exceptionObject == null)
                throw new ArgumentException("The exception to describe is null.");
            Exception exception = exceptionObject as Exception;
            if (exception == null)
                throw new ArgumentException("The object to describe is not an exception.");

            string ownTrace = exception.StackTrace;
            StringBuilder builder = new StringBuilder(ownTrace == null ? 512 : ownTrace.Length * 2);
            message = "";
            string traceText = "";
            while (exception != null)
            {
                string trace = exception.StackTrace ?? "";
                if (traceText.Length == 0)
                    traceText = trace;
                else
                    traceText = trace + LineEnd + traceText;

                string description = exception.GetType().Name;
                string exceptionMessage = exception.Message ?? "";
                if (exceptionMessage.Trim().Length != 0)
                    description = description + MessageSeparator + exceptionMessage;
                message = description;

                if (exception.InnerException != null)
                    traceText = RethrowPrefix + description + LineEnd + traceText;
                exception = exception.InnerException;
            }

            builder.Append(traceText);
            builder.Append(LineEnd);
            builder.Append(FormatStackFrames(new StackTrace(1, true)));
            stackTrace = builder.ToString();
        }

        // Texts recognised while rewriting the runtime's trace lines.
        private const string AsyncBoundary = "---";                    // "--- End of stack trace ..." lines
        private const string EngineInvokeFrames = "at OrdelEngine.SetupCoroutine";
        private const string ParameterListStart = " (";
        private const string NativeWrapper = "(wrapper managed-to-native)";
        private const string InvokeWrapper = "(wrapper runtime-invoke)";
        private const string OwnFrames = "at OrdelEngine.StackTraceUtility";
        private const string DebugFrames = "at OrdelEngine.Debug";
        private const string OffsetEnd = "]";
        private const string FramePrefix = "at ";
        private const string OffsetStart = "[0x";
        private const string UnknownFile = "<filename unknown>";
        private const string FileMarker = "  in ";

        public static string PostprocessStacktrace(string oldString, bool stripEngineInternalInformation)
        {
            if (oldString == null)
                return String.Empty;

            string[] lines = oldString.Split('\n');
            StringBuilder builder = new StringBuilder(oldString.Length);
            for (int i = 0; i < lines.Length; i++)
                lines[i] = lines[i].Trim();

            for (int i = 0; i < lines.Length; i++)
            {
                string line = lines[i];
                if (line.Length == 0 || line[0] == '\n')
                    continue;
                if (line.StartsWith(AsyncBoundary, StringComparison.Ordinal))
                    continue;
                if (stripEngineInternalInformation && line.StartsWith(EngineInvokeFrames, StringComparison.Ordinal))
                    break;
                if (stripEngineInternalInformation && i < lines.Length - 1 && IsSystemFrame(line))
                {
                    // Of a run of system frames only the last, the one that
                    // called into the game's code, stays.
                    if (IsSystemFrame(lines[i + 1]))
                        continue;
                    int cut = line.IndexOf(ParameterListStart, StringComparison.Ordinal);
                    if (cut != -1)
                        line = line.Substring(0, cut);
                }
                if (line.IndexOf(NativeWrapper, StringComparison.Ordinal) != -1
                    || line.IndexOf(InvokeWrapper, StringComparison.Ordinal) != -1
                    || line.IndexOf(OwnFrames, StringComparison.Ordinal) != -1)
                    continue;
                if (stripEngineInternalInformation && line.StartsWith(DebugFrames, StringComparison.Ordinal)
                    && line.EndsWith(OffsetEnd, StringComparison.Ordinal))
                    continue;
                if (line.StartsWith(FramePrefix, StringComparison.Ordinal))
                    line = line.Substring(FramePrefix.Length);

                int offsetStart = line.IndexOf(OffsetStart, StringComparison.Ordinal);
                if (offsetStart != -1)
                {
                    int offsetEnd = line.IndexOf(OffsetEnd, offsetStart, StringComparison.Ordinal);
                    if (offsetEnd != -1)
                        line = line.Remove(offsetStart, offsetEnd - offsetStart + OffsetEnd.Length);
                }

                line = line.Replace(UnknownFile, "");
                if (projectFolder.Length != 0)
                    line = line.Replace(projectFolder, "");
                line = line.Replace('\\', '/');

                int fileMarker = line.LastIndexOf(FileMarker, StringComparison.Ordinal);
                if (fileMarker != -1)
                {
                    line = line.Remove(fileMarker, FileMarker.Length);
                    line = line.Insert(fileMarker, LocationOpening);
                    line = line + ClosingBracket;
                }

                builder.Append(line);
                builder.Append(LineEnd);
            }
            return builder.ToString();
        }

        internal static string FormatStackFrames(StackTrace stackTrace)
        {
            StringBuilder builder = new StringBuilder(255);
            for (int i = 0; i < stackTrace.FrameCount; i++)
            {
                StackFrame frame = stackTrace.GetFrame(i);
                MethodBase method = frame.GetMethod();
                if (method == null)
                    continue;
                Type type = method.DeclaringType;
                if (type == null)
                    continue;

                string ns = type.Namespace;
                if (!String.IsNullOrEmpty(ns))
                {
                    builder.Append(ns);
                    builder.Append(NamespaceSeparator);
                }
                builder.Append(type.Name);
                builder.Append(MemberSeparator);
                builder.Append(method.Name);
                builder.Append(ParameterListOpening);
                ParameterInfo[] parameters = method.GetParameters();
                for (int p = 0; p < parameters.Length; p++)
                {
                    if (p != 0)
                        builder.Append(ParameterSeparator);
                    builder.Append(parameters[p].ParameterType.Name);
                }
                builder.Append(ClosingBracket);

                string file = frame.GetFileName();
                // Frames of the log entry point itself carry no location.
                bool isLogFrame = type.Name == "Debug" && type.Namespace == "OrdelEngine";
                if (file != null && !isLogFrame)
                {
                    builder.Append(LocationOpening);
                    if (projectFolder.Length != 0 && file.StartsWith(projectFolder, StringComparison.Ordinal))
                        file = file.Substring(projectFolder.Length);
                    builder.Append(file);
                    builder.Append(MemberSeparator);
                    builder.Append(frame.GetFileLineNumber().ToString());
                    builder.Append(ClosingBracket);
                }
                builder.Append(LineEnd);
            }
            return builder.ToString();
        }
    }
}
