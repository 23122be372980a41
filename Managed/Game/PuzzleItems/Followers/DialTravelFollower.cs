using System;
using OrdelEngine;

// Moves its object along a direction in step with a dial: distance for
// every range degrees, never before its start nor past distance.
public class DialTravelFollower : MonoBehaviour
{
    public PuzzleItemSecondBase dial;
    public Vector3 axis = new Vector3(0f, 1f, 0f);
    public float range = 360f;
    public float distance = 1f;
    [NonSerialized] public Vector3 basePosition;
    [NonSerialized] public Vector3 moveDirection;

    void Start()
    {
        basePosition = transform.localPosition;
        moveDirection = transform.localRotation * axis;
    }

    void Update()
    {
        if (dial == null)
            return;
        float x = Mathf.Clamp(distance * PuzzleItemTools.Ratio(dial.GetTotalAngle(), range), 0f, distance);
        transform.localPosition = basePosition + moveDirection * x;
    }
}
