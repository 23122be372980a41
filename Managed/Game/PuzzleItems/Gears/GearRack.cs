using System;
using OrdelEngine;

// A rack moved by the gears that mesh with it: steps teeth over its travel
// along its axis. At either end it cuts the train's move (Limit) and says
// it has reached the end or the start.
public class GearRack : ItemRegistrationHelper
{
    EventHandler m_ReachedEnd;
    EventHandler m_ReachedStart;
    public Vector3 axis = new Vector3(0f, 1f, 0f);
    public float travel = 1f;
    public float startFraction;
    public int steps = 10;
    public float fraction;
    public Vector3 direction;
    public bool atLimit;

    public event EventHandler ReachedEnd
    {
        add { lock (this) m_ReachedEnd += value; }
        remove { lock (this) m_ReachedEnd -= value; }
    }

    public event EventHandler ReachedStart
    {
        add { lock (this) m_ReachedStart += value; }
        remove { lock (this) m_ReachedStart -= value; }
    }

    void Start()
    {
        axis = PuzzleItemTools.Unit(axis);
        direction = transform.localRotation * axis;
        if (startFraction != 0f)
            transform.localPosition += direction * travel * startFraction;
        fraction = startFraction;
    }

    // A rack without teeth does not move.
    public override float Limit(float delta)
    {
        atLimit = false;
        if (steps <= 0)
            return 0f;
        float f = delta / steps;
        if (f > 0f && fraction + f > 1f)
        {
            atLimit = true;
            f = 1f - fraction;
        }
        else if (f <= 0f && fraction + f < 0f)
        {
            atLimit = true;
            f = -fraction;
        }
        return f * steps;
    }

    public override void Turn(float delta)
    {
        if (steps <= 0)
            return;
        float f = delta / steps;
        transform.localPosition += direction * travel * f;
        fraction += f;
        if (!atLimit)
            return;
        if (fraction >= 1f)
            Raise(m_ReachedEnd);
        else if (fraction <= PuzzleItemTools.kTiny)
            Raise(m_ReachedStart);
    }

    void Raise(EventHandler handler)
    {
        if (handler != null)
            handler(this, new EventArgs());
    }

    public override SavableState CreateState()
    {
        return new GearRackState();
    }

    protected override void Save(ItemRegistrationHelperState state)
    {
        base.Save(state);
        GearRackState saved = (GearRackState)state;
        saved.localPosition = transform.localPosition;
        saved.fraction = fraction;
    }

    protected override void Restore(ItemRegistrationHelperState state, SavedRecordCheck check)
    {
        base.Restore(state, check);
        GearRackState saved = (GearRackState)state;
        if (!check.Finite("localPosition", saved.localPosition))
            return;
        transform.localPosition = saved.localPosition;
        fraction = check.Clamp("fraction", saved.fraction, 0f, 1f);
    }
}

public class GearRackState : ItemRegistrationHelperState
{
    public Vector3 localPosition;
    public float fraction;
}
