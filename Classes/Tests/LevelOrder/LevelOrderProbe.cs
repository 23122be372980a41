using OrdelEngine;

// Logs the messages a behaviour gets as "LEVEL <object> <message>" (with the
// level index for OnLevelWasLoaded). The one marked `keep` survives level
// loads and, on the frames given, loads the second level: at once, then in
// the background.
public class LevelOrderProbe : MonoBehaviour
{
    public bool keep;
    public int loadAtFrame = -1;
    public int loadAsyncAtFrame = -1;
    int m_Frame;
    int m_FrameLoaded = -1;

    void Say(string what)
    {
        Debug.Log("LEVEL " + gameObject.name + " " + what);
    }

    void Awake()
    {
        Say("Awake");
        if (keep)
            DontDestroyOnLoad(gameObject);
    }

    void OnEnable()
    {
        Say("OnEnable");
    }

    void Start()
    {
        Say("Start");
    }

    void OnLevelWasLoaded(int level)
    {
        Say("OnLevelWasLoaded " + level);
        if (keep)
            m_FrameLoaded = m_Frame;
    }

    void OnRenderObject()
    {
        if (m_FrameLoaded < 0)
            return;
        Say("first drawn in its level's frame " + (m_Frame - m_FrameLoaded));
        m_FrameLoaded = -1;
    }

    void Update()
    {
        ++m_Frame;
        if (m_Frame == loadAtFrame)
        {
            Say("loads level 1");
            Application.LoadLevel(1);
        }
        if (m_Frame == loadAsyncAtFrame)
        {
            Say("loads level 1 in the background");
            Application.LoadLevelAsync(1);
        }
    }
}
