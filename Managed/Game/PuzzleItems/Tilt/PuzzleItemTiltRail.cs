using System.Collections.Generic;
using OrdelEngine;

// A bead on a straight rail, rolled by tilting the device, slowed by
// friction and rattling as it goes; solved when it comes near its target.
// It runs only while its view is current, active and unsolved.
public class PuzzleItemTiltRail : PuzzleItem
{
    const int kPhonePlatform = 8;
    const int kLandscapeRight = 4;

    public Transform railStart;
    public Transform railEnd;
    public Transform target;
    public List<AudioClip> rattleClips = new List<AudioClip>();
    public float friction = 0.7f;
    public float tiltGain = 1f;
    public float targetProximity = 0.05f;
    public float rattleDistance = 0.02f;
    public float speed;
    public Vector3 lastRattlePosition;

    // The base's start-up is not run: the bead sleeps until its view is entered.
    public override void Start()
    {
        enabled = false;
        speed = 0f;
    }

    public override void SetInView(bool inView)
    {
        if (inView && !latched && state == kActive)
        {
            enabled = true;
            speed = 0f;
            lastRattlePosition = transform.position;
        }
        else
            enabled = false;
    }

    // Only the base's state is saved, not the bead: one solved in an
    // earlier run is put back where it stopped, by its target on the rail.
    protected override void Restore(PuzzleItemState saved, SavedRecordCheck check)
    {
        base.Restore(saved, check);
        if (!latched || railStart == null || railEnd == null || target == null)
            return;
        transform.position = target.position;
        KeepOnTheRail(railEnd.position - railStart.position);
    }

    public void Update()
    {
        if (latched || railStart == null || railEnd == null)
            return;
        float dt = Time.deltaTime;
        speed += -DeviceTilt().y * tiltGain * dt;
        speed *= PuzzleItemTools.Remaining(friction, dt);
        Vector3 rail = railEnd.position - railStart.position;
        transform.position += PuzzleItemTools.Unit(rail) * speed * dt;
        KeepOnTheRail(rail);
        float length = rail.magnitude;
        if (target != null && (transform.position - target.position).magnitude < length * targetProximity)
            RaiseTriggered();
        Rattle();
    }

    // Turned landscape right, the device's x and y point the other way.
    Vector3 DeviceTilt()
    {
        OverlayHost router = OverlayHost.instance;
        if (router == null)
            return Vector3.zero;
        Vector3 a = router.GetAcceleration();
        if (router.GetLandscapeOrientation() == kLandscapeRight)
        {
            a.x = -a.x;
            a.y = -a.y;
        }
        return a;
    }

    // The speed is not changed at the ends: only friction stops the bead there.
    void KeepOnTheRail(Vector3 rail)
    {
        float length = rail.magnitude;
        if (!(length > PuzzleItemTools.kTiny))
        {
            transform.position = railStart.position;
            return;
        }
        float t = Mathf.Clamp01(Vector3.Dot(transform.position - railStart.position, rail / length) / length);
        transform.position = railStart.position + rail * t;
    }

    void Rattle()
    {
        if ((transform.position - lastRattlePosition).magnitude <= rattleDistance)
            return;
        lastRattlePosition = transform.position;
        PuzzleItemTools.PlayRandom(rattleClips, transform.position);
    }

    // The development shortcut, by name: solved at once, never on the device.
    public void ForceSolve()
    {
        if ((int)Application.platform != kPhonePlatform)
            RaiseTriggered();
    }
}
