using System;
using OrdelEngine;

// A knob dragged along a straight track of evenly spaced notches (both ends
// included). Let go, it glides onto the nearest notch and says which
// (StoppedOnNotch); on the target notch it is solved, while it rests there
// or, with triggerOnRelease, only when the finger lifts there. Solved with
// disableWhenSolved, it takes no input until SetTargetNotch.
public class PuzzleItemNotchedSlider : StraightTrackSlider
{
    public class StoppedOnNotchArgs : EventArgs
    {
        int notch;

        public int Notch
        {
            get { return notch; }
            set { notch = value; }
        }
    }

    public AudioClip notchClip;
    EventHandler<StoppedOnNotchArgs> m_StoppedOnNotch;
    public int notchCount = 10;
    public int startNotch;
    public int targetNotch = 1;
    public bool anchorAtTarget;
    public bool disableWhenSolved = true;
    public bool triggerOnRelease;
    public float notchSpacing;
    public Vector3 initialPosition;
    const float kArrived = 1e-4f;

    public event EventHandler<StoppedOnNotchArgs> StoppedOnNotch
    {
        add { lock (this) m_StoppedOnNotch += value; }
        remove { lock (this) m_StoppedOnNotch -= value; }
    }

    public override void Start()
    {
        base.Start();
        // One notch, or none, has no spacing: the slider stays on its start.
        notchSpacing = notchCount > 1 ? trackLength / (notchCount - 1) : 0f;
        initialPosition = transform.localPosition;
        AimTrack();
        SetUpTrack(anchorAtTarget ? initialPosition - trackDirection * (notchSpacing * targetNotch) : initialPosition);
        transform.localPosition = NotchPosition(startNotch);
    }

    Vector3 NotchPosition(int notch)
    {
        return PointAt(notch * notchSpacing);
    }

    // The notch nearest the slider now: a half spacing or more past a notch
    // rounds up to the next.
    public int NearestNotch()
    {
        if (!(notchSpacing > PuzzleItemTools.kTiny) && !(notchSpacing < -PuzzleItemTools.kTiny))
            return 0;
        return (int)(Along() / notchSpacing + 0.5f);
    }

    public void Update()
    {
        float dt = Time.deltaTime;
        int before = NearestNotch();
        transform.localPosition += velocity * dt;
        int now = NearestNotch();
        float t = Along();
        if (now != before)
            PuzzleItemTools.Play(notchClip, transform.position);
        bool held = IsHeld();
        if (!held)
        {
            Vector3 notch = NotchPosition(now);
            Vector3 next = Vector3.Lerp(transform.localPosition, notch, 10f * dt);
            // The glide arrives, rather than creeping on for ever.
            transform.localPosition = (next - notch).sqrMagnitude < kArrived * kArrived ? notch : next;
            velocity = Vector3.zero;
        }
        StopAndSound(t, held);
        if (now == targetNotch && !triggerOnRelease)
            Solve();
        else if (!triggerOnRelease || held)
            RaiseUntriggered();
    }

    // Solved for good, the knob drops into its notch and the finger lets go
    // of it: it stays where the saved game finds it.
    void Solve()
    {
        RaiseTriggered();
        if (disableWhenSolved)
        {
            SetState(kDisabled);
            enabled = false;
            transform.localPosition = NotchPosition(targetNotch);
            velocity = Vector3.zero;
        }
        PuzzleItemTools.Stop(slideSource);
    }

    public void OnTouchBegan(ControlManagerBase.TouchInfo touch)
    {
        TakeTouch(touch, enabled);
    }

    protected override void TouchEnded(ControlManagerBase.TouchInfo touch)
    {
        int notch = NearestNotch();
        EventHandler<StoppedOnNotchArgs> stopped = m_StoppedOnNotch;
        if (stopped != null)
        {
            StoppedOnNotchArgs args = new StoppedOnNotchArgs();
            args.Notch = notch;
            stopped(this, args);
        }
        if (triggerOnRelease && notch == targetNotch)
            Solve();
    }

    // Let go and not yet on its notch.
    public bool IsGliding()
    {
        return enabled && !IsHeld() && transform.localPosition != NotchPosition(NearestNotch());
    }

    protected override bool FollowsDrag()
    {
        return enabled || !disableWhenSolved;
    }

    public void SetTargetNotch(int notch)
    {
        targetNotch = notch;
        RaiseUntriggered();
        enabled = true;
    }

    // How far the slider stands from where the scene put it, along its track.
    public float GetTravel()
    {
        return Vector3.Dot(transform.localPosition - initialPosition, trackDirection);
    }

    public override SavableState CreateState()
    {
        return new PuzzleItemNotchedSliderState();
    }

    protected override void Save(PuzzleItemState state)
    {
        base.Save(state);
        // Let go, the knob is on its way to the nearest notch: that is where
        // it will rest, and where the saved game puts it.
        ((PuzzleItemNotchedSliderState)state).localPosition = IsGliding() ? NotchPosition(NearestNotch()) : transform.localPosition;
    }

    protected override void Restore(PuzzleItemState state, SavedRecordCheck check)
    {
        base.Restore(state, check);
        RestorePosition(((PuzzleItemNotchedSliderState)state).localPosition, check);
    }
}

public class PuzzleItemNotchedSliderState : PuzzleItemState
{
    public Vector3 localPosition;
}
