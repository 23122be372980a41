using System;
using OrdelEngine;

// One full-screen picture out of a list, framed by fades: the screen fades
// to a colour, fades back to reveal the picture (drawn just behind the
// fader), and on the player's tap fades to the colour again and back to the
// game, raising Finished as that last fade starts. Touches go to it alone
// from Show until the end, but for taps on the interface's widgets while
// the screen is still fading to the colour (it would ignore them).
public class SequenceOverlay : MonoBehaviour
{
    public const int kIdle = 0;
    public const int kFadingIn = 1;
    public const int kShown = 2;
    public const int kFadingBack = 3;

    // The pictures are drawn at this aspect, scaled to cover the screen.
    const float kImageAspect = 1.7777778f;

    public Texture[] images;
    EventHandler m_Finished;
    public int state;
    public int index;
    public float fadeTime;
    public Color fadeColour;

    public event EventHandler Finished
    {
        add { lock (this) m_Finished += value; }
        remove { lock (this) m_Finished -= value; }
    }

    void Awake()
    {
        enabled = false;
        state = kIdle;
    }

    public void Show(int picture, float r, float g, float b, float a, float time)
    {
        int count = images != null ? images.Length : 0;
        GameUtil.Assert(state == kIdle, "SequenceOverlay: " + name + " is asked to show a picture while it shows one");
        GameUtil.Assert(picture < count, "SequenceOverlay: " + name + " has no picture " + picture);
        // A negative picture is refused as well: there is nothing to draw.
        if (state != kIdle || picture >= count || picture < 0)
            return;
        fadeTime = time;
        fadeColour = new Color(r, g, b, a);
        if (OverlayHost.instance != null)
        {
            OverlayHost.instance.Show(OnOverlayTap);
            OverlayHost.instance.LetInterfaceThrough(true);
        }
        else
            Debug.LogWarning("SequenceOverlay: no touch router in the scene; no tap can close " + name);
        ScreenFader.Ensure().FadeTo(fadeColour, time, OnFadeDone);
        index = picture;
        state = kFadingIn;
        enabled = true;
    }

    void OnFadeDone()
    {
        if (state == kFadingIn)
        {
            state = kShown;
            if (OverlayHost.instance != null)
                OverlayHost.instance.LetInterfaceThrough(false);
            ScreenFader.Ensure().FadeBack(fadeTime, OnFadeBackDone);
            return;
        }
        if (state != kShown)
            return;
        ScreenFader.Ensure().FadeBack(fadeTime, OnFadeBackDone);
        state = kFadingBack;
        EventHandler handlers = m_Finished;
        if (handlers != null)
            handlers(this, new EventArgs());
    }

    // Only a shown picture closes; the state stays until the fade is done.
    void OnOverlayTap(Vector2 position)
    {
        if (state == kShown)
            ScreenFader.Ensure().FadeTo(fadeColour, fadeTime, OnFadeDone);
    }

    // The fade that reveals the picture ends here too, and is let be.
    void OnFadeBackDone()
    {
        if (state != kFadingBack)
            return;
        if (OverlayHost.instance != null)
            OverlayHost.instance.Hide();
        state = kIdle;
        enabled = false;
    }

    void OnGUI()
    {
        ScreenFader fader = ScreenFader.instance;
        GUI.depth = (fader != null ? fader.depth : 0) + 1;
        if (Event.current.type != EventType.Repaint || state != kShown)
            return;
        GUI.color = Color.white;
        GUI.DrawTexture(new Rect(0f, 0f, Screen.width, Screen.height), images[index], ScaleMode.ScaleAndCrop, false,
                        kImageAspect);
    }
}
