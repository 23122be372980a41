using System.Collections.Generic;
using OrdelEngine;

// Turns a button into a choice among text items: a click opens, next to
// the button, a list of labels on a background with a highlight following
// the hovered item (below the button, or above it near the screen's bottom);
// choosing an item shows it on the button's label and sends it to a
// receiver. The list closes when the button loses the selection, on escape
// or on a second click.
public class DropDownList : MonoBehaviour
{
    public enum Placement
    {
        Automatic,
        Above,
        Below,
    }

    const string kPopupName = "Drop-down list";
    const float kAnimationTime = 0.15f;

    public SpriteAtlas atlas;
    public BitmapFont font;
    public LabelWidget textLabel;
    public string backgroundSprite;
    public string highlightSprite;
    public List<string> items = new List<string>();
    public GameObject receiver;
    public string notifyName = "OnSelectionChange";
    public Placement placement = Placement.Automatic;
    public Vector2 itemSpacing = new Vector2(4f, 4f);
    public float textScale = 1f;
    public Color textColor = Color.white;
    public Color backgroundColor = Color.white;
    public Color highlightColor = new Color(0.6f, 1f, 0.2f, 1f);
    public bool animated = true;
    public bool localized;
    [SerializeField] string m_Selection;

    WidgetPanel panel;
    GameObject popup;
    SpriteWidget popupBackground;
    SpriteWidget popupHighlight;
    LabelWidget highlightedLabel;
    List<LabelWidget> itemLabels = new List<LabelWidget>();
    float backgroundInset;

    public bool isOpen
    {
        get { return popup != null; }
    }

    public string selection
    {
        get { return m_Selection; }
        set { Choose(value); }
    }

    public List<LabelWidget> openLabels
    {
        get { return itemLabels; }
    }

    // Whether the object is the open list or a part of it (an item).
    public bool IsPartOfOpenList(GameObject go)
    {
        if (popup == null || go == null)
            return false;
        for (Transform t = go.transform; t != null; t = t.parent)
            if (t.gameObject == popup)
                return true;
        return false;
    }

    public bool handleKeys
    {
        get
        {
            KeyNavigation nav = GetComponent<KeyNavigation>();
            return nav == null || !nav.enabled;
        }
        set
        {
            KeyNavigation nav = GetComponent<KeyNavigation>();
            if (nav != null)
                nav.enabled = !value;
        }
    }

    string Localized(string text)
    {
        return localized && LocalizedStrings.exists ? LocalizedStrings.instance.Get(text) : text;
    }

    public void Choose(string value)
    {
        if (value == m_Selection)
            return;
        m_Selection = value;
        if (textLabel != null)
            textLabel.text = Localized(value);
        if (receiver != null && !string.IsNullOrEmpty(notifyName) && Application.isPlaying)
            receiver.SendMessage(notifyName, m_Selection, SendMessageOptions.DontRequireReceiver);
    }

    void Start()
    {
        if (string.IsNullOrEmpty(m_Selection))
        {
            if (items.Count > 0)
                Choose(items[0]);
        }
        else
        {
            string stored = m_Selection;
            m_Selection = null;
            Choose(stored);
        }
    }

    // The string table's localisation message.
    void Localize(LocalizedStrings table)
    {
        if (localized && textLabel != null)
            textLabel.text = table.Get(m_Selection);
    }

    void OnWidgetClick()
    {
        if (popup == null && atlas != null && font != null && items.Count > 1)
            Open();
        else
            OnWidgetSelect(false);
    }

    void Open()
    {
        itemLabels.Clear();
        handleKeys = true;
        if (panel == null)
            panel = WidgetPanel.ForTransform(transform, true);
        Transform parent = transform.parent;
        Bounds bounds = UiMath.WidgetBoundsIn(parent != null ? parent : transform, transform);

        popup = new GameObject(kPopupName);
        popup.layer = gameObject.layer;
        Transform pt = popup.transform;
        pt.parent = parent;
        pt.localPosition = bounds.min;
        pt.localRotation = Quaternion.identity;
        pt.localScale = Vector3.one;

        popupBackground = UiTools.CreateSprite(popup, atlas, backgroundSprite);
        popupBackground.pivot = UIWidget.Pivot.TopLeft;
        popupBackground.depth = UiTools.NextDepth(panel.gameObject);
        popupBackground.color = backgroundColor;
        Vector4 border = popupBackground.margins;
        backgroundInset = border.y;
        popupBackground.ownTransform.localPosition = new Vector3(0f, border.y, 0f);

        popupHighlight = UiTools.CreateSprite(popup, atlas, highlightSprite);
        popupHighlight.pivot = UIWidget.Pivot.TopLeft;
        popupHighlight.color = highlightColor;
        Vector2 hl = HighlightOffset();

        float lineHeight = font.size * textScale;
        float width = 0f, y = -itemSpacing.y;
        for (int i = 0; i < items.Count; ++i)
        {
            string s = items[i];
            LabelWidget label = UiTools.CreateWidget<LabelWidget>(popup);
            label.pivot = UIWidget.Pivot.TopLeft;
            label.textFont = font;
            label.text = Localized(s);
            label.color = textColor;
            label.ownTransform.localPosition = new Vector3(border.x, y, 0f);
            label.SnapToPixels();
            if (textScale != 1f)
                label.ownTransform.localScale *= textScale;
            y -= lineHeight + itemSpacing.y;
            width = Mathf.Max(width, label.fillScale.x * lineHeight);
            WidgetEventRelay relay = WidgetEventRelay.ForObject(label.gameObject);
            relay.whenHover = OnItemHover;
            relay.whenPress = OnItemPress;
            relay.userValue = s;
            if (s == m_Selection)
                Highlight(label, true);
            itemLabels.Add(label);
        }
        width = Mathf.Max(width, bounds.size.x - border.x * 2f);
        for (int i = 0; i < itemLabels.Count; ++i)
        {
            BoxCollider box = UiTools.FitBoxCollider(itemLabels[i].gameObject);
            box.center = new Vector3(width * 0.5f / lineHeight, -0.5f, box.center.z);
            box.size = new Vector3(width / lineHeight, (lineHeight + itemSpacing.y) / lineHeight, 1f);
        }
        width += border.x * 2f;
        y -= border.y;
        popupBackground.ownTransform.localScale = new Vector3(width, -y + border.y, 1f);
        popupHighlight.ownTransform.localScale =
            new Vector3(width - border.x * 2f + hl.x * 2f, lineHeight + hl.y * 2f, 1f);

        bool above = placement == Placement.Above;
        if (placement == Placement.Automatic)
        {
            UICamera cam = UICamera.FindForLayer(gameObject.layer);
            if (cam != null && cam.GetCamera() != null)
                above = cam.GetCamera().WorldToViewportPoint(transform.position).y < 0.5f;
        }
        if (animated)
        {
            float bottom = y + lineHeight;
            Animate(popupHighlight, above, bottom);
            for (int i = 0; i < itemLabels.Count; ++i)
                Animate(itemLabels[i], above, bottom);
            AnimateColor(popupBackground);
            AnimateScale(popupBackground, above);
        }
        if (above)
            pt.localPosition = new Vector3(bounds.min.x, bounds.max.y - y - border.y, bounds.min.z);
    }

    // The highlight sprite's border: how far it reaches around a label.
    Vector2 HighlightOffset()
    {
        SpriteAtlas.SpriteRecord record = popupHighlight != null ? popupHighlight.GetEntry() : null;
        return record != null ? new Vector2(record.inner.x - record.outer.x, record.inner.y - record.outer.y) : Vector2.zero;
    }

    static void AnimateColor(UIWidget w)
    {
        Color c = w.color;
        w.alpha = 0f;
        ColourTween.Begin(w.gameObject, kAnimationTime, c).easing = WidgetTween.Easing.EaseOut;
    }

    static void Animate(UIWidget w, bool above, float bottom)
    {
        AnimateColor(w);
        Transform t = w.ownTransform;
        Vector3 p = t.localPosition;
        t.localPosition = new Vector3(p.x, above ? bottom : 0f, p.z);
        PositionTween.Begin(w.gameObject, kAnimationTime, p).easing = WidgetTween.Easing.EaseOut;
    }

    void AnimateScale(UIWidget w, bool above)
    {
        Transform t = w.ownTransform;
        float minHeight = font.size * textScale + backgroundInset * 2f;
        Vector3 s = t.localScale;
        t.localScale = new Vector3(s.x, minHeight, s.z);
        ScaleTween.Begin(w.gameObject, kAnimationTime, s).easing = WidgetTween.Easing.EaseOut;
        if (above)
        {
            Vector3 q = t.localPosition;
            t.localPosition = new Vector3(q.x, q.y - s.y + minHeight, q.z);
            PositionTween.Begin(w.gameObject, kAnimationTime, q).easing = WidgetTween.Easing.EaseOut;
        }
    }

    void Highlight(LabelWidget label, bool instant)
    {
        if (popupHighlight == null)
            return;
        PositionTween sliding = label.GetComponent<PositionTween>();
        if (sliding != null && sliding.enabled)
            return;
        highlightedLabel = label;
        Vector2 hl = HighlightOffset();
        Vector3 target = label.ownTransform.localPosition + new Vector3(-hl.x, hl.y, 0f);
        if (instant || !animated)
            popupHighlight.ownTransform.localPosition = target;
        else
            PositionTween.Begin(popupHighlight.gameObject, 0.1f, target).easing = WidgetTween.Easing.EaseOut;
    }

    void OnItemHover(GameObject go, bool over)
    {
        if (over)
            Highlight(go.GetComponent<LabelWidget>(), false);
    }

    void OnItemPress(GameObject go, bool pressed)
    {
        if (pressed)
            Select(go.GetComponent<LabelWidget>(), true);
    }

    void Select(LabelWidget label, bool instant)
    {
        Highlight(label, instant);
        WidgetEventRelay relay = label.GetComponent<WidgetEventRelay>();
        Choose(relay != null ? relay.userValue as string : null);
        TriggerSound[] sounds = GetComponents<TriggerSound>();
        for (int i = 0; i < sounds.Length; ++i)
            if (sounds[i].condition == TriggerSound.SoundCondition.Click)
                UiTools.PlayClip(sounds[i].clip, sounds[i].volume, 1f);
    }

    void OnWidgetKey(KeyCode key)
    {
        if (!enabled || !gameObject.active || !handleKeys)
            return;
        int i = itemLabels.IndexOf(highlightedLabel);
        if (key == KeyCode.UpArrow && i > 0)
            Select(itemLabels[i - 1], false);
        else if (key == KeyCode.DownArrow && i + 1 < itemLabels.Count)
            Select(itemLabels[i + 1], false);
        else if (key == KeyCode.Escape)
            OnWidgetSelect(false);
    }

    void OnWidgetSelect(bool selected)
    {
        if (selected || popup == null)
            return;
        itemLabels.Clear();
        handleKeys = false;
        if (animated)
        {
            UIWidget[] widgets = popup.GetComponentsInChildren<UIWidget>();
            for (int i = 0; i < widgets.Length; ++i)
            {
                Color c = widgets[i].color;
                c.a = 0f;
                ColourTween.Begin(widgets[i].gameObject, kAnimationTime, c).easing = WidgetTween.Easing.EaseOut;
            }
            Collider[] colliders = popup.GetComponentsInChildren<Collider>();
            for (int i = 0; i < colliders.Length; ++i)
                colliders[i].enabled = false;
            UpdateManager.ScheduleDestroy(popup, kAnimationTime);
        }
        else
            Object.Destroy(popup);
        popupBackground = null;
        popupHighlight = null;
        popup = null;
    }
}
