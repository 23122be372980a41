using System;
using System.Collections.Generic;
using System.Reflection;
using System.Security.Cryptography;
using OrdelEngine;

// The runtime's master component: one sits on the scene's master object. It
// publishes the master object, itself and the runtime's version text to the
// graphs, holds the breakpoint names and the variables a stopped graph
// publishes, gives game objects stable identifiers, keeps a list of texts and
// caches types by name.
public class GraphObjectRegistry : MonoBehaviour
{
    // The runtime version each graph host compares with the one it was built with.
    public static readonly string Version = "1.4.0";

    // Empty until a registry wakes; the last registry to wake wins.
    public static GameObject MasterObject;
    public static GraphObjectRegistry Instance;

    // The names some graphs use for the same two statics.
    public static GameObject RegistryObject
    {
        get { return MasterObject; }
    }

    public static string RuntimeStamp
    {
        get { return Version; }
    }

    public static string RuntimeVersion
    {
        get { return Version; }
    }

    [NonSerialized] private HashSet<string> BreakpointSet;
    [NonSerialized] private Dictionary<string, object> PublishedObjects = new Dictionary<string, object>();
    public string[] BreakpointNames = new string[0];
    public string CurrentBreakpoint = "";
    public GameObject[] KnownObjects = new GameObject[0];
    public string[] KnownObjectIds = new string[0];
    [SerializeField] private string[] textList = new string[0];
    [NonSerialized] private Dictionary<string, Type> TypeCache = new Dictionary<string, Type>();
    // The one-shot start event of the master object has gone out.
    [NonSerialized] private bool startFired;
    [NonSerialized] private NameSet breakpoints;
    // KnownObjects' entries by instance ID, for the table indexedObjects.
    [NonSerialized] private Dictionary<int, int> objectIndex = new Dictionary<int, int>();
    [NonSerialized] private GameObject[] indexedObjects;

    // The graphs' name for the breakpoint they stopped at last.
    public string currentBreakKey
    {
        get { return CurrentBreakpoint; }
        set { CurrentBreakpoint = value; }
    }

    public NameSet Breakpoints
    {
        get { return breakpoints ?? (breakpoints = new NameSet(this)); }
    }

    private void Awake()
    {
        MasterObject = gameObject;
        Instance = this;
        OrdelEngine.Object[] objects = FindObjectsOfType(typeof(GameObject));
        KeepTablesParallel();
        Purge();
        // The scene's new objects join the tables in one growth.
        List<GameObject> added = new List<GameObject>();
        for (int i = 0; i < objects.Length; ++i)
        {
            GameObject target = objects[i] as GameObject;
            if (target != null && IndexOf(target) < 0)
                added.Add(target);
        }
        KnownObjects = Grown(KnownObjects, added);
        KnownObjectIds = Grown(KnownObjectIds, new List<string>(NewIds(added.Count)));
    }

    private static readonly RandomNumberGenerator IdSource = RandomNumberGenerator.Create();

    // Random UUIDs (version 4), drawn together: a scene's wake names hundreds
    // of objects, and a Guid made alone asks the system for its own 16 bytes.
    // Each is written as a Guid of those bytes writes itself (lower-case hex,
    // its first three fields as little-endian numbers), without the Guid's
    // own formatting, which took most of a large scene's wake.
    internal static string[] NewIds(int count)
    {
        byte[] random = new byte[16 * count];
        lock (IdSource)
            IdSource.GetBytes(random);
        string[] ids = new string[count];
        char[] text = new char[36];
        for (int i = 0; i < count; ++i)
            ids[i] = IdText(random, 16 * i, text);
        return ids;
    }

    // The identifier of the 16 bytes at the offset, marked version 4 and
    // variant 1 in place; text is the scratch it is written in.
    private static string IdText(byte[] random, int at, char[] text)
    {
        random[at + 7] = (byte)((random[at + 7] & 0x0F) | 0x40);
        random[at + 8] = (byte)((random[at + 8] & 0x3F) | 0x80);
        int written = 0;
        for (int k = 0; k < IdByteOrder.Length; ++k)
        {
            if (k == 4 || k == 6 || k == 8 || k == 10)
                text[written++] = '-';
            byte value = random[at + IdByteOrder[k]];
            text[written++] = HexDigits[value >> 4];
            text[written++] = HexDigits[value & 15];
        }
        return new string(text);
    }

    // The bytes of an identifier in the order its text shows them.
    private static readonly int[] IdByteOrder = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    private static readonly char[] HexDigits = "0123456789abcdef".ToCharArray();

    // The scene's one-shot start event fires here, on the registry's first
    // update: every graph host has run its start (and hooked the event) by then.
    private void Update()
    {
        if (startFired)
            return;
        startFired = true;
        kSplice_OneShotEvent[] starts = GetComponents<kSplice_OneShotEvent>();
        for (int i = 0; i < starts.Length; ++i)
            starts[i].FireOnce();
    }

    // The registry's icon at the master object, in the editor's scene view.
    private void OnDrawGizmos()
    {
        if (MasterObject != null)
            Gizmos.DrawIcon(MasterObject.transform.position, "GraphObjectRegistry.png");
    }

    internal bool StartEventFired
    {
        get { return startFired; }
    }

    public void Register(string key, object value)
    {
        PublishedObjects[key] = value;
    }

    public object Lookup(string key)
    {
        object value;
        return PublishedObjects.TryGetValue(key, out value) ? value : null;
    }

    public bool ContainsName(string name)
    {
        return Breakpoints.Contains(name);
    }

    public void AddName(string name)
    {
        Breakpoints.Add(name);
    }

    // The identifier of a game object, made (a random UUID) on first request.
    // A missing or destroyed object has none: it would match a destroyed entry.
    public string GetObjectId(GameObject target)
    {
        if (target == null)
            return "";
        int known = IndexOf(target);
        if (known >= 0)
            return KnownObjectIds[known];
        string id = NewIds(1)[0];
        KnownObjects = Grown(KnownObjects, target);
        KnownObjectIds = Grown(KnownObjectIds, id);
        // IndexOf indexed the table just grown: the index follows it.
        objectIndex[target.GetInstanceID()] = KnownObjects.Length - 1;
        indexedObjects = KnownObjects;
        return id;
    }

    // The first entry that is the live target, or -1. The table is looked up
    // by instance ID (a scene's wake asks for every one of its objects: a
    // search of the table each time made the wake quadratic). The index
    // belongs to one table: a table set whole from outside is indexed again;
    // a hit is checked against the table, and a stale one (a destroyed entry
    // whose ID a live object has) falls back to the search. The table is
    // the registry's own: scene data and tools give it whole, never an
    // element at a time.
    private int IndexOf(GameObject target)
    {
        if (!ReferenceEquals(indexedObjects, KnownObjects))
            Reindex();
        int known;
        if (!objectIndex.TryGetValue(target.GetInstanceID(), out known))
            return -1;
        if (KnownObjects[known] == target)
            return known;
        for (int i = 0; i < KnownObjects.Length; ++i)
        {
            if (KnownObjects[i] == target)
                return i;
        }
        return -1;
    }

    private void Reindex()
    {
        objectIndex.Clear();
        for (int i = 0; i < KnownObjects.Length; ++i)
        {
            if ((object)KnownObjects[i] != null && !objectIndex.ContainsKey(KnownObjects[i].GetInstanceID()))
                objectIndex.Add(KnownObjects[i].GetInstanceID(), i);
        }
        indexedObjects = KnownObjects;
    }

    public string GetIdForName(string name)
    {
        for (int i = 0; i < KnownObjects.Length; ++i)
        {
            GameObject known = KnownObjects[i];
            if (known != null && known.name == name)
                return KnownObjectIds[i];
        }
        GameObject found = GameObject.Find(name);
        return found != null ? GetObjectId(found) : "";
    }

    public string GetNameForId(string fallbackName, string id)
    {
        for (int i = 0; i < KnownObjects.Length; ++i)
        {
            GameObject known = KnownObjects[i];
            if (known != null && KnownObjectIds[i] == id)
                return known.name;
        }
        return fallbackName;
    }

    public string[] TextList
    {
        get { return textList; }
    }

    public void ClearTextList()
    {
        textList = new string[0];
    }

    public void AddText(string text)
    {
        textList = Grown(textList ?? new string[0], text);
    }

    public Type FindCachedType(string name)
    {
        Type type;
        if (name != null && TypeCache.TryGetValue(name, out type))
            return type;
        return FindTypeByName(name);
    }

    public void CacheType(Type type)
    {
        if (type != null)
            TypeCache[type.FullName] = type;
    }

    // The name as given, then qualified with each loaded assembly in turn.
    public static Type FindTypeByName(string name)
    {
        if (string.IsNullOrEmpty(name))
            return null;
        Type type = Type.GetType(name, false);
        if (type != null)
            return type;
        Assembly[] assemblies = AppDomain.CurrentDomain.GetAssemblies();
        for (int i = 0; i < assemblies.Length; ++i)
        {
            type = Type.GetType(name + ", " + assemblies[i].FullName, false);
            if (type != null)
                return type;
        }
        return null;
    }

    // Scene data whose two tables differ in length keeps the pairs they share.
    private void KeepTablesParallel()
    {
        KnownObjects = KnownObjects ?? new GameObject[0];
        KnownObjectIds = KnownObjectIds ?? new string[0];
        int pairs = Math.Min(KnownObjects.Length, KnownObjectIds.Length);
        if (KnownObjects.Length != pairs)
            Array.Resize(ref KnownObjects, pairs);
        if (KnownObjectIds.Length != pairs)
            Array.Resize(ref KnownObjectIds, pairs);
    }

    // Drops destroyed entries: the last entry moves into the freed slot and
    // is not looked at again in this pass.
    private void Purge()
    {
        for (int i = 0; i < KnownObjects.Length; ++i)
        {
            if (KnownObjects[i] != null)
                continue;
            int last = KnownObjects.Length - 1;
            KnownObjects[i] = KnownObjects[last];
            KnownObjectIds[i] = KnownObjectIds[last];
            Array.Resize(ref KnownObjects, last);
            Array.Resize(ref KnownObjectIds, last);
        }
    }

    private static T[] Grown<T>(T[] items, List<T> added)
    {
        if (added.Count == 0)
            return items;
        T[] grown = new T[items.Length + added.Count];
        Array.Copy(items, grown, items.Length);
        added.CopyTo(grown, items.Length);
        return grown;
    }

    private static T[] Grown<T>(T[] items, T item)
    {
        T[] grown = new T[items.Length + 1];
        Array.Copy(items, grown, items.Length);
        grown[items.Length] = item;
        return grown;
    }

    // The breakpoint names as a set, built from the name array on first use.
    public sealed class NameSet
    {
        private readonly GraphObjectRegistry owner;

        internal NameSet(GraphObjectRegistry owner)
        {
            this.owner = owner;
        }

        public bool Contains(string name)
        {
            Rebuild(false);
            return name != null && owner.BreakpointSet.Contains(name);
        }

        public void Add(string name)
        {
            Rebuild(false);
            if (name == null || owner.BreakpointSet.Contains(name))
                return;
            owner.BreakpointNames = Grown(owner.BreakpointNames, name);
            Rebuild(true);
        }

        public void Remove(string name)
        {
            Rebuild(false);
            if (name == null || !owner.BreakpointSet.Remove(name))
                return;
            string[] names = new string[owner.BreakpointSet.Count];
            owner.BreakpointSet.CopyTo(names);
            owner.BreakpointNames = names;
        }

        private void Rebuild(bool force)
        {
            if (owner.BreakpointSet != null && !force)
                return;
            owner.BreakpointSet = new HashSet<string>();
            string[] names = owner.BreakpointNames ?? new string[0];
            for (int i = 0; i < names.Length; ++i)
            {
                if (names[i] != null)
                    owner.BreakpointSet.Add(names[i]);
            }
        }
    }
}

// The default value of a graph variable for tools: a value given directly, or
// an engine value type built from a list of floats.
[AttributeUsage(AttributeTargets.All, AllowMultiple = false)]
public sealed class GraphDefaultValueAttribute : Attribute
{
    public readonly object Value;

    public GraphDefaultValueAttribute(object value)
    {
        Value = value;
    }

    public GraphDefaultValueAttribute(Type type, params float[] values)
    {
        Value = ConvertFloatsToValue(type, values);
    }

    // The first rule that fits the type and the number of floats; any other
    // combination logs an error and gives no value.
    public static object ConvertFloatsToValue(Type type, float[] f)
    {
        int n = f != null ? f.Length : 0;
        if (type == typeof(Rect) && n == 4)
            return new Rect(f[0], f[1], f[2], f[3]);
        if (type == typeof(Color) && n == 3)
            return new Color(f[0], f[1], f[2], 1f);
        if (type == typeof(Color) && n == 4)
            return new Color(f[0], f[1], f[2], f[3]);
        if (type == typeof(Vector2) && n == 2)
            return new Vector2(f[0], f[1]);
        if (type == typeof(Vector3) && (n == 2 || n == 3))
            return new Vector3(f[0], f[1], n == 3 ? f[2] : 0f);
        if (type == typeof(Vector4) && n >= 2 && n <= 4)
            return new Vector4(f[0], f[1], n >= 3 ? f[2] : 0f, n == 4 ? f[3] : 0f);
        Debug.LogError("A default value of type " + (type != null ? type.Name : "null") + " can not be made from "
                       + n + " numbers.");
        return null;
    }
}
