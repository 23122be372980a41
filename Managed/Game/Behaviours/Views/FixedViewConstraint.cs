using OrdelEngine;

// The camera looks from its rest position at the pivot, whatever the orbit
// tries: every step is undone.
public class FixedViewConstraint : ViewConstraint
{
    public Vector3 restLocalPosition;

    void Start()
    {
        restLocalPosition = transform.localPosition;
    }

    public override bool Constrain(ref Quaternion rotation)
    {
        Transform parent = transform.parent;
        Transform pivot = GetPivot();
        Vector3 pivotPosition = pivot != null ? pivot.position : Vector3.zero;
        Vector3 rest = parent != null ? parent.TransformPoint(restLocalPosition) : restLocalPosition;
        rotation = Quaternion.LookRotation(pivotPosition - rest);
        return true;
    }
}
