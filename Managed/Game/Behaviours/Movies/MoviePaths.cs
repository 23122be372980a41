using OrdelEngine;

// The movies' one naming rule: on a 16:9 screen the wide-screen variant is
// played, found under the same path in the "Wide" folder ("Wide/Movies/
// intro.ogv" for "Movies/intro.ogv"); any other screen plays the path as it
// is. Both movie players follow it.
public static class MoviePaths
{
    public const string kWideScreenPrefix = "Wide/";

    public static string ForScreen(string path)
    {
        // Without a main camera the screen's shape is unknown: the plain movie.
        if (path == null || Camera.main == null || GameUtil.GetAspectClass() != 1)
            return path;
        return kWideScreenPrefix + path;
    }
}
