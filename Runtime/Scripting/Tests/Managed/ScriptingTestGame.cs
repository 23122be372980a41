using System;
using System.Collections;
using System.Collections.Generic;
using OrdelEngine;

namespace OrdelTests
{
    public class Lifecycle : MonoBehaviour
    {
        public string label = "";
        void Awake() { Log.Add(label + ":Awake"); }
        void OnEnable() { Log.Add(label + ":OnEnable"); }
        void Start() { Log.Add(label + ":Start"); }
        void Update() { Log.Add(label + ":Update"); }
        void OnDisable() { Log.Add(label + ":OnDisable"); }
        void OnDestroy() { Log.Add(label + ":OnDestroy"); }
    }

    public class Thrower : MonoBehaviour
    {
        void Update()
        {
            Log.Add("Thrower:Update");
            throw new InvalidOperationException("update failed");
        }
    }

    public class UpdateCoroutine : MonoBehaviour
    {
        IEnumerator Update()
        {
            yield return null;
        }
    }

    public class BadSignatures : MonoBehaviour
    {
        void LateUpdate(int value) { }
        void OnRenderImage(int value) { }
        void OnCollisionEnter(int value) { }
        void OnApplicationQuit(int value) { }
        void OnApplicationPause(bool paused, int extra) { }
        void OnApplicationFocus(bool focused) { }
        void OnLevelWasLoaded(float level) { }
    }

    public class CoroutineStart : MonoBehaviour
    {
        IEnumerator Start() { yield return null; }
    }

    public class VoidStart : MonoBehaviour
    {
        void Start() { }
    }

    public class BaseUpdater : MonoBehaviour
    {
        protected void Update() { Log.Add("Base:Update"); }
    }

    public class DerivedUpdater : BaseUpdater
    {
        new void Update() { Log.Add("Derived:Update"); }
    }

    public abstract class AbstractScript : MonoBehaviour
    {
    }

    // No test makes a script for it before a script adds it.
    public class AddedAtRun : MonoBehaviour
    {
        void Update() { Log.Add("Added:Update"); }
    }

    public class GenericBehaviour<T> : MonoBehaviour
    {
        void Update() { Log.Add(typeof(T).Name); }
    }

    public class NotAScript
    {
    }

    public class Settings : ScriptableObject
    {
        public int value = 3;
        void OnEnable() { Log.Add("Settings:OnEnable"); }
        void Awake() { Log.Add("Settings:Awake"); }
        void OnDisable() { Log.Add("Settings:OnDisable"); }
        void OnDestroy() { Log.Add("Settings:OnDestroy"); }
    }

    public class Receiver : MonoBehaviour
    {
        void Ping() { Log.Add("Ping"); }
        void TakeInt(int value) { Log.Add("TakeInt " + value); }
        void TakeFloat(float value) { Log.Add("TakeFloat " + value.ToString("R")); }
        void TakeString(string value) { Log.Add("TakeString " + value); }
        void TakeTwo(int a, int b) { Log.Add("TakeTwo"); }
        IEnumerator Routine() { Log.Add("Routine0"); yield return null; Log.Add("Routine1"); }
        void OnApplicationPause(bool paused) { Log.Add("Pause " + paused); }
        void OnLevelWasLoaded(int level) { Log.Add("Level " + level); }
    }

    // Receives through the private methods of its base class.
    public class DerivedReceiver : Receiver
    {
    }

    public class RenderObjectScript : MonoBehaviour
    {
        void OnRenderObject() { Log.Add("OnRenderObject"); }
        void Start() { Log.Add("Start"); }
    }

    public class SelfDestroyer : MonoBehaviour
    {
        void Awake() { Log.Add("SelfDestroyer:Awake"); }
    }

    public class Waits : MonoBehaviour
    {
        public static float seconds = 1.0f;

        IEnumerator Start()
        {
            Log.Add("null0");
            yield return null;
            Log.Add("null1");
            yield return new WaitForSeconds(seconds);
            Log.Add("seconds");
            yield return new WaitForFixedUpdate();
            Log.Add("fixed");
            yield return new WaitForEndOfFrame();
            Log.Add("end");
        }
    }

    public class Nested : MonoBehaviour
    {
        IEnumerator Start()
        {
            Log.Add("outer0");
            yield return StartCoroutine(Inner());
            Log.Add("outer1");
        }

        IEnumerator Inner()
        {
            Log.Add("inner0");
            yield return null;
            Log.Add("inner1");
        }
    }

    public class Immediate : MonoBehaviour
    {
        public Coroutine started;

        void Start()
        {
            started = StartCoroutine(Nothing());
            Log.Add(started == null ? "null" : "coroutine");
        }

        IEnumerator Nothing()
        {
            Log.Add("ran");
            yield break;
        }
    }

    public class AsyncWaiter : MonoBehaviour
    {
        public AsyncOperation op;

        public IEnumerator Wait()
        {
            Log.Add("wait");
            yield return op;
            Log.Add("done");
        }
    }

    public class WebWaiter : MonoBehaviour
    {
        public string url;

        public IEnumerator Fetch()
        {
            WWW request = new WWW(url);
            Log.Add("sent");
            yield return request;
            Log.Add(request.isDone ? "done " + request.text : "not done");
            yield return request;
            Log.Add("again " + request.text);
        }
    }

    public class SharedWait : MonoBehaviour
    {
        public Coroutine shared;

        public void Begin()
        {
            shared = StartCoroutine(Long());
            StartCoroutine(Wait("A"));
            StartCoroutine(Wait("B"));
        }

        public void WaitAgain()
        {
            StartCoroutine(Wait("C"));
        }

        IEnumerator Long()
        {
            yield return null;
            yield return null;
            Log.Add("long done");
        }

        IEnumerator Wait(string label)
        {
            yield return shared;
            Log.Add(label + " resumed");
        }
    }

    public class ThrowingCoroutine : MonoBehaviour
    {
        IEnumerator Start()
        {
            Log.Add("step0");
            yield return null;
            throw new InvalidOperationException("coroutine failed");
        }
    }

    public enum ByteEnum : byte { A = 1, B = 200 }
    public enum IntEnum { X = 5, Y = -7 }
    public enum ShortEnum : short { P = 1 }

    public struct OwnStruct
    {
        public int value;
    }

    [Serializable]
    public class Record
    {
        public int a;
        public string name = "";
        public Vector3 position;
    }

    public class PlainRecord
    {
        public int a;
    }

    [Serializable]
    public class Ping
    {
        public int v;
        public Pong next;
    }

    [Serializable]
    public class Pong
    {
        public int v;
        public Ping next;
    }

    [Serializable]
    public class SelfContaining
    {
        public int v;
        public SelfContaining next;
    }

    public class FieldsBase : MonoBehaviour
    {
        public int baseValue;
    }

    public class Fields : FieldsBase
    {
        public int i;
        public float f;
        public double d;
        public string s;
        public bool b;
        public byte by;
        public ByteEnum be;
        public IntEnum ie;
        public Vector2 v2;
        public Vector3 v3;
        public Vector4 v4;
        public Quaternion q;
        public Rect r;
        public Bounds bo;
        public Matrix4x4 m;
        public Color c;
        public Color32 c32;
        public LayerMask lm;
        [SerializeField] private int hidden;
        private int notSerialized;
        public readonly int readOnly;
        public static int shared;
        public const int constant = 4;
        [NonSerialized] public int skipped;
        public long skippedLong;
        public char skippedChar;
        public OwnStruct ownStruct;
        public int[] ints;
        public List<int> intList;
        public bool[] bools;
        public byte[] bytes;
        public string[] strings;
        public List<Vector3> points;
        public Color32[] colors;
        public double[] doubles;
        public GameObject target;
        public Transform[] transforms;
        public Lifecycle other;
        public Record record;
        public List<Record> records;
        public Record[] recordArray;
        public PlainRecord plain;
        public List<PlainRecord> plainList;
        public Fields self;
        public SelfContaining selfContaining;
        public Ping chain;

        public void Fill(GameObject targetObject, Transform transform)
        {
            baseValue = 77;
            i = 42; f = 1.5f; d = 2.25; s = "h\u00e9llo"; b = true; by = 200; be = ByteEnum.B; ie = IntEnum.Y;
            v2 = new Vector2(1, 2); v3 = new Vector3(3, 4, 5); v4 = new Vector4(6, 7, 8, 9);
            q = new Quaternion(0.1f, 0.2f, 0.3f, 0.4f); r = new Rect(1, 2, 3, 4);
            bo = new Bounds(new Vector3(1, 1, 1), new Vector3(2, 2, 2));
            m.m00 = 1; m.m01 = 2; m.m02 = 3; m.m03 = 4; m.m10 = 5; m.m23 = 12; m.m33 = 16;
            c = new Color(0.25f, 0.5f, 0.75f, 1); c32 = new Color32(1, 2, 3, 4); lm = 0x55;
            hidden = 9; notSerialized = 10; skipped = 11; skippedLong = 12; skippedChar = 'x'; ownStruct.value = 13;
            ints = new int[] { 1, 2, 3 };
            intList = new List<int>(8); intList.Add(4); intList.Add(5); intList.Add(6);
            bools = new bool[] { true, false, true, true, false };
            bytes = new byte[] { 7, 8, 9 };
            strings = new string[] { "a", null };
            points = new List<Vector3>(); points.Add(new Vector3(1, 2, 3));
            colors = new Color32[] { new Color32(9, 8, 7, 6) };
            doubles = new double[] { 1.0 };
            target = targetObject;
            transforms = new Transform[] { transform, null };
            record = new Record(); record.a = 5; record.name = "rec"; record.position = new Vector3(7, 8, 9);
            records = new List<Record>(); records.Add(new Record()); records.Add(null); records[0].a = 6;
            recordArray = new Record[] { new Record() }; recordArray[0].name = "third";
            plain = new PlainRecord(); plain.a = 7;
        }

        static string Join<T>(IEnumerable<T> items)
        {
            if (items == null)
                return "null";
            List<string> texts = new List<string>();
            foreach (T item in items)
                texts.Add(item == null ? "null" : item.ToString());
            return "[" + String.Join(",", texts.ToArray()) + "]";
        }

        static string Describe(Record record)
        {
            return record == null ? "null" : record.a + "/" + (record.name ?? "null") + "/" + record.position.x;
        }

        public string Describe()
        {
            List<string> parts = new List<string>();
            parts.Add("base=" + baseValue);
            parts.Add("i=" + i + " f=" + f + " d=" + d + " s=" + (s ?? "null") + " b=" + b + " by=" + by + " be=" + be + " ie=" + ie);
            parts.Add("v2=" + v2.x + "," + v2.y + " v3=" + v3.x + "," + v3.y + "," + v3.z + " v4=" + v4.w + " q=" + q.x + "," + q.w);
            parts.Add("r=" + r.x + "," + r.height + " bo=" + bo.center.x + "," + bo.extents.z);
            parts.Add("m=" + m.m00 + "," + m.m01 + "," + m.m02 + "," + m.m03 + "," + m.m10 + "," + m.m23 + "," + m.m33);
            parts.Add("c=" + c.r + "," + c.a + " c32=" + c32.r + "," + c32.a + " lm=" + lm.value);
            parts.Add("hidden=" + hidden + " notSerialized=" + notSerialized + " skipped=" + skipped + " long=" + skippedLong
                      + " char=" + (int)skippedChar + " own=" + ownStruct.value);
            parts.Add("ints=" + Join(ints) + " intList=" + Join(intList) + " count=" + (intList == null ? -1 : intList.Count));
            parts.Add("bools=" + Join(bools) + " bytes=" + Join(bytes) + " strings=" + Join(strings));
            parts.Add("points=" + (points == null ? "null" : points.Count + ":" + (points.Count > 0 ? points[0].z.ToString() : "")));
            parts.Add("colors=" + (colors == null ? "null" : colors.Length == 0 ? "[]" : colors.Length + ":" + colors[0].g) + " doubles=" + Join(doubles));
            parts.Add("target=" + (target == null ? "null" : target.GetInstanceID().ToString()));
            parts.Add("transforms=" + (transforms == null ? "null" : transforms.Length == 0 ? "[]" : transforms.Length + ":"
                      + (transforms[0] == null ? "null" : transforms[0].GetInstanceID().ToString()) + ","
                      + (transforms[1] == null ? "null" : "set")));
            parts.Add("record=" + Describe(record));
            List<string> recordTexts = new List<string>();
            if (records != null)
                foreach (Record item in records)
                    recordTexts.Add(Describe(item));
            parts.Add("records=" + (records == null ? "null" : "[" + String.Join(",", recordTexts.ToArray()) + "]"));
            parts.Add("recordArray=" + (recordArray == null ? "null" : recordArray.Length == 0 ? "[]" : recordArray.Length + ":" + Describe(recordArray[0])));
            parts.Add("plain=" + (plain == null ? "null" : plain.a.ToString()));
            parts.Add("plainList=" + (plainList == null ? "null" : "made"));
            return String.Join("\n", parts.ToArray());
        }

        public int ChainLength()
        {
            int length = 0;
            object link = chain;
            while (link != null)
            {
                ++length;
                link = link is Ping ? (object)((Ping)link).next : (object)((Pong)link).next;
            }
            return length;
        }

        public bool SelfContainingCut()
        {
            return selfContaining != null && selfContaining.next == null;
        }
    }

    [Serializable]
    public class HeldReference
    {
        public int count;
        public GameObject held;
    }

    public class ReferenceHolderBase : MonoBehaviour
    {
        public GameObject inBase;
    }

    // A reference in each place a script's walk looks for one, between plain
    // fields, and a private one the walk passes over.
    public class ReferenceHolder : ReferenceHolderBase
    {
        public int before;
        [SerializeField] private GameObject marked;
        private GameObject unmarked;
        public string between = "text";
        public Vector3 point;
        public HeldReference record = new HeldReference();
        public List<HeldReference> records = new List<HeldReference>();
        public GameObject[] array;
        public List<Transform> list = new List<Transform>();
        public ByteEnum after;

        public void Hold(GameObject a, GameObject b, GameObject c, GameObject d, GameObject e, GameObject f, Transform t)
        {
            inBase = a; marked = b; unmarked = c; record.held = d;
            HeldReference listed = new HeldReference();
            listed.held = e;
            records.Add(listed);
            array = new GameObject[] { f };
            list.Add(t);
        }
    }

    [SerializePrivateVariables]
    public class PrivateReferenceHolder : MonoBehaviour
    {
        private GameObject kept;

        public void Hold(GameObject target) { kept = target; }
    }

    [SerializePrivateVariables]
    public class PrivateFields : MonoBehaviour
    {
        private int secret;
        public int Secret { get { return secret; } set { secret = value; } }
    }

    public class ShortEnumHolder : MonoBehaviour
    {
        public int before;
        public ShortEnum e;
        public ShortEnum[] es;
        public int after;
    }

    // A second version of a layout: one field more than LayoutV1.
    public class LayoutV1 : MonoBehaviour
    {
        public int a;
    }

    public class LayoutV2 : MonoBehaviour
    {
        public int a;
        public int b;
    }
}

namespace OrdelTests
{
    // Image filters: each logs the instance IDs of its textures (0 for the
    // screen) and blits its source into its destination through the
    // material the test gives it.
    public class FilterBase : MonoBehaviour
    {
        public string label = "";
        public Material material;

        protected void Blit(RenderTexture source, RenderTexture destination)
        {
            Log.Add(label + ":" + Id(source) + ">" + Id(destination));
            Graphics.Blit(source, destination, material);
        }

        static int Id(RenderTexture texture)
        {
            return texture != null ? texture.GetInstanceID() : 0;
        }
    }

    public class BlitFilter : FilterBase
    {
        void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            Blit(source, destination);
        }
    }

    public class ThrowingFilter : FilterBase
    {
        void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            Blit(source, destination);
            throw new InvalidOperationException("filter failed");
        }
    }

    public class WrongFilterSignature : MonoBehaviour
    {
        void OnRenderImage(int source, RenderTexture destination)
        {
            Log.Add("WrongFilterSignature:OnRenderImage");
        }
    }

    // Turns itself off while it is being enabled.
    public class DisablingFilter : MonoBehaviour
    {
        void OnEnable() { enabled = false; }
        void OnRenderImage(RenderTexture source, RenderTexture destination) { Log.Add("DisablingFilter:OnRenderImage"); }
        void OnGUI() { }
    }

    // Destroys another behaviour while the chain runs, after its own blit.
    public class DestroyingFilter : FilterBase
    {
        public MonoBehaviour victim;

        void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            Blit(source, destination);
            if (victim != null)
                DestroyImmediate(victim);
        }
    }

    public class GUIScript : MonoBehaviour
    {
        void OnGUI() { }
    }
}
