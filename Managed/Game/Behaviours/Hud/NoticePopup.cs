using System;
using OrdelEngine;

// The pick-up notice: a panel with a caption and an icon that comes up with
// its clip and takes every touch; after a short lock-out the next touch
// plays the clip back, hides it and runs the callback.
public class NoticePopup : MonoBehaviour
{
    public Animation panel;
    public LabelWidget caption;
    public Behaviour blockedBehaviour;
    public SpriteWidget icon;
    public string clipName;
    public AudioClip closeSound;
    public Action callback;
    public float lockOut = 1f;
    public float lockOutLeft;

    // A second notice while one is open replaces its texts and callback and
    // starts the lock-out again.
    public void Show(string captionKey, string iconSprite, Action whenDismissed)
    {
        HudController.SetLocalizedText(caption, captionKey);
        if (caption != null)
            UiTools.SetActive(caption.gameObject, true);
        if (icon != null)
        {
            icon.spriteName = iconSprite;
            icon.SnapToPixels();
        }
        if (panel != null)
        {
            UiTools.SetActive(panel.gameObject, true);
            WidgetTint tint = panel.GetComponent<WidgetTint>();
            if (tint != null)
            {
                tint.color = new Color(1f, 1f, 1f, 0f);
                tint.CollectWidgets();
                tint.Apply();
            }
        }
        WidgetClips.Play(panel, clipName, 1, 1, 0);
        if (OverlayHost.instance != null)
            OverlayHost.instance.Show(OnTouch);
        lockOutLeft = lockOut;
        if (blockedBehaviour != null)
            blockedBehaviour.enabled = false;
        callback = whenDismissed;
        Debug.Log("NoticePopup: " + captionKey);
    }

    public bool IsShown()
    {
        return panel != null && panel.gameObject.active && OverlayHost.instance != null && OverlayHost.instance.IsCapturing();
    }

    void Update()
    {
        if (lockOutLeft <= 0f)
            return;
        lockOutLeft -= Time.deltaTime;
        if (lockOutLeft <= 0f)
        {
            lockOutLeft = 0f;
            if (blockedBehaviour != null)
                blockedBehaviour.enabled = true;
        }
    }

    void OnTouch(Vector2 position)
    {
        if (lockOutLeft > 0f)
            return;
        WidgetClips.Play(panel, clipName, -1, 0, -1);
        if (closeSound != null)
            AudioSource.PlayClipAtPosition(closeSound, transform.position);
        if (OverlayHost.instance != null)
            OverlayHost.instance.Hide();
        Action run = callback;
        callback = null;
        Debug.Log("NoticePopup: dismissed");
        if (run != null)
            run();
    }
}
