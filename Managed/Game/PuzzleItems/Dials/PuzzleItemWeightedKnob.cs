using OrdelEngine;

// A knob that coasts to a stop and, while pulling, is drawn round toward
// the weight point.
public class PuzzleItemWeightedKnob : PuzzleItemSecondBase
{
    public Transform weightPoint;
    public float damping = 0.99f;
    public bool pulling;
    public float pullStrength = 3f;

    public override void OnFreeSpin()
    {
        Damp(damping);
        if (pulling && weightPoint != null)
            PullTowards(pullStrength, weightPoint.position);
    }
}
