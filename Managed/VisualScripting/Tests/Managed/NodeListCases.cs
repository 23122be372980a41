using System;
using System.Collections.Generic;
using System.Linq;
using System.Reflection;

namespace OrdelTests
{
    // The shape of a node class as the built runtime assembly has it: its
    // entry methods with their parameter types, its sockets and its events.
    public static class NodeListCases
    {
        private static readonly Dictionary<Type, string> Keywords = new Dictionary<Type, string> {
            { typeof(void), "void" }, { typeof(bool), "bool" }, { typeof(int), "int" }, { typeof(float), "float" },
            { typeof(string), "string" }, { typeof(object), "object" }
        };

        private static string Name(Type type)
        {
            if (type.IsByRef)
                return Name(type.GetElementType());
            if (type.IsArray)
                return Name(type.GetElementType()) + "[]";
            string keyword;
            return Keywords.TryGetValue(type, out keyword) ? keyword : type.Name;
        }

        private static string Parameter(ParameterInfo parameter)
        {
            string kind = parameter.IsOut ? "out " : parameter.ParameterType.IsByRef ? "ref " : "";
            return kind + Name(parameter.ParameterType);
        }

        private static bool OwnMember(MemberInfo member)
        {
            return member.DeclaringType != typeof(object) && member.DeclaringType != typeof(LogicNode);
        }

        // "Entry(types) ...; sockets ...; events ..." or "missing" / "no node".
        public static string Of(string className)
        {
            Type type = typeof(LogicNode).Assembly.GetType(className);
            if (type == null)
                return "missing";
            if (!typeof(LogicNode).IsAssignableFrom(type) || type.IsAbstract)
                return "no node";
            BindingFlags flags = BindingFlags.Public | BindingFlags.Instance;
            IEnumerable<string> entries = type.GetMethods(flags)
                .Where(m => OwnMember(m) && !m.IsSpecialName)
                .Select(m => (m.ReturnType == typeof(void) ? "" : Name(m.ReturnType) + " ") + m.Name + "(" +
                             string.Join(", ", m.GetParameters().Select(Parameter).ToArray()) + ")")
                .OrderBy(text => text, StringComparer.Ordinal);
            IEnumerable<string> sockets = type.GetProperties(flags).Where(OwnMember).Select(p => p.Name)
                .OrderBy(text => text, StringComparer.Ordinal);
            IEnumerable<string> events = type.GetEvents(flags).Select(e => e.Name).OrderBy(text => text, StringComparer.Ordinal);
            string shape = string.Join(" ", entries.ToArray()) + "; sockets " + string.Join(" ", sockets.ToArray()) +
                          "; events " + string.Join(" ", events.ToArray());
            return shape.TrimEnd();
        }
    }
}
