using System;
using System.Collections.Generic;
using OrdelEngine;

// The base of every item turned with one finger about a fixed axis: knobs,
// dials, levers, cranks. A touch sets up a drag plane; each finger move sets
// the angular velocity that keeps the grabbed point under the finger; every
// frame the item turns by velocity times frame time, within a speed limit,
// coasting after release and falling asleep after a second at rest. A loop
// sound follows the speed, a click marks a stop or a reversal, and the angle
// (within the turn, plus whole turns) is saved. Subclasses add their rules
// through the hooks: OnWake, OnRest, OnFreeSpin and ExtraSpin (an extra
// velocity for the frame, which the end stops LowerStop and UpperStop give).
public class PuzzleItemSecondBase : PuzzleItem
{
    public enum DragMode
    {
        Automatic = 0,
        FaceOn = 1,
        EdgeOn = 2
    }

    public const int kFaceOnStyle = 0;
    public const int kEdgeOnStyle = 1;
    // The smallest positive float: frames shorter than it (a paused game) do nothing.
    const float kSmallestFrame = 1.401298e-45f;

    public Transform pivot;
    public AudioClip loopClip;
    public AudioClip stopClip;
    public List<AudioClip> clickClips = new List<AudioClip>();
    [NonSerialized] public MessageList touches;
    [NonSerialized] public AudioSource loopSource;
    public Vector3 axis = new Vector3(0f, 0f, 1f);
    public float maximumSpeed = 360f;
    public float fullVolumeSpeed = 360f;
    public float restTimer;
    public DragMode dragMode = DragMode.Automatic;
    public float automaticThreshold = 0.4f;
    public float velocity;
    public float previousVelocity;
    public float angle;
    [NonSerialized] public Plane dragPlane;
    public Vector3 planeCentre;
    public int wholeTurns;
    [NonSerialized] public Quaternion restRotation = Quaternion.identity;
    // Where the item stood at start: a pivot off the item carries it round,
    // so a reset or a restore puts it back before it turns.
    [NonSerialized] public Vector3 restPosition;
    public Vector3 grabPoint;
    public int dragStyle;

    public float GetTotalAngle()
    {
        return angle + 360f * wholeTurns;
    }

    public bool IsHeld()
    {
        return PuzzleItemTools.Held(touches);
    }

    public Vector3 GetPivotPosition()
    {
        return pivot != null ? pivot.position : transform.position;
    }

    // The axis through the pivot's rotation (the item's without a pivot); a
    // zero axis turns nothing.
    public Vector3 GetWorldAxis()
    {
        Quaternion rotation = pivot != null ? pivot.rotation : transform.rotation;
        return rotation * axis;
    }

    public override void Start()
    {
        base.Start();
        touches = GetComponent<MessageList>();
        if (loopClip != null)
            loopSource = PuzzleItemTools.LoopSource(gameObject, loopClip);
        restRotation = transform.localRotation;
        restPosition = transform.localPosition;
        enabled = false;
    }

    public virtual void OnTouchBegan(ControlManagerBase.TouchInfo touch)
    {
        if (!enabled)
            OnWake();
        enabled = true;
        restTimer = 0f;
        ChooseDragStyle();
        Ray ray;
        RaycastHit hit = new RaycastHit();
        bool onItem = PuzzleItemTools.ScreenRay(touch.startPosition, out ray) && collider != null &&
                      collider.Raycast(ray, out hit, float.PositiveInfinity);
        if (dragStyle == kEdgeOnStyle)
        {
            if (!onItem)
            {
                ReleaseTouches();
                return;
            }
            SetUpEdgeOn(hit.point, ray);
        }
        else
            SetUpFaceOn(onItem, hit.point);
        PuzzleItemTools.StartSilent(loopSource);
    }

    void ChooseDragStyle()
    {
        switch (dragMode)
        {
            case DragMode.Automatic:
                Camera main = Camera.main;
                float facing = main != null ? Mathf.Abs(Vector3.Dot(main.transform.forward, GetWorldAxis())) : 1f;
                dragStyle = facing < automaticThreshold ? kEdgeOnStyle : kFaceOnStyle;
                break;
            case DragMode.FaceOn:
                dragStyle = kFaceOnStyle;
                break;
            case DragMode.EdgeOn:
                dragStyle = kEdgeOnStyle;
                break;
        }
    }

    // The axis lies across the view: the finger moves over a plane facing the
    // camera at the touched point's distance from the axis.
    void SetUpEdgeOn(Vector3 hit, Ray ray)
    {
        Vector3 towardCamera = -ray.direction;
        Vector3 worldAxis = GetWorldAxis();
        Vector3 fromPivot = hit - GetPivotPosition();
        float radius = (fromPivot - worldAxis * Vector3.Dot(fromPivot, worldAxis)).magnitude;
        planeCentre = GetPivotPosition() + towardCamera * radius;
        dragPlane = new Plane(towardCamera, planeCentre);
    }

    // The axis faces the camera: the finger moves over the plane across the
    // axis through the touched point.
    void SetUpFaceOn(bool onItem, Vector3 hit)
    {
        Vector3 worldAxis = GetWorldAxis();
        Vector3 pivotPosition = GetPivotPosition();
        if (onItem)
        {
            planeCentre = pivotPosition + worldAxis * Vector3.Dot(worldAxis, hit - pivotPosition);
            grabPoint = transform.InverseTransformPoint(hit);
        }
        else
            planeCentre = pivotPosition;
        dragPlane = new Plane(worldAxis, planeCentre);
    }

    public virtual void OnTouchMoved(ControlManagerBase.TouchInfo touch)
    {
        float dt = Time.deltaTime;
        float turn = dragStyle == kEdgeOnStyle ? EdgeOnTurn(touch) : FaceOnTurn(touch);
        velocity = PuzzleItemTools.PerSecond(turn, dt);
    }

    // The angle about the axis from the grabbed point to the finger, at most
    // 90 degrees a move.
    float FaceOnTurn(ControlManagerBase.TouchInfo touch)
    {
        Vector3 hit;
        if (!PuzzleItemTools.OnPlane(dragPlane, touch.position, out hit))
            return 0f;
        Vector3 normal = dragPlane.normal;
        Vector3 now = PuzzleItemTools.Unit(hit - planeCentre);
        Vector3 grabbed = transform.TransformPoint(grabPoint);
        grabbed -= normal * Vector3.Dot(grabbed - planeCentre, normal);
        Vector3 then = PuzzleItemTools.Unit(grabbed - planeCentre);
        float turn = Mathf.Acos(Mathf.Clamp01(Vector3.Dot(now, then))) * PuzzleItemTools.kRadiansToDegrees;
        if (Vector3.Dot(GetWorldAxis(), Vector3.Cross(now, then)) > 0f)
            turn = -turn;
        return turn;
    }

    // The finger's move across the axis over the frame, as an arc of the
    // plane centre's distance from the pivot.
    float EdgeOnTurn(ControlManagerBase.TouchInfo touch)
    {
        Vector3 current, previous;
        if (!PuzzleItemTools.OnPlane(dragPlane, touch.position, out current) ||
            !PuzzleItemTools.OnPlane(dragPlane, touch.previousPosition, out previous))
            return 0f;
        Vector3 worldAxis = GetWorldAxis();
        Vector3 moved = current - previous;
        Vector3 across = moved - worldAxis * Vector3.Dot(worldAxis, moved);
        float radius = (planeCentre - GetPivotPosition()).magnitude;
        float turn = PuzzleItemTools.Ratio(across.magnitude, radius) * PuzzleItemTools.kRadiansToDegrees;
        Ray ray;
        PuzzleItemTools.ScreenRay(touch.position, out ray);
        if (Vector3.Dot(worldAxis, Vector3.Cross(across, ray.direction)) < 0f)
            turn = -turn;
        return turn;
    }

    // After release the item keeps its velocity and coasts.
    public virtual void OnTouchEnded(ControlManagerBase.TouchInfo touch)
    {
    }

    public virtual void Update()
    {
        float dt = Time.deltaTime;
        if (!(dt > kSmallestFrame))
            return;
        velocity = Mathf.Clamp(velocity, -maximumSpeed, maximumSpeed);
        Spin(dt, ExtraSpin());
        WrapAngle();
        bool held = IsHeld();
        if (!held)
        {
            OnFreeSpin();
            if (Mathf.Abs(velocity) < 0.05f)
            {
                velocity = 0f;
                PuzzleItemTools.Stop(loopSource);
            }
        }
        Click();
        previousVelocity = velocity;
        CheckRest(held, dt);
    }

    void Spin(float dt, float extra)
    {
        if (extra == 0f && velocity == 0f)
            return;
        float step = (velocity + extra) * dt;
        if (!PuzzleItemTools.IsFinite(step))
        {
            velocity = 0f;
            return;
        }
        Turn(step);
        velocity += extra;
        if (loopSource != null)
            loopSource.volume = Mathf.Clamp01(PuzzleItemTools.Ratio(Mathf.Abs(velocity), fullVolumeSpeed));
    }

    // Turns the item about its pivot by the angle, counting it.
    protected void Turn(float degrees)
    {
        transform.RotateAround(GetPivotPosition(), GetWorldAxis(), degrees);
        angle += degrees;
    }

    // At most one whole turn a frame.
    void WrapAngle()
    {
        if (angle > 360f)
        {
            angle -= 360f;
            ++wholeTurns;
        }
        else if (angle < 0f)
        {
            angle += 360f;
            --wholeTurns;
        }
    }

    // A stop, or a turn the other way; leaving rest backwards counts as one.
    void Click()
    {
        if (clickClips.Count == 0)
            return;
        bool stopped = velocity == 0f && previousVelocity != 0f;
        bool reversed = velocity != 0f && PuzzleItemTools.Sign(velocity) != PuzzleItemTools.Sign(previousVelocity);
        if (stopped || reversed)
            PuzzleItemTools.PlayRandom(clickClips, transform.position);
    }

    void CheckRest(bool held, float dt)
    {
        if (Mathf.Abs(velocity) < 1f && !held)
        {
            restTimer += dt;
            if (restTimer > 1f)
            {
                enabled = false;
                OnRest();
            }
        }
        else
            restTimer = 0f;
    }

    public virtual void OnWake()
    {
    }

    public virtual void OnRest()
    {
    }

    public virtual void OnFreeSpin()
    {
    }

    public virtual float ExtraSpin()
    {
        return 0f;
    }

    public void Damp(float factor)
    {
        velocity *= PuzzleItemTools.Remaining(factor, Time.deltaTime);
    }

    public void PullTowards(float strength, Vector3 point)
    {
        velocity += Time.deltaTime * SignedHorizontalDistance(transform.position - point, GetWorldAxis()) * strength * 1000f;
    }

    // The horizontal length of the offset, negative when the offset turns
    // the other way about the axis than up.
    public static float SignedHorizontalDistance(Vector3 offset, Vector3 worldAxis)
    {
        offset.y = 0f;
        float length = offset.magnitude;
        return Vector3.Dot(Vector3.Cross(offset, worldAxis), Vector3.up) < 0f ? -length : length;
    }

    // The velocity that lands this frame's step on the lower bound, with the
    // stop clip when the item was clear of it; 0 while the step stays above.
    public float LowerStop(float bound)
    {
        return StopAt(bound, 1f);
    }

    public float UpperStop(float bound)
    {
        return StopAt(bound, -1f);
    }

    // A stop on the side of the bound the sign points to (1 above it, -1 below).
    float StopAt(float bound, float side)
    {
        float dt = Time.deltaTime;
        float total = GetTotalAngle();
        float next = total + velocity * dt;
        if ((next - bound) * side >= 0f)
            return 0f;
        if (stopClip != null && (total - bound) * side > 0.1f)
            PuzzleItemTools.Play(stopClip, transform.position);
        return PuzzleItemTools.PerSecond(bound - next, dt);
    }

    // Lower stop first; the upper only while the lower leaves the step alone.
    public float Stops(float lower, float upper)
    {
        float extra = LowerStop(lower);
        return extra != 0f ? extra : UpperStop(upper);
    }

    public void ResetRotation()
    {
        transform.localRotation = restRotation;
        transform.localPosition = restPosition;
        angle = 0f;
        wholeTurns = 0;
    }

    // Releases every touch held on the item.
    public void ReleaseTouches()
    {
        if (touches != null)
            touches.ClearAll();
    }

    public override SavableState CreateState()
    {
        return new PuzzleItemSecondBaseState();
    }

    // The sequence dial turns as the others do but keeps a record of its
    // own, without the angle; only a record of this class holds one.
    protected override void Save(PuzzleItemState state)
    {
        base.Save(state);
        PuzzleItemSecondBaseState saved = state as PuzzleItemSecondBaseState;
        if (saved == null)
            return;
        if (float.IsNaN(angle))
        {
            GameUtil.Assert(false, "PuzzleItemSecondBase: the angle of " + name + " is not a number when saved");
            angle = 0f;
        }
        saved.angle = angle;
        saved.wholeTurns = wholeTurns;
    }

    // The whole turns leave the orientation as it is: the item is turned
    // from its rest rotation by the angle within the turn.
    protected override void Restore(PuzzleItemState state, SavedRecordCheck check)
    {
        base.Restore(state, check);
        PuzzleItemSecondBaseState saved = state as PuzzleItemSecondBaseState;
        if (saved != null)
        {
            if (check.Finite("angle", saved.angle))
                angle = saved.angle;
            wholeTurns = check.Clamp("wholeTurns", saved.wholeTurns, -SavedRecordCheck.kMostTurns, SavedRecordCheck.kMostTurns);
        }
        velocity = 0f;
        transform.localRotation = restRotation;
        transform.localPosition = restPosition;
        transform.RotateAround(GetPivotPosition(), GetWorldAxis(), angle);
    }
}

public class PuzzleItemSecondBaseState : PuzzleItemState
{
    public float angle;
    public int wholeTurns;
}
