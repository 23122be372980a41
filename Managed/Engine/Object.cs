using System;
using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // Bits that hide an object from searches and saving; handed to the engine unchanged.
    [Flags]
    public enum HideFlags
    {
        HideInHierarchy = 1,
        HideInInspector = 2,
        DontSave = 4,
        NotEditable = 8,
        HideAndDontSave = 13
    }

    // The managed twin of an engine object. The native side writes both header
    // fields when it links the twin and clears the cached pointer when the
    // native object goes; it finds them through the runtime's field offsets,
    // so the fields keep their declared order.
    [StructLayout(LayoutKind.Sequential)]
    public partial class Object
    {
        private int m_InstanceID;
        private IntPtr m_CachedPtr;

        public Object()
        {
        }

        public int GetInstanceID()
        {
            return m_InstanceID;
        }

        public override int GetHashCode()
        {
            return m_InstanceID;
        }

        // A destroyed object, and one no engine code made, counts as null.
        public override bool Equals(object other)
        {
            return CompareBaseObjects(this, other as Object);
        }

        public static bool operator ==(Object x, Object y)
        {
            return CompareBaseObjects(x, y);
        }

        public static bool operator !=(Object x, Object y)
        {
            return !CompareBaseObjects(x, y);
        }

        public static implicit operator bool(Object exists)
        {
            return !CompareBaseObjects(exists, null);
        }

        // A wrapper with a cached pointer is alive (the native side clears
        // the pointer when the object goes): such comparisons, most of all
        // the scripts' many tests against null, need no call into the engine.
        private static bool CompareBaseObjects(Object lhs, Object rhs)
        {
            bool lhsNull = (object)lhs == null;
            bool rhsNull = (object)rhs == null;
            if (lhsNull && rhsNull)
                return true;
            bool lhsLive = !lhsNull && lhs.m_CachedPtr != IntPtr.Zero;
            bool rhsLive = !rhsNull && rhs.m_CachedPtr != IntPtr.Zero;
            if ((lhsLive && rhsNull) || (lhsNull && rhsLive))
                return false;
            if (lhsLive && rhsLive)
                return lhs.m_InstanceID == rhs.m_InstanceID;
            return Internal_CompareBaseObjects(lhs, rhs);
        }

        public static Object Instantiate(Object original)
        {
            CheckNullArgument(original, "The thing you want to instantiate is null.");
            return Internal_CloneSingle(original);
        }

        public static Object Instantiate(Object original, Vector3 position, Quaternion rotation)
        {
            CheckNullArgument(original, "The prefab you want to instantiate is null.");
            return Internal_InstantiateSingle(original, position, rotation);
        }

        private static void CheckNullArgument(object arg, string message)
        {
            if (arg == null)
                throw new ArgumentException(message);
        }

        public static void Destroy(Object obj)
        {
            Destroy(obj, 0f);
        }

        public static void DestroyImmediate(Object obj)
        {
            DestroyImmediate(obj, false);
        }

        public static Object FindObjectOfType(Type type)
        {
            Object[] objects = FindObjectsOfType(type);
            return objects.Length > 0 ? objects[0] : null;
        }
    }
}
