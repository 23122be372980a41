using OrdelEngine;

// The main menu's first page, laid out by the saved progress: a fresh game
// shows its first pair of buttons; a game under way, or one whose levels
// are partly done, its continue button (captioned by whether a saved game
// waits) and the rest; a game whose levels are all done its last set.
public class MenuProgressLayout : MonoBehaviour
{
    public const string kContinueCaption = "menu continue";
    public const string kPlayCaption = "menu play";
    const int kAllLevelsDone = 3;

    public GameObject elementA;
    public GameObject elementB;
    public GameObject elementC;
    public GameObject elementD;
    public GameObject elementE;
    public GameObject elementF;

    // One row a case: which of A to F show, and which one is captioned.
    static readonly bool[][] kLayouts = {
        new bool[] {true, false, false, false, false, true},
        new bool[] {false, false, true, false, true, true},
        new bool[] {false, true, false, true, true, true},
    };

    public void Show()
    {
        UiTools.SetActive(gameObject, true);
        LevelManager levels = LevelManager.instance;
        bool hasProgress = levels != null && levels.HasSavedGame();
        int last = levels != null ? levels.HighestCompleted : -1;
        int layout = !hasProgress && last < 0 ? 0 : (last < kAllLevelsDone ? 1 : 2);
        GameObject[] elements = {elementA, elementB, elementC, elementD, elementE, elementF};
        for (int i = 0; i < elements.Length; ++i)
            UiTools.SetActive(elements[i], kLayouts[layout][i]);
        GameObject captioned = layout == 1 ? elementC : (layout == 2 ? elementB : null);
        if (captioned != null)
            HudController.SetLocalizedText(captioned.GetComponentInChildren<LabelWidget>(),
                                           hasProgress ? kContinueCaption : kPlayCaption);
        Debug.Log("MenuProgressLayout: layout " + layout + (hasProgress ? ", a saved game waits" : ""));
    }
}
