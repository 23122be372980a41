using System;
using System.Collections.Generic;
using OrdelEngine;

// A panel of toggle keys and an enter button. Enter compares the keys that
// are down with the patterns, in order: a match turns every key down for the
// display time and then reports the pattern (KeyEvent); no match turns them
// all to the failure angle. Locked, enter only reports the press
// (LockedPress). A touch that works no key goes on to the camera.
public class PuzzleItemPatternKeypad : PuzzleItem
{
    public const int kLocked = 0;
    public const int kTakingInput = 1;
    public const int kShowingResult = 2;

    public class SolvedArgs : EventArgs
    {
        int pattern;

        public int Pattern
        {
            get { return pattern; }
            set { pattern = value; }
        }
    }

    public List<Transform> keys = new List<Transform>();
    public Component enterButton;
    public AudioClip keyClip;
    public AudioClip successClip;
    public AudioClip failureClip;
    public KeypadPattern[] patterns = new KeypadPattern[0];
    [NonSerialized] public List<KeypadKey> keyEntries = new List<KeypadKey>();
    [NonSerialized] public MessageList touches;
    EventHandler<SolvedArgs> m_KeyEvent;
    EventHandler<SolvedArgs> m_LockedPress;
    public Vector3 turnAxis = new Vector3(0f, 0f, 1f);
    public float downAngle = 60f;
    public float failureAngle = 120f;
    public float displayTime = 2f;
    public int mode;
    public bool startLocked;
    public float displayTimer;
    public int matchedPattern = -1;

    public event EventHandler<SolvedArgs> KeyEvent
    {
        add { lock (this) m_KeyEvent += value; }
        remove { lock (this) m_KeyEvent -= value; }
    }

    public event EventHandler<SolvedArgs> LockedPress
    {
        add { lock (this) m_LockedPress += value; }
        remove { lock (this) m_LockedPress -= value; }
    }

    public override void Start()
    {
        base.Start();
        touches = GetComponent<MessageList>();
        keyEntries.Clear();
        for (int i = 0; i < keys.Count; ++i)
        {
            KeypadKey entry = new KeypadKey();
            entry.key = keys[i];
            entry.restRotation = keys[i] != null ? keys[i].localRotation : Quaternion.identity;
            keyEntries.Add(entry);
        }
        mode = startLocked ? kLocked : kTakingInput;
    }

    public void OnTouchBegan(ControlManagerBase.TouchInfo touch)
    {
        Ray ray;
        if (!PuzzleItemTools.ScreenRay(touch.position, out ray))
            return;
        bool used = false;
        if (mode != kShowingResult && enterButton != null && PuzzleItemTools.Hits(enterButton.collider, ray))
        {
            Enter();
            used = true;
        }
        if (mode == kTakingInput && !used)
            used = ToggleKeyUnder(ray);
        if (!used)
            PuzzleItemTools.PassToCamera(touches, touch);
    }

    bool ToggleKeyUnder(Ray ray)
    {
        for (int i = 0; i < keyEntries.Count; ++i)
        {
            Transform key = keyEntries[i].key;
            if (key != null && PuzzleItemTools.Hits(key.collider, ray))
            {
                Toggle(keyEntries[i]);
                return true;
            }
        }
        return false;
    }

    void Toggle(KeypadKey entry)
    {
        if (entry.state == KeypadKey.kUp)
            entry.state = KeypadKey.kDown;
        else if (entry.state == KeypadKey.kDown)
            entry.state = KeypadKey.kUp;
        entry.settled = false;
        PuzzleItemTools.Play(keyClip, transform.position);
    }

    void Enter()
    {
        if (mode == kLocked)
        {
            Raise(m_LockedPress, -1);
            return;
        }
        matchedPattern = FirstMatch();
        SetAllKeys(matchedPattern >= 0 ? KeypadKey.kDown : KeypadKey.kFailure);
        mode = kShowingResult;
        displayTimer = displayTime;
        PuzzleItemTools.Play(matchedPattern >= 0 ? successClip : failureClip, transform.position);
    }

    // The first enabled pattern whose keys are exactly those down.
    int FirstMatch()
    {
        for (int p = 0; p < patterns.Length; ++p)
        {
            KeypadPattern pattern = patterns[p];
            if (pattern != null && pattern.enabled && Matches(pattern))
                return p;
        }
        return -1;
    }

    bool Matches(KeypadPattern pattern)
    {
        for (int i = 0; i < keyEntries.Count; ++i)
        {
            int wanted = pattern.Contains(keyEntries[i].key) ? KeypadKey.kDown : KeypadKey.kUp;
            if (keyEntries[i].state != wanted)
                return false;
        }
        return true;
    }

    void SetAllKeys(int state)
    {
        for (int i = 0; i < keyEntries.Count; ++i)
        {
            keyEntries[i].state = state;
            keyEntries[i].settled = false;
        }
    }

    void Raise(EventHandler<SolvedArgs> handler, int pattern)
    {
        if (handler == null)
            return;
        SolvedArgs args = new SolvedArgs();
        args.Pattern = pattern;
        handler(this, args);
    }

    public void Update()
    {
        float dt = Time.deltaTime;
        if (mode == kShowingResult)
            CountDownTheDisplay(dt);
        TurnTheKeys(dt);
    }

    // The keys are up again before the graphs hear of the pattern.
    void CountDownTheDisplay(float dt)
    {
        displayTimer -= dt;
        if (displayTimer >= 0f)
            return;
        SetAllKeys(KeypadKey.kUp);
        mode = kTakingInput;
        if (matchedPattern != -1)
            Raise(m_KeyEvent, matchedPattern);
        matchedPattern = -1;
    }

    void TurnTheKeys(float dt)
    {
        for (int i = 0; i < keyEntries.Count; ++i)
        {
            KeypadKey entry = keyEntries[i];
            if (entry.settled || entry.key == null)
                continue;
            float turn = entry.state == KeypadKey.kDown ? downAngle : entry.state == KeypadKey.kFailure ? failureAngle : 0f;
            Quaternion target = entry.restRotation * Quaternion.AngleAxis(turn, turnAxis);
            Quaternion now = Quaternion.Lerp(entry.key.localRotation, target, 3f * dt);
            entry.key.localRotation = now;
            // A rotation and its negation are the same turn. A key that has
            // all but arrived is put at its rotation, not left a degree short
            // of it (a restored keypad shows its keys at theirs).
            if (Mathf.Abs(Quaternion.Dot(target, now)) > 0.9999f)
            {
                entry.key.localRotation = target;
                entry.settled = true;
            }
        }
    }

    public void SetKeyValue(int pattern, bool value)
    {
        if (pattern >= 0 && pattern < patterns.Length && patterns[pattern] != null)
            patterns[pattern].enabled = value;
    }

    // Locking ends a result display at once: the keys stay as they are and
    // the pattern is not reported.
    public void SetLocked(bool locked)
    {
        mode = locked ? kLocked : kTakingInput;
    }

    // The same lock under the graphs' other name.
    public void SetTouchMode(bool locked)
    {
        SetLocked(locked);
    }

    public override SavableState CreateState()
    {
        return new PuzzleItemPatternKeypadState();
    }

    protected override void Save(PuzzleItemState state)
    {
        base.Save(state);
        PuzzleItemPatternKeypadState saved = (PuzzleItemPatternKeypadState)state;
        saved.patternsEnabled = new List<bool>();
        for (int i = 0; i < patterns.Length; ++i)
            saved.patternsEnabled.Add(patterns[i] != null && patterns[i].enabled);
        saved.mode = mode;
    }

    // A list of another length than the patterns (the level changed since
    // the save) is applied as far as both go, with one warning.
    protected override void Restore(PuzzleItemState state, SavedRecordCheck check)
    {
        base.Restore(state, check);
        PuzzleItemPatternKeypadState saved = (PuzzleItemPatternKeypadState)state;
        if (check.InRange("mode", saved.mode, kLocked, kShowingResult))
            mode = saved.mode;
        List<bool> flags = saved.patternsEnabled ?? new List<bool>();
        if (flags.Count != patterns.Length)
            check.Note("patternsEnabled", "holds " + flags.Count + " patterns and the keypad has " + patterns.Length +
                                          "; the others keep the level's");
        for (int i = 0; i < flags.Count && i < patterns.Length; ++i)
        {
            if (patterns[i] != null)
                patterns[i].enabled = flags[i];
        }
    }
}

public class PuzzleItemPatternKeypadState : PuzzleItemState
{
    public List<bool> patternsEnabled = new List<bool>();
    public int mode;
}
