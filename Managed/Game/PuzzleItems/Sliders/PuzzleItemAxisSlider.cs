using System;
using OrdelEngine;

// A slider dragged along a straight axis between its start and end points,
// with notches (fractions of the travel) it counts as being at when it
// rests within a small distance of one. It stops at both ends and at once
// when let go. Its position is saved; its notch is found again each frame.
public class PuzzleItemAxisSlider : PuzzleItem
{
    public AudioClip slideSound;
    public float[] notches = new float[0];
    [NonSerialized] public MessageList messages;
    [NonSerialized] public AudioSource slideSource;
    public Vector3 axis;
    public float travel;
    public float fullVolumeSpeed = 0.05f;
    public float notchTolerance = 0.05f;
    public Vector3 velocity;
    public Vector3 startPoint;
    public Vector3 endPoint;
    public Vector3 direction;
    public Vector3 restPoint;
    public int currentNotch = -1;

    public override void Start()
    {
        base.Start();
        axis = PuzzleItemTools.Unit(axis);
        direction = transform.localRotation * axis;
        restPoint = transform.localPosition;
        startPoint = restPoint;
        endPoint = startPoint + direction * travel;
        messages = GetComponent<MessageList>();
        slideSource = PuzzleItemTools.LoopSource(gameObject, slideSound);
    }

    public int GetCurrentNotch()
    {
        return currentNotch;
    }

    // The notch nearest the fraction (the first of equally near ones) and
    // how far it is; -1 and 1 without notches.
    public int NearestNotch(float fraction, out float distance)
    {
        int nearest = -1;
        distance = 1f;
        if (notches == null)
            return nearest;
        for (int i = 0; i < notches.Length; ++i)
        {
            float d = Mathf.Abs(notches[i] - fraction);
            if (nearest < 0 || d < distance)
            {
                nearest = i;
                distance = d;
            }
        }
        return nearest;
    }

    public bool HasTouches()
    {
        return PuzzleItemTools.Held(messages);
    }

    public float GetOffset()
    {
        return Vector3.Dot(transform.localPosition - restPoint, direction);
    }

    public void OnTouchBegan(ControlManagerBase.TouchInfo touch)
    {
        PuzzleItemTools.TakeSlidingTouch(messages, touch, enabled, slideSource, ref velocity);
    }

    public void OnTouchMoved(ControlManagerBase.TouchInfo touch)
    {
        float speed;
        if (PuzzleItemTools.TrackDrag(transform, direction, touch, out speed))
            velocity = direction * speed;
        Vector3 worldAxis = PuzzleItemTools.ParentToWorld(transform, direction);
        Camera main = Camera.main;
        Vector3 facing = main != null ? Vector3.Cross(main.transform.forward, worldAxis) : Vector3.zero;
        Vector3 at = transform.position;
        Debug.DrawLine(at, at + worldAxis, Color.red);
        Debug.DrawLine(at, at + facing, Color.green);
        Debug.DrawLine(at, at + Vector3.Cross(worldAxis, facing), Color.blue);
    }

    // No inertia: let go, the slider stops where it is.
    public void OnTouchEnded(ControlManagerBase.TouchInfo touch)
    {
        velocity = Vector3.zero;
    }

    public void Update()
    {
        transform.localPosition += velocity * Time.deltaTime;
        float along = Vector3.Dot(transform.localPosition - startPoint, direction);
        float distance;
        int nearest = NearestNotch(PuzzleItemTools.Ratio(along, travel), out distance);
        currentNotch = distance * travel < notchTolerance ? nearest : -1;
        PuzzleItemTools.StopAtTrackEnds(transform, ref velocity, direction, along, travel, startPoint, endPoint);
        PuzzleItemTools.SlideSound(slideSource, velocity.magnitude, HasTouches(), fullVolumeSpeed);
    }

    public override SavableState CreateState()
    {
        return new PuzzleItemAxisSliderState();
    }

    protected override void Save(PuzzleItemState state)
    {
        base.Save(state);
        ((PuzzleItemAxisSliderState)state).localPosition = transform.localPosition;
    }

    protected override void Restore(PuzzleItemState state, SavedRecordCheck check)
    {
        base.Restore(state, check);
        Vector3 saved = ((PuzzleItemAxisSliderState)state).localPosition;
        if (check.Finite("localPosition", saved))
            transform.localPosition = saved;
    }
}

public class PuzzleItemAxisSliderState : PuzzleItemState
{
    public Vector3 localPosition;
}
