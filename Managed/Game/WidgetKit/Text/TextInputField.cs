using OrdelEngine;

// Turns a label into an editable text box. Selecting it through the input
// camera starts editing: typed characters arrive as the camera's input
// message, or through the on-screen keyboard on touch devices. The typed
// text is kept apart from what the label shows (placeholder, caret,
// composition, password mask).
public class TextInputField : MonoBehaviour
{
    public delegate char CharFilter(string text, char ch);

    public LabelWidget targetLabel;
    public string caretText = "|";
    public CharFilter charFilter;
    public GameObject submitTarget;
    public string submitMessage = UiMessages.Submit;
    public int maxLength;
    public int keyboardKind;
    public bool isPassword;
    public Color activeTint = Color.white;

    [SerializeField] string m_TypedText = "";
    string placeholderText = "";
    Color idleTint = Color.white;
    TouchScreenKeyboard osKeyboard;
    bool initialized;

    // The field whose submit message is being delivered.
    public static TextInputField submitting;

    static bool UsesOnScreenKeyboard
    {
        get
        {
            int platform = (int)Application.platform;
            return platform == 8 || platform == 11;
        }
    }

    public string typedText
    {
        get { return m_TypedText; }
    }

    public string content
    {
        get { return m_TypedText; }
        set
        {
            m_TypedText = value ?? "";
            if (targetLabel == null)
                return;
            bool selected = isSelected;
            string shown = string.IsNullOrEmpty(m_TypedText) ? placeholderText : m_TypedText;
            targetLabel.useMarkup = false;
            targetLabel.text = selected ? shown + caretText : shown;
            targetLabel.revealLast = selected;
            targetLabel.color = selected || shown != placeholderText ? activeTint : idleTint;
        }
    }

    public bool isSelected
    {
        get { return UICamera.selection == gameObject; }
        set
        {
            if (value)
                UICamera.SetSelection(gameObject);
            else if (UICamera.selection == gameObject)
                UICamera.SetSelection(null);
        }
    }

    public void Init()
    {
        if (initialized)
            return;
        initialized = true;
        if (targetLabel == null)
            targetLabel = GetComponentInChildren<LabelWidget>();
        if (targetLabel != null)
        {
            placeholderText = targetLabel.text;
            idleTint = targetLabel.color;
            targetLabel.useMarkup = false;
        }
    }

    protected virtual void Start()
    {
        Init();
    }

    void OnEnable()
    {
        if (UICamera.IsHoverLit(gameObject))
            OnWidgetSelect(true);
    }

    void OnDisable()
    {
        if (UICamera.IsHoverLit(gameObject))
            OnWidgetSelect(false);
    }

    void OnWidgetSelect(bool selected)
    {
        Init();
        if (targetLabel == null || !enabled || !gameObject.active)
            return;
        if (!selected)
        {
            if (osKeyboard != null)
            {
                osKeyboard.active = false;
                return;
            }
            if (string.IsNullOrEmpty(m_TypedText))
            {
                targetLabel.text = placeholderText;
                targetLabel.color = idleTint;
                if (isPassword)
                    targetLabel.masked = false;
            }
            else
                targetLabel.text = m_TypedText;
            targetLabel.revealLast = false;
            Input.imeCompositionMode = IMECompositionMode.Off;
            return;
        }
        m_TypedText = targetLabel.text == placeholderText ? "" : targetLabel.text;
        targetLabel.color = activeTint;
        if (isPassword)
            targetLabel.masked = true;
        if (UsesOnScreenKeyboard)
        {
            osKeyboard = TouchScreenKeyboard.Open(m_TypedText, (TouchScreenKeyboardType)keyboardKind);
            return;
        }
        Input.imeCompositionMode = IMECompositionMode.On;
        Camera cam = UICamera.activeCamera;
        if (cam != null)
        {
            Vector2 offset = targetLabel.anchorOffset;
            Vector2 fill = targetLabel.fillScale;
            Vector3 world = targetLabel.ownTransform.TransformPoint(new Vector3(offset.x, offset.y + fill.y, 0f));
            Input.compositionCursorPos = cam.WorldToScreenPoint(world);
        }
        RefreshLabel();
    }

    void OnWidgetInput(string text)
    {
        if (!isSelected || !enabled || !gameObject.active || UsesOnScreenKeyboard)
            return;
        for (int i = 0; i < text.Length; ++i)
        {
            char ch = text[i];
            if (ch == '\b')
            {
                if (m_TypedText.Length > 0)
                {
                    m_TypedText = m_TypedText.Substring(0, m_TypedText.Length - 1);
                    SendMessage(UiMessages.InputChanged, this, SendMessageOptions.DontRequireReceiver);
                }
            }
            else if (ch == '\r' || ch == '\n')
            {
                Submit();
                return;
            }
            else if (ch >= ' ')
            {
                if (charFilter != null)
                    ch = charFilter(m_TypedText, ch);
                if (ch != 0)
                {
                    m_TypedText += ch;
                    SendMessage(UiMessages.InputChanged, this, SendMessageOptions.DontRequireReceiver);
                }
            }
        }
        RefreshLabel();
    }

    void Submit()
    {
        submitting = this;
        if (submitTarget == null)
            submitTarget = gameObject;
        OnSubmitting();
        submitTarget.SendMessage(submitMessage, SendMessageOptions.DontRequireReceiver);
        submitting = null;
        isSelected = false;
    }

    // Called just before the submit message is sent.
    protected virtual void OnSubmitting()
    {
    }

    void Update()
    {
        if (osKeyboard == null)
            return;
        string keyboardText = osKeyboard.text ?? "";
        if (keyboardText != m_TypedText)
        {
            string filtered = "";
            for (int i = 0; i < keyboardText.Length; ++i)
            {
                char ch = keyboardText[i];
                if (charFilter != null)
                    ch = charFilter(filtered, ch);
                if (ch != 0)
                    filtered += ch;
            }
            m_TypedText = filtered;
            if (filtered != keyboardText)
                osKeyboard.text = filtered;
            RefreshLabel();
        }
        if (osKeyboard.done)
        {
            osKeyboard = null;
            Submit();
        }
    }

    void RefreshLabel()
    {
        if (maxLength > 0 && m_TypedText.Length > maxLength)
            m_TypedText = m_TypedText.Substring(0, maxLength);
        if (targetLabel == null || targetLabel.textFont == null)
            return;
        bool selected = isSelected;
        string shown = selected ? m_TypedText + Input.compositionString + caretText : m_TypedText;
        targetLabel.useMarkup = false;
        Vector3 scale = targetLabel.ownTransform.localScale;
        string wrapped = targetLabel.textFont.WrapToWidth(shown, targetLabel.wrapWidth / scale.x, true, false);
        if (!targetLabel.allowLineBreaks)
        {
            int last = wrapped.LastIndexOf('\n');
            wrapped = last >= 0 ? wrapped.Substring(last + 1) : wrapped;
        }
        targetLabel.text = wrapped;
        targetLabel.revealLast = selected;
    }
}
