using OrdelEngine;

// Pause/resume for the movie texture beside it, as a square button at the
// top left of the screen (pressed after the end, it replays the movie), with a
// log line whenever the movie ends.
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
