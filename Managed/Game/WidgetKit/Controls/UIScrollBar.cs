using OrdelEngine;

// A scroll bar made of a track sprite and a thumb sprite, positioned from a
// value in 0..1 and a bar size (how much of the track the thumb covers);
// pressing or dragging either sprite sets them. An alpha fades both and
// switches their objects off when invisible.
public class UIScrollBar : MonoBehaviour
{
    public enum Direction
    {
        Horizontal,
        Vertical,
    }

    public delegate void OnScrollBarChange(UIScrollBar bar);

    [SerializeField] SpriteWidget m_Background;
    [SerializeField] SpriteWidget m_Foreground;
    [SerializeField] Direction m_Direction = Direction.Horizontal;
    [SerializeField] bool m_Inverted;
    [SerializeField] float m_Value;
    [SerializeField] float m_BarSize = 1f;

    public OnScrollBarChange onChange;

    Transform ownTransform;
    Camera layerCamera;
    bool layoutDirty;
    Vector2 grabPoint = Vector2.zero;

    public SpriteWidget background
    {
        get { return m_Background; }
        set
        {
            if (m_Background != value)
            {
                m_Background = value;
                layoutDirty = true;
            }
        }
    }

    public SpriteWidget foreground
    {
        get { return m_Foreground; }
        set
        {
            if (m_Foreground != value)
            {
                m_Foreground = value;
                layoutDirty = true;
            }
        }
    }

    public Direction direction
    {
        get { return m_Direction; }
        set
        {
            if (m_Direction == value)
                return;
            m_Direction = value;
            layoutDirty = true;
            if (m_Background != null)
            {
                Transform t = m_Background.ownTransform;
                Vector3 scale = t.localScale;
                if ((value == Direction.Vertical && scale.y < scale.x) || (value == Direction.Horizontal && scale.x < scale.y))
                    t.localScale = new Vector3(scale.y, scale.x, scale.z);
            }
            ForceUpdate();
            if (m_Background != null && m_Background.GetComponent<Collider>() != null)
                UiTools.FitBoxCollider(m_Background.gameObject);
            if (m_Foreground != null && m_Foreground.GetComponent<Collider>() != null)
                UiTools.FitBoxCollider(m_Foreground.gameObject);
        }
    }

    public bool inverted
    {
        get { return m_Inverted; }
        set
        {
            if (m_Inverted != value)
            {
                m_Inverted = value;
                layoutDirty = true;
            }
        }
    }

    public float value
    {
        get { return m_Value; }
        set
        {
            float v = Mathf.Clamp01(value);
            if (m_Value != v)
            {
                m_Value = v;
                layoutDirty = true;
                if (onChange != null)
                    onChange(this);
            }
        }
    }

    public float barSize
    {
        get { return m_BarSize; }
        set
        {
            float v = Mathf.Clamp01(value);
            if (m_BarSize != v)
            {
                m_BarSize = v;
                layoutDirty = true;
                if (onChange != null)
                    onChange(this);
            }
        }
    }

    public float alpha
    {
        get
        {
            if (m_Foreground != null)
                return m_Foreground.alpha;
            if (m_Background != null)
                return m_Background.alpha;
            return 0f;
        }
        set
        {
            SetAlpha(m_Foreground, value);
            SetAlpha(m_Background, value);
        }
    }

    static void SetAlpha(UIWidget w, float a)
    {
        if (w == null)
            return;
        w.alpha = a;
        w.gameObject.active = w.alpha > 0.001f;
    }

    Transform Own
    {
        get
        {
            if (ownTransform == null)
                ownTransform = transform;
            return ownTransform;
        }
    }

    // Lays the thumb out from the value and bar size now.
    public void ForceUpdate()
    {
        layoutDirty = false;
        if (m_Background == null || m_Foreground == null)
            return;
        m_BarSize = Mathf.Clamp01(m_BarSize);
        m_Value = Mathf.Clamp01(m_Value);
        Vector4 bb = m_Background.margins;
        Vector4 fb = m_Foreground.margins;
        Vector3 s = m_Background.ownTransform.localScale;
        float w = Mathf.Max(0f, s.x - bb.x - bb.z);
        float h = Mathf.Max(0f, s.y - bb.y - bb.w);
        float v = m_Inverted ? 1f - m_Value : m_Value;
        Transform fg = m_Foreground.ownTransform;
        if (m_Direction == Direction.Horizontal)
        {
            Vector2 thumb = new Vector2(w * m_BarSize, h);
            m_Background.pivot = UIWidget.Pivot.Left;
            m_Foreground.pivot = UIWidget.Pivot.Left;
            m_Background.ownTransform.localPosition = Vector3.zero;
            fg.localPosition = new Vector3(bb.x - fb.x + (w - thumb.x) * v, 0f, 0f);
            fg.localScale = new Vector3(thumb.x + fb.x + fb.z, thumb.y + fb.y + fb.w, 1f);
        }
        else
        {
            Vector2 thumb = new Vector2(w, h * m_BarSize);
            m_Background.pivot = UIWidget.Pivot.Top;
            m_Foreground.pivot = UIWidget.Pivot.Top;
            m_Background.ownTransform.localPosition = Vector3.zero;
            fg.localPosition = new Vector3(0f, -bb.y + fb.y - (h - thumb.y) * v, 0f);
            fg.localScale = new Vector3(thumb.x + fb.x + fb.z, thumb.y + fb.y + fb.w, 1f);
        }
        if (v > 0.001f && v < 0.999f)
            m_Foreground.SnapToPixels();
    }

    // The value for a point in the bar's local space.
    void SetValueFromLocal(Vector3 p)
    {
        Bounds bgb = UiMath.InnerBoundsIn(Own, m_Background);
        Bounds fgb = UiMath.InnerBoundsIn(Own, m_Foreground);
        float v;
        if (m_Direction == Direction.Horizontal)
        {
            float range = bgb.size.x - fgb.size.x;
            float start = bgb.center.x - range * 0.5f;
            v = range > 0f ? (p.x - start) / range : 0f;
        }
        else
        {
            float range = bgb.size.y - fgb.size.y;
            float start = bgb.center.y - range * 0.5f;
            v = range > 0f ? 1f - (p.y - start) / range : 0f;
        }
        value = m_Inverted ? 1f - v : v;
    }

    void SetValueFromScreen(Vector2 screenPoint)
    {
        if (layerCamera == null)
            layerCamera = UiTools.CameraForLayer(gameObject.layer);
        if (layerCamera == null)
            return;
        Plane plane = new Plane(Own.rotation * Vector3.back, Own.position);
        Ray ray = layerCamera.ScreenPointToRay(screenPoint);
        float distance;
        if (plane.Raycast(ray, out distance))
            SetValueFromLocal(Own.InverseTransformPoint(ray.GetPoint(distance)));
    }

    void OnBackgroundPress(GameObject go, bool pressed)
    {
        layerCamera = UICamera.activeCamera;
        SetValueFromScreen(UICamera.lastPointerPosition);
    }

    void OnBackgroundDrag(GameObject go, Vector2 delta)
    {
        layerCamera = UICamera.activeCamera;
        SetValueFromScreen(UICamera.lastPointerPosition);
    }

    void OnForegroundPress(GameObject go, bool pressed)
    {
        if (!pressed)
            return;
        layerCamera = UICamera.activeCamera;
        if (layerCamera != null)
            grabPoint = layerCamera.WorldToScreenPoint(UiMath.WidgetBoundsWorld(m_Foreground.ownTransform).center);
    }

    void OnForegroundDrag(GameObject go, Vector2 delta)
    {
        layerCamera = UICamera.activeCamera;
        UICamera.MouseOrTouch pointer = UICamera.activePointer;
        if (pointer != null)
            SetValueFromScreen(grabPoint + pointer.movedSincePress);
    }

    void Start()
    {
        if (m_Background != null && m_Background.GetComponent<Collider>() != null)
        {
            WidgetEventRelay relay = WidgetEventRelay.ForObject(m_Background.gameObject);
            relay.whenPress += OnBackgroundPress;
            relay.whenDrag += OnBackgroundDrag;
        }
        if (m_Foreground != null && m_Foreground.GetComponent<Collider>() != null)
        {
            WidgetEventRelay relay = WidgetEventRelay.ForObject(m_Foreground.gameObject);
            relay.whenPress += OnForegroundPress;
            relay.whenDrag += OnForegroundDrag;
        }
        ForceUpdate();
    }

    void Update()
    {
        if (layoutDirty)
            ForceUpdate();
    }
}
