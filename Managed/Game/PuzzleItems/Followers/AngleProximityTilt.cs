using System;
using OrdelEngine;

// Tilts its object as a watched angle nears a target: the full tilt at the
// target, none from range degrees away (the short way round).
public class AngleProximityTilt : MonoBehaviour
{
    public Transform watched;
    public int angleIndex;
    public int axisIndex;
    public float targetAngle;
    public float range = 20f;
    public float maxTilt = 45f;
    [NonSerialized] public Quaternion baseRotation = Quaternion.identity;

    void Start()
    {
        baseRotation = transform.localRotation;
        angleIndex = FollowerAxes.Checked(angleIndex, this);
        axisIndex = FollowerAxes.Checked(axisIndex, this);
    }

    void Update()
    {
        if (watched == null)
            return;
        float a = FollowerAxes.Component(watched.localEulerAngles, angleIndex);
        float d = Mathf.Abs(Mathf.DeltaAngle(a, targetAngle));
        if (!(d < range))
            transform.localRotation = baseRotation;
        else
            transform.localRotation = baseRotation * Quaternion.AngleAxis(maxTilt * (1f - d / range), FollowerAxes.Unit(axisIndex));
    }
}
