using System;
using OrdelEngine;

// A slider dragged along a straight track. Let go, it glides to a stop, or
// with slideToEnd keeps gathering speed toward an end (the one it was
// heading for, or the one a drive ordered); gravity along the track can
// pull it. It is solved at a target fraction of its length and can lock
// itself there. The graphs move its target (SetTarget) and drive it (Drive).
public class PuzzleItemSpringSlider : StraightTrackSlider
{
    public float startFraction;
    public float targetFraction = 1f;
    public float tolerance = 0.01f;
    public float damping = 0.8f;
    public bool slideToEnd;
    public float endSpeed = 1f;
    public float endRampTime = 0.5f;
    public bool lockAtTarget = true;
    public bool testOnlyWhenReleased = true;
    public float gravityFactor;
    public bool driven;
    public float driveValue;

    public override void Start()
    {
        base.Start();
        SetUpTrack(transform.localPosition);
        transform.localPosition = PointAt(startFraction * trackLength);
        GameUtil.Assert(touches != null, "PuzzleItemSpringSlider: no MessageList on " + name);
    }

    public void Update()
    {
        float dt = Time.deltaTime;
        transform.localPosition += velocity * dt;
        float t = Along();
        bool held = IsHeld();
        // Released at rest on an end it stays there; a drive takes it off.
        if (!slideToEnd)
            velocity *= PuzzleItemTools.Remaining(damping, dt);
        else if (!held && (driven || (t != 0f && t != trackLength)))
            SlideTowardAnEnd(dt);
        StopAndSound(t, held);
        if (!held && gravityFactor != 0f)
        {
            Vector3 along = PuzzleItemTools.ParentToWorld(transform, trackDirection);
            velocity += trackDirection * (9.81f * dt * Vector3.Dot(along, Vector3.down) * gravityFactor);
        }
        if (!held || !testOnlyWhenReleased)
            TestTheTarget(t);
    }

    // Toward the end it heads for (a slider at rest heads for the far end),
    // or the one a drive ordered, gathering speed up to endSpeed.
    void SlideTowardAnEnd(float dt)
    {
        float s = Vector3.Dot(velocity, trackDirection);
        float sense = driven ? driveValue : PuzzleItemTools.Sign(s);
        float gain = endRampTime > 0f ? dt * endSpeed / endRampTime : endSpeed;
        if (sense <= 0f)
        {
            if (s > -endSpeed)
                s -= gain;
        }
        else if (s < endSpeed)
            s += gain;
        velocity = trackDirection * s;
    }

    void TestTheTarget(float t)
    {
        if (Mathf.Abs(t - targetFraction * trackLength) >= tolerance)
        {
            RaiseUntriggered();
            return;
        }
        RaiseTriggered();
        driven = false;
        if (lockAtTarget)
        {
            SetState(kDisabled);
            enabled = false;
        }
        PuzzleItemTools.Stop(slideSource);
    }

    public void OnTouchBegan(ControlManagerBase.TouchInfo touch)
    {
        TakeTouch(touch, enabled && !driven);
    }

    public void SetTarget(float fraction)
    {
        targetFraction = Mathf.Clamp01(fraction);
        RaiseUntriggered();
        enabled = true;
    }

    // The nodes' other name for SetTarget.
    public void SetTargetFraction(float fraction)
    {
        SetTarget(fraction);
    }

    // Above 0 toward the end, otherwise toward the start; the finger is let
    // go and new ones refused until the slider reaches its target.
    public void Drive(float value)
    {
        driven = true;
        driveValue = Mathf.Clamp01(value);
        if (touches != null)
            touches.ClearAll();
    }

    public override SavableState CreateState()
    {
        return new PuzzleItemSpringSliderState();
    }

    protected override void Save(PuzzleItemState state)
    {
        base.Save(state);
        PuzzleItemSpringSliderState saved = (PuzzleItemSpringSliderState)state;
        saved.targetFraction = targetFraction;
        saved.driveValue = driveValue;
        saved.driven = driven;
        saved.localPosition = transform.localPosition;
    }

    protected override void Restore(PuzzleItemState state, SavedRecordCheck check)
    {
        base.Restore(state, check);
        PuzzleItemSpringSliderState saved = (PuzzleItemSpringSliderState)state;
        if (check.Finite("targetFraction", saved.targetFraction))
            targetFraction = saved.targetFraction;
        if (check.Finite("driveValue", saved.driveValue))
            driveValue = saved.driveValue;
        driven = saved.driven;
        RestorePosition(saved.localPosition, check);
        velocity = Vector3.zero;
    }
}

public class PuzzleItemSpringSliderState : PuzzleItemState
{
    public float targetFraction;
    public float driveValue;
    public bool driven;
    public Vector3 localPosition;
}
