using System.Collections.Generic;
using OrdelEngine;

// Carries the player through the game's levels: the level scenes in play order
// and how far the player got (player preferences), the loads behind a fade to
// black with a loading image, what each level restores when it starts (its
// saved state, its alternate state, or nothing), and the way back to the menu.
// Kept across level loads; made by the first level scene's view manager when
// missing.
public class LevelManager : MonoBehaviour
{
    public const string kMarkerKey = "ProgressMarker";
    public const string kHighestCompletedKey = "ProgressHighestCompleted";
    public const string kNextLevelKey = "ProgressNextLevel";
    public const string kMenuScene = "MainMenu";
    public const string kAlternateMenuScene = "MainMenuLite";
    public const string kLoadingImageResource = "LoadingImage";

    public const int kRestoreSaved = 0;
    public const int kRestoreNothing = 1;
    public const int kRestoreAlternate = 2;

    public const int kToMenu = 0;
    public const int kToLevel = 1;
    public const int kRestart = 2;
    public const int kIdle = 3;

    public static LevelManager instance;

    public List<LevelEntry> levels = new List<LevelEntry>();
    public LevelProgress progress = new LevelProgress();
    public AsyncOperation loadOperation;
    public Texture loadingImage;
    public int startMode;
    public int menuPage = 4;
    public int phase = kIdle;
    public int currentLevel;

    // The game's pause is kept at hand with the level manager, across levels.
    // A level that carries a level manager of its own, entered again, brings
    // a second: the one that holds the player's progress goes on.
    void Awake()
    {
        if (instance != null && instance != this)
        {
            Destroy(gameObject);
            return;
        }
        DontDestroyOnLoad(this);
        GameUtil.Assert(instance == null, "LevelManager: a second level manager");
        instance = this;
        if (GetComponent<PauseController>() == null && PauseController.instance == null)
            gameObject.AddComponent<PauseController>();
    }

    void OnDestroy()
    {
        if (instance == this)
            instance = null;
    }

    void Start()
    {
        LoadProgress();
    }

    public void LoadLevel(int index, bool alternate)
    {
        currentLevel = index;
        startMode = alternate ? kRestoreAlternate : kRestoreNothing;
        phase = kToLevel;
        BeginTransition();
    }

    public void ContinueGame()
    {
        currentLevel = progress.nextLevel;
        startMode = kRestoreSaved;
        phase = kToLevel;
        BeginTransition();
    }

    public void ResumeProgress()
    {
        ContinueGame();
    }

    public void StartFromProgress()
    {
        SaveProgress();
        ContinueGame();
    }

    // The level again, nothing restored.
    public void RestartLevel()
    {
        phase = kRestart;
        BeginTransition();
    }

    public void ReturnToMenu()
    {
        menuPage = startMode != kRestoreSaved ? 0 : 2;
        phase = kToMenu;
        BeginTransition();
    }

    public void AdvanceLevel()
    {
        if (startMode != kRestoreSaved)
        {
            menuPage = 0;
            phase = kToMenu;
        }
        else if (currentLevel == levels.Count - 1)
        {
            menuPage = 1;
            phase = kToMenu;
        }
        else
        {
            currentLevel = progress.nextLevel;
            startMode = kRestoreSaved;
            phase = kToLevel;
        }
        BeginTransition();
    }

    // Only a level played from the saved game counts.
    public void CompleteLevel()
    {
        if (startMode != kRestoreSaved)
            return;
        int last = levels.Count - 1;
        progress.highestCompleted = Mathf.Min(last, Mathf.Max(currentLevel, progress.highestCompleted));
        bool wasLast = currentLevel == last;
        progress.nextLevel = wasLast ? 0 : currentLevel + 1;
        if (wasLast)
            DeleteSavedStates();
        SaveProgress();
    }

    // The saved state of every level of the list: the game's own files in
    // the persistent-data folder, and nothing else there.
    public void DeleteSavedStates()
    {
        if (SaveGameManager.instance == null)
            return;
        for (int i = 0; i < levels.Count; ++i)
            SaveGameManager.instance.DeleteSaveFiles(levels[i].sceneName);
    }

    public bool HasSavedGame()
    {
        if (progress.nextLevel > 0)
            return true;
        return levels.Count > 0 && SaveGameManager.instance != null && SaveGameManager.instance.SaveExists(levels[0].sceneName);
    }

    // The erased store reaches the disk at once, as progress does: a new
    // game cut off before the next quit does not bring the old one back.
    public void EraseProgress()
    {
        DeleteSavedStates();
        PlayerPrefs.DeleteAll();
        PlayerPrefs.Save();
        progress = new LevelProgress();
    }

    // Progress naming a level the game does not have (a damaged file, or a
    // game with fewer levels than the one that stored it) would lead
    // Continue nowhere for good: it is a fresh start at the first level,
    // said once and written back.
    public void LoadProgress()
    {
        progress = new LevelProgress();
        int marker = PlayerPrefs.GetInt(kMarkerKey, -1);
        if (marker == -1)
            return;
        progress.progressMarker = marker;
        progress.highestCompleted = PlayerPrefs.GetInt(kHighestCompletedKey, -1);
        progress.nextLevel = PlayerPrefs.GetInt(kNextLevelKey, 0);
        int last = levels.Count - 1;
        if (last < 0 || (progress.nextLevel >= 0 && progress.nextLevel <= last &&
                         progress.highestCompleted >= -1 && progress.highestCompleted <= last))
            return;
        Debug.LogWarning("LevelManager: the saved progress (level " + progress.nextLevel + " next, " + progress.highestCompleted +
                         " the highest completed) names a level the game does not have (it has " + levels.Count +
                         "); the game starts afresh at the first level");
        progress = new LevelProgress();
        SaveProgress();
    }

    // The marker last: a progress cut short reads as none stored. Then the
    // store is written out (whole, under a temporary name renamed over the
    // old file) rather than at the next pause or quit, so a player whose
    // game is killed or crashes after a level's end still goes on from the
    // next level.
    public void SaveProgress()
    {
        PlayerPrefs.SetInt(kHighestCompletedKey, progress.highestCompleted);
        PlayerPrefs.SetInt(kNextLevelKey, progress.nextLevel);
        PlayerPrefs.SetInt(kMarkerKey, progress.progressMarker);
        PlayerPrefs.Save();
    }

    public List<LevelEntry> Levels
    {
        get { return levels; }
    }

    public int HighestCompleted
    {
        get { return progress.highestCompleted; }
    }

    public int MenuPage
    {
        get { return menuPage; }
    }

    public int StartMode
    {
        get { return startMode; }
    }

    public int CurrentLevel
    {
        get { return currentLevel; }
    }

    // The new level's view manager, on its first update: the level's
    // savables register, then what the start mode says is restored.
    public void StartLevel()
    {
        SaveGameManager saves = SaveGameManager.instance;
        if (saves != null)
            saves.RegisterAll();
        string sceneName = CurrentSceneName();
        if (saves != null && sceneName != null && phase != kRestart)
        {
            if (startMode == kRestoreSaved)
                saves.Load(sceneName);
            else if (startMode == kRestoreAlternate)
                saves.LoadAlternate(sceneName);
        }
        ViewManager view = ViewManager.instance;
        GameUtil.Assert(view == null || sceneName == view.levelName, "LevelManager: the level's name is not its scene's");
    }

    // A level scene opened directly: it restores nothing, and it is the last
    // entry of its name in the list.
    public void AdoptCurrentLevel()
    {
        startMode = kRestoreNothing;
        string levelName = ViewManager.instance != null ? ViewManager.instance.levelName : null;
        currentLevel = -1;
        for (int i = 0; i < levels.Count; ++i)
        {
            if (levels[i] != null && levels[i].sceneName == levelName)
                currentLevel = i;
        }
        GameUtil.Assert(currentLevel != -1, "LevelManager: no level " + levelName + " in the level list");
    }

    string CurrentSceneName()
    {
        if (currentLevel < 0 || currentLevel >= levels.Count || levels[currentLevel] == null)
            return null;
        return levels[currentLevel].sceneName;
    }

    void BeginTransition()
    {
        ScreenFader.Create();
        loadingImage = Resources.Load(kLoadingImageResource, typeof(Texture2D)) as Texture2D;
        ScreenFader.instance.SetOverlayImage(loadingImage, 256f, 256f);
        ScreenFader.instance.FadeTo(Color.black, 1f, OnFadedOut, false);
    }

    void OnFadedOut()
    {
        switch (phase)
        {
            case kToMenu:
                LoadMenu();
                break;
            case kToLevel:
            case kRestart:
                string sceneName = CurrentSceneName();
                if (sceneName != null)
                    Load(sceneName);
                else
                {
                    Debug.LogError("LevelManager: there is no level " + currentLevel + " in the level list; back to the menu");
                    LoadMenu();
                }
                break;
            case kIdle:
                Debug.LogError("LevelManager: a fade ended with nothing to load; back to the menu");
                LoadMenu();
                break;
        }
    }

    void LoadMenu()
    {
        Load(GlobalSettings.flag ? kAlternateMenuScene : kMenuScene);
    }

    // A scene the build does not hold loads nothing: the screen comes back
    // on the level it covered instead of staying black.
    void Load(string sceneName)
    {
        loadOperation = Application.LoadLevelAsync(sceneName);
        if (loadOperation == null)
        {
            Debug.LogError("LevelManager: the game has no scene " + sceneName);
            ScreenFader.instance.FadeBack(2f, OnFadedIn, false);
        }
    }

    void Update()
    {
        if (loadOperation != null && loadOperation.isDone)
        {
            loadOperation = null;
            ScreenFader.instance.FadeBack(2f, OnFadedIn, false);
        }
    }

    void OnFadedIn()
    {
        phase = kIdle;
        if (ScreenFader.instance != null)
            ScreenFader.instance.SetOverlayImage(null, 0f, 0f);
        if (loadingImage != null)
            Resources.UnloadAsset(loadingImage);
        loadingImage = null;
    }
}
