using OrdelEngine;

// The developer menu over the game, opened and closed with F1; made once
// and kept across level loads.
//
// Here so far: the singleton and its key. Its pages (snapshots, levels,
// pause, quality, language, hints) come with the menus.
public class DebugMenu : MonoBehaviour
{
    public const string kObjectName = "Debug Menu";
    const KeyCode kToggleKey = (KeyCode)282;

    public static DebugMenu instance;

    public string snapshotName = "snapshot";
    public bool shown;
    public int page;
    public int rowHeight = 30;

    public static void Create()
    {
        if (instance == null)
            new GameObject(kObjectName).AddComponent<DebugMenu>();
    }

    void Awake()
    {
        DontDestroyOnLoad(this);
        instance = this;
    }

    void Update()
    {
        if (Input.GetKeyDown(kToggleKey))
        {
            shown = !shown;
            page = 0;
        }
    }
}
