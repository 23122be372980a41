using OrdelEngine;

// An item turned by tilting the device: while switched on (SetActive) it
// leans from its rest by the device's tilt, eased over the frames, and is
// solved when held upright; then it rights itself and stops.
public class PuzzleItemTiltLevel : PuzzleItem
{
    const int kPhonePlatform = 8;
    const int kLandscapeRight = 4;

    public Quaternion restRotation = Quaternion.identity;
    public float uprightThreshold = 0.97f;
    public float tiltGain = 1f;
    public bool checkUpright = true;
    public bool active;

    public override void Start()
    {
        base.Start();
        restRotation = transform.rotation;
        Input.gyro.enabled = true;
        enabled = false;
        active = false;
    }

    // Only the base's state is saved, not the turn: a level solved in an
    // earlier run comes back at its rest, leant, so it rights itself again
    // as it did when it was solved.
    protected override void Restore(PuzzleItemState saved, SavedRecordCheck check)
    {
        base.Restore(saved, check);
        if (latched)
            enabled = true;
    }

    public void SetActive(bool value)
    {
        active = value;
        enabled = value && !latched && state == kActive;
    }

    public override void OnStateChanged(int newState)
    {
        if (newState == kActive && active)
            enabled = true;
    }

    public void Update()
    {
        float dt = Time.deltaTime;
        if (latched)
        {
            RightItself(dt);
            return;
        }
        Quaternion previous = transform.rotation;
        transform.rotation = TiltedRotation();
        transform.rotation = Quaternion.Lerp(previous, transform.rotation, 2f * dt);
        if (checkUpright && Vector3.Dot(transform.up, Vector3.up) > uprightThreshold)
            RaiseTriggered();
    }

    // Solved, it turns back upright at a rate of its remaining angle.
    void RightItself(float dt)
    {
        float left = Vector3.Angle(Vector3.up, transform.up);
        if (left <= 3f)
        {
            enabled = false;
            return;
        }
        Vector3 about = PuzzleItemTools.Unit(Vector3.Cross(transform.up, Vector3.up));
        transform.Rotate(about, left * dt, Space.World);
    }

    // The rest rotation leant about the camera's right by the device's
    // sideways tilt and about the camera's level forward by its lengthwise
    // tilt. Sets and reads the transform's rotation.
    public Quaternion TiltedRotation()
    {
        Camera main = Camera.main;
        Vector3 forward = main != null ? main.transform.forward : Vector3.forward;
        Vector3 right = main != null ? main.transform.right : Vector3.right;
        forward.y = 0f;
        if (Mathf.Abs(forward.x) <= PuzzleItemTools.kTiny && Mathf.Abs(forward.z) <= PuzzleItemTools.kTiny)
            forward = new Vector3(0f, 0f, 1f);
        forward.Normalize();
        Vector3 tilt = DeviceTilt();
        transform.rotation = restRotation;
        transform.RotateAroundAxis(right, Mathf.Asin(tilt.x) * tiltGain);
        transform.RotateAroundAxis(forward, Mathf.Asin(tilt.y) * tiltGain);
        return transform.rotation;
    }

    // The router's smoothed acceleration as a unit vector, the device held
    // upright: turned landscape right, its x and y point the other way.
    Vector3 DeviceTilt()
    {
        OverlayHost router = OverlayHost.instance;
        Vector3 a = router != null ? router.GetAcceleration() : Vector3.zero;
        if (Mathf.Abs(a.x) <= PuzzleItemTools.kTiny && Mathf.Abs(a.y) <= PuzzleItemTools.kTiny && Mathf.Abs(a.z) <= PuzzleItemTools.kTiny)
            a = new Vector3(0f, 0f, -1f);
        a.Normalize();
        if (router != null && router.GetLandscapeOrientation() == kLandscapeRight)
        {
            a.x = -a.x;
            a.y = -a.y;
        }
        return a;
    }

    public void ForceSolve()
    {
        if ((int)Application.platform != kPhonePlatform)
            RaiseTriggered();
    }
}
