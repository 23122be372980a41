using OrdelEngine;

// A wind-up crank that scrubs one animation state at its progress. Once
// detached (the message HoldPose), a restored game leaves the animation
// where the scene has it.
public class PuzzleItemAnimationCrank : WindUpCrank
{
    public const string kHoldPoseMessage = "HoldPose";

    public Animation scrubbed;
    public string stateName;
    public bool detached;

    public override void Update()
    {
        base.Update();
        SolveAtTheTarget();
        Pose(scrubbed, stateName, Progress());
    }

    public override void OnWake()
    {
        Wake(scrubbed, stateName, Progress());
    }

    public override void OnRest()
    {
        Rest(scrubbed, stateName);
    }

    public void HoldPose()
    {
        detached = true;
    }

    public override SavableState CreateState()
    {
        return new PuzzleItemAnimationCrankState();
    }

    protected override void Save(PuzzleItemState state)
    {
        base.Save(state);
        ((PuzzleItemAnimationCrankState)state).detached = detached;
    }

    protected override void Restore(PuzzleItemState state, SavedRecordCheck check)
    {
        base.Restore(state, check);
        detached = ((PuzzleItemAnimationCrankState)state).detached;
        if (!detached)
            ShowPose(scrubbed, stateName, Progress());
    }
}

public class PuzzleItemAnimationCrankState : PuzzleItemSecondBaseState
{
    public bool detached;
}
