using System.Collections.Generic;
using OrdelEngine;

// A wind-up crank that scrubs every animation state of its list at its progress.
public class PuzzleItemMultiAnimationCrank : WindUpCrank
{
    public List<CrankAnimationEntry> entries = new List<CrankAnimationEntry>();

    public override void Update()
    {
        base.Update();
        SolveAtTheTarget();
        float progress = Progress();
        for (int i = 0; i < entries.Count; ++i)
        {
            if (entries[i] != null)
                Pose(entries[i].animation, entries[i].stateName, progress);
        }
    }

    public override void OnWake()
    {
        float progress = Progress();
        for (int i = 0; i < entries.Count; ++i)
        {
            if (entries[i] != null)
                Wake(entries[i].animation, entries[i].stateName, progress);
        }
    }

    public override void OnRest()
    {
        for (int i = 0; i < entries.Count; ++i)
        {
            if (entries[i] != null)
                Rest(entries[i].animation, entries[i].stateName);
        }
    }

    protected override void Restore(PuzzleItemState state, SavedRecordCheck check)
    {
        base.Restore(state, check);
        float progress = Progress();
        for (int i = 0; i < entries.Count; ++i)
        {
            if (entries[i] != null)
                ShowPose(entries[i].animation, entries[i].stateName, progress);
        }
    }
}
