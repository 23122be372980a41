using OrdelEngine;

// What a view (or a camera controller's own object) allows its camera: the
// point to orbit, how far the dolly may pan, and which orientations it may
// take. The controller lets the constraint adjust each orbit step's
// rotation and eases its turning speeds by the difference.
public abstract class ViewConstraint : MonoBehaviour
{
    public Transform orbitPivot;
    public float panFraction = 0.3f;
    public float fixedDistance = -1f;
    public float focusValue = 1f;
    public bool returnOnExit;

    // Adjusts the rotation in place; true when it changed it.
    public abstract bool Constrain(ref Quaternion rotation);

    // The point orbited: the pivot when set, else the object's parent.
    public Transform GetPivot()
    {
        return orbitPivot != null ? orbitPivot : transform.parent;
    }

    public float GetDistance()
    {
        if (fixedDistance > 0f)
            return fixedDistance;
        Transform pivot = GetPivot();
        return pivot != null ? (transform.position - pivot.position).magnitude : 0f;
    }

    public float GetFocusValue()
    {
        return focusValue;
    }
}
