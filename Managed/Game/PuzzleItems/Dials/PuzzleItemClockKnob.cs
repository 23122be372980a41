using OrdelEngine;

// A crown that sets a clock: the minute hand turns by handsPerKnobDegree of
// every knob degree, the hour hand a twelfth of that. The hands start
// startOffset hours away from the time they are modelled at; once checking,
// the clock is solved when let go within a minute of that time.
public class PuzzleItemClockKnob : PuzzleItemSecondBase
{
    public Transform minuteHand;
    public Transform hourHand;
    public Vector3 handAxis = new Vector3(0f, 0f, -1f);
    public float startOffset = -4.8f;
    public float handsPerKnobDegree = 0.5f;
    public float damping = 0.998f;
    public bool checking;
    public Quaternion minuteRestRotation = Quaternion.identity;
    public Quaternion hourRestRotation = Quaternion.identity;

    public override void Start()
    {
        startOffset = IntoLastTwelveHours(startOffset);
        if (minuteHand != null)
            minuteRestRotation = minuteHand.localRotation;
        if (hourHand != null)
            hourRestRotation = hourHand.localRotation;
        TurnHandsByHours(startOffset);
        base.Start();
    }

    // Into [-12, 0) by whole half days (0 becomes -12); an offset that is no
    // number is taken as -12.
    public static float IntoLastTwelveHours(float hours)
    {
        if (!PuzzleItemTools.IsFinite(hours))
            return -12f;
        hours -= 12f * Mathf.Floor(hours / 12f);
        if (hours >= 12f)
            hours -= 12f;
        return hours - 12f;
    }

    void TurnHandsByHours(float hours)
    {
        TurnHand(minuteHand, hours * 360f);
        TurnHand(hourHand, hours * 360f / 12f);
    }

    void TurnHandsByKnobDegrees(float degrees)
    {
        float minute = degrees * handsPerKnobDegree;
        TurnHand(minuteHand, minute);
        TurnHand(hourHand, minute / 12f);
    }

    void TurnHand(Transform hand, float degrees)
    {
        if (hand != null)
            hand.RotateAround(hand.position, hand.rotation * handAxis, degrees);
    }

    public void SetChecking(bool value)
    {
        checking = value;
    }

    // The clock's time now, in [0, 12) hours.
    public float HoursShown()
    {
        float hours = GetTotalAngle() * handsPerKnobDegree / 360f;
        if (!PuzzleItemTools.IsFinite(hours))
            return 0f;
        hours -= 12f * Mathf.Floor(hours / 12f);
        return hours >= 12f ? hours - 12f : hours;
    }

    public override void Update()
    {
        Damp(damping);
        base.Update();
        TurnHandsByKnobDegrees(Time.deltaTime * velocity);
        if (checking && Mathf.Abs(HoursShown() + startOffset) < 1f / 60f)
        {
            if (!IsHeld())
            {
                RaiseTriggered();
                velocity = 0f;
            }
            return;
        }
        RaiseUntriggered();
    }

    public override SavableState CreateState()
    {
        return new PuzzleItemClockKnobState();
    }

    protected override void Save(PuzzleItemState state)
    {
        base.Save(state);
        ((PuzzleItemClockKnobState)state).checking = checking;
    }

    // The hands are set again from their rest: the offset, then the knob's total angle.
    protected override void Restore(PuzzleItemState state, SavedRecordCheck check)
    {
        base.Restore(state, check);
        checking = ((PuzzleItemClockKnobState)state).checking;
        if (minuteHand != null)
            minuteHand.localRotation = minuteRestRotation;
        if (hourHand != null)
            hourHand.localRotation = hourRestRotation;
        TurnHandsByHours(startOffset);
        TurnHandsByKnobDegrees(GetTotalAngle());
    }
}

public class PuzzleItemClockKnobState : PuzzleItemSecondBaseState
{
    public bool checking;
}
