using System;
using OrdelEngine;

// Event nodes that poll the engine's input each frame and raise what they
// see: touches, acceleration samples, orientation changes, key activity, the
// default axes and the on-screen keyboard. They read input through the
// counted accessors, so a frame without subscribers allocates nothing.

// One event per touch, chosen by the touch's phase.
public class kSplice_Touch : EventNode
{
    // A copy of one touch record; its phase is told by the event.
    public sealed class TouchEventArgs : EventArgs
    {
        private Touch touch;

        public TouchEventArgs(Touch touch)
        {
            Set(touch);
        }

        // Refilled by the node for each raise (see SpareArgs).
        internal void Set(Touch touch)
        {
            this.touch = touch;
        }

        public int FingerId
        {
            get { return touch.touchId; }
        }

        public Vector2 Position
        {
            get { return touch.position; }
        }

        public Vector2 DeltaPosition
        {
            get { return touch.positionDelta; }
        }

        public float DeltaTime
        {
            get { return touch.deltaTime; }
        }

        public int TapCount
        {
            get { return touch.tapCount; }
        }
    }

    private readonly HandlerList<TouchEventArgs> touchBegan = new HandlerList<TouchEventArgs>();
    private readonly HandlerList<TouchEventArgs> touchMoved = new HandlerList<TouchEventArgs>();
    private readonly HandlerList<TouchEventArgs> touchStationary = new HandlerList<TouchEventArgs>();
    private readonly HandlerList<TouchEventArgs> touchEnded = new HandlerList<TouchEventArgs>();
    private readonly HandlerList<TouchEventArgs> touchCanceled = new HandlerList<TouchEventArgs>();

    public event EventHandler<TouchEventArgs> TouchBegan
    {
        add { touchBegan.Add(this, value); }
        remove { touchBegan.Remove(this, value); }
    }

    public event EventHandler<TouchEventArgs> TouchMoved
    {
        add { touchMoved.Add(this, value); }
        remove { touchMoved.Remove(this, value); }
    }

    public event EventHandler<TouchEventArgs> TouchStationary
    {
        add { touchStationary.Add(this, value); }
        remove { touchStationary.Remove(this, value); }
    }

    public event EventHandler<TouchEventArgs> TouchEnded
    {
        add { touchEnded.Add(this, value); }
        remove { touchEnded.Remove(this, value); }
    }

    public event EventHandler<TouchEventArgs> TouchCanceled
    {
        add { touchCanceled.Add(this, value); }
        remove { touchCanceled.Remove(this, value); }
    }

    private HandlerList<TouchEventArgs> ForPhase(TouchPhase phase)
    {
        switch (phase)
        {
            case TouchPhase.Began:
                return touchBegan;
            case TouchPhase.Moved:
                return touchMoved;
            case TouchPhase.Stationary:
                return touchStationary;
            case TouchPhase.Ended:
                return touchEnded;
            case TouchPhase.Canceled:
                return touchCanceled;
            default:
                return null;
        }
    }

    private SpareArgs<TouchEventArgs> spareArgs;

    private void Update()
    {
        int count = Input.touchCount;
        for (int i = 0; i < count; ++i)
        {
            Touch touch = Input.GetTouch(i);
            HandlerList<TouchEventArgs> handlers = ForPhase(touch.phase);
            if (handlers == null || handlers.IsEmpty)
                continue;
            TouchEventArgs args = spareArgs.Take() ?? new TouchEventArgs(touch);
            args.Set(touch);
            handlers.Raise(this, args);
            spareArgs.Keep(args);
        }
    }
}

// Every acceleration sample collected since the last frame, in order.
public class kSplice_Accelerometer : EventNode
{
    public sealed class AccelerometerEventArgs : EventArgs
    {
        private Vector3 acceleration;
        private float deltaTime;

        public AccelerometerEventArgs(AccelerationEvent sample)
        {
            Set(sample);
        }

        // Refilled by the node for each raise (see SpareArgs).
        internal void Set(AccelerationEvent sample)
        {
            acceleration = sample.acceleration;
            deltaTime = sample.deltaTime;
        }

        public Vector3 Acceleration
        {
            get { return acceleration; }
        }

        public float DeltaTime
        {
            get { return deltaTime; }
        }
    }

    private readonly HandlerList<AccelerometerEventArgs> accelerated = new HandlerList<AccelerometerEventArgs>();

    public event EventHandler<AccelerometerEventArgs> Accelerated
    {
        add { accelerated.Add(this, value); }
        remove { accelerated.Remove(this, value); }
    }

    private void Update()
    {
        if (accelerated.IsEmpty)
            return;
        int count = Input.accelerationEventCount;
        for (int i = 0; i < count && !accelerated.IsEmpty; ++i)
        {
            AccelerationEvent sample = Input.GetAccelerationEvent(i);
            AccelerometerEventArgs args = spareArgs.Take() ?? new AccelerometerEventArgs(sample);
            args.Set(sample);
            accelerated.Raise(this, args);
            spareArgs.Keep(args);
        }
    }

    private SpareArgs<AccelerometerEventArgs> spareArgs;
}

// One event when the device turns into an orientation it was not in; the
// first frame reports the orientation the device starts in.
public class kSplice_DeviceOrientationEvent : EventNode
{
    private readonly HandlerList<EventArgs> devicePortrait = new HandlerList<EventArgs>();
    private readonly HandlerList<EventArgs> devicePortraitUpsideDown = new HandlerList<EventArgs>();
    private readonly HandlerList<EventArgs> deviceLandscapeLeft = new HandlerList<EventArgs>();
    private readonly HandlerList<EventArgs> deviceLandscapeRight = new HandlerList<EventArgs>();
    private readonly HandlerList<EventArgs> deviceFaceUp = new HandlerList<EventArgs>();
    private readonly HandlerList<EventArgs> deviceFaceDown = new HandlerList<EventArgs>();
    private int lastOrientation;

    public event EventHandler<EventArgs> DevicePortrait
    {
        add { devicePortrait.Add(this, value); }
        remove { devicePortrait.Remove(this, value); }
    }

    public event EventHandler<EventArgs> DevicePortraitUpsideDown
    {
        add { devicePortraitUpsideDown.Add(this, value); }
        remove { devicePortraitUpsideDown.Remove(this, value); }
    }

    public event EventHandler<EventArgs> DeviceLandscapeLeft
    {
        add { deviceLandscapeLeft.Add(this, value); }
        remove { deviceLandscapeLeft.Remove(this, value); }
    }

    public event EventHandler<EventArgs> DeviceLandscapeRight
    {
        add { deviceLandscapeRight.Add(this, value); }
        remove { deviceLandscapeRight.Remove(this, value); }
    }

    public event EventHandler<EventArgs> DeviceFaceUp
    {
        add { deviceFaceUp.Add(this, value); }
        remove { deviceFaceUp.Remove(this, value); }
    }

    public event EventHandler<EventArgs> DeviceFaceDown
    {
        add { deviceFaceDown.Add(this, value); }
        remove { deviceFaceDown.Remove(this, value); }
    }

    // Tested in this order; the orientation is read again for each test.
    private void Update()
    {
        RaiseOnChange(DeviceOrientation.FaceDown, deviceFaceDown);
        RaiseOnChange(DeviceOrientation.FaceUp, deviceFaceUp);
        RaiseOnChange(DeviceOrientation.LandscapeLeft, deviceLandscapeLeft);
        RaiseOnChange(DeviceOrientation.LandscapeRight, deviceLandscapeRight);
        RaiseOnChange(DeviceOrientation.Portrait, devicePortrait);
        RaiseOnChange(DeviceOrientation.PortraitUpsideDown, devicePortraitUpsideDown);
        lastOrientation = (int)Input.deviceOrientation;
    }

    private void RaiseOnChange(DeviceOrientation orientation, HandlerList<EventArgs> handlers)
    {
        if (Input.deviceOrientation == orientation && lastOrientation != (int)orientation)
            EventRelay.Raise(handlers, this);
    }
}

// AnyKey on every frame while a key or touch is held, and once after release.
public class kSplice_AnyKeyEvent : EventNode
{
    private readonly HandlerList<EventArgs> anyKey = new HandlerList<EventArgs>();
    private bool keyHeld;

    public event EventHandler<EventArgs> AnyKey
    {
        add { anyKey.Add(this, value); }
        remove { anyKey.Remove(this, value); }
    }

    private void Update()
    {
        if (Input.anyKey)
            keyHeld = true;
        else if (keyHeld)
            keyHeld = false;
        else
            return;
        EventRelay.Raise(anyKey, this);
    }
}

// A snapshot of the default input axes each frame.
public class kSplice_ManagedInput : EventNode
{
    // Named as the graphs know it, although it carries the input snapshot.
    public sealed class CustomEventBoolArgs : EventArgs
    {
        public float Horizontal { get; internal set; }
        public float Vertical { get; internal set; }
        public bool Fire1 { get; internal set; }
        public bool Fire2 { get; internal set; }
        public bool Fire3 { get; internal set; }
        public bool Jump { get; internal set; }
        public float MouseX { get; internal set; }
        public float MouseY { get; internal set; }
        public float MouseScrollWheel { get; internal set; }
        public float WindowShakeX { get; internal set; }
        public float WindowShakeY { get; internal set; }
    }

    private readonly HandlerList<CustomEventBoolArgs> inputState = new HandlerList<CustomEventBoolArgs>();

    public event EventHandler<CustomEventBoolArgs> InputState
    {
        add { inputState.Add(this, value); }
        remove { inputState.Remove(this, value); }
    }

    private void Update()
    {
        if (inputState.IsEmpty)
            return;
        CustomEventBoolArgs snapshot = new CustomEventBoolArgs();
        snapshot.Horizontal = Input.GetAxis("Horizontal");
        snapshot.Vertical = Input.GetAxis("Vertical");
        snapshot.Fire1 = Input.GetAxis("Fire1") == 1f;
        snapshot.Fire2 = Input.GetAxis("Fire2") == 1f;
        snapshot.Fire3 = Input.GetAxis("Fire3") == 1f;
        snapshot.Jump = Input.GetAxis("Jump") == 1f;
        snapshot.MouseX = Input.GetAxis("Mouse X");
        snapshot.MouseY = Input.GetAxis("Mouse Y");
        snapshot.MouseScrollWheel = Input.GetAxis("Mouse ScrollWheel");
        snapshot.WindowShakeX = Input.GetAxis("Window Shake X");
        snapshot.WindowShakeY = Input.GetAxis("Window Shake Y");
        inputState.Raise(this, snapshot);
    }
}

// KeyboardShown once when the on-screen keyboard appears.
public class kSplice_KeyboardVisibilityEvent : EventNode
{
    private readonly HandlerList<EventArgs> keyboardShown = new HandlerList<EventArgs>();
    private bool keyboardWasVisible;

    public event EventHandler<EventArgs> KeyboardShown
    {
        add { keyboardShown.Add(this, value); }
        remove { keyboardShown.Remove(this, value); }
    }

    private void Update()
    {
        if (!keyboardWasVisible && iPhoneKeyboard.visible)
            EventRelay.Raise(keyboardShown, this);
        keyboardWasVisible = iPhoneKeyboard.visible;
    }
}

// On every GUI pass, the GUI's changed flag and the focused control's name.
public class kSplice_GUI : EventNode
{
    public sealed class GUIEventArgs : EventArgs
    {
        private bool changed;
        private string focusedControl;

        public GUIEventArgs(bool changed, string focusedControl)
        {
            Set(changed, focusedControl);
        }

        // Refilled by the node for each raise (see SpareArgs).
        internal void Set(bool changed, string focusedControl)
        {
            this.changed = changed;
            this.focusedControl = focusedControl;
        }

        public bool Changed
        {
            get { return changed; }
        }

        public string FocusedControl
        {
            get { return focusedControl; }
        }
    }

    private readonly HandlerList<GUIEventArgs> guiEvent = new HandlerList<GUIEventArgs>();

    public event EventHandler<GUIEventArgs> GUIEvent
    {
        add { guiEvent.Add(this, value); }
        remove { guiEvent.Remove(this, value); }
    }

    private SpareArgs<GUIEventArgs> spareArgs;

    private void OnGUI()
    {
        if (guiEvent.IsEmpty)
            return;
        bool changed = GUI.changed;
        string focused = GUI.FocusedControlName();
        GUIEventArgs args = spareArgs.Take() ?? new GUIEventArgs(changed, focused);
        args.Set(changed, focused);
        guiEvent.Raise(this, args);
        spareArgs.Keep(args);
    }
}
