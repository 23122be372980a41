using System;
using System.Collections.Generic;
using OrdelEngine;

// The developer menu over the game, opened and closed with F1 and made
// once, kept across level loads: snapshots of the saved state to save,
// load and delete, the levels, the pause, the graphics quality, the
// language, and the hints' and puzzles' diagnostics. Each page is a column
// of full-width buttons, given below as a table of rows.
public class DebugMenu : MonoBehaviour
{
    public const string kObjectName = "Debug Menu";
    public const string kSaveLabel = "Save snapshot";
    public static readonly string[] kLanguages = {"English", "French", "German", "Italian", "Portuguese", "Spanish"};
    const KeyCode kToggleKey = (KeyCode)282;
    const string kQualityA = "Fastest";
    const string kQualityB = "Fantastic";
    const int kPages = 7;

    // A button: its label, what it does, and the page it leads to (-1: stay)
    // or whether it closes the menu after.
    public class Row
    {
        public string label;
        public Action action;
        public int nextPage = -1;
        public bool close;
    }

    public static DebugMenu instance;

    public string snapshotName = "snapshot";
    public bool shown;
    public int page;
    public int rowHeight = 30;
    List<Row>[] fixedPages;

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

    void OnDestroy()
    {
        if (instance == this)
            instance = null;
    }

    void Update()
    {
        if (Input.GetKeyDown(kToggleKey))
        {
            shown = !shown;
            page = 0;
        }
    }

    static Row Go(string label, int nextPage)
    {
        Row row = new Row();
        row.label = label;
        row.nextPage = nextPage;
        return row;
    }

    static Row Do(string label, Action action, bool close)
    {
        Row row = new Row();
        row.label = label;
        row.action = action;
        row.close = close;
        return row;
    }

    static Row Close(string label)
    {
        return Do(label, null, true);
    }

    void BuildFixedPages()
    {
        fixedPages = new List<Row>[kPages];
        fixedPages[0] = new List<Row> {
            Go("Load snapshot", 2), Go(kSaveLabel, 1), Go("Delete snapshot", 3), Go("Levels", 4),
            Do("Return to the menu", ReturnToMenu, true), Go("Diagnostics", 5), Do("Pause", TogglePause, false), Close("Close"),
        };
        fixedPages[1] = new List<Row> {
            Do(kSaveLabel, SaveSnapshot, true), Do("Request a save", RequestSave, true), Go("Back", 0),
        };
        fixedPages[4] = new List<Row>();
        for (int i = 0; i < 4; ++i)
        {
            int level = i;
            fixedPages[4].Add(Do("Level " + (i + 1), delegate { LoadLevel(level); }, true));
        }
        fixedPages[4].Add(Go("Back", 0));
        fixedPages[5] = new List<Row> {
            Do("List puzzle items", ListPuzzleItems, false), Do("Quick hints", QuickHints, true), Do("Dump hints", DumpHints, true),
            Do("Quality " + kQualityA, delegate { SelectQuality(kQualityA); }, true),
            Do("Quality " + kQualityB, delegate { SelectQuality(kQualityB); }, true), Do("Finish the level", FinishLevel, true),
            Do("Continue saved progress", ResumeProgress, true), Go("Languages", 6), Go("Back", 0),
        };
        fixedPages[6] = new List<Row>();
        foreach (string language in kLanguages)
        {
            string key = language;
            fixedPages[6].Add(Do(key, delegate { LocalizedStrings.instance.currentLanguage = key; }, true));
        }
        fixedPages[6].Add(Go("Back", 5));
    }

    // The page's buttons, top to bottom; the snapshot pages list what is there now.
    public List<Row> Rows(int pageIndex)
    {
        if (fixedPages == null)
            BuildFixedPages();
        if (pageIndex != 2 && pageIndex != 3)
            return pageIndex >= 0 && pageIndex < kPages ? fixedPages[pageIndex] : new List<Row>();
        List<Row> rows = new List<Row>();
        string[] snapshots = Snapshots();
        bool loading = pageIndex == 2;
        foreach (string file in snapshots)
        {
            string name = file;
            rows.Add(loading ? Do(name, delegate { LoadSnapshot(name); }, true) : Do(name, delegate { DeleteSnapshot(name); }, true));
        }
        if (!loading)
            rows.Add(Do("Delete all", DeleteAllSnapshots, true));
        rows.Add(Go("Back", 0));
        return rows;
    }

    public void Run(Row row)
    {
        if (row.action != null)
            row.action();
        if (row.nextPage >= 0)
            page = row.nextPage;
        if (row.close)
            shown = false;
    }

    // The button of that label on the page shown now, as a click on it.
    public bool Press(string label)
    {
        List<Row> rows = Rows(page);
        for (int i = 0; i < rows.Count; ++i)
        {
            if (rows[i].label == label)
            {
                Run(rows[i]);
                return true;
            }
        }
        return false;
    }

    void OnGUI()
    {
        if (!shown || page < 0 || page >= kPages)
            return;
        Rect rect = new Rect(0f, 0f, Screen.width, rowHeight);
        if (page == 1)
        {
            snapshotName = GUI.TextField(rect, snapshotName);
            rect.y += rowHeight;
        }
        List<Row> rows = Rows(page);
        for (int i = 0; i < rows.Count; ++i)
        {
            if (GUI.Button(rect, rows[i].label))
            {
                Run(rows[i]);
                return;
            }
            rect.y += rowHeight;
        }
    }

    static string[] Snapshots()
    {
        return SaveGameManager.instance != null ? SaveGameManager.instance.ListSnapshots() : new string[0];
    }

    static void ReturnToMenu()
    {
        if (LevelManager.instance != null)
            LevelManager.instance.ReturnToMenu();
    }

    static void TogglePause()
    {
        PauseController pause = PauseController.instance;
        if (pause != null)
            pause.SetPaused(!pause.IsPaused(), true);
    }

    // The typed name goes through the save manager's check of every saved
    // file's name: one plain path component.
    void SaveSnapshot()
    {
        if (SaveGameManager.instance != null)
            SaveGameManager.instance.SaveSnapshot(snapshotName);
    }

    static void RequestSave()
    {
        if (SaveGameManager.instance != null)
            SaveGameManager.instance.RequestSave();
    }

    static void LoadSnapshot(string file)
    {
        if (SaveGameManager.instance != null)
            SaveGameManager.instance.LoadSnapshot(file);
    }

    static void DeleteSnapshot(string file)
    {
        if (SaveGameManager.instance != null)
            SaveGameManager.instance.DeleteSnapshot(file);
    }

    static void DeleteAllSnapshots()
    {
        foreach (string file in Snapshots())
            DeleteSnapshot(file);
    }

    static void LoadLevel(int index)
    {
        if (LevelManager.instance != null)
            LevelManager.instance.LoadLevel(index, false);
    }

    static void QuickHints()
    {
        if (ActiveObjectRegistry.instance != null)
            ActiveObjectRegistry.instance.SetQuickHints();
    }

    static void DumpHints()
    {
        if (ActiveObjectRegistry.instance != null)
            ActiveObjectRegistry.instance.DumpToLog();
    }

    static void FinishLevel()
    {
        if (ViewManager.instance != null)
            ViewManager.instance.FinishLevel();
    }

    static void ResumeProgress()
    {
        if (LevelManager.instance != null)
            LevelManager.instance.ResumeProgress();
    }

    // Every level of that name is selected in turn: the last one stays.
    public static void SelectQuality(string qualityName)
    {
        string[] names = QualitySettings.names;
        for (int i = 0; i < names.Length; ++i)
        {
            if (names[i] == qualityName)
                QualitySettings.SetQualityLevel(i);
        }
    }

    // The active puzzle items on the main camera's layer, marked and logged.
    static void ListPuzzleItems()
    {
        Debug.Log("DebugMenu: active puzzle items");
        Camera main = Camera.main;
        OrdelEngine.Object[] items = FindObjectsOfType(typeof(PuzzleItem));
        for (int i = 0; i < items.Length; ++i)
        {
            PuzzleItem item = (PuzzleItem)items[i];
            if (item.state != PuzzleItem.kActive || main == null || item.gameObject.layer != main.gameObject.layer)
                continue;
            GameUtil.DrawPointMarker(item.transform.position, 0.2f, 60f);
            Debug.Log(item.name);
        }
        Debug.Log("DebugMenu: end of the list");
    }
}
