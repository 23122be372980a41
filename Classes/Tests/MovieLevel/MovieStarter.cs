using OrdelEngine;

// Plays the level's movie full screen on the third frame, stretched over a
// green background, and logs the pause the movie brings and its end.
public class MovieStarter : MonoBehaviour
{
    int m_Frame;

    void Update()
    {
        ++m_Frame;
        if (m_Frame == 3)
        {
            Debug.Log("MOVIE START");
            Handheld.PlayFullScreenMovie("clip.ogv", Color.green, FullScreenMovieControlMode.Hidden,
                                         FullScreenMovieScalingMode.AspectFit);
        }
    }

    void OnApplicationPause(bool paused)
    {
        Debug.Log("MOVIE PAUSE " + paused);
    }
}
