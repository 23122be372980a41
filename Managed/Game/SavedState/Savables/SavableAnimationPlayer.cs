using System;
using System.Collections.Generic;
using OrdelEngine;

// A timed challenge. Started with another player as its child, it arms the
// child (the child's items become active, their animations run forward)
// and counts its own duration down, ticking every whole second, warning at
// four left, its gauges showing the time left. When the time runs out both
// fall back, every item is switched off and the first player of the chain
// says so (Finished). Players chain, each knowing who started it; the whole
// arrangement is saved, the running timer included.
public class SavableAnimationPlayer : SavableBehaviour<SavableAnimationPlayerState>
{
    // A chain longer than this is a ring: a scene fault, walked no further.
    const int kLongestChain = 64;

    public List<SavableAnimationPlayerEntry> entries = new List<SavableAnimationPlayerEntry>();
    public AngleDriven gauge;
    public SlidingPart slidingPart;
    public Behaviour armedBehaviour;
    public List<AudioClip> tickSounds = new List<AudioClip>();
    public AudioClip warningSound;
    public SavableAnimationPlayer parent;
    public SavableAnimationPlayer child;
    [NonSerialized] public AudioSource warningSource;
    EventHandler m_Finished;
    public float duration;
    public bool running;
    public float remaining;

    public event EventHandler Finished
    {
        add { lock (this) m_Finished += value; }
        remove { lock (this) m_Finished -= value; }
    }

    void Start()
    {
        if (warningSound == null)
            return;
        warningSource = gameObject.AddComponent<AudioSource>();
        warningSource.clip = warningSound;
        warningSource.volume = 1f;
        warningSource.playOnAwake = false;
    }

    // The included items active and their animations from the start; the others off.
    public void Arm()
    {
        if (armedBehaviour != null)
            armedBehaviour.enabled = true;
        if (slidingPart != null)
            slidingPart.Begin();
        for (int i = 0; i < entries.Count; ++i)
        {
            SavableAnimationPlayerEntry entry = entries[i];
            if (entry == null || entry.item == null)
                continue;
            if (!entry.included)
            {
                entry.item.SetState(PuzzleItem.kDisabled);
                continue;
            }
            entry.item.SetState(PuzzleItem.kActive);
            entry.item.Untrigger();
            Run(entry.animation, 1f, false);
        }
        if (gauge != null)
            gauge.SetValue(0f);
    }

    // The graphs' other name for arming.
    public void Begin()
    {
        Arm();
    }

    // The animation's first state from its start at the speed, or from its end.
    static void Run(Animation animation, float speed, bool fromTheEnd)
    {
        AnimationState first = animation != null ? GameUtil.ScanAnimationStates(animation) : null;
        if (first == null)
            return;
        first.speed = speed;
        first.time = fromTheEnd ? first.length : 0f;
        animation.Play();
    }

    public void PlayEntry(SavableAnimationPlayer next)
    {
        running = true;
        remaining = duration;
        child = next;
        if (next != null)
        {
            next.Arm();
            next.parent = this;
        }
        if (parent != null)
            parent.Cancel();
        for (int i = 0; i < entries.Count; ++i)
        {
            SavableAnimationPlayerEntry entry = entries[i];
            if (entry == null || entry.item == null)
                continue;
            entry.item.SetState(PuzzleItem.kDisabled);
            if (entry.included)
                Run(entry.animation, -2f, true);
        }
    }

    public void SetEntryValue(int index, bool value)
    {
        GameUtil.Assert(index < entries.Count, "SavableAnimationPlayer: " + name + " has no entry " + index);
        if (index >= 0 && index < entries.Count && entries[index] != null)
            entries[index].included = value;
    }

    void Update()
    {
        if (!running)
            return;
        float previous = remaining;
        remaining -= Time.deltaTime;
        if (Mathf.Floor(previous) != Mathf.Floor(remaining))
        {
            PuzzleItemTools.PlayRandom(tickSounds, transform.position);
            if (Mathf.Floor(remaining) == 4f && warningSource != null)
                warningSource.Play();
        }
        if (remaining <= 0f)
        {
            remaining = 0f;
            Expire();
        }
        float left = PuzzleItemTools.Ratio(remaining, duration);
        if (gauge != null)
            gauge.SetValue(left);
        if (child != null && child.gauge != null)
            child.gauge.SetValue(left);
    }

    // What every way of stopping does: the part home, the countdown off,
    // every item switched off.
    void Stop()
    {
        if (slidingPart != null)
            slidingPart.Return();
        running = false;
        for (int i = 0; i < entries.Count; ++i)
        {
            if (entries[i] != null && entries[i].item != null)
                entries[i].item.SetState(PuzzleItem.kDisabled);
        }
    }

    void Cancel()
    {
        Stop();
        if (warningSource != null)
            warningSource.Stop();
    }

    void Expire()
    {
        Stop();
        if (child != null)
            child.Stop();
        Finish();
    }

    // The first player of the chain says the time ran out.
    void Finish()
    {
        SavableAnimationPlayer first = this;
        for (int steps = 0; first.parent != null && steps < kLongestChain; ++steps)
            first = first.parent;
        EventHandler finished = first.m_Finished;
        if (finished != null)
            finished(first, new EventArgs());
    }

    // Every player back to the first stops, and the first is armed again.
    public void Abort()
    {
        SavableAnimationPlayer player = this;
        for (int steps = 0; steps < kLongestChain; ++steps)
        {
            player.Stop();
            if (player.parent == null)
            {
                player.Arm();
                return;
            }
            player = player.parent;
        }
    }

    // The graphs' other name for aborting.
    public void Restart()
    {
        Abort();
    }

    protected override void Save(SavableAnimationPlayerState saved)
    {
        GameUtil.Assert(entries.Count < 3, "SavableAnimationPlayer: " + name + " has more than two entries; two are saved");
        for (int i = 0; i < entries.Count && i < 2; ++i)
        {
            SavableAnimationPlayerEntry entry = entries[i];
            saved.includedFlags[i] = entry != null && entry.included;
            saved.activeFlags[i] = entry != null && entry.item != null && entry.item.IsActive();
        }
        saved.parentName = parent != null ? parent.gameObject.name : null;
        saved.childName = child != null ? child.gameObject.name : null;
        saved.running = running;
        saved.remaining = remaining;
    }

    protected override void Restore(SavableAnimationPlayerState saved, SavedRecordCheck check)
    {
        GameUtil.Assert(entries.Count < 3, "SavableAnimationPlayer: " + name + " has more than two entries; two are restored");
        bool[] included = saved.includedFlags ?? new bool[0];
        bool[] active = saved.activeFlags ?? new bool[0];
        if (included.Length != 2 || active.Length != 2)
            check.Note("includedFlags", "and activeFlags hold " + included.Length + " and " + active.Length +
                                        " entries, not 2; the others keep the level's");
        for (int i = 0; i < entries.Count && i < 2; ++i)
        {
            SavableAnimationPlayerEntry entry = entries[i];
            if (entry == null)
                continue;
            if (i < included.Length)
                entry.included = included[i];
            if (i < active.Length && active[i])
                Run(entry.animation, 1f, false);
        }
        running = saved.running;
        remaining = check.Clamp("remaining", saved.remaining, 0f, Mathf.Max(duration, 0f));
        parent = Named(saved.parentName, "parentName", check);
        child = Named(saved.childName, "childName", check);
    }

    // The player on the object of that name; a name the level no longer has
    // leaves the link empty, with one warning.
    SavableAnimationPlayer Named(string objectName, string field, SavedRecordCheck check)
    {
        if (string.IsNullOrEmpty(objectName))
            return null;
        GameObject found = GameObject.Find(objectName);
        SavableAnimationPlayer player = found != null ? found.GetComponent<SavableAnimationPlayer>() : null;
        check.Found(field, objectName, player != null);
        return player;
    }
}

public class SavableAnimationPlayerState : SavableState
{
    public bool[] includedFlags = new bool[2];
    public bool[] activeFlags = new bool[2];
    public string parentName;
    public string childName;
    public bool running;
    public float remaining;
}
