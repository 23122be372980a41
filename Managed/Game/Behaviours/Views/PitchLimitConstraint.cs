using OrdelEngine;

// Keeps the view's pitch (degrees below the horizon) within a range, taken
// from the constraint object's own pitch or, with absolutePitch, from the
// horizon (where a camera turned over counts from the far side).
public class PitchLimitConstraint : ViewConstraint
{
    public float minPitch = -90f;
    public float maxPitch = 90f;
    public bool absolutePitch;

    public static float PitchOf(Vector3 direction)
    {
        float length = direction.magnitude;
        if (length <= 0f)
            return 0f;
        return Mathf.Asin(Mathf.Clamp(-direction.y / length, -1f, 1f)) * 57.29578f;
    }

    public override bool Constrain(ref Quaternion rotation)
    {
        float reference = absolutePitch ? 0f : PitchOf(transform.forward);
        float p = PitchOf(rotation * Vector3.forward) - reference;
        if (absolutePitch && (rotation * Vector3.up).y < 0f)
            p = 180f - p;
        if (p > maxPitch)
        {
            rotation = rotation * Quaternion.AngleAxis(maxPitch - p, Vector3.right);
            return true;
        }
        if (p < minPitch)
        {
            rotation = rotation * Quaternion.AngleAxis(minPitch - p, Vector3.right);
            return true;
        }
        return false;
    }
}
