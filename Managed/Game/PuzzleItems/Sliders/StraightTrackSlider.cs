using System;
using OrdelEngine;

// What the sliders dragged along a straight track share (the notched, the
// track and the spring slider): the track in the parent's frame, from its
// start along its direction for its length; the finger's drag along it;
// the end stops; the looped slide sound following the speed.
public abstract class StraightTrackSlider : PuzzleItem
{
    public AudioClip slideLoopClip;
    [NonSerialized] public MessageList touches;
    [NonSerialized] public AudioSource slideSource;
    public Vector3 direction;
    public float trackLength;
    public float fullVolumeSpeed = 3f;
    public Vector3 velocity;
    public Vector3 trackStart;
    public Vector3 trackEnd;
    public Vector3 trackDirection;

    // The direction made a unit (none stays none) and turned by the
    // slider's local rotation into the parent's frame.
    protected void AimTrack()
    {
        direction = PuzzleItemTools.Unit(direction);
        trackDirection = transform.localRotation * direction;
    }

    // The track aimed and laid from its start; the receiver and the slide source.
    protected void SetUpTrack(Vector3 start)
    {
        AimTrack();
        trackStart = start;
        trackEnd = trackStart + trackDirection * trackLength;
        touches = GetComponent<MessageList>();
        slideSource = PuzzleItemTools.LoopSource(gameObject, slideLoopClip);
    }

    protected Vector3 PointAt(float along)
    {
        return trackStart + trackDirection * along;
    }

    protected float Along()
    {
        return Vector3.Dot(transform.localPosition - trackStart, trackDirection);
    }

    public float GetFraction()
    {
        return PuzzleItemTools.Ratio(Along(), trackLength);
    }

    public bool IsHeld()
    {
        return PuzzleItemTools.Held(touches);
    }

    protected void TakeTouch(ControlManagerBase.TouchInfo touch, bool accepted)
    {
        PuzzleItemTools.TakeSlidingTouch(touches, touch, accepted, slideSource, ref velocity);
    }

    public void OnTouchMoved(ControlManagerBase.TouchInfo touch)
    {
        if (!FollowsDrag())
            return;
        float speed;
        if (PuzzleItemTools.TrackDrag(transform, trackDirection, touch, out speed))
            velocity = trackDirection * speed;
    }

    public void OnTouchEnded(ControlManagerBase.TouchInfo touch)
    {
        TouchEnded(touch);
    }

    protected virtual void TouchEnded(ControlManagerBase.TouchInfo touch)
    {
    }

    // Whether a finger still down moves the slider.
    protected virtual bool FollowsDrag()
    {
        return true;
    }

    // The end stops and the sound after a frame's move; which end it stopped on.
    protected int StopAndSound(float along, bool held)
    {
        int end = PuzzleItemTools.StopAtTrackEnds(transform, ref velocity, trackDirection, along, trackLength, trackStart, trackEnd);
        PuzzleItemTools.SlideSound(slideSource, velocity.magnitude, held, fullVolumeSpeed);
        return end;
    }

    // A saved position off the track (a damaged or edited file, or a track
    // the level has moved since) is taken to the nearest point on it.
    protected void RestorePosition(Vector3 saved, SavedRecordCheck check)
    {
        const float kOnTrack = 1e-3f;
        if (!check.Finite("localPosition", saved))
            return;
        Vector3 onTrack = PointAt(Mathf.Clamp(Vector3.Dot(saved - trackStart, trackDirection), 0f, Mathf.Max(trackLength, 0f)));
        if ((onTrack - saved).sqrMagnitude > kOnTrack * kOnTrack)
        {
            check.Note("localPosition", "(" + saved.x + ", " + saved.y + ", " + saved.z + ") is off the track; the nearest point on it is taken");
            saved = onTrack;
        }
        transform.localPosition = saved;
    }
}
