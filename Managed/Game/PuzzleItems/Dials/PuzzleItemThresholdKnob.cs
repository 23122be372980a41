using OrdelEngine;

// A knob between stops at 0 and upperStop that is solved once turned past
// the threshold angle (only once let go, with onlyWhenReleased). Never
// unsolved by itself.
public class PuzzleItemThresholdKnob : PuzzleItemSecondBase
{
    public float thresholdAngle = 70f;
    public float upperStop = 150f;
    public float damping = 0.99f;
    public bool onlyWhenReleased;

    public override void Update()
    {
        base.Update();
        if (GetTotalAngle() > thresholdAngle && !(onlyWhenReleased && IsHeld()))
            RaiseTriggered();
    }

    public override float ExtraSpin()
    {
        return Stops(0f, upperStop);
    }

    public override void OnFreeSpin()
    {
        Damp(damping);
    }
}
