using System;
using System.Collections.Generic;
using OrdelEngine;

// The animations played on its object, in order, kept in the saved game:
// restoring puts every recorded clip at its end pose (played forward) or its
// start pose (played backward).
public class SavableRecordList : SavableBehaviour
{
    public List<SavableRecordListEntry> entries;

    void Awake()
    {
        if (entries == null)
            entries = new List<SavableRecordListEntry>();
    }

    public void Add(string animationName, bool forward, int wrapMode)
    {
        SavableRecordListEntry entry = new SavableRecordListEntry();
        entry.animationName = animationName;
        entry.forward = forward;
        entry.wrapMode = wrapMode;
        entries.Add(entry);
    }

    public void Remove(string animationName)
    {
        for (int i = 0; i < entries.Count; ++i)
        {
            if (entries[i].animationName == animationName)
            {
                entries.RemoveAt(i);
                return;
            }
        }
        Debug.LogWarning("SavableRecordList: no animation \"" + animationName + "\" was recorded on " + name);
    }

    public override SavableState CreateState()
    {
        return new SavableRecordListState();
    }

    // The record gets a copy of the list: the writer thread serializes it
    // while the game goes on adding to this one.
    public override void SaveState(SavableState state)
    {
        SavableRecordListState saved = state as SavableRecordListState;
        if (saved == null)
            return;
        saved.entries = new List<SavableRecordListEntry>(entries.Count);
        for (int i = 0; i < entries.Count; ++i)
            saved.entries.Add(entries[i].Copy());
    }

    public override void RestoreState(SavableState state, int version)
    {
        SavableRecordListState saved = state as SavableRecordListState;
        if (saved == null)
            return;
        entries = saved.entries != null ? saved.entries : new List<SavableRecordListEntry>();
        Animation clips = animation;
        if (clips == null)
            return;
        foreach (SavableRecordListEntry entry in entries)
        {
            if (entry == null || string.IsNullOrEmpty(entry.animationName) || clips.GetClip(entry.animationName) == null)
                continue;
            AnimationState clip = clips[entry.animationName];
            clip.speed = entry.forward ? 1f : -1f;
            clips.Play(PlayMode.StopAll);
            clip.time = entry.forward ? clip.length : 0f;
            clip.wrapMode = (WrapMode)entry.wrapMode;
            clips.Play(entry.animationName);
            clips.Sample();
        }
    }
}

[Serializable]
public class SavableRecordListEntry
{
    public string animationName;
    public bool forward;
    public int wrapMode;

    public SavableRecordListEntry Copy()
    {
        SavableRecordListEntry copy = new SavableRecordListEntry();
        copy.animationName = animationName;
        copy.forward = forward;
        copy.wrapMode = wrapMode;
        return copy;
    }
}

public class SavableRecordListState : SavableState
{
    public List<SavableRecordListEntry> entries;
}
