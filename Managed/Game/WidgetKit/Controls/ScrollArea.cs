using OrdelEngine;

// A clipped panel whose content the player drags: the panel's transform (the
// content) moves and its clip rectangle moves the other way, so the window
// stays put on screen. A released drag glides on and slows down, content
// dragged past the edge springs back, and optional scroll bars show and set
// the position. Input arrives through ScrollAreaContent on the content's items.
public class ScrollArea : RealTimeBehaviour
{
    public enum DragMode
    {
        Contained,
        Gliding,
        Elastic,
    }

    public enum BarMode
    {
        AlwaysShown,
        ShownWhenScrollable,
        ShownWhileTouched,
    }

    public UIScrollBar horizontalBar;
    public UIScrollBar verticalBar;
    public bool clampToClip = true;
    public bool lockWhenFits;
    public DragMode dragMode = DragMode.Elastic;
    public Vector3 dragScale = Vector3.one;
    public float wheelFactor;
    public float inertia = 35f;
    public Vector2 resetOffset = Vector2.zero;
    public bool resetPending;
    public BarMode barMode = BarMode.ShownWhenScrollable;

    Transform ownTransform;
    WidgetPanel panel;
    PointerDrag drag;
    bool isPressed;
    Vector3 momentum = Vector3.zero;
    float scrollImpulse;
    Bounds m_ContentBounds;
    bool boundsValid;
    bool canMove;
    bool muteBarEvents;
    int touchCount;

    public Bounds contentBounds
    {
        get
        {
            if (!boundsValid)
            {
                boundsValid = true;
                m_ContentBounds = UiMath.WidgetBoundsIn(ownTransform, ownTransform);
            }
            return m_ContentBounds;
        }
    }

    bool Feathered
    {
        get { return panel.clipMode == WidgetDrawCall.ClipMode.Feathered; }
    }

    public bool scrollsHorizontally
    {
        get
        {
            float width = contentBounds.size.x + (Feathered ? panel.clipFeather.x * 2f : 0f);
            return width > panel.clipRect.z;
        }
    }

    public bool scrollsVertically
    {
        get
        {
            float height = contentBounds.size.y + (Feathered ? panel.clipFeather.y * 2f : 0f);
            return height > panel.clipRect.w;
        }
    }

    // Whether the content may move: always, unless locked while it fits.
    public bool CanMove()
    {
        if (!lockWhenFits)
            return true;
        Vector4 clip = panel.clipRect;
        Bounds b = contentBounds;
        float hx = clip.z * 0.5f, hy = clip.w * 0.5f;
        if (!Mathf.Approximately(dragScale.x, 0f) && (b.min.x < clip.x - hx || b.max.x > clip.x + hx))
            return true;
        if (!Mathf.Approximately(dragScale.y, 0f) && (b.min.y < clip.y - hy || b.max.y > clip.y + hy))
            return true;
        return false;
    }

    void Awake()
    {
        ownTransform = transform;
        panel = GetComponent<WidgetPanel>();
    }

    bool Live
    {
        get { return enabled && gameObject.active; }
    }

    // Stops the panel's glide (the spring that pulls the content back).
    void DisableSpring()
    {
        PanelGlide glide = GetComponent<PanelGlide>();
        if (glide != null)
            glide.enabled = false;
    }

    public void Press(bool pressed)
    {
        if (!Live || panel == null)
            return;
        touchCount += pressed ? 1 : -1;
        boundsValid = false;
        canMove = CanMove();
        if (!canMove)
            return;
        isPressed = pressed;
        if (pressed)
        {
            momentum = Vector3.zero;
            scrollImpulse = 0f;
            DisableSpring();
            drag.Begin(ownTransform.rotation, UICamera.lastRayHit.point);
        }
        else if (clampToClip && panel.clipMode != WidgetDrawCall.ClipMode.None && dragMode == DragMode.Elastic)
            RestrictWithinBounds(false);
    }

    public void Drag(Vector2 delta)
    {
        if (!Live || !canMove || panel == null)
            return;
        Vector3 offset;
        if (!drag.Step(ownTransform, dragScale, out offset))
            return;
        momentum = PointerDrag.AddMomentum(momentum, offset, inertia);
        MoveAbsolute(offset);
        if (clampToClip && panel.clipMode != WidgetDrawCall.ClipMode.None && dragMode != DragMode.Elastic)
            RestrictWithinBounds(false);
    }

    public void Scroll(float delta)
    {
        if (!Live || panel == null)
            return;
        canMove = CanMove();
        if (Mathf.Sign(scrollImpulse) != Mathf.Sign(delta))
            scrollImpulse = 0f;
        scrollImpulse += delta * wheelFactor;
    }

    void Update()
    {
        if (panel == null)
            return;
        if (panel.materialsChanged)
            UpdateScrollbars(true);
        if (resetPending)
        {
            resetPending = false;
            boundsValid = false;
            SetDragAmount(resetOffset.x, resetOffset.y, true);
        }
        if (!Application.isPlaying)
            return;
        float dt = UpdateRealTimeDelta();
        if (barMode != BarMode.AlwaysShown)
        {
            bool touched = barMode != BarMode.ShownWhileTouched || touchCount > 0;
            FadeBar(horizontalBar, touched && scrollsHorizontally, dt);
            FadeBar(verticalBar, touched && scrollsVertically, dt);
        }
        if (canMove && !isPressed)
        {
            momentum += dragScale * (-scrollImpulse * 0.05f);
            if (momentum.magnitude > 0.0001f)
            {
                scrollImpulse = UiMath.SpringStep(scrollImpulse, 0f, 20f, dt);
                MoveAbsolute(UiMath.DampVelocity(ref momentum, 9f, dt));
                if (clampToClip && panel.clipMode != WidgetDrawCall.ClipMode.None)
                    RestrictWithinBounds(false);
                return;
            }
            scrollImpulse = 0f;
        }
        else
            scrollImpulse = 0f;
        UiMath.DampVelocity(ref momentum, 9f, dt);
    }

    static void FadeBar(UIScrollBar bar, bool wish, float dt)
    {
        if (bar == null)
            return;
        float alpha = Mathf.Clamp01(bar.alpha + (wish ? dt * 6f : -dt * 3f));
        if (bar.alpha != alpha)
            bar.alpha = alpha;
    }

    public void RestrictWithinBounds(bool instant)
    {
        Bounds b = contentBounds;
        Vector3 offset = panel.ClipOverflow(b.min, b.max);
        if (offset.magnitude <= 0.001f)
        {
            DisableSpring();
            return;
        }
        if (!instant && dragMode == DragMode.Elastic)
            PanelGlide.Begin(panel.gameObject, ownTransform.localPosition + offset, 13f);
        else
        {
            MoveRelative(offset);
            momentum = Vector3.zero;
            scrollImpulse = 0f;
        }
    }

    public void MoveRelative(Vector3 offset)
    {
        ownTransform.localPosition += offset;
        Vector4 clip = panel.clipRect;
        clip.x -= offset.x;
        clip.y -= offset.y;
        panel.clipRect = clip;
        UpdateScrollbars(false);
    }

    public void MoveAbsolute(Vector3 offset)
    {
        Vector3 local = ownTransform.InverseTransformPoint(offset) - ownTransform.InverseTransformPoint(Vector3.zero);
        MoveRelative(local);
    }

    public void UpdateScrollbars(bool recalculateBounds)
    {
        if (panel == null)
            return;
        if (horizontalBar == null && verticalBar == null)
        {
            if (recalculateBounds)
                boundsValid = false;
            return;
        }
        if (recalculateBounds)
        {
            boundsValid = false;
            canMove = CanMove();
        }
        Bounds b = contentBounds;
        Vector4 clip = panel.clipRect;
        Vector2 feather = Feathered ? panel.clipFeather : Vector2.zero;
        if (horizontalBar != null && b.size.x > 0f)
        {
            float before = (clip.x - clip.z * 0.5f) - b.min.x + feather.x;
            float after = b.max.x - clip.z * 0.5f - clip.x - feather.x;
            WriteBar(horizontalBar, before, after, b.size.x, false);
        }
        if (verticalBar != null && b.size.y > 0f)
        {
            float before = (clip.y - clip.w * 0.5f) - b.min.y + feather.y;
            float after = b.max.y - clip.w * 0.5f - clip.y - feather.y;
            WriteBar(verticalBar, before, after, b.size.y, true);
        }
    }

    void WriteBar(UIScrollBar bar, float before, float after, float size, bool vertical)
    {
        before = Mathf.Clamp01(before / size);
        after = Mathf.Clamp01(after / size);
        float sum = before + after;
        muteBarEvents = true;
        bar.barSize = 1f - sum;
        float value = sum > 0.001f ? before / sum : 0f;
        bar.value = vertical ? (sum > 0.001f ? 1f - value : 0f) : value;
        muteBarEvents = false;
    }

    public void SetDragAmount(float x, float y, bool updateBars)
    {
        DisableSpring();
        Bounds b = contentBounds;
        if (b.min.x == b.max.x || b.min.y == b.max.y)
            return;
        Vector4 clip = panel.clipRect;
        float hx = clip.z * 0.5f, hy = clip.w * 0.5f;
        float left = b.min.x + hx, right = b.max.x - hx, bottom = b.min.y + hy, top = b.max.y - hy;
        if (Feathered)
        {
            left -= panel.clipFeather.x;
            right += panel.clipFeather.x;
            bottom -= panel.clipFeather.y;
            top += panel.clipFeather.y;
        }
        float ox = Mathf.Lerp(left, right, x);
        float oy = Mathf.Lerp(top, bottom, y);
        if (!updateBars)
        {
            Vector3 pos = ownTransform.localPosition;
            if (dragScale.x != 0f)
                pos.x += clip.x - ox;
            if (dragScale.y != 0f)
                pos.y += clip.y - oy;
            ownTransform.localPosition = pos;
        }
        clip.x = ox;
        clip.y = oy;
        panel.clipRect = clip;
        if (updateBars)
            UpdateScrollbars(false);
    }

    public void ResetPosition()
    {
        boundsValid = false;
        SetDragAmount(resetOffset.x, resetOffset.y, false);
        SetDragAmount(resetOffset.x, resetOffset.y, true);
    }

    protected override void Start()
    {
        base.Start();
        UpdateScrollbars(true);
        if (horizontalBar != null)
        {
            horizontalBar.onChange += OnBarChanged;
            horizontalBar.alpha = barMode == BarMode.AlwaysShown || scrollsHorizontally ? 1f : 0f;
        }
        if (verticalBar != null)
        {
            verticalBar.onChange += OnBarChanged;
            verticalBar.alpha = barMode == BarMode.AlwaysShown || scrollsVertically ? 1f : 0f;
        }
    }

    void OnBarChanged(UIScrollBar bar)
    {
        if (!muteBarEvents)
            SetDragAmount(horizontalBar != null ? horizontalBar.value : 0f, verticalBar != null ? verticalBar.value : 0f, false);
    }
}
