using System;
using OrdelEngine;

// A dial turned by dragging a finger round its axis, with spin physics of
// its own: a speed limit, damping once let go, an optional forbidden arc it
// may not pass, an optional pendulum pull toward hanging below its pivot;
// let go near its target angle it snaps onto it and is solved. It runs every
// frame and saves only the puzzle-item state.
public class PuzzleItemFreeDial : PuzzleItem
{
    public Transform pivot;
    [NonSerialized] public MessageList touches;
    public Vector3 axis = new Vector3(0f, 0f, 1f);
    public float damping = 0.8f;
    public bool pendulum;
    public float pendulumStrength = 1f;
    public float targetAngle = -1f;
    public float tolerance = 10f;
    public bool limited;
    public float arcStart;
    public float arcEnd;
    public float maximumSpeed = 360f;
    public float velocity;
    public float angle;
    [NonSerialized] public Plane dragPlane;
    public Vector3 dragCentre;

    Vector3 WorldAxis()
    {
        return transform.rotation * axis;
    }

    Vector3 PivotPoint()
    {
        return pivot != null ? pivot.position : transform.position;
    }

    public override void Start()
    {
        base.Start();
        touches = GetComponent<MessageList>();
        if (pendulum && pivot == null)
        {
            pendulum = false;
            Debug.LogWarning("PuzzleItemFreeDial: " + name + " hangs as a pendulum without a pivot; it turns freely instead");
        }
        if (limited)
        {
            arcStart = GameUtil.NormalizeAngle(arcStart);
            arcEnd = GameUtil.NormalizeAngle(arcEnd);
            if (arcStart == 0f)
                arcStart = 360f;
            GameUtil.Assert(arcEnd < arcStart, "PuzzleItemFreeDial: the arc of " + name + " ends before it starts");
        }
        GameUtil.Assert(false, "PuzzleItemFreeDial: " + name + " is a free dial; the knob base does the same more fully");
    }

    public void Update()
    {
        float dt = Time.deltaTime;
        if (!(dt > PuzzleItemTools.kTiny))
            return;
        velocity = Mathf.Clamp(velocity, -maximumSpeed, maximumSpeed);
        float extra = ForbiddenArc(dt);
        float step = (velocity + extra) * dt;
        transform.RotateAround(PivotPoint(), WorldAxis(), step);
        angle += step;
        if (angle > 360f)
            angle -= 360f;
        else if (angle < 0f)
            angle += 360f;
        if (PuzzleItemTools.Held(touches))
            return;
        if (!SnapToTheTarget(dt))
            Coast(dt);
    }

    // The velocity that stops the dial on the arc's edge it is turning into.
    float ForbiddenArc(float dt)
    {
        if (!limited)
            return 0f;
        float next = GameUtil.NormalizeAngle(angle + velocity * dt);
        bool inside = arcEnd < next && next < arcStart;
        if (velocity > 0f && inside)
        {
            velocity = 0f;
            return (arcEnd - angle) / dt;
        }
        if (velocity < 0f && inside)
        {
            velocity = 0f;
            return (arcStart - angle) / dt;
        }
        return 0f;
    }

    bool SnapToTheTarget(float dt)
    {
        float diff = Mathf.Abs(angle - targetAngle);
        if (diff > 360f)
            diff -= 360f;
        if (!(targetAngle >= 0f && diff < tolerance))
            return false;
        RaiseTriggered();
        float below = angle - targetAngle;
        float s = below > 0f && below < 180f ? -diff : diff;
        velocity = s * dt * 180f;
        return true;
    }

    void Coast(float dt)
    {
        if (pendulum)
            velocity += dt * PuzzleItemSecondBase.SignedHorizontalDistance(transform.position - PivotPoint(), WorldAxis()) *
                        pendulumStrength * 1000f;
        velocity *= PuzzleItemTools.Remaining(damping, dt);
        if (targetAngle >= 0f)
            RaiseUntriggered();
    }

    public void OnTouchBegan(ControlManagerBase.TouchInfo touch)
    {
        Vector3 worldAxis = WorldAxis();
        Vector3 pivotPoint = PivotPoint();
        Vector3 hit;
        dragCentre = PuzzleItemTools.OnCollider(collider, touch.position, out hit)
            ? pivotPoint + worldAxis * Vector3.Dot(worldAxis, hit - pivotPoint)
            : pivotPoint;
        dragPlane = new Plane(worldAxis, dragCentre);
    }

    // At most a quarter turn a move: the dot product is clamped at 0.
    public void OnTouchMoved(ControlManagerBase.TouchInfo touch)
    {
        Vector3 current, previous;
        if (!PuzzleItemTools.OnPlane(dragPlane, touch.position, out current) ||
            !PuzzleItemTools.OnPlane(dragPlane, touch.previousPosition, out previous))
        {
            velocity = 0f;
            return;
        }
        Vector3 c = PuzzleItemTools.Unit(current - dragCentre);
        Vector3 p = PuzzleItemTools.Unit(previous - dragCentre);
        float turn = Mathf.Acos(Mathf.Clamp01(Vector3.Dot(c, p)));
        if (Vector3.Dot(WorldAxis(), Vector3.Cross(c, p)) > 0f)
            turn = -turn;
        velocity = PuzzleItemTools.PerSecond(PuzzleItemTools.kRadiansToDegrees * turn, Time.deltaTime);
    }

    public void OnTouchEnded(ControlManagerBase.TouchInfo touch)
    {
    }
}
