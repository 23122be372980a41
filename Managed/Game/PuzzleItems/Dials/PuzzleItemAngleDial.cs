using System;
using OrdelEngine;

// A dial between its start angle and its target angle (its two stops). It
// is solved on the target (letting go of the finger there, by default) and
// says when its total angle comes within the tolerance of the target or of
// the start and when it leaves them; it never unsolves itself.
public class PuzzleItemAngleDial : PuzzleItemSecondBase
{
    EventHandler m_EnteredTarget;
    EventHandler m_Event2;
    EventHandler m_LeftTarget;
    EventHandler m_Event4;
    public float startAngle;
    public float targetAngle = 90f;
    public float tolerance = 2f;
    public float damping = 0.99f;
    public bool releaseAtTarget = true;
    public bool atTarget;
    public bool atStart;

    public event EventHandler EnteredTarget
    {
        add { lock (this) m_EnteredTarget += value; }
        remove { lock (this) m_EnteredTarget -= value; }
    }

    // Came within the tolerance of the start angle.
    public event EventHandler Event2
    {
        add { lock (this) m_Event2 += value; }
        remove { lock (this) m_Event2 -= value; }
    }

    public event EventHandler LeftTarget
    {
        add { lock (this) m_LeftTarget += value; }
        remove { lock (this) m_LeftTarget -= value; }
    }

    // Left the tolerance of the start angle.
    public event EventHandler Event4
    {
        add { lock (this) m_Event4 += value; }
        remove { lock (this) m_Event4 -= value; }
    }

    // The start zone's events under the graphs' other names.
    public event EventHandler EnteredSecondTarget
    {
        add { Event2 += value; }
        remove { Event2 -= value; }
    }

    public event EventHandler LeftSecondTarget
    {
        add { Event4 += value; }
        remove { Event4 -= value; }
    }

    // The dial is taken to start at total angle 0.
    public override void Start()
    {
        base.Start();
        atStart = startAngle == 0f;
        atTarget = targetAngle == 0f;
    }

    public override void Update()
    {
        float before = GetTotalAngle();
        base.Update();
        float total = GetTotalAngle();
        bool hit = Mathf.Abs(targetAngle - total) < tolerance;
        if (hit)
        {
            RaiseTriggered();
            // The finger that brings the dial to its target is let go as it
            // arrives; one that takes hold of it there may turn it back, or a
            // dial with two settings could never leave its second.
            if (releaseAtTarget && !(Mathf.Abs(targetAngle - before) < tolerance))
                ReleaseTouches();
        }
        if (hit != atTarget)
        {
            Raise(hit ? m_EnteredTarget : m_LeftTarget);
            atTarget = hit;
        }
        bool near = Mathf.Abs(startAngle - total) < tolerance;
        if (near != atStart)
        {
            Raise(near ? m_Event2 : m_Event4);
            atStart = near;
        }
    }

    void Raise(EventHandler handler)
    {
        if (handler != null)
            handler(this, new EventArgs());
    }

    public override float ExtraSpin()
    {
        return Stops(startAngle, targetAngle);
    }

    public override void OnFreeSpin()
    {
        Damp(damping);
    }
}
