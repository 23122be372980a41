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

    // An OnRenderImage filter with this attribute runs after the opaque
    // geometry, before the transparent queues.
    [AttributeUsage(AttributeTargets.Method)]
    public sealed class ImageEffectOpaque : Attribute
    {
    }

    // An OnRenderImage filter with this attribute turns high-range colour
    // into displayable colour; the filters after it work on the result.
    [AttributeUsage(AttributeTargets.Method)]
    public sealed class ImageEffectTransformsToLDR : Attribute
    {
    }

    // The components a script behaviour needs on its game object: up to
    // three types, unused ones null.
    [AttributeUsage(AttributeTargets.Class, AllowMultiple = true)]
    public sealed class ComponentRequirementAttribute : Attribute
    {
        public Type m_Type0;
        public Type m_Type1;
        public Type m_Type2;

        public ComponentRequirementAttribute(Type requiredComponent)
        {
            m_Type0 = requiredComponent;
        }

        public ComponentRequirementAttribute(Type requiredComponent, Type requiredComponent2)
        {
            m_Type0 = requiredComponent;
            m_Type1 = requiredComponent2;
        }

        public ComponentRequirementAttribute(Type requiredComponent, Type requiredComponent2, Type requiredComponent3)
        {
            m_Type0 = requiredComponent;
            m_Type1 = requiredComponent2;
            m_Type2 = requiredComponent3;
        }
    }

    // Names two static methods without parameters: the player calls `start`
    // once the script assemblies are loaded, before the graphics device and
    // the first level are made, to begin work the game needs soon (on a
    // thread of its own) beside the rest of the start-up; it returns at once. The player
    // calls `finish` before its second frame: it waits for that work (or
    // does it), so the work is done by the same tick on every run and none
    // is left running unwatched. Read from the assembly's own attributes, so
    // no type is searched for it.
    [AttributeUsage(AttributeTargets.Assembly, AllowMultiple = true)]
    public sealed class StartUpWarmUpAttribute : Attribute
    {
        public Type m_Type;
        public string m_Start;
        public string m_Finish;

        public StartUpWarmUpAttribute(Type type, string start, string finish)
        {
            m_Type = type;
            m_Start = start;
            m_Finish = finish;
        }
    }

    // Marks a script class whose messages also run outside play mode.
    [AttributeUsage(AttributeTargets.Class)]
    public sealed class EditModeExecutionAttribute : Attribute
    {
    }

    // The engine asks these by name.
    internal static class AttributeHelperEngine
    {
        // The required types of the class and its bases up to MonoBehaviour.
        // A class deriving directly from MonoBehaviour with one attribute
        // gives that attribute's three types as they are, nulls included;
        // otherwise the non-null types, from the class upwards; null when
        // there are none.
        public static Type[] GetRequiredComponents(Type klass)
        {
            System.Collections.Generic.List<Type> types = null;
            for (Type t = klass; t != null && t != typeof(MonoBehaviour); t = t.BaseType)
            {
                object[] attributes = t.GetCustomAttributes(typeof(ComponentRequirementAttribute), false);
                foreach (ComponentRequirementAttribute attribute in attributes)
                {
                    if (types == null && attributes.Length == 1 && t.BaseType == typeof(MonoBehaviour))
                        return new Type[] { attribute.m_Type0, attribute.m_Type1, attribute.m_Type2 };
                    if (types == null)
                        types = new System.Collections.Generic.List<Type>();
                    if (attribute.m_Type0 != null)
                        types.Add(attribute.m_Type0);
                    if (attribute.m_Type1 != null)
                        types.Add(attribute.m_Type1);
                    if (attribute.m_Type2 != null)
                        types.Add(attribute.m_Type2);
                }
            }
            return types == null ? null : types.ToArray();
        }

        public static bool CheckIsEditorScript(Type klass)
        {
            for (Type t = klass; t != null && t != typeof(MonoBehaviour); t = t.BaseType)
            {
                if (t.GetCustomAttributes(typeof(EditModeExecutionAttribute), false).Length > 0)
                    return true;
            }
            return false;
        }
    }
}
