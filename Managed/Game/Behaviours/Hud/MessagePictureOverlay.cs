using OrdelEngine;

// One named picture at a time in the message overlay: it fades in, holds for
// its time (or until replaced, for a time of 0) and fades out. A picture
// asked for while another shows waits for that one to fade out, and only the
// latest waits; no name lets the shown one fade out and drops the waiting
// one. The picture is a sprite of the widget's atlas, by name; each one
// shown is logged. A caption, when set, says in words what the picture is
// about: its text is the key of the caption prefix and the picture's name,
// and it fades with the picture, on its back (a band that keeps it readable
// over any wall).
public class MessagePictureOverlay : MonoBehaviour
{
    public static MessagePictureOverlay instance;

    public SpriteWidget picture;
    public LabelWidget caption;
    public UIWidget captionBack;
    public string captionPrefix = string.Empty;
    public float fadeTime = 0.2f;
    // The picture shown (null when none) and the one waiting for it to go.
    [System.NonSerialized] public string current;
    [System.NonSerialized] public string queued;
    public float queuedTime;
    public float alpha;
    public float holdTime;
    public bool holdForever;
    public bool fadingOut;

    void Awake()
    {
        instance = this;
        ApplyAlpha();
    }

    void OnDestroy()
    {
        if (instance == this)
            instance = null;
    }

    public void Show(string pictureName, float time)
    {
        if (string.IsNullOrEmpty(pictureName))
        {
            queued = null;
            fadingOut = current != null;
            return;
        }
        if (current == null)
        {
            Begin(pictureName, time);
            return;
        }
        queued = pictureName;
        queuedTime = time;
        fadingOut = true;
    }

    void Begin(string pictureName, float time)
    {
        current = pictureName;
        holdTime = time;
        holdForever = time == 0f;
        fadingOut = false;
        alpha = 0f;
        if (picture != null)
            picture.spriteName = pictureName;
        if (caption != null)
            HudController.SetLocalizedText(caption, captionPrefix + pictureName);
        Debug.Log("MessagePictureOverlay: " + pictureName + " shown");
    }

    void Update()
    {
        if (current == null)
            return;
        float step = fadeTime > 0f ? Time.deltaTime / fadeTime : 1f;
        if (fadingOut)
            FadeOut(step);
        else if (alpha < 1f)
            alpha = Mathf.Min(1f, alpha + step);
        else if (!holdForever)
        {
            holdTime -= Time.deltaTime;
            fadingOut = holdTime <= 0f;
        }
        ApplyAlpha();
    }

    void FadeOut(float step)
    {
        alpha -= step;
        if (alpha > 0f)
            return;
        alpha = 0f;
        current = null;
        fadingOut = false;
        if (queued == null)
            return;
        string next = queued;
        queued = null;
        Begin(next, queuedTime);
    }

    void ApplyAlpha()
    {
        ApplyAlpha(picture);
        ApplyAlpha(caption);
        ApplyAlpha(captionBack);
    }

    void ApplyAlpha(UIWidget widget)
    {
        if (widget == null)
            return;
        Color colour = widget.color;
        if (colour.a != alpha)
            widget.color = new Color(colour.r, colour.g, colour.b, alpha);
        bool shown = alpha > 0f;
        if (widget.enabled != shown)
            widget.enabled = shown;
    }
}
