using System;
using System.Collections.Generic;
using OrdelEngine;

// The animations played on its object, in order, kept in the saved game:
// restoring puts every recorded clip at its end pose (played forward) or its
// start pose (played backward).
public class SavableRecordList : SavableBehaviour<SavableRecordListState>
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

    // The record gets a copy of the list: the writer thread serializes it
    // while the game goes on adding to this one.
    protected override void Save(SavableRecordListState saved)
    {
        saved.entries = new List<SavableRecordListEntry>(entries.Count);
        for (int i = 0; i < entries.Count; ++i)
            saved.entries.Add(entries[i].Copy());
    }

    // An entry is kept whether or not the object has its clip now; a wrap
    // mode the engine does not have becomes the clip's own.
    protected override void Restore(SavableRecordListState saved, SavedRecordCheck check)
    {
        entries = new List<SavableRecordListEntry>();
        if (saved.entries != null)
        {
            for (int i = 0; i < saved.entries.Count; ++i)
            {
                SavableRecordListEntry entry = saved.entries[i];
                if (entry == null || string.IsNullOrEmpty(entry.animationName))
                {
                    check.Note("entries[" + i + "]", "names no animation; it is left out");
                    continue;
                }
                if (!IsWrapMode(entry.wrapMode))
                {
                    check.Note("entries[" + i + "].wrapMode", entry.wrapMode + " is no wrap mode; the clip's own is taken");
                    entry.wrapMode = (int)WrapMode.Default;
                }
                entries.Add(entry);
            }
        }
        Animation clips = animation;
        if (clips == null)
            return;
        for (int i = 0; i < entries.Count; ++i)
        {
            SavableRecordListEntry entry = entries[i];
            if (clips.GetClip(entry.animationName) == null)
            {
                check.Note("entries[" + i + "].animationName", "\"" + entry.animationName + "\" is no clip of the object; it is not played");
                continue;
            }
            AnimationState clip = clips[entry.animationName];
            clip.speed = entry.forward ? 1f : -1f;
            clips.Play(PlayMode.StopAll);
            clip.time = entry.forward ? clip.length : 0f;
            clip.wrapMode = (WrapMode)entry.wrapMode;
            clips.Play(entry.animationName);
            clips.Sample();
        }
    }

    static bool IsWrapMode(int mode)
    {
        return mode == (int)WrapMode.Default || mode == (int)WrapMode.Once || mode == (int)WrapMode.Loop ||
               mode == (int)WrapMode.PingPong || mode == (int)WrapMode.ClampForever;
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
