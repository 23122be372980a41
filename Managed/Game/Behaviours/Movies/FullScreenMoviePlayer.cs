// The movie interlude under the name some graphs know it by (PlayMovie, Elapsed).
public class FullScreenMoviePlayer : TimerBehaviour
{
}
