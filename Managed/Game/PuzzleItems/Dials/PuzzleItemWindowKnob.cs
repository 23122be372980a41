using OrdelEngine;

// A knob between stops at 0 and upperStop, solved while its angle is in the
// window above 90 degrees; let go, the weight point pulls it round (the
// opposite sense to PullTowards for the same geometry) and it coasts down.
public class PuzzleItemWindowKnob : PuzzleItemSecondBase
{
    public Component weightPoint;
    public float upperStop = 340f;
    public float damping = 0.99f;
    public float pullStrength = 1f;

    public override void Update()
    {
        base.Update();
        if (angle > 90f && angle < upperStop)
            RaiseTriggered();
    }

    public override float ExtraSpin()
    {
        return Stops(0f, upperStop);
    }

    public override void OnFreeSpin()
    {
        if (weightPoint != null)
        {
            Vector3 offset = weightPoint.transform.position - transform.position;
            velocity += Time.deltaTime * SignedHorizontalDistance(offset, GetWorldAxis()) * pullStrength * 1000f;
        }
        Damp(damping);
    }
}
