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

    public override void SaveState(SavableState state)
    {
        base.SaveState(state);
        PuzzleItemAnimationCrankState saved = state as PuzzleItemAnimationCrankState;
        if (saved != null)
            saved.detached = detached;
    }

    public override void RestoreState(SavableState state, int version)
    {
        base.RestoreState(state, version);
        PuzzleItemAnimationCrankState saved = state as PuzzleItemAnimationCrankState;
        if (saved != null)
            detached = saved.detached;
        if (!detached)
            ShowPose(scrubbed, stateName, Progress());
    }
}

public class PuzzleItemAnimationCrankState : PuzzleItemSecondBaseState
{
    public bool detached;
}
