using OrdelEngine;

// A lever swung either way up to its limit, solved at either end (letting
// go of the finger); it stops dead when let go.
public class PuzzleItemSwingLever : PuzzleItemSecondBase
{
    public float limit = 180f;
    public float tolerance = 2f;

    public override void Update()
    {
        base.Update();
        float end = Mathf.Abs(limit);
        if (Mathf.Abs(Mathf.DeltaAngle(end, angle)) < tolerance || Mathf.Abs(Mathf.DeltaAngle(-end, angle)) < tolerance)
        {
            RaiseTriggered();
            ReleaseTouches();
        }
    }

    public override float ExtraSpin()
    {
        float end = Mathf.Abs(limit);
        return Stops(-end, end);
    }

    public override void OnFreeSpin()
    {
        velocity = 0f;
    }
}
