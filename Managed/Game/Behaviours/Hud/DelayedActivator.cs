using System;
using System.Collections.Generic;
using OrdelEngine;

// A banner that comes up after a short delay: a panel with a localised
// caption, one of three entrance animations and its sounds. From the moment
// it is scheduled it blocks the screen through the overlay host; once it
// has been up for its minimum time a tap closes it and runs the callback,
// once.
public class DelayedActivator : MonoBehaviour
{
    // The entrance clips of the banner's animation, by mode.
    public static readonly string[] kModeClips = {"BannerDrop", "BannerRise", "BannerZoom"};
    const float kMinimumDelay = 0.1f;
    const float kDeviceCloseDelay = 1f;
    const float kDesktopCloseDelay = 0.1f;

    public static DelayedActivator instance;

    public AudioClip openSound;
    public List<AudioClip> openSounds = new List<AudioClip>();
    public List<AudioClip> closeSounds = new List<AudioClip>();
    public Animation banner;
    public UIWidget captionLabel;
    public Component closeHint;
    // The pending or shown banner; null when idle (never read from the scene).
    [NonSerialized] public string caption;
    public Action callback;
    public int mode;
    public float delay;
    public float closeDelay;
    public bool soundsPending;

    void Awake()
    {
        instance = this;
    }

    void OnDestroy()
    {
        if (instance == this)
            instance = null;
    }

    // A second schedule before the banner closed replaces the first: its
    // callback never runs.
    public void Schedule(string captionKey, Action whenClosed, float seconds, int bannerMode)
    {
        caption = captionKey;
        if (OverlayHost.instance != null)
            OverlayHost.instance.Show(OnOverlayClosed);
        delay = Mathf.Max(seconds, kMinimumDelay);
        mode = bannerMode;
        closeDelay = (int)Application.platform == 8 ? kDeviceCloseDelay : kDesktopCloseDelay;
        soundsPending = true;
        callback = whenClosed;
    }

    void Update()
    {
        if (caption == null)
            return;
        float dt = Time.deltaTime;
        if (delay > 0f)
        {
            delay -= dt;
            if (delay <= 0f)
            {
                delay = 0f;
                ComeUp();
            }
        }
        // The close delay counts from the frame the banner comes up.
        if (delay <= 0f && closeDelay > 0f)
        {
            closeDelay -= dt;
            if (closeDelay <= 0f)
            {
                closeDelay = 0f;
                if (closeHint != null)
                    UiTools.SetActive(closeHint.gameObject, true);
            }
        }
    }

    void ComeUp()
    {
        GameObject panel = banner != null ? banner.gameObject : null;
        if (panel != null)
            panel.SetActiveRecursively(true);
        WidgetTint tint = panel != null ? panel.GetComponent<WidgetTint>() : null;
        if (tint != null)
        {
            tint.CollectWidgets();
            tint.color = new Color(1f, 1f, 1f, 0f);
            tint.Apply();
        }
        if (closeHint != null)
            UiTools.SetActive(closeHint.gameObject, false);
        ShowCaption();
        if (banner != null && mode >= 0 && mode < kModeClips.Length && banner.GetClip(kModeClips[mode]) != null)
            banner.Play(kModeClips[mode]);
        if (soundsPending)
        {
            AudioClip random = GameUtil.PickRandom(openSounds);
            if (random != null)
                AudioSource.PlayClipAtPosition(random, Vector3.zero);
            if (openSound != null)
                AudioSource.PlayClipAtPosition(openSound, Vector3.zero);
            soundsPending = false;
        }
        Debug.Log("DelayedActivator: banner " + caption + " is up");
    }

    void ShowCaption()
    {
        HudController.SetLocalizedText(captionLabel as LabelWidget, caption);
    }

    // The overlay host's capture handler: taps before the banner may close
    // are ignored (the screen stays blocked).
    public void OnOverlayClosed(Vector2 position)
    {
        if (delay > 0f || closeDelay > 0f)
            return;
        if (OverlayHost.instance != null)
            OverlayHost.instance.Hide();
        caption = null;
        if (banner != null)
            banner.gameObject.SetActiveRecursively(false);
        if (callback != null)
        {
            Action run = callback;
            callback = null;
            run();
        }
        AudioClip random = GameUtil.PickRandom(closeSounds);
        if (random != null)
            AudioSource.PlayClipAtPosition(random, Vector3.zero);
        Debug.Log("DelayedActivator: banner closed");
    }
}
