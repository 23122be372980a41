using System;
using OrdelEngine;

// Turns its object about one of its local axes by a dial's whole angle,
// full turns included.
public class DialRotationFollower : MonoBehaviour
{
    public PuzzleItemSecondBase dial;
    public OrdelEngine.Object reference;
    public int axisIndex;
    [NonSerialized] public Quaternion baseRotation = Quaternion.identity;

    void Start()
    {
        baseRotation = transform.localRotation;
        axisIndex = FollowerAxes.Checked(axisIndex, this);
    }

    void Update()
    {
        if (dial != null)
            transform.localRotation = baseRotation * Quaternion.AngleAxis(dial.GetTotalAngle(), FollowerAxes.Unit(axisIndex));
    }
}
