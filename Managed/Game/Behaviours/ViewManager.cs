using OrdelEngine;

// The level scene's central behaviour: who gets each touch, which view the
// camera is in, the input lock, the level's start-up and its per-frame save.
public class ViewManager : MonoBehaviour
{
    public const string kPlaceholderLevelName = "Unnamed level";

    public static ViewManager instance;

    public MessageList controllerTouches;
    public ViewPoint currentView;
    public string levelName = kPlaceholderLevelName;

    public ViewPoint CurrentView
    {
        get { return currentView; }
    }

    void Awake()
    {
        instance = this;
    }

    void LateUpdate()
    {
        if (SaveGameManager.instance != null)
            SaveGameManager.instance.SaveIfRequested();
    }
}
