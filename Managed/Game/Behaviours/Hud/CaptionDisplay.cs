using OrdelEngine;

// One caption line on the HUD at a time: it fades in, holds for its time (or
// until replaced, for a hold of 0) and fades out; a caption that comes while
// another shows waits for it to fade out, and only the latest waits.
public class CaptionDisplay : MonoBehaviour
{
    public static CaptionDisplay instance;

    // Null until the first caption (never read from the scene).
    [System.NonSerialized] public string current;
    [System.NonSerialized] public string next;
    [System.NonSerialized] public string nextSecond;
    public float fadeTime = 0.2f;
    public float alpha;
    public float holdTime;
    public bool holdForever;

    void Awake()
    {
        instance = this;
    }

    // The short form with no second line; the flag is not used.
    public void Show(string text, float hold, bool flag)
    {
        Show(text, string.Empty, hold);
    }

    public void Show(string text, string second, float hold)
    {
        if (text == null)
        {
            next = null;
            nextSecond = null;
            holdForever = false;
            holdTime = 0f;
            return;
        }
        if (current == null)
        {
            current = text;
            HudController hud = HudController.instance;
            if (hud != null)
                hud.ShowCaption(text, second);
        }
        else
        {
            next = text;
            nextSecond = second;
        }
        holdForever = hold == 0f;
        holdTime = hold;
    }

    void Update()
    {
        float dt = Time.deltaTime;
        if (next != null)
        {
            alpha -= dt / fadeTime;
            if (alpha < 0f)
            {
                current = next;
                HudController hud = HudController.instance;
                if (hud != null)
                    hud.ShowCaption(next, nextSecond);
                next = null;
                alpha = 0f;
            }
        }
        else
        {
            if (alpha < 1f && (holdTime > 0f || holdForever))
                alpha = Mathf.Min(1f, alpha + dt / fadeTime);
            if (alpha >= 1f && !holdForever)
                holdTime -= dt;
            if (holdTime <= 0f && !holdForever)
                alpha -= dt / fadeTime;
            if (alpha <= 0f)
                current = string.Empty;
        }
        HudController display = HudController.instance;
        if (display != null)
            display.SetCaptionAlpha(alpha);
    }
}
