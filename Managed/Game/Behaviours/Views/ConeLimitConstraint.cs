using OrdelEngine;

// Keeps the view within a cone of maxAngle degrees about the constraint
// object's own orientation; 0 or less never constrains.
public class ConeLimitConstraint : ViewConstraint
{
    public float maxAngle = 90f;

    public override bool Constrain(ref Quaternion rotation)
    {
        Quaternion own = transform.rotation;
        float angle;
        Vector3 axis;
        (Quaternion.Inverse(own) * rotation).ToAngleAxis(out angle, out axis);
        if (angle > 180f)
            angle -= 360f;
        if (maxAngle > 0f && Mathf.Abs(angle) > maxAngle)
        {
            float sign = angle < 0f ? -1f : 1f;
            rotation = own * Quaternion.AngleAxis(maxAngle * sign, axis.normalized);
            return true;
        }
        return false;
    }
}
