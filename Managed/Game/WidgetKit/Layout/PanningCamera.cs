using OrdelEngine;

// Drags a camera across a widget layout instead of the layout: drags move
// the camera against the finger, a release glides on, and the view is held
// or sprung back within the bounds of the layout's widgets.
public class PanningCamera : RealTimeBehaviour
{
    public Transform boundsRoot;
    public Vector2 dragScale = Vector2.one;
    public float wheelFactor;
    public ScrollArea.DragMode dragMode = ScrollArea.DragMode.Elastic;
    public float inertia = 35f;

    Camera ownCamera;
    Transform ownTransform;
    ScreenRoot uiRoot;
    bool isPressed;
    Vector2 m_Momentum = Vector2.zero;
    Bounds contentBounds;
    float scrollImpulse;

    public Vector2 momentum
    {
        get { return m_Momentum; }
        set { m_Momentum = value; }
    }

    void Awake()
    {
        ownCamera = GetComponent<Camera>();
        ownTransform = transform;
        if (boundsRoot == null)
        {
            Debug.LogError(UiTools.HierarchyPath(gameObject) + " pans nothing: its bounds root is not set", this);
            enabled = false;
        }
    }

    protected override void Start()
    {
        base.Start();
        uiRoot = UiTools.FindUpwards<ScreenRoot>(gameObject);
    }

    void DisableSpring()
    {
        PositionSpring spring = GetComponent<PositionSpring>();
        if (spring != null)
            spring.enabled = false;
    }

    Vector3 ConstrainOffset()
    {
        if (boundsRoot == null || boundsRoot.childCount == 0 || ownCamera == null)
            return Vector3.zero;
        Rect v = ownCamera.rect;
        Vector3 lower = ownCamera.ScreenToWorldPoint(new Vector3(v.xMin * Screen.width, v.yMin * Screen.height, 0f));
        Vector3 upper = ownCamera.ScreenToWorldPoint(new Vector3(v.xMax * Screen.width, v.yMax * Screen.height, 0f));
        Vector2 offset = UiMath.FitOffset(new Vector2(contentBounds.min.x, contentBounds.min.y),
                                          new Vector2(contentBounds.max.x, contentBounds.max.y), new Vector2(lower.x, lower.y),
                                          new Vector2(upper.x, upper.y));
        return new Vector3(offset.x, offset.y, 0f);
    }

    public bool ConstrainToBounds(bool immediate)
    {
        if (ownTransform == null || boundsRoot == null)
            return false;
        Vector3 offset = ConstrainOffset();
        if (offset.magnitude <= 0f)
            return false;
        if (immediate)
            ownTransform.position -= offset;
        else
        {
            PositionSpring spring = PositionSpring.Launch(gameObject, ownTransform.position - offset, 13f);
            spring.inWorldSpace = true;
            spring.realTime = true;
        }
        return true;
    }

    public void Press(bool pressed)
    {
        if (boundsRoot == null)
            return;
        isPressed = pressed;
        if (pressed)
        {
            contentBounds = UiMath.WidgetBoundsWorld(boundsRoot);
            m_Momentum = Vector2.zero;
            scrollImpulse = 0f;
            DisableSpring();
        }
        else if (dragMode == ScrollArea.DragMode.Elastic)
            ConstrainToBounds(false);
    }

    public void Drag(Vector2 delta)
    {
        if (UICamera.activePointer != null)
            UICamera.activePointer.clickPolicy = UICamera.ClickPolicy.UntilMoved;
        if (uiRoot != null && !uiRoot.followScreen)
            delta *= (float)uiRoot.pixelHeight / Screen.height;
        Vector2 offset = new Vector2(delta.x * -dragScale.x, delta.y * -dragScale.y);
        ownTransform.localPosition += new Vector3(offset.x, offset.y, 0f);
        m_Momentum = Vector2.Lerp(m_Momentum, m_Momentum + offset * (0.01f * inertia), 0.67f);
        if (dragMode != ScrollArea.DragMode.Elastic && ConstrainToBounds(true))
        {
            m_Momentum = Vector2.zero;
            scrollImpulse = 0f;
        }
    }

    public void Scroll(float delta)
    {
        if (!enabled || !gameObject.active)
            return;
        if (Mathf.Sign(scrollImpulse) != Mathf.Sign(delta))
            scrollImpulse = 0f;
        scrollImpulse += delta * wheelFactor;
    }

    void Update()
    {
        float dt = UpdateRealTimeDelta();
        if (isPressed)
        {
            DisableSpring();
            scrollImpulse = 0f;
        }
        else
        {
            m_Momentum += dragScale * (scrollImpulse * 20f);
            scrollImpulse = UiMath.SpringStep(scrollImpulse, 0f, 20f, dt);
            if (m_Momentum.magnitude > 0.01f)
            {
                Vector2 move = UiMath.DampVelocity(ref m_Momentum, 9f, dt);
                ownTransform.localPosition += new Vector3(move.x, move.y, 0f);
                if (boundsRoot != null)
                {
                    contentBounds = UiMath.WidgetBoundsWorld(boundsRoot);
                    if (!ConstrainToBounds(dragMode == ScrollArea.DragMode.Contained))
                        DisableSpring();
                }
                return;
            }
            scrollImpulse = 0f;
        }
        UiMath.DampVelocity(ref m_Momentum, 9f, dt);
    }
}
