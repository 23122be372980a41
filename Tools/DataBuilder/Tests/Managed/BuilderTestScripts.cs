using OrdelEngine;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

// Scripts whose fields the data builder writes by name: every kind the
// field walk serializes. Each behaviour gets, in its "expected" field, the
// text its fields must read back as; it compares in Start, and the census
// reports the total after the first frame.

public enum Mode { Idle, Slow, Fast = 5 }
public enum Size : byte { Small = 1, Large = 200 }

[System.Serializable]
public class Slot
{
    public string label = "";
    public int count;
    public Color tint;
    public Mode mode;
}

// Records with initialisers: an element a description gives starts from
// what a new one writes.
[System.Serializable]
public class Part
{
    public int weight = 3;
    public string name = "part";
}

[System.Serializable]
public class Setting
{
    public bool included = true;
    public int level = 7;
    public string label = "unnamed";
    public Mode mode = Mode.Fast;
    public Part best;
    public List<Part> parts = new List<Part> { new Part() };
}

// No parameterless constructor: a new one has no initialisers to give.
[System.Serializable]
public class Fixed
{
    public int size = 4;
    public Fixed(int size) { this.size = size; }
}

[System.Serializable]
public class Fragile
{
    public int strength = 2;
    public Fragile() { throw new System.InvalidOperationException("cracked"); }
}

public class Panel : MonoBehaviour
{
    public Setting[] settings;
    public List<Setting> more;
    public Setting single;
    public Fixed[] fixeds;
    public List<Fragile> fragiles;
}

public static class FieldCheck
{
    public static int read;
    public static int failed;

    public static string F(float value) { return value.ToString("0.###", CultureInfo.InvariantCulture); }
    public static string F(double value) { return value.ToString("0.###", CultureInfo.InvariantCulture); }
    public static string V(Vector3 v) { return "(" + F(v.x) + "," + F(v.y) + "," + F(v.z) + ")"; }
    public static string C(Color c) { return "(" + F(c.r) + "," + F(c.g) + "," + F(c.b) + "," + F(c.a) + ")"; }
    public static string S(Slot s) { return s == null ? "null" : s.label + ":" + s.count + ":" + C(s.tint) + ":" + s.mode; }
    public static string Name(Object o) { return o == null ? "null" : o.name; }

    public static string Join<T>(IEnumerable<T> items, System.Func<T, string> text)
    {
        if (items == null)
            return "null";
        StringBuilder b = new StringBuilder("[");
        bool first = true;
        foreach (T item in items)
        {
            if (!first)
                b.Append(",");
            b.Append(text(item));
            first = false;
        }
        return b.Append("]").ToString();
    }

    public static void Expect(Component who, string got, string expected)
    {
        ++read;
        if (got == expected)
            return;
        ++failed;
        Debug.Log("FieldCheck failed on " + who.name + ": read " + got + ", expected " + expected);
    }
}

public class Orbiter : MonoBehaviour
{
    public int id;
    public float speed = 1f;
    public double phase;
    public bool clockwise;
    public byte steps;
    public string title = "";
    public Mode mode = Mode.Slow;
    public Size size;
    public Vector3 axis;
    public Vector2 offset;
    public Quaternion tilt;
    public Color tint;
    public Color32 glow;
    public Rect area;
    public LayerMask mask;
    [SerializeField] int hidden;
    int notStored = 3;
    public string expected;

    public string Read()
    {
        return id + "|" + FieldCheck.F(speed) + "|" + FieldCheck.F(phase) + "|" + clockwise + "|" + steps + "|" + title + "|" +
               mode + "|" + size + "|" + FieldCheck.V(axis) + "|(" + FieldCheck.F(offset.x) + "," + FieldCheck.F(offset.y) + ")|(" +
               FieldCheck.F(tilt.x) + "," + FieldCheck.F(tilt.y) + "," + FieldCheck.F(tilt.z) + "," + FieldCheck.F(tilt.w) + ")|" +
               FieldCheck.C(tint) + "|(" + glow.r + "," + glow.g + "," + glow.b + "," + glow.a + ")|(" + FieldCheck.F(area.x) + "," +
               FieldCheck.F(area.y) + "," + FieldCheck.F(area.width) + "," + FieldCheck.F(area.height) + ")|" + mask.value + "|" +
               hidden + "|" + notStored;
    }

    void Start() { FieldCheck.Expect(this, Read(), expected); }
}

public class Inventory : MonoBehaviour
{
    public int[] codes;
    public List<int> counts;
    public string[] labels;
    public List<string> tags;
    public float[] weights;
    public bool[] flags;
    public Vector3[] points;
    public Mode[] modes;
    public Slot main;
    public Slot[] slots;
    public List<Slot> extra;
    public string expected;

    public string Read()
    {
        return FieldCheck.Join(codes, c => c.ToString()) + "|" + FieldCheck.Join(counts, c => c.ToString()) + "|" +
               FieldCheck.Join(labels, l => l) + "|" + FieldCheck.Join(tags, t => t) + "|" + FieldCheck.Join(weights, w => FieldCheck.F(w)) +
               "|" + FieldCheck.Join(flags, f => f.ToString()) + "|" + FieldCheck.Join(points, p => FieldCheck.V(p)) + "|" +
               FieldCheck.Join(modes, m => m.ToString()) + "|" + FieldCheck.S(main) + "|" + FieldCheck.Join(slots, s => FieldCheck.S(s)) +
               "|" + FieldCheck.Join(extra, s => FieldCheck.S(s));
    }

    void Start() { FieldCheck.Expect(this, Read(), expected); }
}

public class Linker : MonoBehaviour
{
    public GameObject target;
    public Transform anchor;
    public Orbiter partner;
    public Material look;
    public Texture picture;
    public Mesh shape;
    public GameObject[] group;
    public List<Transform> chain;
    public Linker self;
    public string expected;

    public string Read()
    {
        return FieldCheck.Name(target) + "|" + FieldCheck.Name(anchor) + "/" + FieldCheck.Name(anchor != null ? anchor.parent : null) + "|" +
               (partner != null ? partner.id.ToString() : "null") + "|" + FieldCheck.Name(look) + "|" + FieldCheck.Name(picture) + "|" +
               FieldCheck.Name(shape) + "|" + FieldCheck.Join(group, g => FieldCheck.Name(g)) + "|" +
               FieldCheck.Join(chain, t => FieldCheck.Name(t)) + "|" + (self == this);
    }

    void Start() { FieldCheck.Expect(this, Read(), expected); }
}

public class Census : MonoBehaviour
{
    bool m_Reported;

    void LateUpdate()
    {
        if (m_Reported)
            return;
        m_Reported = true;
        Debug.Log("FieldCheck: " + FieldCheck.read + " behaviours read back, " + FieldCheck.failed + " failed");
    }
}
