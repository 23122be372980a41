using System;

namespace OrdelEngine
{
    // A non-public field with this attribute is serialized.
    [AttributeUsage(AttributeTargets.Field)]
    public sealed class SerializeField : Attribute
    {
    }

    // Every non-public field the class itself declares is serialized.
    [AttributeUsage(AttributeTargets.Class)]
    public sealed class SerializePrivateVariables : Attribute
    {
    }

    // The field is serialized but not shown.
    [AttributeUsage(AttributeTargets.Field)]
    public sealed class HideInInspector : Attribute
    {
    }

    // The components a script behaviour needs on its game object.
    [AttributeUsage(AttributeTargets.Class, AllowMultiple = true)]
    public sealed class RequireComponent : Attribute
    {
        public Type m_Type0;

        public RequireComponent(Type requiredComponent)
        {
            m_Type0 = requiredComponent;
        }
    }

    // The engine asks these by name.
    internal static class AttributeHelperEngine
    {
        public static Type[] GetRequiredComponents(Type klass)
        {
            System.Collections.Generic.List<Type> types = new System.Collections.Generic.List<Type>();
            for (Type t = klass; t != null && t != typeof(MonoBehaviour); t = t.BaseType)
            {
                foreach (RequireComponent attribute in t.GetCustomAttributes(typeof(RequireComponent), false))
                {
                    if (attribute.m_Type0 != null)
                        types.Add(attribute.m_Type0);
                }
            }
            return types.Count == 0 ? null : types.ToArray();
        }
    }
}
