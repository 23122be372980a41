using System;
using OrdelEngine;

// A crank handle turned through half a turn (0 down to -180) that, coupled,
// also drags a load along a straight line by the same finger. Let go, the
// crank swings toward its pull point and both motions die away; it bounces
// off its stops when let go fast. Solved when the load has travelled far
// enough, unsolved when it falls back. The load's travel is saved.
public class PuzzleItemCrank : PuzzleItem
{
    const float kPullStrength = 20f;

    public Transform load;
    public Component pullPoint;
    public AudioClip crankClip;
    public AudioClip loadClip;
    [NonSerialized] public MessageList touches;
    [NonSerialized] public AudioSource crankSource;
    [NonSerialized] public AudioSource loadSource;
    public Vector3 axis = new Vector3(1f, 0f, 0f);
    public Vector3 loadDirection = new Vector3(0f, 0f, 1f);
    public float loadRange = 1f;
    public float triggerTravel = 0.8f;
    public bool loadCoupled;
    public float crankDamping = 0.99f;
    public float loadDamping = 0.99f;
    public float maximumCrankSpeed = 720f;
    public float crankFullVolumeSpeed = 180f;
    public float loadFullVolumeSpeed = 0.5f;
    public float restTimer;
    public float crankVelocity;
    public float loadVelocity;
    public Vector3 grabPoint;
    [NonSerialized] public Plane dragPlane;
    public Vector3 dragCentre;
    public float crankAngle;
    public float loadTravel;
    public Vector3 loadStart;

    Vector3 WorldAxis()
    {
        return transform.rotation * axis;
    }

    Vector3 WorldLoadDirection()
    {
        return load != null && load.parent != null ? load.rotation * loadDirection : loadDirection;
    }

    public override void Start()
    {
        base.Start();
        touches = GetComponent<MessageList>();
        enabled = false;
        if (load != null)
            loadStart = load.localPosition;
        crankSource = PuzzleItemTools.LoopSource(gameObject, crankClip);
        loadSource = PuzzleItemTools.LoopSource(gameObject, loadClip);
    }

    public void Update()
    {
        float dt = Time.deltaTime;
        crankVelocity = Mathf.Clamp(crankVelocity, -maximumCrankSpeed, maximumCrankSpeed);
        CrankStops(dt);
        LoadStops(dt);
        TurnCrank(crankVelocity * dt);
        MoveLoad(loadVelocity * dt);
        if (loadVelocity > 0f && loadTravel >= triggerTravel)
            RaiseTriggered();
        else if (loadVelocity < 0f && loadTravel < triggerTravel)
            RaiseUntriggered();
        bool held = PuzzleItemTools.Held(touches);
        if (!held)
            Coast(dt);
        if (crankSource != null)
            crankSource.volume = Mathf.Clamp01(PuzzleItemTools.Ratio(Mathf.Abs(crankVelocity), crankFullVolumeSpeed));
        if (loadSource != null)
            loadSource.volume = Mathf.Clamp01(PuzzleItemTools.Ratio(Mathf.Abs(loadVelocity), loadFullVolumeSpeed));
        CheckRest(held, dt);
    }

    void TurnCrank(float degrees)
    {
        if (degrees == 0f || !PuzzleItemTools.IsFinite(degrees))
            return;
        transform.RotateAround(transform.position, WorldAxis(), degrees);
        crankAngle += degrees;
    }

    void MoveLoad(float distance)
    {
        if (load == null || distance == 0f || !PuzzleItemTools.IsFinite(distance))
            return;
        load.position += WorldLoadDirection() * distance;
        loadTravel += distance;
    }

    // Lands the crank on the stop it would pass; let go fast it bounces back at half speed.
    void CrankStops(float dt)
    {
        float next = crankAngle + crankVelocity * dt;
        float fix = next < -180f ? -180f - next : next > 0f ? -next : 0f;
        if (fix == 0f)
            return;
        TurnCrank(fix + crankVelocity * dt);
        if (PuzzleItemTools.Held(touches))
            crankVelocity = 0f;
        else if (Mathf.Abs(crankVelocity) > 20f)
            crankVelocity *= -0.5f;
        else
            crankVelocity = 0f;
    }

    void LoadStops(float dt)
    {
        float next = loadTravel + loadVelocity * dt;
        float fix = next < 0f ? -next : next > loadRange ? loadRange - next : 0f;
        if (fix == 0f)
            return;
        MoveLoad(fix + loadVelocity * dt);
        loadVelocity = 0f;
    }

    void Coast(float dt)
    {
        if (pullPoint != null)
            crankVelocity += dt * PullDistance(transform.position - pullPoint.transform.position) * kPullStrength * 1000f;
        crankVelocity *= PuzzleItemTools.Remaining(crankDamping, dt);
        loadVelocity *= PuzzleItemTools.Remaining(loadDamping, dt);
    }

    // The horizontal length of the offset, negative when it turns the same
    // way about the axis as up: the other sense to the knobs' pull.
    float PullDistance(Vector3 offset)
    {
        offset.y = 0f;
        float length = offset.magnitude;
        return Vector3.Dot(Vector3.Cross(offset, WorldAxis()), Vector3.up) > 0f ? -length : length;
    }

    void CheckRest(bool held, float dt)
    {
        if (Mathf.Abs(crankVelocity) < 1f && Mathf.Abs(loadVelocity) < 1f && !held)
        {
            restTimer += dt;
            if (restTimer > 1f)
            {
                enabled = false;
                PuzzleItemTools.Stop(crankSource);
                PuzzleItemTools.Stop(loadSource);
            }
        }
        else
            restTimer = 0f;
    }

    public void OnTouchBegan(ControlManagerBase.TouchInfo touch)
    {
        enabled = true;
        restTimer = 0f;
        Vector3 worldAxis = WorldAxis();
        Vector3 hit;
        if (PuzzleItemTools.OnCollider(collider, touch.position, out hit))
        {
            dragCentre = transform.position + worldAxis * Vector3.Dot(worldAxis, hit - transform.position);
            grabPoint = transform.InverseTransformPoint(hit);
        }
        else
            dragCentre = transform.position;
        dragPlane = new Plane(worldAxis, dragCentre);
        PuzzleItemTools.StartSilent(crankSource);
        if (loadCoupled)
            PuzzleItemTools.StartSilent(loadSource);
    }

    public void OnTouchMoved(ControlManagerBase.TouchInfo touch)
    {
        float dt = Time.deltaTime;
        Vector3 hit;
        if (!PuzzleItemTools.OnPlane(dragPlane, touch.position, out hit))
        {
            crankVelocity = 0f;
            return;
        }
        Vector3 normal = dragPlane.normal;
        Vector3 toFinger = PuzzleItemTools.Unit(hit - dragCentre);
        Vector3 grabbed = transform.TransformPoint(grabPoint);
        grabbed -= normal * Vector3.Dot(grabbed - dragCentre, normal);
        float radius = (grabbed - dragCentre).magnitude;
        Vector3 grabDirection = PuzzleItemTools.Unit(grabbed - dragCentre);
        float turn = Mathf.Acos(Mathf.Clamp01(Vector3.Dot(toFinger, grabDirection)));
        if (Vector3.Dot(WorldAxis(), Vector3.Cross(toFinger, grabDirection)) > 0f)
            turn = -turn;
        crankVelocity = PuzzleItemTools.PerSecond(PuzzleItemTools.kRadiansToDegrees * turn, dt);
        Vector3 handle = dragCentre + grabDirection * radius;
        loadVelocity = loadCoupled ? PuzzleItemTools.PerSecond(Vector3.Dot(hit - handle, WorldLoadDirection()), dt) : 0f;
        Debug.DrawLine(dragCentre, hit);
        Debug.DrawLine(handle, handle + WorldLoadDirection() * (loadVelocity * dt));
        GameUtil.DrawPointMarker(grabbed, 0.5f, 0f);
    }

    public void OnTouchEnded(ControlManagerBase.TouchInfo touch)
    {
    }

    public void SetLoadCoupled(bool coupled)
    {
        loadCoupled = coupled;
    }

    public override SavableState CreateState()
    {
        return new PuzzleItemCrankState();
    }

    protected override void Save(PuzzleItemState state)
    {
        base.Save(state);
        PuzzleItemCrankState saved = (PuzzleItemCrankState)state;
        saved.loadTravel = loadTravel;
        saved.loadCoupled = loadCoupled;
    }

    // The load is put on its line at the saved travel; a travel off the line
    // (a damaged or edited file) is taken to its nearer end, with a warning.
    protected override void Restore(PuzzleItemState state, SavedRecordCheck check)
    {
        base.Restore(state, check);
        PuzzleItemCrankState saved = (PuzzleItemCrankState)state;
        loadCoupled = saved.loadCoupled;
        loadTravel = check.Clamp("loadTravel", saved.loadTravel, 0f, Mathf.Max(loadRange, 0f));
        if (load == null)
            return;
        load.localPosition = loadStart;
        load.position += WorldLoadDirection() * loadTravel;
    }
}

public class PuzzleItemCrankState : PuzzleItemState
{
    public float loadTravel;
    public bool loadCoupled;
}
