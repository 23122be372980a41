using System;
using OrdelEngine;

// A movie over the whole screen, inside the game: it plays on the movie
// texture of the same object, drawn through the overlay's material, until
// the player touches the screen; the touch goes no further, and the overlay
// closes and raises Closed. The graphs open it and wait for Closed.
public class ScreenOverlay : MonoBehaviour
{
    public Material material;
    public Texture texture;
    public MobileMovieTexture movie;
    EventHandler m_Closed;

    public event EventHandler Closed
    {
        add { lock (this) m_Closed += value; }
        remove { lock (this) m_Closed -= value; }
    }

    // Closed until opened (Awake, so an Open in the first frame holds).
    void Awake()
    {
        enabled = false;
        movie = GetComponent<MobileMovieTexture>();
    }

    public void Open(string path)
    {
        enabled = true;
        path = MoviePaths.ForScreen(path);
        if (movie != null)
        {
            movie.Path = path;
            movie.enabled = true;
            movie.Play();
        }
        else
            Debug.LogWarning("ScreenOverlay: " + name + " has no movie texture to play " + path);
        OverlayHost host = OverlayHost.instance;
        if (host == null)
        {
            // Nothing could deliver the touch that closes it.
            Debug.LogError("ScreenOverlay: no touch router in the scene; " + name + " closes at once");
            Close();
            return;
        }
        host.Show(OnTouch);
    }

    void OnTouch(Vector2 position)
    {
        Close();
    }

    public void Close()
    {
        if (movie != null)
        {
            movie.Stop();
            movie.enabled = false;
        }
        if (OverlayHost.instance != null)
            OverlayHost.instance.Hide();
        enabled = false;
        EventHandler handlers = m_Closed;
        if (handlers != null)
            handlers(this, new EventArgs());
    }

    void OnGUI()
    {
        if (Event.current.type != EventType.Repaint || material == null)
            return;
        Texture shown = texture != null ? texture : (movie != null ? movie.GetPlaneTexture(0) : null);
        if (shown != null)
            Graphics.DrawTexture(new Rect(0f, 0f, Screen.width, Screen.height), shown, material);
    }
}
