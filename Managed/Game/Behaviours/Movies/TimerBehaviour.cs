using System;
using OrdelEngine;

// A movie between two fades to black: the picture and the sound fade out,
// the platform's full-screen player shows the movie (the game stands still
// meanwhile), a short wait follows, Elapsed is raised as the screen starts
// to fade back in, and touches, swallowed from the start, are given back
// when that fade has ended.
public class TimerBehaviour : MonoBehaviour
{
    public const int kIdle = 0;
    public const int kFadingOut = 1;
    public const int kWaiting = 2;
    public const int kFadingIn = 3;

    const float kFadeTime = 0.5f;
    // Hidden controls and the movie fitted to the screen.
    const FullScreenMovieControlMode kControlMode = (FullScreenMovieControlMode)3;
    const FullScreenMovieScalingMode kScalingMode = (FullScreenMovieScalingMode)1;

    public string moviePath;
    EventHandler m_Elapsed;
    public int phase;
    public float wait = 1f;
    public float waitLeft;

    public event EventHandler Elapsed
    {
        add { lock (this) m_Elapsed += value; }
        remove { lock (this) m_Elapsed -= value; }
    }

    void Start()
    {
        phase = kIdle;
    }

    public void Play(string path)
    {
        path = MoviePaths.ForScreen(path);
        phase = kFadingOut;
        ScreenFader.Ensure().FadeTo(Color.black, kFadeTime, OnFadeDone, true);
        moviePath = path;
        if (OverlayHost.instance != null)
            OverlayHost.instance.Show(SwallowTouch);
    }

    // The graphs' name for Play.
    public void PlayMovie(string path)
    {
        Play(path);
    }

    static void SwallowTouch(Vector2 position)
    {
    }

    // Both fades end here: the first on a black, silent screen.
    void OnFadeDone()
    {
        if (phase == kFadingOut)
        {
            Debug.Log("TimerBehaviour: playing the movie " + moviePath);
            Handheld.PlayFullScreenMovie(moviePath, Color.black, kControlMode, kScalingMode);
            moviePath = null;
            phase = kWaiting;
            waitLeft = wait;
            return;
        }
        if (OverlayHost.instance != null)
            OverlayHost.instance.Hide();
    }

    void Update()
    {
        if (phase != kWaiting)
            return;
        waitLeft -= Time.deltaTime;
        if (waitLeft >= 0f)
            return;
        phase = kFadingIn;
        ScreenFader.Ensure().FadeBack(kFadeTime, OnFadeDone, true);
        EventHandler handlers = m_Elapsed;
        if (handlers != null)
            handlers(this, new EventArgs());
    }
}
