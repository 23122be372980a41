using System;
using System.Collections.Generic;
using OrdelEngine;

// A slider moved freely along a straight track, solved at a target fraction
// of its length once every prerequisite item is latched. On the device an
// unsolved slider let go slides back to its start, gathering speed; the
// graphs can send it back (SlideBack), and it refuses the finger meanwhile.
// Asleep until touched or made active; asleep again at rest on its start.
public class PuzzleItemTrackSlider : StraightTrackSlider
{
    const int kPhonePlatform = 8;

    public List<PuzzleItem> prerequisites = new List<PuzzleItem>();
    public float startFraction;
    public float targetFraction = 1f;
    public float tolerance = 0.01f;
    public float returnSpeed = 1f;
    public float returnRampTime = 0.5f;
    public bool solved;
    public bool slidingBack;

    public PuzzleItemTrackSlider()
    {
        fullVolumeSpeed = 0.05f;
    }

    public override void Start()
    {
        base.Start();
        SetUpTrack(transform.localPosition);
        transform.localPosition = PointAt(startFraction * trackLength);
        GameUtil.Assert(touches != null, "PuzzleItemTrackSlider: no MessageList on " + name);
        enabled = false;
    }

    public void Update()
    {
        float dt = Time.deltaTime;
        transform.localPosition += velocity * dt;
        float t = Along();
        bool held = IsHeld();
        if (!held && ((!solved && (int)Application.platform == kPhonePlatform) || slidingBack))
            SlideTowardTheStart(t, dt);
        if (StopAndSound(t, held) == PuzzleItemTools.kTrackStart && !held)
            enabled = false;
        if (Mathf.Abs(t - targetFraction * trackLength) < tolerance && !slidingBack)
        {
            RaiseTriggered();
            solved = AllLatched(prerequisites);
        }
        else
            RaiseUntriggered();
    }

    void SlideTowardTheStart(float t, float dt)
    {
        if (t < 0.01f)
        {
            slidingBack = false;
            return;
        }
        float s = Vector3.Dot(velocity, trackDirection);
        if (s > -returnSpeed)
            s = returnRampTime > 0f ? s - dt * returnSpeed / returnRampTime : -returnSpeed;
        velocity = trackDirection * s;
    }

    // Every item of the list is latched; an empty list is.
    public static bool AllLatched(List<PuzzleItem> items)
    {
        for (int i = 0; i < items.Count; ++i)
        {
            if (items[i] != null && !items[i].IsTriggered())
                return false;
        }
        return true;
    }

    public void OnTouchBegan(ControlManagerBase.TouchInfo touch)
    {
        if (!slidingBack)
            enabled = true;
        TakeTouch(touch, !slidingBack);
    }

    public override void OnStateChanged(int newState)
    {
        if (newState == kActive)
        {
            enabled = true;
            return;
        }
        PuzzleItemTools.Stop(slideSource);
        solved = false;
        enabled = false;
    }

    public void SlideBack()
    {
        enabled = true;
        slidingBack = true;
        if (touches != null)
            touches.ClearAll();
        solved = false;
    }

    public override SavableState CreateState()
    {
        return new PuzzleItemTrackSliderState();
    }

    protected override void Save(PuzzleItemState state)
    {
        base.Save(state);
        PuzzleItemTrackSliderState saved = (PuzzleItemTrackSliderState)state;
        saved.targetFraction = targetFraction;
        saved.solved = solved;
        saved.slidingBack = slidingBack;
        saved.localPosition = transform.localPosition;
    }

    protected override void Restore(PuzzleItemState state, SavedRecordCheck check)
    {
        base.Restore(state, check);
        PuzzleItemTrackSliderState saved = (PuzzleItemTrackSliderState)state;
        if (check.Finite("targetFraction", saved.targetFraction))
            targetFraction = saved.targetFraction;
        solved = saved.solved;
        slidingBack = saved.slidingBack;
        RestorePosition(saved.localPosition, check);
        velocity = Vector3.zero;
    }
}

public class PuzzleItemTrackSliderState : PuzzleItemState
{
    public float targetFraction;
    public bool solved;
    public bool slidingBack;
    public Vector3 localPosition;
}
