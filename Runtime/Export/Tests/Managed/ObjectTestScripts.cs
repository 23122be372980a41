using System;
using System.Collections;
using System.Globalization;
using System.Reflection;
using OrdelEngine;
using Object = OrdelEngine.Object;

namespace OrdelTests
{
    // A script behaviour that writes every message it receives to Log.
    public class Receiver : MonoBehaviour
    {
        public void Ping(object value)
        {
            Log.Add(name + ".Ping(" + (value == null ? "null" : value.ToString()) + ")");
        }

        public void Pong()
        {
            Log.Add(name + ".Pong");
        }

        public IEnumerator Routine()
        {
            yield return null;
        }
    }

    [ComponentRequirement(typeof(Light))]
    public class Needy : MonoBehaviour
    {
    }

    [ComponentRequirement(typeof(Camera), typeof(Light))]
    [EditModeExecution]
    public class Deeper : Needy
    {
    }

    public class Deepest : Deeper
    {
    }

    public class Settings : ScriptableObject
    {
        public int value = 3;
    }

    public class NamedReceiver : MonoBehaviour
    {
    }

    public class Holder : NativeReference
    {
        public Holder(long pointer)
        {
            typeof(NativeReference).GetField("m_Ptr", BindingFlags.NonPublic | BindingFlags.Instance)
                .SetValue(this, new IntPtr(pointer));
        }
    }

    public static class Log
    {
        private static string s_Text = "";

        public static void Add(string line)
        {
            s_Text += (s_Text.Length > 0 ? " " : "") + line;
        }

        public static string Drain()
        {
            string text = s_Text;
            s_Text = "";
            return text;
        }
    }

    // Script code the tests run inside the runtime. Each case returns a text
    // the native test compares; exceptions come back as "Type|message".
    public static class ObjectCases
    {
        private static string F2(float value) { return value.ToString("F2", CultureInfo.InvariantCulture); }
        private static string V(Vector3 v) { return F2(v.x) + " " + F2(v.y) + " " + F2(v.z); }
        private static string B(bool value) { return value ? "true" : "false"; }

        private static string Raised(Action action)
        {
            try
            {
                action();
                return "none";
            }
            catch (Exception e)
            {
                return e.GetType().FullName + "|" + e.Message;
            }
        }

        public static string Equality(Object first, Object second)
        {
            Object made = new Object();
            return B(first == second) + " " + B(first.Equals(second)) + " " + B(made == null) + " " + B(made) + " " +
                   B(first != null);
        }

        public static string DestroyedObject()
        {
            GameObject go = new GameObject("Doomed");
            Transform t = go.transform;
            Object.DestroyImmediate(go);
            return B(go == null) + " " + B(go) + " " + B(go.Equals("text")) + " " + B(t == go) + " " + go.ToString() + " | " +
                   Raised(() => { string n = go.name; }) + " | " + Raised(() => { Vector3 p = t.position; }) + " | " +
                   Raised(() => { t.position = Vector3.zero; }) + " | " + Raised(() => { t.GetChild(0); }) + " | " +
                   Raised(() => { Object.Instantiate(go); }) + " | " + Raised(() => { Object.Destroy(go); Object.DestroyImmediate(go); Object.Destroy(null); });
        }

        public static string CreateAndReparent()
        {
            GameObject root = new GameObject("Root");
            GameObject child = new GameObject("Child");
            GameObject unnamed = new GameObject();
            child.transform.position = new Vector3(1f, 2f, 3f);
            root.transform.position = new Vector3(10f, 0f, 0f);
            child.transform.parent = root.transform;
            return unnamed.name + " | " + child.transform.parent.name + " " + V(child.transform.localPosition) + " " +
                   V(child.transform.position) + " " + root.transform.childCount + " " + child.transform.root.name + " " +
                   child.ToString();
        }

        public static string FindPaths()
        {
            return Name(GameObject.Find("Root/Child")) + " " + Name(GameObject.Find("/Root/Child")) + " " +
                   Name(GameObject.Find("/Child")) + " " + Name(GameObject.Find("")) + " " + Name(GameObject.Find("/")) + " " +
                   Name(GameObject.Find("Child")) + " " + Name(GameObject.Find("Root").transform.Find("Child")) + " " +
                   Name(GameObject.Find("Root").transform.Find("Child/..")) + " " +
                   Name(GameObject.Find("Root").transform.FindChild("Nothing"));
        }

        private static string Name(Object o) { return o == null ? "null" : o.name; }
        private static string Name(Component c) { return c == null ? "null" : c.name; }

        public static string Clone()
        {
            GameObject root = GameObject.Find("Root");
            GameObject copy = (GameObject)Object.Instantiate(root);
            Transform posed = (Transform)Object.Instantiate(root.transform, new Vector3(0f, 5f, 0f), Quaternion.Euler(0f, 90f, 0f));
            return copy.name + " " + copy.transform.childCount + " " + copy.transform.GetChild(0).name + " " + B(copy != root) + " | " +
                   posed.name + " " + V(posed.position) + " " + V(posed.eulerAngles) + " | " +
                   Raised(() => { Object.Instantiate(null); }) + " | " +
                   Raised(() => { Object.Instantiate(null, Vector3.zero, Quaternion.identity); }).Split('|')[0];
        }

        public static string DetachAndDestroy()
        {
            GameObject root = GameObject.Find("Root");
            Transform child = root.transform.GetChild(0);
            Vector3 before = child.position;
            root.transform.localScale = new Vector3(2f, 2f, 2f);
            Vector3 scaled = child.position;
            child.parent = null;
            string own = V(child.position) + " " + V(child.localScale);
            child.parent = root.transform;
            root.transform.parent = child; // under its own descendant: refused
            string refused = root.transform.parent == null ? "refused" : "moved";
            root.transform.DetachChildren();
            string detached = root.transform.childCount + " " + Name(child.parent);
            Object.DestroyImmediate(root);
            return V(before) + " " + V(scaled) + " | " + own + " | " + refused + " " + detached + " | " + B(root == null) + " " +
                   Name(GameObject.Find("Root"));
        }

        public static string TransformRoundTrips()
        {
            Transform t = new GameObject("Spin").transform;
            t.position = new Vector3(1.5f, -2f, 3f);
            t.localScale = new Vector3(2f, 3f, 4f);
            t.eulerAngles = new Vector3(0f, 90f, 0f);
            string first = V(t.position) + " | " + V(t.localScale) + " | " + V(t.eulerAngles) + " | " + V(t.localEulerAngles) + " | " +
                           V(t.forward) + " | " + V(t.right);
            t.localEulerAngles = new Vector3(30f, 0f, 0f);
            string second = V(t.localEulerAngles) + " | " + V(t.up);
            t.rotation = Quaternion.identity;
            t.forward = new Vector3(0f, 0f, -1f);
            string third = V(t.eulerAngles) + " | " + V(t.lossyScale) + " | " + V(t.TransformPoint(1f, 0f, 0f)) + " | " +
                           V(t.InverseTransformPoint(t.TransformPoint(new Vector3(1f, 2f, 3f)))) + " | " +
                           V(t.localToWorldMatrix.MultiplyPoint(Vector3.zero)) + " " +
                           V(t.worldToLocalMatrix.MultiplyPoint(t.position));
            return first + " || " + second + " || " + third;
        }

        public static string MovesAndTurns()
        {
            Transform t = new GameObject("Mover").transform;
            t.eulerAngles = new Vector3(0f, 90f, 0f);
            t.Translate(0f, 0f, 1f);
            string self = V(t.position);
            t.Translate(new Vector3(0f, 0f, 1f), Space.World);
            string world = V(t.position);
            t.Translate(new Vector3(0f, 0f, 1f), (Space)2);
            string other = V(t.position);
            t.position = Vector3.zero;
            t.rotation = Quaternion.identity;
            t.Rotate(0f, 90f, 0f);
            string rotated = V(t.forward);
            t.Rotate(new Vector3(90f, 0f, 0f), (Space)2); // every space but Self is the world
            string worldTurn = V(t.forward);
            t.rotation = Quaternion.identity;
            t.Rotate(Vector3.up, 90f);
            string axis = V(t.forward);
            t.Rotate(Vector3.zero, 45f);
            string zeroAxis = V(t.forward);
            t.rotation = Quaternion.identity;
            t.position = new Vector3(1f, 0f, 0f);
            t.RotateAround(Vector3.zero, Vector3.up, 90f);
            string around = V(t.position) + " " + V(t.forward);
            t.rotation = Quaternion.identity;
            t.RotateAroundAxis(Vector3.up, 1.5707964f);
            around += " " + V(t.position) + " " + V(t.forward);
            t.position = Vector3.zero;
            t.rotation = Quaternion.identity;
            t.LookAt(new Vector3(0f, 0f, 0f));
            string same = V(t.forward);
            t.LookAt(new Vector3(0f, 5f, 0f));
            string above = V(t.forward);
            t.LookAt(new Vector3(3f, 0f, 0f));
            string side = V(t.forward);
            Transform target = new GameObject("Target").transform;
            target.position = new Vector3(0f, 0f, -2f);
            t.LookAt(target);
            string toTarget = V(t.forward);
            Object.DestroyImmediate(target.gameObject);
            t.LookAt(target);
            return self + " | " + world + " | " + other + " | " + rotated + " | " + worldTurn + " | " + axis + " | " + zeroAxis +
                   " | " + around + " | " + same + " | " + above + " | " + side + " | " + toTarget + " | " + V(t.forward);
        }

        public static string Children()
        {
            Transform parent = new GameObject("Parent").transform;
            for (int i = 0; i < 3; ++i)
                new GameObject("C" + i).transform.parent = parent;
            string names = "";
            foreach (Transform child in parent)
                names += child.name + " ";
            string bounds = Raised(() => parent.GetChild(-1)) + " | " + Raised(() => parent.GetChild(3)) + " | " +
                            parent.GetChild(2).name + " " + parent.GetChildCount();
            // Removing children while walking ends the walk early; no stale child is seen.
            string walked = "";
            foreach (Transform child in parent)
            {
                walked += child.name + " ";
                Object.DestroyImmediate(child.gameObject);
            }
            IEnumerator e = parent.GetEnumerator();
            e.MoveNext();
            Object.DestroyImmediate(((Transform)e.Current).gameObject);
            string stale = Raised(() => { object o = e.Current; });
            int left = parent.childCount;
            new GameObject("D").transform.parent = parent;
            return names + "| " + bounds + " | " + walked + "| " + stale + " " + left + " " +
                   B(parent.GetChild(0).IsChildOf(parent)) + " " + B(parent.IsChildOf(parent)) + " " +
                   B(parent.IsChildOf(parent.GetChild(0))) + " " + Raised(() => parent.IsChildOf(null));
        }

        public static string Layers()
        {
            GameObject go = new GameObject("Layered");
            go.layer = 8;
            go.layer = 32;
            go.layer = -1;
            return go.layer.ToString();
        }

        public static string Tags()
        {
            GameObject go = new GameObject("Tagged");
            GameObject off = new GameObject("Hidden");
            off.tag = "Player";
            off.active = false;
            string untagged = go.tag + " " + FindAll("Untagged");
            go.tag = "Player";
            Receiver r = go.AddComponent<Receiver>();
            string tagged = go.tag + " " + r.tag + " " + B(go.CompareTag("Player")) + " " + B(go.CompareTag("Respawn")) + " " +
                            Name(GameObject.FindWithTag("Player")) + " " + FindAll("Player") + " " + Name(GameObject.FindGameObjectWithTag("Finish"));
            string errors = Raised(() => go.CompareTag("Nope")) + " | " + Raised(() => { go.tag = "Nope"; }) + " | " +
                            Raised(() => GameObject.FindGameObjectsWithTag("Nope"));
            Object.DestroyImmediate(go);
            string dead = Raised(() => go.CompareTag("Nope")) + " | " + Raised(() => go.CompareTag("Player")) + " | " +
                          Raised(() => { go.tag = "Nope"; }) + " | " + Raised(() => { string t = r.tag; });
            return untagged + " | " + tagged + " | " + errors + " | " + dead;
        }

        private static string FindAll(string tag)
        {
            GameObject[] found = GameObject.FindGameObjectsWithTag(tag);
            return found.Length.ToString();
        }

        public static string Messages()
        {
            GameObject top = new GameObject("Top");
            GameObject middle = new GameObject("Middle");
            GameObject bottom = new GameObject("Bottom");
            middle.transform.parent = top.transform;
            bottom.transform.parent = middle.transform;
            top.AddComponent(typeof(Receiver));
            middle.AddComponent<Receiver>();
            bottom.AddComponent<Receiver>();
            Log.Drain();
            middle.SendMessage("Ping", 5);
            string send = Log.Drain();
            middle.SendMessageUpwards("Pong");
            string up = Log.Drain();
            top.BroadcastMessage("Ping", "x");
            string broad = Log.Drain();
            middle.GetComponent<Receiver>().SendMessage("Ping", 1.5f);
            middle.transform.BroadcastMessage("Pong", SendMessageOptions.DontRequireReceiver);
            string fromComponent = Log.Drain();
            middle.active = false;
            middle.SendMessage("Ping", 7, SendMessageOptions.RequireReceiver);
            middle.SendMessage("Nobody");
            string inactive = Log.Drain();
            Object.DestroyImmediate(top);
            return send + " | " + up + " | " + broad + " | " + fromComponent + " | [" + inactive + "]";
        }

        // A type that is neither an engine component nor a script behaviour.
        public static bool AddNonScriptType()
        {
            GameObject go = new GameObject("Plain");
            return go.AddComponent(typeof(System.Text.StringBuilder)) == null && go.GetComponents(typeof(Component)).Length == 1;
        }

        public static string AddAndQuery()
        {
            GameObject go = new GameObject("Holder");
            GameObject kid = new GameObject("Kid");
            kid.transform.parent = go.transform;
            Component byName = go.AddComponent("NamedReceiver");
            Component byPrefixedName = kid.AddComponent("OrdelEngine.Behaviour");
            Component missing = go.AddComponent("NoSuchThing");
            Component notComponent = go.AddComponent("GameObject");
            Component nullType = go.AddComponent((Type)null);
            Receiver receiver = kid.AddComponent<Receiver>();
            string added = TypeName(byName) + " " + TypeName(byPrefixedName) + " " + B(missing == null) + " " + B(notComponent == null) +
                           " " + B(nullType == null) + " " + TypeName(receiver);
            string queries = TypeName(go.GetComponent(typeof(NamedReceiver))) + " " + TypeName(go.GetComponent("NamedReceiver")) + " " +
                             TypeName(go.GetComponent("Transform")) + " " + B(go.GetComponent<Receiver>() == null) + " " +
                             TypeName(go.GetComponentInChildren<Receiver>()) + " " + go.GetComponents(typeof(Component)).Length + " " +
                             go.GetComponents<MonoBehaviour>().Length + " " + go.GetComponentsInChildren<Behaviour>().Length + " " +
                             go.GetComponentsInChildren(typeof(Transform)).Length + " " + go.GetComponents(null).Length + " " +
                             receiver.GetComponents<Transform>().Length + " " + TypeName(receiver.GetComponent(typeof(Transform))) + " " +
                             TypeName(receiver.gameObject.transform) + " " + B(receiver.transform == kid.transform) + " " +
                             go.GetComponentsInChildren<Receiver>().Length;
            go.active = false;
            string inactive = go.GetComponents(typeof(Component)).Length + " " + go.GetComponentsInChildren<Transform>().Length + " " +
                              go.GetComponentsInChildren<Transform>(true).Length + " " + TypeName(go.GetComponentInChildren(typeof(Transform))) + " " +
                              B(go.active) + " " + B(kid.active);
            go.SetActiveRecursively(true);
            string again = B(go.active) + " " + B(kid.active) + " " + B(go.isStatic);
            go.isStatic = true;
            again += " " + B(go.isStatic);
            Object.DestroyImmediate(go);
            return added + " | " + queries + " | " + inactive + " | " + again;
        }

        private static string TypeName(Object o) { return o == null ? "null" : o.GetType().Name; }

        public static string Behaviours()
        {
            GameObject go = new GameObject("Behaving");
            Receiver r = go.AddComponent<Receiver>();
            string enabled = B(r.enabled);
            r.enabled = false;
            enabled += " " + B(r.enabled);
            r.useGUILayout = false;
            string started = B(r.StartCoroutine(r.Routine()) != null) + " " + Raised(() => r.StartCoroutine(null));
            go.active = false;
            string inactive = B(r.StartCoroutine(r.Routine()) == null);
            Object.DestroyImmediate(go);
            string dead = Raised(() => { bool e = r.enabled; }) + " | " + Raised(() => r.StartCoroutine(null)) + " | " +
                          Raised(() => r.StartCoroutine(r.Routine()));
            Holder a = new Holder(5), b = new Holder(5), c = new Holder(7), zero = new Holder(0);
            string natives = B(a == b) + " " + B(a.Equals(b)) + " " + B(a == c) + " " + B(zero == null) + " " + B(zero) + " " + B(a) +
                             " " + B(a.GetHashCode() == 5) + " " + B(a.Equals("text"));
            return enabled + " | " + started + " | " + inactive + " | " + dead + " | " + natives;
        }

        public static string DelayedDestroy()
        {
            GameObject parent = new GameObject("Delayed");
            GameObject child = new GameObject("DelayedChild");
            GameObject grandchild = new GameObject("DelayedGrandchild");
            child.transform.parent = parent.transform;
            grandchild.transform.parent = child.transform;
            Receiver own = parent.AddComponent<Receiver>();
            Receiver kid = child.AddComponent<Receiver>();
            Receiver deep = grandchild.AddComponent<Receiver>();
            Object.Destroy(parent);
            return B(parent == null) + " " + B(own.enabled) + " " + B(kid.enabled) + " " + B(deep.enabled);
        }

        public static string Searches()
        {
            GameObject on = new GameObject("Visible");
            GameObject off = new GameObject("Invisible");
            off.active = false;
            int scene = Count(Object.FindObjectsOfType(typeof(GameObject)), "Visible", "Invisible");
            int all = Count(Resources.FindObjectsOfTypeAll(typeof(GameObject)), "Visible", "Invisible");
            string single = Name(Object.FindObjectOfType(typeof(Transform)) != null ? "some" : "none");
            Object[] invalid = Object.FindObjectsOfType(typeof(string));
            string invalidOne = Raised(() => Object.FindObjectOfType(typeof(string)));
            Object.DestroyImmediate(on);
            Object.DestroyImmediate(off);
            return scene + " " + all + " " + single + " " + B(invalid == null) + " " + invalidOne.Split('|')[0];
        }

        private static string Name(string s) { return s; }

        private static int Count(Object[] objects, string a, string b)
        {
            int count = 0;
            foreach (Object o in objects)
                if (o.name == a || o.name == b)
                    ++count;
            return count;
        }

        public static string LoadResources()
        {
            return TypeName(Resources.Load("Things/Box")) + " " + TypeName(Resources.Load("things/box", typeof(Transform))) + " " +
                   TypeName(Resources.Load("things/box", typeof(Receiver))) + " " + TypeName(Resources.Load("nothing")) + " " +
                   Raised(() => Resources.Load("things/box", null));
        }

        public static string Names(Object o)
        {
            string before = o.name;
            o.name = "Renamed";
            o.hideFlags = HideFlags.DontSave;
            return before + " " + o.name + " " + o.ToString();
        }

        public static string Shortcuts(GameObject lit, GameObject plain)
        {
            return TypeName(lit.light) + " " + TypeName(lit.transform.light) + " " + B(lit.light == lit.GetComponent<Light>()) + " " +
                   TypeName(plain.light) + " " + TypeName(plain.camera) + " " + TypeName(plain.renderer) + " " +
                   TypeName(plain.transform.camera) + " " + TypeName(plain.transform.renderer) + " " + TypeName(lit.transform.light.transform);
        }

        public static string Requirements()
        {
            Type helper = typeof(MonoBehaviour).Assembly.GetType("OrdelEngine.AttributeHelperEngine");
            MethodInfo required = helper.GetMethod("GetRequiredComponents", BindingFlags.Public | BindingFlags.Static);
            MethodInfo editor = helper.GetMethod("CheckIsEditorScript", BindingFlags.Public | BindingFlags.Static);
            string text = "";
            foreach (Type t in new Type[] { typeof(Needy), typeof(Deeper), typeof(Receiver) })
            {
                Type[] types = (Type[])required.Invoke(null, new object[] { t });
                text += types == null ? "null" : types.Length.ToString();
                if (types != null)
                    foreach (Type r in types)
                        text += "," + (r == null ? "null" : r.Name);
                text += " ";
            }
            foreach (Type t in new Type[] { typeof(Needy), typeof(Deeper), typeof(Deepest) })
                text += B((bool)editor.Invoke(null, new object[] { t })) + " ";
            return text;
        }

        public static string ScriptObjects()
        {
            Settings settings = new Settings();
            string made = B(settings != null) + " " + settings.value + " " + B(settings.GetInstanceID() != 0);
            Resources.UnloadAsset(settings);
            Resources.UnloadAsset(null);
            string unloaded = B(settings == null) + " " + Raised(() => { string n = settings.name; });
            AsyncOperation empty = new AsyncOperation();
            string operation = Raised(() => { bool done = empty.isDone; });
            return made + " | " + unloaded + " | " + operation;
        }

        public static string StopAnimation(GameObject go)
        {
            go.StopAnimation();
            return "done";
        }
    }
}
