using System;

namespace OrdelEngine
{
    // Raised when the preference store refuses a value.
    public class PlayerPrefsWriteError : Exception
    {
        public PlayerPrefsWriteError(string error)
            : base(error)
        {
        }
    }

    // Small values kept across runs under string keys. Each key holds one
    // value of one kind; a getter of another kind gives its default.
    public sealed partial class PlayerPrefs
    {
        private const string WriteErrorMessage = "Could not store the preference value.";

        public static void SetInt(string key, int value)
        {
            if (!TrySetInt(key, value))
                throw new PlayerPrefsWriteError(WriteErrorMessage);
        }

        public static void SetFloat(string key, float value)
        {
            if (!TrySetFloat(key, value))
                throw new PlayerPrefsWriteError(WriteErrorMessage);
        }

        public static void SetString(string key, string value)
        {
            if (!TrySetSetString(key, value))
                throw new PlayerPrefsWriteError(WriteErrorMessage);
        }

        public static string GetString(string key)
        {
            return GetString(key, "");
        }
    }
}
