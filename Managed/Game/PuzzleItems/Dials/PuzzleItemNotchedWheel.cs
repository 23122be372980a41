using System;
using System.Collections.Generic;
using OrdelEngine;

// A wheel with notches of its own spin: dragged across its axis, it coasts
// down when let go; with snap it settles on the nearest notch and is solved
// when that is one of its solution notches. A notch sound restarts at every
// notch passed. Only the puzzle-item state is saved: a wheel restored as
// solved is put back on its (first) solution notch.
public class PuzzleItemNotchedWheel : PuzzleItem
{
    public Transform pivot;
    public List<int> solutionNotches = new List<int>();
    [NonSerialized] public MessageList touches;
    [NonSerialized] public AudioSource notchSource;
    public Vector3 axis = new Vector3(0f, 0f, 1f);
    public float damping = 0.8f;
    public bool snap;
    public int notchCount = 5;
    public float snapSpeed = 3f;
    public int startNotch;
    public float sensitivity = 1f;
    public float velocity;
    public Quaternion restRotation = Quaternion.identity;
    public float angle;
    public int currentNotch;
    public int previousNotch;

    float Step()
    {
        return 360f / (notchCount > 0 ? notchCount : 1);
    }

    public override void Start()
    {
        base.Start();
        touches = GetComponent<MessageList>();
        restRotation = transform.localRotation;
        angle = startNotch * Step();
        notchSource = GetComponent<AudioSource>();
        currentNotch = startNotch;
        previousNotch = startNotch;
    }

    // Its angle is not saved, so a solved wheel would come back on its start
    // notch while counted as solved; it settles on the notch that solved it.
    protected override void Restore(PuzzleItemState saved, SavedRecordCheck check)
    {
        base.Restore(saved, check);
        if (!latched || solutionNotches.Count == 0)
            return;
        int count = notchCount > 0 ? notchCount : 1;
        int notch = (solutionNotches[0] % count + count) % count;
        angle = notch * Step();
        velocity = 0f;
        currentNotch = notch;
        previousNotch = notch;
        transform.localRotation = Quaternion.AngleAxis(angle, axis) * restRotation;
        enabled = false;
    }

    public int NearestNotch()
    {
        return PuzzleItemTools.NearestNotch(angle, notchCount);
    }

    public void OnTouchBegan(ControlManagerBase.TouchInfo touch)
    {
        enabled = true;
    }

    // The finger's move across the axis, at a depth of 100 from the camera.
    public void OnTouchMoved(ControlManagerBase.TouchInfo touch)
    {
        Camera main = Camera.main;
        if (main == null)
            return;
        Vector3 previous = main.ScreenToWorldPoint(new Vector3(touch.previousPosition.x, touch.previousPosition.y, 100f));
        Vector3 current = main.ScreenToWorldPoint(new Vector3(touch.position.x, touch.position.y, 100f));
        Vector3 tangent = PuzzleItemTools.Unit(Vector3.Cross(main.transform.forward, transform.rotation * axis));
        velocity = Vector3.Dot(tangent, current - previous) * Time.deltaTime * 10000f * sensitivity;
    }

    public void OnTouchEnded(ControlManagerBase.TouchInfo touch)
    {
    }

    public void Update()
    {
        float dt = Time.deltaTime;
        angle += velocity * dt;
        if (angle < 0f)
            angle += 360f;
        else if (angle >= 360f)
            angle -= 360f;
        PassNotches();
        if (!PuzzleItemTools.Held(touches))
        {
            velocity *= PuzzleItemTools.Remaining(damping, dt);
            if (snap)
                SnapToTheNotch(dt);
            else if (Mathf.Abs(velocity) < 1f)
            {
                velocity = 0f;
                enabled = false;
            }
        }
        transform.localRotation = Quaternion.AngleAxis(angle, axis) * restRotation;
    }

    void PassNotches()
    {
        currentNotch = NearestNotch();
        if (currentNotch != previousNotch && notchSource != null)
        {
            notchSource.Stop();
            notchSource.Play();
        }
        previousNotch = currentNotch;
    }

    void SnapToTheNotch(float dt)
    {
        float target = currentNotch * Step();
        angle = Mathf.LerpAngle(angle, target, dt * snapSpeed);
        float e = Mathf.Abs(angle - target);
        if (e > 180f)
            e -= 360f;
        Debug.Log("PuzzleItemNotchedWheel: " + name + " settling on notch " + currentNotch);
        if (Mathf.Abs(e) >= 1f)
            return;
        enabled = false;
        if (solutionNotches.Contains(currentNotch))
            RaiseTriggered();
        else
            RaiseUntriggered();
    }
}
