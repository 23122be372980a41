using OrdelEngine;

// A value from 0 to 1, optionally in evenly spaced steps, shown by
// stretching a fill object (or the fraction of a filled sprite) and moving
// an optional thumb. Pointer presses and drags (on its box collider or the
// thumb) and the arrow keys change it; a receiver gets a named message with
// each new value.
public class ValueSlider : RealTimeBehaviour
{
    public enum Direction
    {
        Horizontal,
        Vertical,
    }

    public Transform foreground;
    public Transform thumb;
    public GameObject receiver;
    public string notifyName = "OnSliderChange";
    public Direction direction = Direction.Horizontal;
    public Vector2 fullSize = Vector2.zero;
    public int steps;
    [SerializeField] float m_RawValue = 1f;

    BoxCollider ownCollider;
    Transform ownTransform;
    Transform fillTransform;
    UIWidget fillWidget;
    FilledSpriteWidget fillSprite;
    float m_SliderValue = 1f;
    bool initialized;

    // The slider whose change message is being sent.
    public static ValueSlider notifying;

    public float sliderValue
    {
        get { return m_SliderValue; }
        set { Set(value, false); }
    }

    public float rawValue
    {
        get { return m_RawValue; }
    }

    void Awake()
    {
        ownTransform = transform;
        ownCollider = GetComponent<Collider>() as BoxCollider;
    }

    public void Init()
    {
        initialized = true;
        if (foreground != null)
        {
            fillWidget = foreground.GetComponent<UIWidget>();
            fillSprite = fillWidget as FilledSpriteWidget;
            fillTransform = foreground;
            if (fullSize == Vector2.zero)
                fullSize = fillTransform.localScale;
        }
        else if (ownCollider != null)
        {
            if (fullSize == Vector2.zero)
                fullSize = ownCollider.size;
        }
        else
            Debug.LogWarning("The slider " + UiTools.HierarchyPath(gameObject) + " has neither a fill object nor a box collider", this);
    }

    public void ForceUpdate()
    {
        Set(m_RawValue, true);
    }

    public void Set(float value, bool force)
    {
        if (!initialized)
            Init();
        float v = Mathf.Clamp01(value);
        if (v < 0.001f)
            v = 0f;
        m_RawValue = v;
        if (steps > 1)
            v = Mathf.Round(v * (steps - 1)) / (steps - 1);
        if (!force && v == m_SliderValue)
            return;
        m_SliderValue = v;
        Vector3 scale = new Vector3(fullSize.x, fullSize.y, 0f);
        if (direction == Direction.Horizontal)
            scale.x *= v;
        else
            scale.y *= v;
        if (fillSprite != null)
            fillSprite.fillFraction = v;
        else if (foreground != null)
        {
            fillTransform.localScale = scale;
            if (fillWidget != null)
            {
                if (v > 0.001f)
                {
                    fillWidget.enabled = true;
                    fillWidget.Invalidate();
                }
                else
                    fillWidget.enabled = false;
            }
        }
        if (thumb != null)
            PlaceThumb(scale);
        if (receiver != null && !string.IsNullOrEmpty(notifyName) && Application.isPlaying)
        {
            notifying = this;
            receiver.SendMessage(notifyName, m_SliderValue, SendMessageOptions.DontRequireReceiver);
            notifying = null;
        }
    }

    void PlaceThumb(Vector3 scale)
    {
        Vector3 pos = thumb.localPosition;
        if (fillSprite != null)
        {
            if (fillSprite.fillMode == FilledSpriteWidget.FillMode.AlongX)
                pos.x = fillSprite.fillReversed ? fullSize.x - scale.x : scale.x;
            else if (fillSprite.fillMode == FilledSpriteWidget.FillMode.AlongY)
                pos.y = fillSprite.fillReversed ? fullSize.y - scale.y : scale.y;
        }
        else if (direction == Direction.Horizontal)
            pos.x = scale.x;
        else
            pos.y = scale.y;
        thumb.localPosition = pos;
    }

    // The value under the pointer, measured on the collider from its lower-left corner.
    void UpdateDrag()
    {
        Camera cam = UICamera.activeCamera;
        UICamera.MouseOrTouch pointer = UICamera.activePointer;
        if (ownCollider == null || cam == null || pointer == null)
            return;
        pointer.clickPolicy = UICamera.ClickPolicy.Suppressed;
        Ray ray = cam.ScreenPointToRay(pointer.position);
        Plane plane = new Plane(ownTransform.rotation * Vector3.back, ownTransform.position);
        float distance;
        if (!plane.Raycast(ray, out distance))
            return;
        Vector3 corner = ownTransform.localPosition + ownCollider.center - ownCollider.extents;
        Vector3 shift = ownTransform.localPosition - corner;
        Vector3 p = ownTransform.InverseTransformPoint(ray.GetPoint(distance)) + shift;
        Vector3 size = ownCollider.size;
        Set(direction == Direction.Horizontal ? p.x / size.x : p.y / size.y, false);
    }

    void OnWidgetPress(bool pressed)
    {
        if (pressed)
            UpdateDrag();
    }

    void OnWidgetDrag(Vector2 delta)
    {
        UpdateDrag();
    }

    void OnThumbPress(GameObject go, bool pressed)
    {
        if (pressed)
            UpdateDrag();
    }

    void OnThumbDrag(GameObject go, Vector2 delta)
    {
        UpdateDrag();
    }

    void OnWidgetKey(KeyCode key)
    {
        float step = steps > 1 ? 1f / (steps - 1) : 0.125f;
        if (direction == Direction.Horizontal)
        {
            if (key == KeyCode.LeftArrow)
                Set(m_RawValue - step, false);
            else if (key == KeyCode.RightArrow)
                Set(m_RawValue + step, false);
        }
        else if (key == KeyCode.DownArrow)
            Set(m_RawValue - step, false);
        else if (key == KeyCode.UpArrow)
            Set(m_RawValue + step, false);
    }

    protected override void Start()
    {
        base.Start();
        Init();
        if (Application.isPlaying && thumb != null && thumb.GetComponent<Collider>() != null)
        {
            WidgetEventRelay relay = WidgetEventRelay.ForObject(thumb.gameObject);
            relay.whenPress += OnThumbPress;
            relay.whenDrag += OnThumbDrag;
        }
        Set(m_RawValue, true);
    }
}
