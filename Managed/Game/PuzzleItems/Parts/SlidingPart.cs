using OrdelEngine;

// A part that swings out about an axis (Begin) and back home (Return) over
// set times, with a sound for each; enabled only while it swings. Its state
// is saved: a part saved out comes back out.
public class SlidingPart : SavableBehaviour<SwingingPartState>
{
    public const int kSwingingOut = 0;
    public const int kOut = 1;
    public const int kSwingingBack = 2;
    public const int kHome = 3;

    public AudioClip beginSound;
    public AudioClip returnSound;
    public Vector3 axis;
    public float angle;
    public float outTime;
    public float returnTime;
    public Quaternion baseRotation = Quaternion.identity;
    public int state = kHome;
    public float progress;

    void Start()
    {
        baseRotation = transform.localRotation;
        state = kHome;
        enabled = false;
    }

    // From any state, out again from home.
    public void Begin()
    {
        state = kSwingingOut;
        progress = 0f;
        enabled = true;
        PuzzleItemTools.Play(beginSound, transform.position);
    }

    // Only on the way out or out: from half way it jumps to the full swing
    // and swings back from there.
    public void Return()
    {
        if (state != kSwingingOut && state != kOut)
            return;
        state = kSwingingBack;
        progress = 0f;
        enabled = true;
        PuzzleItemTools.Play(returnSound, transform.position);
    }

    void Update()
    {
        float dt = Time.deltaTime;
        if (state == kSwingingOut)
            Swing(dt, outTime, kOut, false);
        else if (state == kSwingingBack)
            Swing(dt, returnTime, kHome, true);
        else
            enabled = false;
    }

    // A swing of no time is over at once.
    void Swing(float dt, float time, int endState, bool back)
    {
        progress += dt;
        if (!(progress <= time))
        {
            progress = time;
            state = endState;
            enabled = false;
        }
        float done = time > 0f ? progress / time : 1f;
        transform.localRotation = baseRotation * Quaternion.AngleAxis(back ? angle - done * angle : done * angle, axis);
    }

    protected override void Save(SwingingPartState record)
    {
        record.state = state;
    }

    // Saved out (or on its way), it is shown at the full swing at once; the
    // restore does not start it.
    protected override void Restore(SwingingPartState record, SavedRecordCheck check)
    {
        if (!check.InRange("state", record.state, kSwingingOut, kHome))
            return;
        state = record.state;
        if (state == kSwingingOut || state == kOut)
            transform.localRotation = baseRotation * Quaternion.AngleAxis(angle, axis);
    }
}

public class SwingingPartState : SavableState
{
    public int state;
}
