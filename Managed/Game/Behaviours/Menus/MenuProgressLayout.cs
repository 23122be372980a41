using OrdelEngine;

// The main menu's first page, laid out by the saved progress: a fresh game
// shows its first pair of buttons; a game under way, or one whose levels
// are partly done, its continue button (captioned by whether a saved game
// waits) and the rest; a game whose levels are all done its last set.
// With a column pitch the page's shown buttons then close up into one
// column that many points apart, about the middle of the column as it was
// authored, so a button left out leaves no gap.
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
    public float columnPitch;

    float columnMiddle;
    bool columnMeasured;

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
        CloseUpTheColumn();
        Debug.Log("MenuProgressLayout: layout " + layout + (hasProgress ? ", a saved game waits" : ""));
    }

    // The page's own buttons, shown ones in their order, centred on the
    // authored column's middle (read once, before anything moved).
    void CloseUpTheColumn()
    {
        if (columnPitch <= 0f)
            return;
        Transform page = transform;
        if (!columnMeasured)
        {
            columnMeasured = true;
            float top = float.MinValue, bottom = float.MaxValue;
            for (int i = 0; i < page.childCount; ++i)
            {
                float y = page.GetChild(i).localPosition.y;
                top = Mathf.Max(top, y);
                bottom = Mathf.Min(bottom, y);
            }
            columnMiddle = page.childCount > 0 ? (top + bottom) * 0.5f : 0f;
        }
        int shown = 0;
        for (int i = 0; i < page.childCount; ++i)
        {
            if (page.GetChild(i).gameObject.active)
                ++shown;
        }
        float y0 = columnMiddle + columnPitch * (shown - 1) * 0.5f;
        int row = 0;
        for (int i = 0; i < page.childCount; ++i)
        {
            Transform button = page.GetChild(i);
            if (!button.gameObject.active)
                continue;
            Vector3 at = button.localPosition;
            button.localPosition = new Vector3(at.x, y0 - columnPitch * row++, at.z);
        }
    }
}
