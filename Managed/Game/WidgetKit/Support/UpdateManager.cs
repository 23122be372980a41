using System.Collections;
using System.Collections.Generic;
using OrdelEngine;

// Per-frame callbacks for objects that are no behaviours (or that want a
// fixed order), on the update, late-update and real-time lists, and
// destruction after a delay of real time. One instance, made on demand on a
// game object of its own; it goes when it has nothing left to do.
public class UpdateManager : MonoBehaviour
{
    public delegate void UpdateCallback(float elapsed);

    public class UpdateEntry
    {
        public UpdateCallback callback;
        public MonoBehaviour owner;
        public int index;
        public bool hasOwner;
    }

    public class DestroyEntry
    {
        public Object target;
        public float dueTime;
    }

    const string kObjectName = "_Update Manager";

    List<UpdateEntry> updateList = new List<UpdateEntry>();
    List<UpdateEntry> lateList = new List<UpdateEntry>();
    List<UpdateEntry> realtimeList = new List<UpdateEntry>();
    UiList<DestroyEntry> pendingDestroys = new UiList<DestroyEntry>();
    float lastRealtime;

    static UpdateManager instance;
    static System.Comparison<UpdateEntry> s_Compare = CompareEntries;

    public static void RegisterUpdate(MonoBehaviour owner, int index, UpdateCallback callback)
    {
        if (EnsureInstance())
            instance.Add(owner, index, callback, instance.updateList);
    }

    public static void RegisterLateUpdate(MonoBehaviour owner, int index, UpdateCallback callback)
    {
        if (EnsureInstance())
            instance.Add(owner, index, callback, instance.lateList);
    }

    public static void RegisterRealtimeUpdate(MonoBehaviour owner, int index, UpdateCallback callback)
    {
        if (EnsureInstance())
            instance.Add(owner, index, callback, instance.realtimeList);
    }

    public static void ScheduleDestroy(Object target, float delay)
    {
        if (target == null)
            return;
        if (!Application.isPlaying)
        {
            Object.DestroyImmediate(target);
            return;
        }
        if (delay <= 0f)
        {
            Object.Destroy(target);
            return;
        }
        if (!EnsureInstance())
            return;
        DestroyEntry entry = new DestroyEntry();
        entry.target = target;
        entry.dueTime = Time.realtimeSinceStartup + delay;
        instance.pendingDestroys.Add(entry);
    }

    static bool EnsureInstance()
    {
        if (instance == null)
        {
            instance = Object.FindObjectOfType(typeof(UpdateManager)) as UpdateManager;
            if (instance == null && Application.isPlaying)
            {
                GameObject go = new GameObject(kObjectName);
                Object.DontDestroyOnLoad(go);
                instance = go.AddComponent<UpdateManager>();
            }
        }
        return instance != null;
    }

    void Add(MonoBehaviour owner, int index, UpdateCallback callback, List<UpdateEntry> list)
    {
        for (int i = 0; i < list.Count; ++i)
            if (list[i].callback == callback)
                return;
        UpdateEntry entry = new UpdateEntry();
        entry.index = index;
        entry.callback = callback;
        entry.owner = owner;
        entry.hasOwner = owner != null;
        list.Add(entry);
        if (index != 0)
            list.Sort(s_Compare);
    }

    // Descending by index: the walk from the end runs the lowest index first.
    static int CompareEntries(UpdateEntry a, UpdateEntry b)
    {
        if (a.index < b.index)
            return 1;
        if (a.index > b.index)
            return -1;
        return 0;
    }

    void RunList(List<UpdateEntry> list, float elapsed)
    {
        for (int i = list.Count - 1; i >= 0; --i)
        {
            if (i >= list.Count)
                continue;
            UpdateEntry entry = list[i];
            if (entry.hasOwner)
            {
                if (entry.owner == null)
                {
                    list.RemoveAt(i);
                    continue;
                }
                if (!entry.owner.enabled || !entry.owner.gameObject.active)
                    continue;
            }
            entry.callback(elapsed);
        }
    }

    bool RealtimeStep()
    {
        float now = Time.realtimeSinceStartup;
        float elapsed = now - lastRealtime;
        if (elapsed < 0.001f)
            return true;
        lastRealtime = now;
        RunList(realtimeList, elapsed);
        for (int i = pendingDestroys.size - 1; i >= 0; --i)
        {
            DestroyEntry entry = pendingDestroys[i];
            if (Application.isPlaying && entry.dueTime >= lastRealtime)
                continue;
            if (entry.target != null)
            {
                UiTools.DestroyObject(entry.target);
                entry.target = null;
            }
            pendingDestroys.RemoveAt(i);
        }
        if (updateList.Count == 0 && lateList.Count == 0 && realtimeList.Count == 0 && pendingDestroys.size == 0)
        {
            UiTools.DestroyObject(gameObject);
            return false;
        }
        return true;
    }

    IEnumerator RealtimeLoop()
    {
        while (Application.isPlaying)
        {
            if (!RealtimeStep())
                yield break;
            yield return null;
        }
    }

    void Start()
    {
        if (Application.isPlaying)
        {
            lastRealtime = Time.realtimeSinceStartup;
            StartCoroutine(RealtimeLoop());
        }
    }

    void Update()
    {
        if (instance != this)
        {
            UiTools.DestroyObject(gameObject);
            return;
        }
        RunList(updateList, Time.deltaTime);
    }

    void LateUpdate()
    {
        RunList(lateList, Time.deltaTime);
        if (!Application.isPlaying)
            RealtimeStep();
    }

    void OnApplicationQuit()
    {
        Object.DestroyImmediate(gameObject);
    }
}
