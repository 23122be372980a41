using OrdelEngine;

// The single tooltip: TooltipBox.ShowText puts a label over a backing sprite
// beside the pointer, and an empty text takes it away. The box is sized around
// the text, kept inside the screen, and fades in and out.
public class TooltipBox : MonoBehaviour
{
    public Camera viewCamera;
    public LabelWidget label;
    public SpriteWidget background;
    public float appearSpeed = 10f;
    public bool zoomTransition = true;

    Transform ownTransform;
    UIWidget[] widgets;
    float shownTarget;
    float shownAmount;
    Vector3 anchorPosition;
    Vector3 boxSize;

    static TooltipBox activeTooltip;

    public static void ShowText(string text)
    {
        if (activeTooltip != null)
            activeTooltip.SetText(text);
    }

    public static TooltipBox current
    {
        get { return activeTooltip; }
    }

    public float shown
    {
        get { return shownAmount; }
    }

    void Awake()
    {
        activeTooltip = this;
    }

    void OnDestroy()
    {
        activeTooltip = null;
    }

    void Start()
    {
        ownTransform = transform;
        widgets = GetComponentsInChildren<UIWidget>();
        anchorPosition = ownTransform.localPosition;
        boxSize = ownTransform.localScale;
        if (viewCamera == null)
            viewCamera = UiTools.CameraForLayer(gameObject.layer);
        SetAlpha(0f);
    }

    public void SetAlpha(float value)
    {
        if (widgets == null)
            return;
        for (int i = 0; i < widgets.Length; ++i)
        {
            UIWidget w = widgets[i];
            if (w == null)
                continue;
            Color c = w.color;
            c.a = value;
            w.color = c;
        }
    }

    public void SetText(string text)
    {
        if (label == null || string.IsNullOrEmpty(text))
        {
            shownTarget = 0f;
            return;
        }
        if (ownTransform == null)
            Start();
        shownTarget = 1f;
        label.text = text;
        anchorPosition = Input.mousePosition;
        if (background != null)
        {
            Transform lt = label.ownTransform;
            Vector3 o = lt.localPosition;
            Vector3 s = lt.localScale;
            Vector4 m = background.margins;
            Vector2 t = label.fillScale;
            boxSize.x = t.x * s.x + m.x + m.z + (o.x - m.x) * 2f;
            boxSize.y = t.y * s.y + m.y + m.w + (-o.y - m.y) * 2f;
            boxSize.z = 1f;
            background.ownTransform.localScale = boxSize;
        }
        if (viewCamera != null)
        {
            float x = Mathf.Clamp01(anchorPosition.x / Screen.width);
            float y = Mathf.Clamp01(anchorPosition.y / Screen.height);
            Transform parent = ownTransform.parent;
            float parentScale = parent != null ? parent.lossyScale.y : 1f;
            float k = Screen.height * 0.5f / (viewCamera.orthographicSize / parentScale);
            float fx = k * boxSize.x / Screen.width;
            float fy = k * boxSize.y / Screen.height;
            x = Mathf.Min(x, 1f - fx);
            y = Mathf.Max(y, fy);
            ownTransform.position = viewCamera.ViewportToWorldPoint(new Vector3(x, y, 0f));
            anchorPosition = ownTransform.localPosition;
            anchorPosition.x = Mathf.Round(anchorPosition.x);
            anchorPosition.y = Mathf.Round(anchorPosition.y);
            ownTransform.localPosition = anchorPosition;
        }
        else
        {
            if (anchorPosition.x + boxSize.x > Screen.width)
                anchorPosition.x = Screen.width - boxSize.x;
            if (anchorPosition.y - boxSize.y < 0f)
                anchorPosition.y = boxSize.y;
            anchorPosition.x -= Screen.width * 0.5f;
            anchorPosition.y -= Screen.height * 0.5f;
        }
    }

    void Update()
    {
        if (shownAmount == shownTarget)
            return;
        shownAmount = Mathf.Lerp(shownAmount, shownTarget, Time.deltaTime * appearSpeed);
        if (Mathf.Abs(shownAmount - shownTarget) < 0.001f)
            shownAmount = shownTarget;
        SetAlpha(shownAmount * shownAmount);
        if (zoomTransition)
        {
            Vector3 d = boxSize * 0.25f;
            d.y = -d.y;
            ownTransform.localPosition = Vector3.Lerp(anchorPosition - d, anchorPosition, shownAmount);
            ownTransform.localScale = Vector3.one * (1.5f - shownAmount * 0.5f);
        }
    }
}
