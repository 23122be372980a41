using OrdelEngine;

// A wind-up crank that drives one weight of a blend-shape mesh with its
// progress and dims a light as it winds (intensity 8 at rest, 0 wound).
public class PuzzleItemMorphCrank : WindUpCrank
{
    public BlendShapeMesh blendShapeMesh;
    public Light dimmed;
    public int weightIndex;

    public override void Update()
    {
        float before = angle;
        base.Update();
        SolveAtTheTarget();
        if (angle == before)
            return;
        float progress = Progress();
        SetWeight(progress);
        if (dimmed != null)
            dimmed.intensity = 8f * (1f - progress);
    }

    // A weight the mesh does not have is not written.
    void SetWeight(float progress)
    {
        if (blendShapeMesh == null || blendShapeMesh.weights == null)
            return;
        if (weightIndex >= 0 && weightIndex < blendShapeMesh.weights.Length)
            blendShapeMesh.weights[weightIndex] = progress;
        blendShapeMesh.Apply();
    }

    protected override void Restore(PuzzleItemState state, SavedRecordCheck check)
    {
        base.Restore(state, check);
        SetWeight(Progress());
    }
}
