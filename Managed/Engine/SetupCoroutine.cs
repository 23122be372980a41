using System;
using System.Reflection;

namespace OrdelEngine
{
    // The engine calls these by name when a script method it invokes with one
    // argument does not take that argument's type directly: reflection then
    // converts the argument or reports the mismatch.
    internal static class SetupCoroutine
    {
        public static object InvokeMember(object target, string methodName, object argument)
        {
            object[] arguments = null;
            if (argument != null)
                arguments = new object[] { argument };
            return target.GetType().InvokeMember(methodName,
                BindingFlags.InvokeMethod | BindingFlags.NonPublic | BindingFlags.Public | BindingFlags.Instance,
                null, target, arguments, null, null, null);
        }

        public static object InvokeStatic(Type type, string methodName, object argument)
        {
            object[] arguments = null;
            if (argument != null)
                arguments = new object[] { argument };
            return type.InvokeMember(methodName,
                BindingFlags.InvokeMethod | BindingFlags.NonPublic | BindingFlags.Public | BindingFlags.Static,
                null, null, arguments, null, null, null);
        }
    }
}
