using OrdelEngine;

// Tints a widget (else a renderer's material, else a light) while the
// pointer is over it or pressing it, by a colour tween from its rest colour.
public class FeedbackColor : MonoBehaviour
{
    public GameObject target;
    public Color hoverColor = new Color(0.6f, 1f, 0.2f, 1f);
    public Color pressedColor = Color.gray;
    public float duration = 0.2f;

    Color m_RestColor = new Color(0f, 0f, 0f, 0f);
    bool prepared;
    bool started;
    bool hoverShown;

    public Color restColor
    {
        get { return m_RestColor; }
        set { m_RestColor = value; }
    }

    protected bool isPrepared
    {
        get { return prepared; }
    }

    public void Prepare()
    {
        prepared = true;
        if (target == null)
            target = gameObject;
        UIWidget widget = target.GetComponent<UIWidget>();
        if (widget != null)
        {
            m_RestColor = widget.color;
            return;
        }
        Renderer r = target.GetComponent<Renderer>();
        if (r != null)
        {
            m_RestColor = r.material.color;
            return;
        }
        Light l = target.GetComponent<Light>();
        if (l != null)
        {
            m_RestColor = l.color;
            return;
        }
        Debug.LogWarning(UiTools.HierarchyPath(gameObject) + " has nothing to tint (no widget, renderer or light)", this);
        enabled = false;
    }

    void Start()
    {
        started = true;
        if (!prepared)
            Prepare();
    }

    void OnWidgetPress(bool pressed)
    {
        if (!prepared)
            Prepare();
        if (!enabled)
            return;
        Color c = pressed ? pressedColor : UICamera.IsHoverLit(gameObject) ? hoverColor : m_RestColor;
        ColourTween.Begin(target, duration, c);
    }

    void OnWidgetHover(bool over)
    {
        if (!enabled)
            return;
        if (!prepared)
            Prepare();
        ColourTween.Begin(target, duration, over ? hoverColor : m_RestColor);
        hoverShown = over;
    }

    protected virtual void OnEnable()
    {
        if (started && hoverShown)
            OnWidgetHover(UICamera.IsHoverLit(gameObject));
    }

    void OnDisable()
    {
        if (target == null)
            return;
        ColourTween tween = target.GetComponent<ColourTween>();
        if (tween != null)
        {
            tween.color = m_RestColor;
            tween.enabled = false;
        }
    }
}
