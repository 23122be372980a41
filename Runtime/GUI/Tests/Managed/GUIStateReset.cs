using System;
using System.Collections;
using System.Reflection;
using OrdelEngine;

namespace OrdelTests
{
    // What the managed GUI keeps between passes, cleared between the tests of
    // one process.
    public static class GUIState
    {
        // No control holds the pointer or the keyboard, and no control state
        // or name is left from an earlier test.
        public static void Reset()
        {
            GUIUtility.hotControl = 0;
            GUIUtility.keyboardControl = 0;
            Type idList = typeof(GUI).Assembly.GetType("OrdelEngine.IDList");
            foreach (string name in new string[] { "controlStates", "controlNames" })
            {
                IDictionary table = (IDictionary)idList.GetField(name, BindingFlags.Static | BindingFlags.NonPublic).GetValue(null);
                if (table != null)
                    table.Clear();
            }
        }
    }
}
