using OrdelEngine;

// The camera controller of the puzzle box, on a camera object. Free, it
// orbits a pivot under finger drags with inertia and the view's constraint,
// and dollies toward the fingers as they spread; it slides to a view's
// camera (directly, or swinging round the box on a sphere), follows an
// animated rig during scripted transitions, and reports two-finger gestures
// and double taps to the view manager. One controller is active at a time.
public partial class ControlManagerBase : MonoBehaviour
{
    // One finger on the screen from the moment it comes down until it lifts:
    // made and kept up to date by the touch router (OverlayHost), held by one
    // touch receiver (MessageList) at a time.
    public class TouchInfo
    {
        // The receiver that holds the touch now and hears its messages.
        public MessageList owner;
        public int fingerId;
        // Screen pixels: now, at the start of this frame, where it came down.
        public Vector2 position;
        public Vector2 previousPosition;
        public Vector2 startPosition;
        // Seconds since the finger came down.
        public float age;
        // Let go: no further updates or messages.
        public bool detached;
        // Set on every live touch when a new one leaves two or more down.
        public bool multiTouch;
        // The finger has lifted.
        public bool ended;
        // A finger of the pointer's own pinch (the mouse's wheel or right
        // drag): it goes to the camera controller alone.
        public bool gesture;
    }

    public delegate void GestureHandler(float spread, TouchInfo first, TouchInfo second);
    public delegate void SingleTouchHandler(TouchInfo touch);
    public delegate void TransitionDone();

    public const int kFree = 0;
    public const int kSliding = 1;
    public const int kTransition = 2;

    const float kSmallestNormal = 1.17549435e-38f;
    const float kTapTime = 0.2f;
    const float kDoubleTapTime = 0.4f;
    const float kPinchOut = 0.7f;

    static bool inputBlocked;

    public Transform homePivot;
    public OrdelEngine.Object companion;
    public AudioClip moveSound;
    public AudioClip backSound;
    public Camera viewTarget;
    public Camera ownCamera;
    public MessageList touches;
    public Transform pivot;
    public ViewConstraint constraint;
    public DepthFocusEffect depthEffect;
    public Camera rig;
    public Camera transitionTarget;
    public string transitionClip;
    public GestureHandler onGesture;
    public SingleTouchHandler onSingleTouch;
    public TransitionDone onTransitionDone;
    public float smoothing = 0.1f;
    public float defaultDistance = 10f;
    public float rotateSensitivity = 0.07f;
    public float damping = 0.99f;
    public float zoomFactor = 1f;
    public float offsetDecay = 5f;
    public float blendFloor = 0.8f;
    public float blendSpeed = 0.5f;
    public float yawVelocity;
    public float pitchVelocity;
    public float thirdVelocity;
    public float baseFieldOfView;
    public float pinchStartDistance;
    public Vector3 panOffset;
    public float orbitDistance;
    public float lastTapTime;
    public float viewBlend = 1f;
    public bool returning;
    public float transitionSpeed = 2f;
    public float slideTime;
    public int state;
    public Vector3 slideGoalPosition;
    public Quaternion slideGoalRotation = Quaternion.identity;
    public bool followRig;
    // Where the camera stood in the free orbit when it left for a view:
    // backing out slides it back there, so home is where the player left it
    // (and what was under the pointer is under it again).
    public bool hasHomePlace;
    public Vector3 homePlacePosition;
    public Quaternion homePlaceRotation = Quaternion.identity;

    public static void SetInputEnabled(bool enabled)
    {
        inputBlocked = !enabled;
    }

    public static bool InputEnabled
    {
        get { return !inputBlocked; }
    }

    // The same switch under the name the node library knows.
    public static bool GesturesEnabled
    {
        get { return !inputBlocked; }
        set { inputBlocked = !value; }
    }

    public bool InTransition
    {
        get { return state == kTransition; }
    }

    void Awake()
    {
        ownCamera = camera;
        GameUtil.Assert(ownCamera != null, "ControlManagerBase: " + name + " has no camera");
        inputBlocked = false;
        touches = GetComponent<MessageList>();
        enabled = false;
        baseFieldOfView = ownCamera != null ? ownCamera.fieldOfView : 60f;
        if (ownCamera != null)
            ownCamera.fieldOfView = ScreenFieldOfView(baseFieldOfView, ownCamera.aspect);
        panOffset = Vector3.zero;
        orbitDistance = defaultDistance;
        pivot = homePivot;
        state = kFree;
        constraint = GetComponent<ViewConstraint>();
    }

    // The controller's behaviour, camera, listener and GUI layer go on and off
    // together; the depth effect is off until a view is reached.
    public void SetActive(bool active)
    {
        enabled = active;
        if (ownCamera != null)
            ownCamera.enabled = active;
        AudioListener listener = GetComponent<AudioListener>();
        if (listener != null)
            listener.enabled = active;
        GUILayer layer = GetComponent<GUILayer>();
        if (layer != null)
            layer.enabled = active;
        depthEffect = GetComponent<DepthFocusEffect>();
        if (depthEffect != null)
            depthEffect.SetRequested(false);
    }

    void StopInertia()
    {
        thirdVelocity = 0f;
        yawVelocity = 0f;
        pitchVelocity = 0f;
    }

    static float Distance(TouchInfo a, TouchInfo b)
    {
        return (a.position - b.position).magnitude;
    }

    float HeldTouchDistance()
    {
        return Distance(touches.GetTouch(0), touches.GetTouch(1));
    }

    bool HoldsTwoTouches()
    {
        return touches != null && touches.Count() == 2;
    }

    void OnTouchBegan(TouchInfo touch)
    {
        StopInertia();
        if (HoldsTwoTouches())
            pinchStartDistance = HeldTouchDistance();
    }

    void OnTouchMoved(TouchInfo touch)
    {
        float dt = Time.deltaTime;
        if (touch.multiTouch || state != kFree || dt == 0f)
            return;
        Vector2 delta = touch.position - touch.previousPosition;
        pitchVelocity = -rotateSensitivity * delta.y / dt;
        yawVelocity = rotateSensitivity * delta.x / dt * (ownCamera != null ? ownCamera.aspect : 1f);
        returning = false;
    }

    // Two short taps within 0.4 s of real time are a double tap; a third
    // inside the same time makes another. A finger of a two-finger gesture
    // is no tap: a short pinch's fingers lift together, and as taps they
    // would make a double tap that enters the view under them.
    void OnTouchEnded(TouchInfo touch)
    {
        CountTap(touch);
    }

    // A tap counted toward a double tap: the camera's own, or one an item at
    // home took (ViewManager.DispatchTouch), since there the item stands in
    // the view that a double tap on it enters.
    public void CountTap(TouchInfo touch)
    {
        if (touch.age >= kTapTime || touch.multiTouch)
            return;
        float now = Time.realtimeSinceStartup;
        if (now - lastTapTime < kDoubleTapTime)
        {
            if (onSingleTouch != null)
                onSingleTouch(touch);
        }
        else
            lastTapTime = now;
    }

    void Update()
    {
        if (PauseController.instance != null && PauseController.instance.IsPaused())
            return;
        float dt = Time.deltaTime;
        if (dt == 0f)
            return;
        if (state == kFree)
            UpdateFree(dt);
        else if (state == kSliding)
            UpdateSlide(dt);
        else if (state == kTransition)
            UpdateTransition(dt);
        LevelTheCamera();
        UpdateViewBlend(dt);
        UpdateFocusDistance();
    }

    // The camera never rolls.
    void LevelTheCamera()
    {
        Transform t = transform;
        Vector3 right = t.right;
        right.y = 0f;
        if (right.sqrMagnitude <= 1e-10f)
            return;
        right.Normalize();
        Vector3 forward = t.forward;
        t.rotation = Quaternion.LookRotation(forward, Vector3.Cross(forward, right));
    }

    void UpdateViewBlend(float dt)
    {
        if (viewTarget != null && state != kTransition)
        {
            if (viewBlend > blendFloor)
                viewBlend -= dt * blendSpeed;
        }
        else if (viewBlend < 1f)
            viewBlend = Mathf.Min(1f, viewBlend + dt * blendSpeed);
    }

    void UpdateFocusDistance()
    {
        if (depthEffect == null || viewTarget == null || constraint == null)
            return;
        float distance = constraint.GetDistance();
        if (state == kSliding)
        {
            Transform target = viewTarget.transform;
            Vector3 focus = target.position + target.forward * distance;
            depthEffect.param1 = (transform.position - focus).magnitude;
        }
        else
            depthEffect.param1 = distance;
    }

    void FocusOnView()
    {
        if (depthEffect == null)
            return;
        if (constraint != null)
            depthEffect.param2 = constraint.GetFocusValue();
        depthEffect.SetRequested(true);
    }

    static void EaseFieldOfView(float toward, float factor)
    {
        Camera main = Camera.main;
        if (main != null)
            main.fieldOfView = Mathf.Lerp(main.fieldOfView, ScreenFieldOfView(toward, main.aspect), factor);
    }

    // The fields of view a level gives are an upright phone's (2:3, the
    // height's). On any other screen the picture's shorter side spans what
    // that phone's width spans, as the interface's 320 points do, so a part
    // is as large under a finger whichever way the device is held.
    const float kUprightAspect = 2f / 3f;
    const float kRadiansPerDegree = 0.017453292f;

    public static float ScreenFieldOfView(float authored, float aspect)
    {
        if (aspect <= 0f)
            return authored;
        float halfWidth = Mathf.Tan(authored * 0.5f * kRadiansPerDegree) * kUprightAspect;
        return 2f * Mathf.Atan(halfWidth / Mathf.Min(aspect, 1f)) / kRadiansPerDegree;
    }

    void PlayAtCamera(AudioClip clip)
    {
        if (clip != null)
            AudioSource.PlayClipAtPosition(clip, transform.position);
    }

    void ReleaseTwoTouches()
    {
        if (!HoldsTwoTouches())
            return;
        touches.Release(touches.GetTouch(1));
        touches.Release(touches.GetTouch(0));
        panOffset = Vector3.zero;
    }
}
