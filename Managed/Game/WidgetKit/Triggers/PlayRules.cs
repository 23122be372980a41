// How the clip player and the tween trigger play: direction, what to do with
// an inactive target, and when to deactivate it after the end.
public enum PlayDirection
{
    Backward = -1,
    Toggle = 0,
    Forward = 1,
}

public enum InactiveRule
{
    // Any value other than Activate refuses to play an inactive target.
    Refuse = 0,
    Activate = 1,
}

public enum FinishRule
{
    DeactivateAfterBackward = -1,
    Never = 0,
    DeactivateAfterForward = 1,
}
