using System.Collections.Generic;
using OrdelEngine;

// The objects the player is working on now, newest last, and the timed
// hints of the newest: after a delay of its level the next of its hints is
// offered by the HUD's hint button; a hint looked at gives the next one half
// a delay later. Saved, and restored after every other savable.
public class ActiveObjectRegistry : SavableBehaviour<ActiveObjectRegistryState>
{
    // The message by which the registry asks an object for its hints; every
    // answering behaviour has a method of this name taking a HintQuery.
    public const string kHintQueryMessage = "AnswerHintQuery";

    public class HintQuery
    {
        public List<string> hints;
        public bool accepted;
        public int level;

        // One behaviour of an object answers; a second is a content error,
        // asserted and answering over the first.
        public void Answer(List<string> answerHints, int answerLevel, string who, string objectName)
        {
            GameUtil.Assert(!accepted, who + ": a second behaviour of " + objectName + " answers the hint query");
            accepted = true;
            hints = answerHints;
            level = answerLevel;
        }
    }

    public class HintRecord
    {
        public GameObject gameObject;
        public List<string> hints;
        public int level;
    }

    public static ActiveObjectRegistry instance;

    public List<HintRecord> records = new List<HintRecord>();
    public HintRecord current;
    public float[] delays = new float[] {30f, 60f, 90f};
    public AudioClip hintSound;
    public int hintIndex = -1;
    public float countdown;
    // The HUD was told there is no hint while no object is registered: told
    // once, not every frame.
    bool idleShown;

    void Awake()
    {
        instance = this;
    }

    static HintQuery Query(GameObject target)
    {
        HintQuery query = new HintQuery();
        target.SendMessage(kHintQueryMessage, query, SendMessageOptions.RequireReceiver);
        GameUtil.Assert(query.accepted, "ActiveObjectRegistry: no behaviour of " + target.name + " answered the hint query");
        return query;
    }

    // A record of the object's answer; none when it does not answer.
    static HintRecord Record(GameObject target)
    {
        HintQuery query = Query(target);
        if (!query.accepted)
            return null;
        HintRecord record = new HintRecord();
        record.gameObject = target;
        record.hints = query.hints;
        record.level = query.level;
        return record;
    }

    public void Add(GameObject target)
    {
        HintRecord record = Record(target);
        if (record == null)
            return;
        records.Add(record);
        current = null;
        SelectNewest();
    }

    bool Held(GameObject target)
    {
        for (int i = 0; i < records.Count; ++i)
        {
            if (records[i].gameObject == target)
                return true;
        }
        return false;
    }

    public void Remove(GameObject target)
    {
        for (int i = 0; i < records.Count; ++i)
        {
            if (records[i].gameObject == target)
            {
                records.RemoveAt(i);
                break;
            }
        }
        current = null;
        hintIndex = -1;
        SelectNewest();
    }

    public void Refresh(GameObject target)
    {
        HintRecord record = null;
        for (int i = 0; i < records.Count && record == null; ++i)
        {
            if (records[i].gameObject == target)
                record = records[i];
        }
        if (record == null)
            return;
        HintQuery query = Query(target);
        record.hints = query.hints;
        record.level = query.level;
        if (record == current)
        {
            hintIndex = -1;
            countdown = DelayOf(record);
            SetHud(false);
        }
    }

    public void SelectNewest()
    {
        idleShown = records.Count == 0;
        if (records.Count > 0)
        {
            current = records[records.Count - 1];
            hintIndex = -1;
            countdown = DelayOf(current);
        }
        SetHud(false);
    }

    float DelayOf(HintRecord record)
    {
        int level = Mathf.Clamp(record.level, 0, delays.Length - 1);
        return delays[level];
    }

    static void SetHud(bool available)
    {
        HudController hud = HudController.instance;
        if (hud == null)
            return;
        hud.SetHintHighlight(available);
        hud.SetHintButtonActive(available);
    }

    void Update()
    {
        if (current == null && !(idleShown && records.Count == 0))
            SelectNewest();
        // A countdown that lands on exactly 0 counts on: it runs out in the
        // next frame (it used to stop there, and the hint never came). A
        // stopped countdown is negative.
        if (current == null || countdown < 0f)
            return;
        countdown -= Time.deltaTime;
        if (countdown < 0f && current.hints != null && hintIndex + 1 < current.hints.Count)
        {
            ++hintIndex;
            countdown = -1f;
            HudController hud = HudController.instance;
            if (hud != null)
            {
                hud.SetHintButtonActive(true);
                hud.SetHintHighlight(true);
            }
            if (hintSound != null)
                AudioSource.PlayClipAtPosition(hintSound, Vector3.zero);
        }
    }

    public void ShowHint()
    {
        if (current == null || current.hints == null || hintIndex < 0 || hintIndex >= current.hints.Count)
            return;
        HudController hud = HudController.instance;
        if (hud != null)
            hud.SetHintHighlight(false);
        countdown = DelayOf(current) / 2f;
        string counter = (hintIndex + 1).ToString() + " / " + current.hints.Count.ToString();
        CaptionDisplay captions = CaptionDisplay.instance;
        if (captions != null)
            captions.Show(current.hints[hintIndex], counter, 5f);
    }

    public void SetQuickHints()
    {
        for (int i = 0; i < delays.Length; ++i)
            delays[i] = 1f;
        if (countdown > 0f)
            countdown = 1f;
    }

    public void DumpToLog()
    {
        Debug.Log("ActiveObjectRegistry: registered objects");
        for (int i = 0; i < records.Count; ++i)
            Debug.Log(records[i].gameObject != null ? records[i].gameObject.name : "(destroyed)");
    }

    protected override void Save(ActiveObjectRegistryState saved)
    {
        saved.names = new List<string>();
        saved.currentName = null;
        for (int i = 0; i < records.Count; ++i)
        {
            string objectName = records[i].gameObject != null ? records[i].gameObject.name : string.Empty;
            saved.names.Add(objectName);
            if (records[i] == current)
                saved.currentName = objectName;
        }
        saved.hintIndex = hintIndex;
        saved.countdown = countdown;
    }

    // A name the level has no object of that answers the hint query is left
    // out; the hint shown is one the current object has, and the countdown
    // runs from stopped (-1) to an hour.
    protected override void Restore(ActiveObjectRegistryState saved, SavedRecordCheck check)
    {
        records.Clear();
        current = null;
        if (saved.names != null)
        {
            foreach (string objectName in saved.names)
            {
                GameObject target = string.IsNullOrEmpty(objectName) ? null : GameObject.Find(objectName);
                HintRecord record = target != null ? Record(target) : null;
                if (!check.Found("names", objectName, record != null))
                    continue;
                if (Held(target))
                {
                    check.Note("names", "\"" + objectName + "\" is there twice; it is held once");
                    continue;
                }
                records.Add(record);
                if (objectName == saved.currentName)
                    current = record;
            }
        }
        if (current == null && !string.IsNullOrEmpty(saved.currentName))
            check.Note("currentName", "\"" + saved.currentName + "\" is none of the names; no object is current");
        int hints = current != null && current.hints != null ? current.hints.Count : 0;
        hintIndex = check.InRange("hintIndex", saved.hintIndex, -1, hints - 1) ? saved.hintIndex : -1;
        countdown = check.Clamp("countdown", saved.countdown, -1f, 3600f);
        HudController hud = HudController.instance;
        if (hud != null)
            hud.SetHintButtonActive(hintIndex != -1);
    }
}

public class ActiveObjectRegistryState : SavableState
{
    public List<string> names = new List<string>();
    public string currentName;
    public int hintIndex = -1;
    public float countdown;
}
