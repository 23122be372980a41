using OrdelEngine;

// A hand or gauge turned about its axis by a value set from outside: the
// value times factor, in degrees, from where the scene put it.
public class AngleDriven : MonoBehaviour
{
    public Vector3 axis;
    public float factor;
    public Quaternion baseRotation = Quaternion.identity;
    bool based;

    void Start()
    {
        TakeBase();
    }

    // Once, the first time the part is started or driven.
    void TakeBase()
    {
        if (based)
            return;
        baseRotation = transform.localRotation;
        based = true;
    }

    public void SetValue(float value)
    {
        TakeBase();
        if (PuzzleItemTools.IsFinite(value))
            transform.localRotation = baseRotation * Quaternion.AngleAxis(value * factor, axis);
    }
}
