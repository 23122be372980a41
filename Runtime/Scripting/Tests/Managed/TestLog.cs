using System;
using System.Collections.Generic;

namespace OrdelTests
{
    // What the scripts did, read back by the native tests.
    public static class Log
    {
        private static List<string> entries = new List<string>();

        public static void Add(string entry)
        {
            entries.Add(entry);
        }

        public static string Drain()
        {
            string text = String.Join("|", entries.ToArray());
            entries.Clear();
            return text;
        }
    }
}
