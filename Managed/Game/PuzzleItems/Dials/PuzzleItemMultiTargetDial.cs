using System.Collections.Generic;
using OrdelEngine;

// A dial that turns freely and, let go within the tolerance of its target
// or of a further target, is pulled into it and solved; elsewhere it is
// unsolved and coasts down.
public class PuzzleItemMultiTargetDial : PuzzleItemSecondBase
{
    public List<float> furtherTargets = new List<float>();
    public float startAngle;
    public float targetAngle = 180f;
    public float damping = 0.99f;
    public float tolerance = 10f;
    public bool pullIntoTarget = true;

    public override void Start()
    {
        base.Start();
        Turn(startAngle);
        angle = startAngle;
        targetAngle = GameUtil.NormalizeAngle(targetAngle);
    }

    public override void OnFreeSpin()
    {
        float matched, difference;
        if (!Match(out matched, out difference))
        {
            RaiseUntriggered();
            Damp(damping);
            return;
        }
        RaiseTriggered();
        if (pullIntoTarget)
        {
            // Toward the target the short way, across 0 degrees when that is shorter.
            float pull = difference * Time.deltaTime * 180f;
            velocity = Mathf.DeltaAngle(angle, matched) >= 0f ? pull : -pull;
        }
    }

    // The target, else the first further target, within the tolerance.
    bool Match(out float matched, out float difference)
    {
        matched = targetAngle;
        difference = Mathf.Abs(Mathf.DeltaAngle(angle, targetAngle));
        if (difference < tolerance)
            return true;
        for (int i = 0; i < furtherTargets.Count; ++i)
        {
            matched = furtherTargets[i];
            difference = Mathf.Abs(Mathf.DeltaAngle(angle, matched));
            if (difference < tolerance)
                return true;
        }
        return false;
    }
}
