using OrdelEngine;

// A lever with two rest positions, 0 and the target angle: let go, a spring
// carries it to the nearer one; at rest on the target it is solved. A clip
// marks it passing half way toward the target.
public class PuzzleItemToggleLever : PuzzleItemSecondBase
{
    public AudioClip halfWayClip;
    public float targetAngle = -90f;
    public float tolerance = 2f;
    public float spring = 90f;

    public override void Update()
    {
        float before = GetTotalAngle();
        base.Update();
        float total = GetTotalAngle();
        float half = targetAngle / 2f;
        if (halfWayClip != null && before > half && total < half)
            PuzzleItemTools.Play(halfWayClip, transform.position);
        if (Mathf.Abs(targetAngle - total) < tolerance && !IsHeld())
            RaiseTriggered();
    }

    public override float ExtraSpin()
    {
        return Stops(targetAngle, 0f);
    }

    public override void OnFreeSpin()
    {
        float total = GetTotalAngle();
        float dt = Time.deltaTime;
        if (total >= targetAngle / 2f)
        {
            if (Mathf.Abs(total) <= 1f)
                velocity = 0f;
            else
                velocity += spring * dt;
        }
        else if (Mathf.Abs(total - targetAngle) <= 1f)
            velocity = 0f;
        else
            velocity -= spring * dt;
    }
}
