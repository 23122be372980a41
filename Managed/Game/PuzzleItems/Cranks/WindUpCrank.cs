using OrdelEngine;

// What the wind-up cranks share: wound through a long total angle up to
// their target (the upper stop), a ratchet that never turns back, solved
// within the tolerance of the target, strongly damped when let go; their
// progress (total angle over target) drives something in the scene.
public abstract class WindUpCrank : PuzzleItemSecondBase
{
    public float targetAngle = 720f;
    public float tolerance = 2f;
    public float damping = 0.999f;
    public bool ratchet = true;

    public float Progress()
    {
        return PuzzleItemTools.Ratio(GetTotalAngle(), targetAngle);
    }

    protected void SolveAtTheTarget()
    {
        if (Mathf.Abs(targetAngle - GetTotalAngle()) < tolerance)
            RaiseTriggered();
    }

    // A stop at the current angle cancels any turn back: a ratchet only winds on.
    public override float ExtraSpin()
    {
        return Stops(ratchet ? GetTotalAngle() : 0f, targetAngle);
    }

    public override void OnFreeSpin()
    {
        Damp(damping);
    }

    // The state's time at the progress; a name no state has poses nothing.
    protected static void Pose(Animation animation, string stateName, float progress)
    {
        AnimationState state = animation != null ? animation[stateName] : null;
        if (state != null)
            state.time = progress * state.length;
    }

    // Playing at speed 0 so the crank alone moves it, posed at once.
    protected static void Wake(Animation animation, string stateName, float progress)
    {
        if (animation == null)
            return;
        AnimationState state = animation[stateName];
        if (state == null)
            return;
        if (!animation.IsPlaying(stateName))
        {
            state.speed = 0f;
            animation.Play(stateName);
        }
        Pose(animation, stateName, progress);
        animation.Sample();
    }

    protected static void Rest(Animation animation, string stateName)
    {
        if (animation != null && animation.IsPlaying(stateName))
            animation.Stop(stateName);
    }

    // The restored progress shown while the crank sleeps.
    protected static void ShowPose(Animation animation, string stateName, float progress)
    {
        Wake(animation, stateName, progress);
        if (animation != null && animation[stateName] != null)
            animation.Stop(stateName);
    }
}
