using System;
using OrdelEngine;

// Moves its object along one of its parent's axes by a notched slider's travel.
public class SliderTravelFollower : MonoBehaviour
{
    public PuzzleItemNotchedSlider slider;
    public bool invert;
    public int axisIndex;
    [NonSerialized] public Vector3 basePosition;

    void Start()
    {
        basePosition = transform.localPosition;
        axisIndex = FollowerAxes.Checked(axisIndex, this);
    }

    void Update()
    {
        if (slider == null)
            return;
        float travel = slider.GetTravel();
        transform.localPosition = basePosition + FollowerAxes.Unit(axisIndex) * (invert ? -travel : travel);
    }
}
