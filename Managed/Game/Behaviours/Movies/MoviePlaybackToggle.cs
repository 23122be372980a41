using OrdelEngine;

// A square button in the screen's top-left corner that pauses and resumes
// the movie texture beside it (and starts it again once it has ended), and
// a log line at each end of the movie.
public class MoviePlaybackToggle : MonoBehaviour
{
    const string kPauseCaption = "Pause";
    const string kPlayCaption = "Play";

    public MobileMovieTexture movie;

    void Start()
    {
        movie = GetComponent<MobileMovieTexture>();
        if (movie != null)
            movie.onFinished += OnMovieFinished;
        else
            Debug.LogWarning("MoviePlaybackToggle: " + name + " has no movie texture to toggle");
    }

    void OnDestroy()
    {
        if (movie != null)
            movie.onFinished -= OnMovieFinished;
    }

    public void OnMovieFinished(MobileMovieTexture finished)
    {
        Debug.Log(finished.Path + " has finished playing");
    }

    void OnGUI()
    {
        DrawToggle();
    }

    public void DrawToggle()
    {
        if (movie == null)
            return;
        bool playing = movie.IsPlaying;
        if (!GUI.Button(new Rect(0f, 0f, 100f, 100f), playing ? kPauseCaption : kPlayCaption))
            return;
        if (playing)
            movie.play = false;
        else if (!movie.play)
            movie.play = true;
        else
            movie.Play();
    }
}
