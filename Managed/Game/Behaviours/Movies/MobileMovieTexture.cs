using System;
using System.Runtime.InteropServices;
using OrdelEngine;

// The video-texture kit's behaviour: streams an Ogg Theora movie of the data
// folder's "Raw" folder into three luminance textures (luma, blue and red
// chroma) that its materials' YUV shader ("Movie/YUV") turns into colour.
// The movie's clock is the game's: each update decodes the frame due at the
// time played so far, so a headless run shows the same frames every time.
// Its sound track (when the file has one) is a game sound that starts with
// the first frame and pauses and stops with the pictures.
// The native half (the stream, the decoder and the uploads) is reached by
// the entries' names; the textures are made once per movie, never in a
// steady frame.
public class MobileMovieTexture : MonoBehaviour
{
    public delegate void MovieFinished(MobileMovieTexture movie);

    // The materials' texture properties, in plane order.
    public static readonly string[] kPlaneProperties = {"_YTex", "_CbTex", "_CrTex"};

    [DllImport("__Internal")]
    static extern IntPtr OpenStream(string path);
    [DllImport("__Internal")]
    static extern void CloseStream(IntPtr stream);
    [DllImport("__Internal")]
    static extern int GetPicWidth(IntPtr stream);
    [DllImport("__Internal")]
    static extern int GetPicHeight(IntPtr stream);
    [DllImport("__Internal")]
    static extern float GetAspectRatio(IntPtr stream);
    [DllImport("__Internal")]
    static extern int GetYStride(IntPtr stream);
    [DllImport("__Internal")]
    static extern int GetYHeight(IntPtr stream);
    [DllImport("__Internal")]
    static extern int GetUVStride(IntPtr stream);
    [DllImport("__Internal")]
    static extern int GetUVHeight(IntPtr stream);
    [DllImport("__Internal")]
    static extern int ReAllocTexture(uint texture, int width, int height);
    [DllImport("__Internal")]
    static extern void SetStreamPaused(IntPtr stream, int paused);
    [DllImport("__Internal")]
    static extern int DecodeAndUpload(IntPtr stream, double seconds, uint textureY, uint textureU, uint textureV);

    // The movie's file, relative to the data folder's "Raw" folder.
    public string m_Path;
    // The materials that show the movie; the renderer's own when empty.
    public Material[] m_MovieMaterials;
    public bool m_PlayAutomatically = true;
    public bool m_Loop;
    public float m_PlaySpeed = 1f;

    IntPtr stream;
    readonly Texture2D[] planes = new Texture2D[3];
    Material[] shownOn;
    double movieTime;
    float startTime = -1f;
    bool stopped = true;
    bool playFlag;
    MovieFinished m_Finished;

    // Raised at each end of the movie (not when it loops), with the movie.
    public event MovieFinished onFinished
    {
        add { lock (this) m_Finished += value; }
        remove { lock (this) m_Finished -= value; }
    }

    public string Path
    {
        get { return m_Path; }
        set { m_Path = value; }
    }

    // Decoding goes on only while it is set; clearing it pauses the movie
    // where it is.
    public bool play
    {
        get { return playFlag; }
        set
        {
            playFlag = value;
            PauseSound(false);
        }
    }

    public bool IsPlaying
    {
        get { return stream != IntPtr.Zero && !stopped && playFlag; }
    }

    public bool IsStopped
    {
        get { return stopped; }
    }

    // Seconds of the movie played.
    public double PlayPosition
    {
        get { return movieTime; }
    }

    public int Width
    {
        get { return stream != IntPtr.Zero ? GetPicWidth(stream) : 0; }
    }

    public int Height
    {
        get { return stream != IntPtr.Zero ? GetPicHeight(stream) : 0; }
    }

    public float AspectRatio
    {
        get { return stream != IntPtr.Zero ? GetAspectRatio(stream) : 0f; }
    }

    // The plane texture (0 luma, 1 blue chroma, 2 red chroma), null before a movie opened.
    public Texture2D GetPlaneTexture(int plane)
    {
        return plane >= 0 && plane < planes.Length ? planes[plane] : null;
    }

    void Start()
    {
        if (m_PlayAutomatically && stopped)
            Play();
    }

    // From the beginning: any open stream is closed and the file opened
    // again. A movie that cannot be opened stays stopped (the kit logs why).
    public void Play()
    {
        CloseMovie();
        movieTime = 0.0;
        playFlag = true;
        stopped = true;
        if (string.IsNullOrEmpty(m_Path))
        {
            Debug.LogWarning("MobileMovieTexture: " + name + " has no movie to play");
            return;
        }
        stream = OpenStream(m_Path);
        if (stream == IntPtr.Zero)
            return;
        MakePlaneTextures();
        ShowOnMaterials();
        stopped = false;
        startTime = Time.time;
        DecodeAndUpload(stream, 0.0, TextureName(0), TextureName(1), TextureName(2));
    }

    public void Stop()
    {
        CloseMovie();
        stopped = true;
    }

    void Update()
    {
        if (!IsPlaying)
            return;
        // The frame the movie starts in shows its first picture.
        if (Time.time == startTime)
            return;
        movieTime += Time.deltaTime * m_PlaySpeed;
        if (DecodeAndUpload(stream, movieTime, TextureName(0), TextureName(1), TextureName(2)) >= 0)
            return;
        if (m_Loop)
        {
            Play();
            return;
        }
        Stop();
        MovieFinished handlers = m_Finished;
        if (handlers != null)
            handlers(this);
    }

    // The game's pause holds the pictures (no updates come): the sound waits too.
    void OnApplicationPause(bool paused)
    {
        PauseSound(paused);
    }

    void PauseSound(bool gamePaused)
    {
        if (stream != IntPtr.Zero)
            SetStreamPaused(stream, gamePaused || !playFlag ? 1 : 0);
    }

    void OnDestroy()
    {
        CloseMovie();
        for (int i = 0; i < planes.Length; ++i)
        {
            if (planes[i] != null)
                Destroy(planes[i]);
            planes[i] = null;
        }
    }

    void CloseMovie()
    {
        if (stream != IntPtr.Zero)
            CloseStream(stream);
        stream = IntPtr.Zero;
    }

    uint TextureName(int plane)
    {
        return planes[plane] != null ? (uint)planes[plane].GetNativeTextureID() : 0u;
    }

    // Textures with sides of powers of two (as ES 1.1 needs) holding each
    // plane in their corner; made again only when a plane's size changes.
    void MakePlaneTextures()
    {
        for (int i = 0; i < planes.Length; ++i)
        {
            int width = NextPowerOfTwo(i == 0 ? GetYStride(stream) : GetUVStride(stream));
            int height = NextPowerOfTwo(i == 0 ? GetYHeight(stream) : GetUVHeight(stream));
            Texture2D plane = planes[i];
            if (plane != null && plane.width == width && plane.height == height)
                continue;
            if (plane != null)
                Destroy(plane);
            plane = new Texture2D(width, height, TextureFormat.Alpha8, false);
            plane.name = name + kPlaneProperties[i];
            plane.wrapMode = TextureWrapMode.Clamp;
            plane.filterMode = FilterMode.Bilinear;
            if (ReAllocTexture((uint)plane.GetNativeTextureID(), width, height) == 0)
                Debug.LogError("MobileMovieTexture: " + name + " cannot make its " + width + " x " + height + " plane texture");
            planes[i] = plane;
        }
    }

    // Every plane takes the same coordinates: the picture's share of the
    // luma texture, turned upside down (the planes hold the top row first).
    void ShowOnMaterials()
    {
        float u = planes[0].width > 0 ? (float)GetPicWidth(stream) / planes[0].width : 1f;
        float v = planes[0].height > 0 ? (float)GetPicHeight(stream) / planes[0].height : 1f;
        if (shownOn == null)
        {
            shownOn = m_MovieMaterials;
            if ((shownOn == null || shownOn.Length == 0) && renderer != null)
                shownOn = renderer.materials;
            if (shownOn == null || shownOn.Length == 0)
            {
                Debug.LogWarning("MobileMovieTexture: " + name + " has no material to show its movie on");
                shownOn = new Material[0];
            }
        }
        foreach (Material material in shownOn)
        {
            if (material == null)
                continue;
            for (int i = 0; i < planes.Length; ++i)
            {
                material.SetTexture(kPlaneProperties[i], planes[i]);
                material.SetTextureScale(kPlaneProperties[i], new Vector2(u, -v));
                material.SetTextureOffset(kPlaneProperties[i], new Vector2(0f, v));
            }
        }
    }

    static int NextPowerOfTwo(int value)
    {
        int size = 1;
        while (size < value && size < 4096)
            size <<= 1;
        return size;
    }
}
