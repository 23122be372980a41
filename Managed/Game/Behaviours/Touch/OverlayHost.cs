using System.Collections.Generic;
using OrdelEngine;

// The scene's one touch router. Every frame it reads the platform's touches
// (a subclass's PollInput) and keeps one record per finger. A new touch goes
// to the tap handler of an overlay that captures input; else, over a
// collider of the widget layer seen by the interface camera, it is left to
// the widget kit; else to the nearest touch receiver (MessageList) on the
// object under the finger or its ancestors, or to the router's own object.
// The router can be suspended (the pause does so) and can remap positions
// (the goggles' lens). The pointer's own pinch (the mouse's wheel or right
// drag, Input.GetGestureTouch) is the camera's alone: its fingers go to the
// router's own object, whose view manager hands them to the camera
// controller; no widget, receiver or overlay under them gets them.
public abstract class OverlayHost : MonoBehaviour
{
    public delegate void CaptureHandler(Vector2 position);
    public delegate Vector2 PositionRemap(Vector2 position);

    public const int kWidgetLayer = 12;

    public static OverlayHost instance;

    protected List<ControlManagerBase.TouchInfo> touches = new List<ControlManagerBase.TouchInfo>();
    List<ControlManagerBase.TouchInfo> gestureTouches = new List<ControlManagerBase.TouchInfo>();
    public Camera interfaceCamera;
    CaptureHandler captureHandler;
    // While an overlay is still coming up it takes no tap; the interface's
    // widgets (the goggles, the menu, the hint) keep theirs meanwhile, so a
    // tap just after the one that called the overlay is not lost.
    bool interfaceOpen;
    PositionRemap positionRemap;
    public int pickMask;
    public int landscapeOrientation;
    public bool suspended;

    protected virtual void Awake()
    {
        instance = this;
    }

    protected virtual void OnDestroy()
    {
        if (instance == this)
            instance = null;
    }

    public virtual Vector3 GetAcceleration()
    {
        return Vector3.zero;
    }

    public virtual void Update()
    {
        if (suspended)
            return;
        float dt = Time.deltaTime;
        Age(touches, dt);
        Age(gestureTouches, dt);
        PollInput();
        PollGesture();
        UpdateOwners(touches);
        UpdateOwners(gestureTouches);
        int orientation = (int)Input.deviceOrientation;
        if (orientation != 6 && orientation != 5 && orientation != 1 && orientation != 2 && orientation != 0)
            landscapeOrientation = orientation;
    }

    static void Age(List<ControlManagerBase.TouchInfo> list, float dt)
    {
        for (int i = 0; i < list.Count; ++i)
        {
            list[i].age += dt;
            list[i].previousPosition = list[i].position;
        }
    }

    static void UpdateOwners(List<ControlManagerBase.TouchInfo> list)
    {
        for (int i = 0; i < list.Count; ++i)
        {
            ControlManagerBase.TouchInfo touch = list[i];
            if (!touch.detached && touch.owner != null)
                touch.owner.UpdateTouch(touch);
        }
    }

    // Reads the platform's input and reports it through TouchDown, TouchMove and TouchUp.
    protected abstract void PollInput();

    void PollGesture()
    {
        int count = Input.gestureTouchCount;
        for (int i = 0; i < count; ++i)
        {
            Touch touch = Input.GetGestureTouch(i);
            switch (touch.phase)
            {
                case TouchPhase.Began:
                    GestureDown(touch.position, touch.touchId);
                    break;
                case TouchPhase.Moved:
                    Move(gestureTouches, touch.position, touch.touchId);
                    break;
                case TouchPhase.Ended:
                case TouchPhase.Canceled:
                    Lift(gestureTouches, touch.touchId);
                    break;
            }
        }
    }

    // A finger of the pointer's pinch goes to the router's own receiver,
    // marked as the gesture's: never to a widget, an item's receiver or an
    // overlay that captures input (it is no tap on it).
    public void GestureDown(Vector2 position, int fingerId)
    {
        MessageList owner = GetComponent<MessageList>();
        if (captureHandler != null || owner == null)
            return;
        if (positionRemap != null)
            position = positionRemap(position);
        Lift(gestureTouches, fingerId);
        ControlManagerBase.TouchInfo touch = NewTouch(position, fingerId, owner);
        touch.gesture = true;
        gestureTouches.Add(touch);
        if (gestureTouches.Count > 1)
        {
            for (int i = 0; i < gestureTouches.Count; ++i)
                gestureTouches[i].multiTouch = true;
        }
        owner.BeginTouch(touch);
    }

    static ControlManagerBase.TouchInfo NewTouch(Vector2 position, int fingerId, MessageList owner)
    {
        ControlManagerBase.TouchInfo touch = new ControlManagerBase.TouchInfo();
        touch.fingerId = fingerId;
        touch.position = position;
        touch.previousPosition = position;
        touch.startPosition = position;
        touch.owner = owner;
        return touch;
    }

    // The interface camera's input behaviour (the widget kit's input camera):
    // it stays off while an overlay captures input or the router is suspended.
    UICamera Companion()
    {
        return interfaceCamera != null ? interfaceCamera.GetComponent<UICamera>() : null;
    }

    public void Show(CaptureHandler handler)
    {
        GameUtil.Assert(captureHandler == null, "OverlayHost: an overlay captures input already");
        captureHandler = handler;
        interfaceOpen = false;
        UICamera companion = Companion();
        if (companion != null)
            companion.enabled = false;
    }

    public void Hide()
    {
        captureHandler = null;
        interfaceOpen = false;
        UICamera companion = Companion();
        if (companion != null)
            companion.enabled = true;
    }

    // Lets taps on the interface's widgets through an overlay that captures
    // input (true), or gives them to its handler again (false).
    public void LetInterfaceThrough(bool open)
    {
        if (captureHandler == null)
            return;
        interfaceOpen = open;
        UICamera companion = Companion();
        if (companion != null)
            companion.enabled = open && !suspended;
    }

    public bool IsCapturing()
    {
        return captureHandler != null;
    }

    public void SetSuspended(bool value)
    {
        if (value == suspended)
            return;
        UICamera companion = Companion();
        if (companion != null)
        {
            if (value)
                companion.enabled = false;
            else if (captureHandler == null || interfaceOpen)
                companion.enabled = true;
        }
        suspended = value;
    }

    public void SetPositionRemap(PositionRemap remap)
    {
        positionRemap = remap;
    }

    public void SetInterfaceCamera(Camera camera)
    {
        interfaceCamera = camera;
    }

    public void SetPickMask(int mask)
    {
        pickMask = mask;
    }

    public int GetLandscapeOrientation()
    {
        return landscapeOrientation;
    }

    public bool HasTouches()
    {
        return touches.Count > 0;
    }

    public int TouchCount
    {
        get { return touches.Count; }
    }

    public ControlManagerBase.TouchInfo GetTouch(int index)
    {
        return index >= 0 && index < touches.Count ? touches[index] : null;
    }

    // Every live touch ends at its owner and begins at the receiver.
    public void HandOverTouches(MessageList receiver)
    {
        for (int i = 0; i < touches.Count; ++i)
        {
            ControlManagerBase.TouchInfo touch = touches[i];
            if (touch.detached || touch.owner == null)
                continue;
            MessageList owner = touch.owner;
            owner.EndTouch(touch);
            owner.Attach(touch, receiver);
        }
    }

    public void TouchDown(Vector2 position, int fingerId)
    {
        Vector2 seen = positionRemap != null ? positionRemap(position) : position;
        if (captureHandler != null)
        {
            if (!(interfaceOpen && OverWidget(seen)))
                captureHandler(position);
            return;
        }
        position = seen;
        if (OverWidget(position))
            return;
        MessageList owner = ReceiverUnder(position);
        GameUtil.Assert(owner != null, "OverlayHost: " + name + " has no MessageList for the touches nothing else takes");
        if (owner == null)
            return;
        ControlManagerBase.TouchInfo touch = NewTouch(position, fingerId, owner);
        DropFinger(fingerId);
        touches.Add(touch);
        if (touches.Count > 1)
        {
            for (int i = 0; i < touches.Count; ++i)
                touches[i].multiTouch = true;
        }
        owner.BeginTouch(touch);
    }

    bool OverWidget(Vector2 position)
    {
        if (interfaceCamera == null)
            return false;
        Ray ray = interfaceCamera.ScreenPointToRay(new Vector3(position.x, position.y, 0f));
        return Physics.Raycast(ray, float.PositiveInfinity, 1 << kWidgetLayer);
    }

    // The receiver on the object under the finger or its nearest ancestor
    // with one, else the router's own.
    MessageList ReceiverUnder(Vector2 position)
    {
        GameObject candidate = null;
        Camera main = Camera.main;
        if (main != null)
        {
            Ray ray = main.ScreenPointToRay(new Vector3(position.x, position.y, 0f));
            RaycastHit hit;
            if (Physics.Raycast(ray, out hit, float.PositiveInfinity, pickMask) && hit.transform != null)
                candidate = hit.transform.gameObject;
        }
        MessageList receiver = candidate != null ? candidate.GetComponent<MessageList>() : null;
        while (candidate != null && receiver == null && candidate.transform.parent != null)
        {
            candidate = candidate.transform.parent.gameObject;
            receiver = candidate.GetComponent<MessageList>();
        }
        if (receiver == null)
            receiver = GetComponent<MessageList>();
        return receiver;
    }

    public void TouchMove(Vector2 position, int fingerId)
    {
        Move(touches, position, fingerId);
    }

    public void TouchUp(Vector2 position, int fingerId)
    {
        Lift(touches, fingerId);
    }

    void Move(List<ControlManagerBase.TouchInfo> list, Vector2 position, int fingerId)
    {
        if (positionRemap != null)
            position = positionRemap(position);
        ControlManagerBase.TouchInfo touch = Find(list, fingerId);
        if (touch != null && !touch.detached)
            touch.position = position;
    }

    static void Lift(List<ControlManagerBase.TouchInfo> list, int fingerId)
    {
        ControlManagerBase.TouchInfo touch = Find(list, fingerId);
        if (touch == null)
            return;
        if (!touch.detached)
        {
            touch.ended = true;
            if (touch.owner != null)
                touch.owner.EndTouch(touch);
        }
        list.Remove(touch);
    }

    // Ends and forgets every tracked touch of the finger.
    public void DropFinger(int fingerId)
    {
        for (ControlManagerBase.TouchInfo touch = Find(fingerId); touch != null; touch = Find(fingerId))
        {
            Debug.LogWarning("OverlayHost: finger " + fingerId + " came down again before it lifted; its touch is ended");
            if (touch.owner != null)
                touch.owner.EndTouch(touch);
            touches.Remove(touch);
        }
    }

    ControlManagerBase.TouchInfo Find(int fingerId)
    {
        return Find(touches, fingerId);
    }

    static ControlManagerBase.TouchInfo Find(List<ControlManagerBase.TouchInfo> list, int fingerId)
    {
        for (int i = 0; i < list.Count; ++i)
        {
            if (list[i].fingerId == fingerId)
                return list[i];
        }
        return null;
    }
}
