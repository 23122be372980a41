using System;
using System.Collections.Generic;
using OrdelEngine;

// A puzzle item solved when all its members are latched (the puzzle items
// on its object and below, and those it lists), unsolved when any member
// is unsolved again; it can pass its own state changes on to the listed
// members.
public class PuzzleItemGroup : PuzzleItem
{
    public List<PuzzleItem> listedMembers = new List<PuzzleItem>();
    [NonSerialized] public List<PuzzleItem> members = new List<PuzzleItem>();
    public bool collectChildren = true;
    public bool passStateOn = true;

    // An item both below the group and listed is a member twice.
    public override void Start()
    {
        base.Start();
        if (collectChildren)
        {
            PuzzleItem[] found = GetComponentsInChildren<PuzzleItem>();
            for (int i = 0; i < found.Length; ++i)
            {
                if (found[i] != this)
                    Join(found[i]);
            }
        }
        for (int i = 0; i < listedMembers.Count; ++i)
        {
            if (listedMembers[i] != null)
                Join(listedMembers[i]);
        }
    }

    void Join(PuzzleItem member)
    {
        member.Triggered += OnMemberTriggered;
        member.Untriggered += OnMemberUntriggered;
        members.Add(member);
    }

    void OnMemberTriggered(object sender, EventArgs args)
    {
        for (int i = 0; i < members.Count; ++i)
        {
            if (!members[i].IsTriggered())
                return;
        }
        RaiseTriggered();
    }

    void OnMemberUntriggered(object sender, EventArgs args)
    {
        RaiseUntriggered();
    }

    public override void OnStateChanged(int newState)
    {
        if (!passStateOn)
            return;
        for (int i = 0; i < listedMembers.Count; ++i)
        {
            if (listedMembers[i] != null)
                listedMembers[i].SetState(newState);
        }
    }
}
