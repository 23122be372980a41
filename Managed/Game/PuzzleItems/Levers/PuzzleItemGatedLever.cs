using System.Collections.Generic;
using OrdelEngine;

// A lever between 0 and its target angle, solved while at the target. Until
// every prerequisite is latched, a lever let go swings back to 0 on the
// device; once open it stays where it is let go.
public class PuzzleItemGatedLever : PuzzleItemSecondBase
{
    const int kPhonePlatform = 8;

    public List<PuzzleItem> prerequisites = new List<PuzzleItem>();
    public float targetAngle = 90f;
    public float tolerance = 2f;
    public float returnSpeed = 70f;

    public override void Update()
    {
        base.Update();
        if (Mathf.Abs(targetAngle - angle) < tolerance)
            RaiseTriggered();
        else
            RaiseUntriggered();
    }

    public override float ExtraSpin()
    {
        return Stops(0f, targetAngle);
    }

    public override void OnFreeSpin()
    {
        if (PuzzleItemTrackSlider.AllLatched(prerequisites))
            velocity = 0f;
        else
            velocity = (int)Application.platform == kPhonePlatform ? -returnSpeed : 0f;
    }
}
