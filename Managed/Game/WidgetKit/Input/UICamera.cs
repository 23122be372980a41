using System.Collections.Generic;
using OrdelEngine;

// Turns the mouse, touches, keys and controller axes into the kit's widget
// messages (UiMessages), sent to the object under the pointer as found by a
// physics ray cast. Every input camera registers in one list; only the first
// active one processes input, but its hit test asks every camera in turn.
// The statics are the pointer state of the event being delivered.
public class UICamera : MonoBehaviour
{
    public enum ClickPolicy
    {
        Suppressed = 0,
        Allowed = 1,
        UntilMoved = 2,
    }

    public class MouseOrTouch
    {
        public Camera pressCamera;
        public GameObject under;
        public GameObject pressTarget;
        public Vector2 position;
        public Vector2 moved;
        public Vector2 movedSincePress;
        public float lastClickTime;
        public ClickPolicy clickPolicy = ClickPolicy.Allowed;
    }

    public class HighlightRecord
    {
        public GameObject target;
        public int count;
    }

    public const float kDoubleClickWindow = 0.25f;
    // The character appended for the delete key: text fields erase on it.
    const string kEraseLiteral = "\b";

    public string wheelAxis = "Mouse ScrollWheel";
    public string upDownAxis = "Vertical";
    public string leftRightAxis = "Horizontal";
    public bool acceptMouse = true;
    public bool acceptTouch = true;
    public bool acceptKeys = true;
    public bool acceptPad = true;
    public int hitLayers = -1;
    public float tooltipWait = 1f;
    public bool persistentTooltip = true;
    public float mouseClickSlop = 10f;
    public float touchClickSlop = 40f;
    public float rayLength = -1f;
    public KeyCode confirmKeyA = KeyCode.Return;
    public KeyCode confirmKeyB = KeyCode.JoystickButton0;
    public KeyCode backKeyA = KeyCode.Escape;
    public KeyCode backKeyB = KeyCode.JoystickButton1;

    Dictionary<int, MouseOrTouch> touchRecords = new Dictionary<int, MouseOrTouch>();
    GameObject tooltipTarget;
    Camera ownCamera;
    float tooltipDue;
    bool inEditor;

    public static Vector2 lastPointerPosition = Vector2.zero;
    public static RaycastHit lastRayHit;
    static Camera s_ActiveCamera;
    static int s_ActivePointerId = -1;
    public static MouseOrTouch activePointer;
    public static bool textFocus;
    public static GameObject catchAllObject;
    static List<UICamera> cameras = new List<UICamera>();
    static List<HighlightRecord> highlights = new List<HighlightRecord>();
    static GameObject s_Selection;
    static MouseOrTouch[] mouseRecords = { new MouseOrTouch(), new MouseOrTouch(), new MouseOrTouch() };
    static GameObject s_Hovered;
    static MouseOrTouch keyRecord = new MouseOrTouch();
    static float nextAxisRepeat;
    static System.Comparison<UICamera> s_CompareDepth = CompareDepth;
    // A finger's record goes when it lifts; its last click time stays here
    // so that the next tap of that finger can be a double-click.
    static Dictionary<int, float> lastTouchClicks = new Dictionary<int, float>();

    public static Camera activeCamera
    {
        get { return s_ActiveCamera; }
    }

    public static int activePointerId
    {
        get { return s_ActivePointerId; }
    }

    public static GameObject selection
    {
        get { return s_Selection; }
        set { SetSelection(value); }
    }

    public static GameObject hovered
    {
        get { return s_Hovered; }
    }

    public static List<UICamera> allCameras
    {
        get { return cameras; }
    }

    public Camera GetCamera()
    {
        if (ownCamera == null)
            ownCamera = GetComponent<Camera>();
        return ownCamera;
    }

    bool IsLive()
    {
        return enabled && gameObject.active;
    }

    public static UICamera FirstActive()
    {
        for (int i = 0; i < cameras.Count; ++i)
        {
            UICamera cam = cameras[i];
            if (cam != null && cam.IsLive())
                return cam;
        }
        return null;
    }

    public bool IsFirstActive()
    {
        return FirstActive() == this;
    }

    public static Camera FirstCamera()
    {
        UICamera first = FirstActive();
        return first != null ? first.GetCamera() : null;
    }

    public static UICamera FindForLayer(int layer)
    {
        int bit = 1 << layer;
        for (int i = 0; i < cameras.Count; ++i)
        {
            UICamera cam = cameras[i];
            Camera c = cam != null ? cam.GetCamera() : null;
            if (c != null && (c.cullingMask & bit) != 0)
                return cam;
        }
        return null;
    }

    public static int CompareDepth(UICamera a, UICamera b)
    {
        float da = a.GetCamera().depth, db = b.GetCamera().depth;
        if (da < db)
            return 1;
        if (da > db)
            return -1;
        return 0;
    }

    static void Send(GameObject target, string message)
    {
        if (target != null)
            target.SendMessage(message, SendMessageOptions.DontRequireReceiver);
    }

    static void Send(GameObject target, string message, object argument)
    {
        if (target != null)
            target.SendMessage(message, argument, SendMessageOptions.DontRequireReceiver);
    }

    // The object under the screen position on any input camera, nearest first.
    public static bool HitTest(Vector3 position, out RaycastHit hit)
    {
        for (int i = 0; i < cameras.Count; ++i)
        {
            UICamera cam = cameras[i];
            if (cam == null || !cam.IsLive())
                continue;
            Camera c = cam.GetCamera();
            if (c == null)
                continue;
            s_ActiveCamera = c;
            Vector3 viewport = c.ScreenToViewportPoint(position);
            if (viewport.x < 0f || viewport.x > 1f || viewport.y < 0f || viewport.y > 1f)
                continue;
            Ray ray = c.ScreenPointToRay(position);
            float length = cam.rayLength > 0f ? cam.rayLength : c.farClipPlane - c.nearClipPlane;
            int mask = c.cullingMask & cam.hitLayers;
            if (Physics.Raycast(ray, out hit, length, mask) && (IsHitVisible(hit) || NearestVisibleHit(ray, length, mask, out hit)))
                return true;
        }
        hit = new RaycastHit();
        return false;
    }

    // A collider whose point of contact its clipping panel cuts away (an item
    // scrolled out of a list's window) is not hit: what lies behind it is.
    static bool IsHitVisible(RaycastHit hit)
    {
        WidgetPanel panel = WidgetPanel.ForTransform(hit.collider.transform, false);
        return panel == null || panel.IsPointVisible(hit.point);
    }

    static bool NearestVisibleHit(Ray ray, float length, int mask, out RaycastHit nearest)
    {
        nearest = new RaycastHit();
        bool found = false;
        RaycastHit[] hits = Physics.RaycastAll(ray, length, mask);
        for (int i = 0; i < hits.Length; ++i)
        {
            if ((!found || hits[i].distance < nearest.distance) && IsHitVisible(hits[i]))
            {
                nearest = hits[i];
                found = true;
            }
        }
        return found;
    }

    static GameObject ObjectAt(Vector2 position)
    {
        if (HitTest(new Vector3(position.x, position.y, 0f), out lastRayHit) && lastRayHit.collider != null)
            return lastRayHit.collider.gameObject;
        return catchAllObject;
    }

    public static bool IsHoverLit(GameObject go)
    {
        for (int i = highlights.Count - 1; i >= 0; --i)
            if (highlights[i].target == go)
                return true;
        return false;
    }

    public static void SetHoverLit(GameObject go, bool on)
    {
        if (go == null)
            return;
        for (int i = highlights.Count - 1; i >= 0; --i)
        {
            HighlightRecord record = highlights[i];
            if (record == null || record.target == null)
            {
                highlights.RemoveAt(i);
                continue;
            }
            if (record.target != go)
                continue;
            if (on)
                ++record.count;
            else if (--record.count < 1)
            {
                highlights.Remove(record);
                Send(go, UiMessages.Hover, false);
            }
            return;
        }
        if (on)
        {
            HighlightRecord record = new HighlightRecord();
            record.target = go;
            record.count = 1;
            highlights.Add(record);
            Send(go, UiMessages.Hover, true);
        }
    }

    public static void SetSelection(GameObject go)
    {
        if (s_Selection == go)
            return;
        if (s_Selection != null)
        {
            UICamera cam = FindForLayer(s_Selection.layer);
            if (cam != null)
            {
                s_ActiveCamera = cam.GetCamera();
                Send(s_Selection, UiMessages.Select, false);
                if (cam.acceptPad || cam.acceptKeys)
                    SetHoverLit(s_Selection, false);
            }
        }
        s_Selection = go;
        if (go != null)
        {
            UICamera cam = FindForLayer(go.layer);
            if (cam != null)
            {
                s_ActiveCamera = cam.GetCamera();
                if (cam.acceptPad || cam.acceptKeys)
                    SetHoverLit(go, true);
                Send(go, UiMessages.Select, true);
            }
        }
    }

    // Forgets every hover highlight (at the application's end).
    public static void ClearHighlights()
    {
        highlights.Clear();
    }

    void OnApplicationQuit()
    {
        ClearHighlights();
    }

    void Awake()
    {
        int platform = (int)Application.platform;
        if (platform == 11 || platform == 8)
        {
            acceptMouse = false;
            acceptTouch = true;
            acceptKeys = false;
            acceptPad = false;
        }
        else if (platform == 9 || platform == 10)
        {
            acceptMouse = false;
            acceptTouch = false;
            acceptKeys = false;
            acceptPad = true;
        }
        else if (platform == 7 || platform == 0)
            inEditor = true;
        Vector3 mouse = Input.mousePosition;
        mouseRecords[0].position = mouse;
        lastPointerPosition = mouse;
        cameras.Add(this);
        cameras.Sort(s_CompareDepth);
        if (hitLayers == -1)
        {
            Camera c = GetCamera();
            if (c != null)
                hitLayers = c.cullingMask;
        }
    }

    void OnDestroy()
    {
        cameras.Remove(this);
    }

    void FixedUpdate()
    {
        if (!acceptMouse || !Application.isPlaying || !IsFirstActive())
            return;
        GameObject under = ObjectAt(Input.mousePosition);
        for (int i = 0; i < 3; ++i)
            mouseRecords[i].under = under;
    }

    void Update()
    {
        if (!Application.isPlaying || !IsFirstActive())
            return;
        if (acceptMouse || (acceptTouch && inEditor))
            PollMouse();
        if (acceptTouch)
            PollTouches();
        if (s_Selection != null && ((acceptMouse && backKeyA != KeyCode.None && Input.GetKeyDown(backKeyA)) ||
                                    (backKeyB != KeyCode.None && Input.GetKeyDown(backKeyB))))
            SetSelection(null);
        if (s_Selection != null)
        {
            string typed = Input.inputString;
            if (acceptKeys && Input.GetKeyDown(KeyCode.Delete))
                typed += kEraseLiteral;
            if (!string.IsNullOrEmpty(typed))
            {
                if (!persistentTooltip && tooltipTarget != null)
                    SetTooltipVisible(false);
                Send(s_Selection, UiMessages.Input, typed);
            }
            PollKeys();
        }
        else
            textFocus = false;
        if (acceptMouse && s_Hovered != null)
        {
            float scroll = Input.GetAxis(wheelAxis);
            if (scroll != 0f)
                Send(s_Hovered, UiMessages.Scroll, scroll);
            if (tooltipDue != 0f && tooltipDue < Time.realtimeSinceStartup)
            {
                tooltipTarget = s_Hovered;
                SetTooltipVisible(true);
            }
        }
    }

    void PollMouse()
    {
        bool anyHeld = Input.GetMouseButton(0) || Input.GetMouseButton(1) || Input.GetMouseButton(2);
        bool anyReleased = Input.GetMouseButtonUp(0) || Input.GetMouseButtonUp(1) || Input.GetMouseButtonUp(2);
        bool hitTest = Time.timeScale < 0.9f || anyHeld || anyReleased;
        MouseOrTouch first = mouseRecords[0];
        Vector2 position = Input.mousePosition;
        first.position = position;
        first.moved = position - lastPointerPosition;
        bool positionChanged = first.moved != Vector2.zero;
        lastPointerPosition = position;
        if (hitTest)
            first.under = ObjectAt(position);
        for (int i = 1; i < 3; ++i)
        {
            mouseRecords[i].position = first.position;
            mouseRecords[i].moved = first.moved;
            mouseRecords[i].under = first.under;
        }
        bool held = anyHeld;
        if (held)
            tooltipDue = 0f;
        else if (positionChanged && (!persistentTooltip || s_Hovered != first.under))
        {
            if (tooltipDue != 0f)
                tooltipDue = Time.realtimeSinceStartup + tooltipWait;
            else if (tooltipTarget != null)
                SetTooltipVisible(false);
        }
        if (!held && s_Hovered != null && s_Hovered != first.under)
        {
            if (tooltipTarget != null)
                SetTooltipVisible(false);
            SetHoverLit(s_Hovered, false);
            s_Hovered = null;
        }
        for (int button = 0; button < 3; ++button)
        {
            bool pressed = Input.GetMouseButtonDown(button);
            bool released = Input.GetMouseButtonUp(button);
            activePointer = mouseRecords[button];
            s_ActivePointerId = -1 - button;
            if (pressed)
                activePointer.pressCamera = s_ActiveCamera;
            else if (activePointer.pressTarget != null)
                s_ActiveCamera = activePointer.pressCamera;
            ApplyPointer(pressed, released);
        }
        activePointer = null;
        if (!held && s_Hovered != first.under)
        {
            tooltipDue = Time.realtimeSinceStartup + tooltipWait;
            s_Hovered = first.under;
            SetHoverLit(s_Hovered, true);
        }
    }

    void PollTouches()
    {
        int count = Input.touchCount;
        for (int i = 0; i < count; ++i)
        {
            Touch touch = Input.GetTouch(i);
            s_ActivePointerId = touch.touchId;
            MouseOrTouch record;
            if (!touchRecords.TryGetValue(touch.touchId, out record))
            {
                record = new MouseOrTouch();
                float lastClick;
                if (lastTouchClicks.TryGetValue(touch.touchId, out lastClick))
                    record.lastClickTime = lastClick;
                touchRecords.Add(touch.touchId, record);
            }
            activePointer = record;
            bool pressed = touch.phase == TouchPhase.Began;
            bool released = touch.phase == TouchPhase.Ended || touch.phase == TouchPhase.Canceled;
            record.moved = pressed ? Vector2.zero : touch.position - record.position;
            record.position = touch.position;
            record.under = ObjectAt(record.position);
            lastPointerPosition = record.position;
            if (pressed)
                record.pressCamera = s_ActiveCamera;
            else if (record.pressTarget != null)
                s_ActiveCamera = record.pressCamera;
            ApplyPointer(pressed, released);
            if (released)
            {
                lastTouchClicks[touch.touchId] = record.lastClickTime;
                touchRecords.Remove(touch.touchId);
            }
            activePointer = null;
        }
    }

    void HideTooltip()
    {
        if (tooltipTarget != null)
            SetTooltipVisible(false);
    }

    // A press outside an open drop-down list (on neither its button nor its
    // items) only closes the list: the object beneath gets nothing of it.
    static bool PressOnlyClosesOpenList(GameObject target)
    {
        if (s_Selection == null || target == s_Selection)
            return false;
        DropDownList list = s_Selection.GetComponent<DropDownList>();
        return list != null && list.isOpen && !list.IsPartOfOpenList(target);
    }

    void ApplyPointer(bool pressed, bool released)
    {
        MouseOrTouch pointer = activePointer;
        if (pressed && PressOnlyClosesOpenList(pointer.under))
        {
            HideTooltip();
            pointer.pressTarget = null;
            SetSelection(null);
            return;
        }
        if (pressed)
        {
            HideTooltip();
            pointer.pressTarget = pointer.under;
            pointer.clickPolicy = ClickPolicy.Allowed;
            pointer.movedSincePress = Vector2.zero;
            if (pointer.pressTarget != null)
                Send(pointer.pressTarget, UiMessages.Press, true);
            if (pointer.pressTarget != s_Selection)
            {
                HideTooltip();
                SetSelection(null);
            }
        }
        else if (pointer.pressTarget != null && pointer.moved.magnitude != 0f)
        {
            HideTooltip();
            pointer.movedSincePress += pointer.moved;
            bool wasSuppressed = pointer.clickPolicy == ClickPolicy.Suppressed;
            Send(pointer.pressTarget, UiMessages.Drag, pointer.moved);
            if (wasSuppressed)
                pointer.clickPolicy = ClickPolicy.Suppressed;
            else if (pointer.clickPolicy == ClickPolicy.UntilMoved)
            {
                float slop = pointer == mouseRecords[0] ? mouseClickSlop
                                                         : Mathf.Max(touchClickSlop, Screen.height * 0.1f);
                if (pointer.movedSincePress.magnitude > slop)
                    pointer.clickPolicy = ClickPolicy.Suppressed;
            }
        }
        if (released)
        {
            HideTooltip();
            GameObject target = pointer.pressTarget;
            if (target != null)
            {
                Send(target, UiMessages.Press, false);
                if (acceptMouse && target == s_Hovered)
                    Send(target, UiMessages.Hover, true);
                if (target == pointer.under)
                {
                    if (target != s_Selection)
                    {
                        s_Selection = target;
                        Send(target, UiMessages.Select, true);
                    }
                    if (pointer.clickPolicy != ClickPolicy.Suppressed)
                    {
                        Send(target, UiMessages.Click);
                        float now = Time.realtimeSinceStartup;
                        if (now < pointer.lastClickTime + kDoubleClickWindow)
                            Send(target, UiMessages.DoubleClick);
                        pointer.lastClickTime = now;
                    }
                }
                else if (pointer.under != null)
                    Send(pointer.under, UiMessages.Drop, target);
            }
            pointer.pressTarget = null;
        }
    }

    void PollKeys()
    {
        s_ActivePointerId = -100;
        activePointer = keyRecord;
        textFocus = s_Selection.GetComponent<TextInputField>() != null;
        bool down = (confirmKeyA != KeyCode.None && Input.GetKeyDown(confirmKeyA)) ||
                    (confirmKeyB != KeyCode.None && Input.GetKeyDown(confirmKeyB));
        bool up = (confirmKeyA != KeyCode.None && Input.GetKeyUp(confirmKeyA)) ||
                  (confirmKeyB != KeyCode.None && Input.GetKeyUp(confirmKeyB));
        if (down || up)
        {
            keyRecord.under = s_Selection;
            ApplyPointer(down, up);
        }
        int vertical = 0, horizontal = 0;
        if (acceptKeys)
        {
            if (textFocus)
            {
                vertical = KeyStep(KeyCode.UpArrow, KeyCode.DownArrow);
                horizontal = KeyStep(KeyCode.RightArrow, KeyCode.LeftArrow);
            }
            else
            {
                vertical = KeyStep4(KeyCode.W, KeyCode.UpArrow, KeyCode.S, KeyCode.DownArrow);
                horizontal = KeyStep4(KeyCode.D, KeyCode.RightArrow, KeyCode.A, KeyCode.LeftArrow);
            }
        }
        if (acceptPad)
        {
            if (!string.IsNullOrEmpty(upDownAxis))
                vertical += AxisStep(upDownAxis);
            if (!string.IsNullOrEmpty(leftRightAxis))
                horizontal += AxisStep(leftRightAxis);
        }
        if (vertical != 0)
            Send(s_Selection, UiMessages.Key, vertical > 0 ? KeyCode.UpArrow : KeyCode.DownArrow);
        if (horizontal != 0)
            Send(s_Selection, UiMessages.Key, horizontal > 0 ? KeyCode.RightArrow : KeyCode.LeftArrow);
        if (acceptKeys && Input.GetKeyDown(KeyCode.Tab))
            Send(s_Selection, UiMessages.Key, KeyCode.Tab);
        if (backKeyA != KeyCode.None && Input.GetKeyDown(backKeyA))
            Send(s_Selection, UiMessages.Key, KeyCode.Escape);
        if (backKeyB != KeyCode.None && Input.GetKeyDown(backKeyB))
            Send(s_Selection, UiMessages.Key, KeyCode.Escape);
        activePointer = null;
    }

    static int KeyStep(KeyCode up, KeyCode down)
    {
        if (Input.GetKeyDown(up))
            return 1;
        if (Input.GetKeyDown(down))
            return -1;
        return 0;
    }

    static int KeyStep4(KeyCode up1, KeyCode up2, KeyCode down1, KeyCode down2)
    {
        if (Input.GetKeyDown(up1) || Input.GetKeyDown(up2))
            return 1;
        if (Input.GetKeyDown(down1) || Input.GetKeyDown(down2))
            return -1;
        return 0;
    }

    static int AxisStep(string axis)
    {
        float now = Time.realtimeSinceStartup;
        if (now <= nextAxisRepeat)
            return 0;
        float value = Input.GetAxis(axis);
        if (value > 0.75f)
        {
            nextAxisRepeat = now + 0.25f;
            return 1;
        }
        if (value < -0.75f)
        {
            nextAxisRepeat = now + 0.25f;
            return -1;
        }
        return 0;
    }

    void SetTooltipVisible(bool show)
    {
        tooltipDue = 0f;
        if (tooltipTarget != null)
            Send(tooltipTarget, UiMessages.Tooltip, show);
        if (!show)
            tooltipTarget = null;
    }
}
