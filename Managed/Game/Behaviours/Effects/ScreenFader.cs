using System;
using OrdelEngine;

// Covers the screen with a tinted texture that fades in and out (the
// game's master volume with it, when asked), calling back when each fade
// ends; over a covering fade it can show an image in the middle. One fader
// for the whole game, made on demand and kept across level loads; it is
// active only while a fade runs or the screen is covered.
public class ScreenFader : MonoBehaviour
{
    public const string kObjectName = "Screen Fader";
    // The fade texture, a plain white image among the game's resources.
    public const string kFadeTextureResource = "ScreenFade";

    const int kFadingIn = 0;
    const int kCovering = 1;
    const int kFadingOut = 2;
    const int kIdle = 3;

    public static ScreenFader instance;

    public Texture2D fadeTexture;
    Action callback;
    public Texture overlayImage;
    public int depth = -10;
    public int state = kIdle;
    public float timeLeft;
    public Color currentColour;
    public Color targetColour;
    public float progress;
    public bool fadeAudio;
    public float savedVolume = 1f;
    public float overlayWidth;
    public float overlayHeight;

    public static void Create()
    {
        if (instance == null)
            new GameObject(kObjectName).AddComponent<ScreenFader>();
    }

    // The fader, made when there is none yet.
    public static ScreenFader Ensure()
    {
        Create();
        return instance;
    }

    void Awake()
    {
        instance = this;
        gameObject.active = false;
        fadeTexture = Resources.Load(kFadeTextureResource, typeof(Texture2D)) as Texture2D;
        GameUtil.Assert(fadeTexture != null, "ScreenFader: no fade texture \"" + kFadeTextureResource + "\" among the resources");
        DontDestroyOnLoad(this);
        currentColour = Color.black;
    }

    void OnDestroy()
    {
        if (instance == this)
            instance = null;
    }

    public void FadeTo(Color colour, float duration, Action whenDone, bool withAudio)
    {
        targetColour = colour;
        if (progress == 0f)
            currentColour = colour;
        timeLeft = duration;
        callback = whenDone;
        state = kFadingIn;
        gameObject.active = true;
        fadeAudio = withAudio;
        if (withAudio)
            savedVolume = AudioListener.volume;
    }

    public void FadeTo(Color colour, float duration, Action whenDone)
    {
        FadeTo(colour, duration, whenDone, false);
    }

    public void FadeTo(float r, float g, float b, float a, float duration, Action whenDone)
    {
        FadeTo(new Color(r, g, b, a), duration, whenDone, false);
    }

    // The object is not activated here: from idle, nothing runs until
    // something activates the fader.
    public void FadeBack(float duration, Action whenDone, bool withAudio)
    {
        timeLeft = duration;
        callback = whenDone;
        state = kFadingOut;
        fadeAudio = withAudio;
    }

    public void FadeBack(float duration, Action whenDone)
    {
        FadeBack(duration, whenDone, false);
    }

    public void Cover(Color colour)
    {
        state = kCovering;
        currentColour = colour;
        gameObject.active = true;
        progress = 1f;
    }

    public void SetOverlayImage(Texture image, float width, float height)
    {
        overlayImage = image;
        overlayWidth = width;
        overlayHeight = height;
    }

    public bool IsIdle()
    {
        return state == kIdle;
    }

    // The fraction is taken of what is left, so the coverage changes
    // linearly and ends when the time runs out. The last step takes all that
    // is left: a fraction of a time already run out would be infinite.
    void Update()
    {
        float dt = Time.deltaTime;
        switch (state)
        {
            case kFadingIn:
                FadeInStep(dt);
                break;
            case kCovering:
                break;
            case kFadingOut:
                FadeOutStep(dt);
                break;
            default:
                Debug.LogError("ScreenFader: updated while idle");
                break;
        }
    }

    float Fraction(float dt)
    {
        return timeLeft > dt ? dt / timeLeft : 1f;
    }

    void FadeInStep(float dt)
    {
        float f = Fraction(dt);
        progress = progress + f * (1f - progress);
        currentColour = currentColour + (targetColour - currentColour) * f;
        timeLeft -= dt;
        if (timeLeft < 0f)
        {
            progress = 1f;
            state = kCovering;
            CallBack();
        }
        if (fadeAudio)
            AudioListener.volume = (1f - progress) * savedVolume;
    }

    // The fader outlives a level load, the behaviour that asked for the
    // fade may not: a callback of one destroyed while the fade ran is
    // dropped, as it would run on a dead object.
    void CallBack()
    {
        if (callback == null)
            return;
        OrdelEngine.Object owner = callback.Target as OrdelEngine.Object;
        if ((object)owner != null && owner == null)
            return;
        callback();
    }

    void FadeOutStep(float dt)
    {
        float f = Fraction(dt);
        progress = progress - f * progress;
        timeLeft -= dt;
        if (timeLeft < 0f)
        {
            progress = 0f;
            state = kIdle;
            gameObject.active = false;
            CallBack();
        }
        if (fadeAudio)
            AudioListener.volume = (1f - progress) * savedVolume;
    }

    void OnGUI()
    {
        GUI.depth = depth;
        if (Event.current.type != EventType.Repaint)
            return;
        currentColour.a = progress;
        GUI.color = currentColour;
        float width = Screen.width;
        float height = Screen.height;
        if (fadeTexture != null)
            GUI.DrawTexture(new Rect(0f, 0f, width, height), fadeTexture);
        if (overlayImage != null && progress > 0.5f)
        {
            GUI.color = new Color(1f, 1f, 1f, (progress - 0.5f) * 2f * 0.5f);
            float w = width / 1024f * overlayWidth;
            float h = height / 768f * overlayHeight;
            GUI.DrawTexture(new Rect(width / 2f - w / 2f, height / 2f - h / 2f, w, h), overlayImage);
        }
    }
}
