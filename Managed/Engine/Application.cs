using System;
using System.Collections;
using System.Globalization;
using System.Text;

namespace OrdelEngine
{
    public enum RuntimePlatform
    {
        IPhonePlayer = 8,
    }

    // The level of a logged message, as the log handler receives it.
    public enum LogType
    {
        Error = 0,
        Assert = 1,
        Warning = 2,
        Log = 3,
        Exception = 4,
    }

    public enum NetworkReachability
    {
        NotReachable = 0,
        ReachableViaCarrierDataNetwork = 1,
        ReachableViaLocalAreaNetwork = 2,
    }

    public enum ThreadPriority
    {
        Low = 0,
        BelowNormal = 1,
        Normal = 2,
        High = 4,
    }

    [Flags]
    public enum UserAuthorization
    {
        WebCam = 1,
        Microphone = 2,
    }

    public enum SystemLanguage
    {
        Afrikaans = 0,
        Arabic = 1,
        Basque = 2,
        Belarusian = 3,
        Bulgarian = 4,
        Catalan = 5,
        Chinese = 6,
        Czech = 7,
        Danish = 8,
        Dutch = 9,
        English = 10,
        Estonian = 11,
        Faroese = 12,
        Finnish = 13,
        French = 14,
        German = 15,
        Greek = 16,
        Hebrew = 17,
        Hugarian = 18,
        Icelandic = 19,
        Indonesian = 20,
        Italian = 21,
        Japanese = 22,
        Korean = 23,
        Latvian = 24,
        Lithuanian = 25,
        Norwegian = 26,
        Polish = 27,
        Portuguese = 28,
        Romanian = 29,
        Russian = 30,
        SerboCroatian = 31,
        Slovak = 32,
        Slovenian = 33,
        Spanish = 34,
        Swedish = 35,
        Thai = 36,
        Turkish = 37,
        Ukrainian = 38,
        Vietnamese = 39,
        Unknown = 40,
    }

    // The running player as a whole: facts, levels, quitting, paths, the log
    // handler and the user-authorization requests.
    public sealed partial class Application
    {
        public delegate void LogCallback(string condition, string stackTrace, LogType type);

        private static LogCallback s_LogCallback;

        public static void LoadLevel(int index) { LoadLevelAsync(null, index, false, true); }
        public static void LoadLevel(string name) { LoadLevelAsync(name, -1, false, true); }
        public static AsyncOperation LoadLevelAsync(int index) { return LoadLevelAsync(null, index, false, false); }
        public static AsyncOperation LoadLevelAsync(string levelName) { return LoadLevelAsync(levelName, -1, false, false); }
        public static AsyncOperation LoadLevelAdditiveAsync(int index) { return LoadLevelAsync(null, index, true, false); }
        public static AsyncOperation LoadLevelAdditiveAsync(string levelName) { return LoadLevelAsync(levelName, -1, true, false); }
        public static void LoadLevelAdditive(int index) { LoadLevelAsync(null, index, true, true); }
        public static void LoadLevelAdditive(string name) { LoadLevelAsync(name, -1, true, true); }

        public static float GetStreamProgressForLevel(string levelName)
        {
            return GetStreamProgressForLevelByName(levelName);
        }

        public static bool CanStreamedLevelBeLoaded(string levelName)
        {
            return CanStreamedLevelBeLoadedByName(levelName);
        }

        public static bool isPlayerBuild
        {
            get { return !isEditor; }
        }

        public static void CaptureScreenshot(string filename)
        {
            CaptureScreenshot(filename, 0);
        }

        public static string absoluteURLAlias
        {
            get { return absoluteURL; }
        }

        // A call into a hosting page; this player only logs the script text.
        public static void CallExternalFunction(string functionName, params object[] args)
        {
            Internal_ExternalCall(BuildScriptInvocation(functionName, args));
        }

        public static void EvaluateExternalScript(string script)
        {
            if (script.Length > 0 && script[script.Length - 1] != ';')
                script += ";";
            Internal_ExternalCall(script);
        }

        private static string BuildScriptInvocation(string functionName, object[] args)
        {
            StringBuilder builder = new StringBuilder();
            builder.Append(functionName);
            builder.Append('(');
            int count = args != null ? args.Length : 0;
            for (int i = 0; i < count; i++)
            {
                if (i != 0)
                    builder.Append(',');
                builder.Append(FormatAsScriptValue(args[i]));
            }
            builder.Append(')');
            builder.Append(';');
            return builder.ToString();
        }

        private static string FormatAsScriptValue(object value)
        {
            if (value == null)
                return "null";
            if (value is string)
                return "\"" + ((string)value).Replace("\\", "\\\\").Replace("\"", "\\\"").Replace("\n", "\\n") + "\"";
            if (value is int || value is short || value is uint || value is ushort || value is byte)
                return value.ToString();
            if (value is float)
                return ((float)value).ToString("G7", CultureInfo.InvariantCulture);
            if (value is double)
                return ((double)value).ToString("G15", CultureInfo.InvariantCulture);
            if (value is char)
            {
                char c = (char)value;
                return c == '"' ? "\"\\\"\"" : "\"" + c + "\"";
            }
            if (value is IList)
            {
                IList list = (IList)value;
                StringBuilder builder = new StringBuilder();
                builder.Append("new Array(");
                for (int i = 0; i < list.Count; i++)
                {
                    if (i != 0)
                        builder.Append(',');
                    builder.Append(FormatAsScriptValue(list[i]));
                }
                builder.Append(')');
                return builder.ToString();
            }
            return FormatAsScriptValue(value.ToString());
        }

        public static void RegisterLogHandler(LogCallback handler)
        {
            s_LogCallback = handler;
            SetLogCallbackDefined(handler != null, false);
        }

        public static void RegisterThreadedLogHandler(LogCallback handler)
        {
            s_LogCallback = handler;
            SetLogCallbackDefined(handler != null, true);
        }

        // Called by the engine for every logged message while a handler is registered.
        private static void CallLogCallback(string logString, string stackTrace, LogType type)
        {
            LogCallback handler = s_LogCallback;
            if (handler != null)
                handler(logString, stackTrace, type);
        }

        internal static void ReplyToUserAuthorizationRequest(bool reply)
        {
            ReplyToUserAuthorizationRequest(reply, false);
        }

        internal static UserAuthorization GetUserAuthorizationRequestMode()
        {
            return (UserAuthorization)GetUserAuthorizationRequestMode_Internal();
        }
    }
}
