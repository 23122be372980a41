using OrdelEngine;

// A lever pulled from 0 down to its (negative) target angle, solved there;
// it stops dead when let go and never unsolves itself.
public class PuzzleItemReverseLever : PuzzleItemSecondBase
{
    public float targetAngle = -180f;
    public float tolerance = 2f;

    public override void Update()
    {
        base.Update();
        if (Mathf.Abs(targetAngle - GetTotalAngle()) < tolerance)
            RaiseTriggered();
    }

    public override float ExtraSpin()
    {
        return Stops(targetAngle, 0f);
    }

    public override void OnFreeSpin()
    {
        velocity = 0f;
    }
}
