using System.Collections.Generic;
using OrdelEngine;

// The menu's chapter page: one button per level in the level list, and the
// level chosen started from its beginning. A handler per level of the
// game's list, up to eight (the page's buttons name them by their index).
public class ChapterButtonList : MonoBehaviour
{
    public List<GameObject> buttons = new List<GameObject>();

    public void Show()
    {
        UiTools.SetActive(gameObject, true);
        LevelManager levels = LevelManager.instance;
        if (GlobalSettings.flag || levels == null)
            return;
        GameUtil.Assert(levels.levels.Count <= buttons.Count, "ChapterButtonList: more levels than buttons");
        for (int i = 0; i < buttons.Count; ++i)
        {
            GameObject button = buttons[i];
            if (button == null)
                continue;
            bool shown = i < levels.levels.Count;
            UiTools.SetActive(button, shown);
            if (shown && button.collider != null)
                button.collider.enabled = true;
        }
    }

    static void Select(int level)
    {
        if (LevelManager.instance != null)
            LevelManager.instance.LoadLevel(level, false);
    }

    public void OnSelectLevel0() { Select(0); }
    public void OnSelectLevel1() { Select(1); }
    public void OnSelectLevel2() { Select(2); }
    public void OnSelectLevel3() { Select(3); }
    public void OnSelectLevel4() { Select(4); }
    public void OnSelectLevel5() { Select(5); }
    public void OnSelectLevel6() { Select(6); }
    public void OnSelectLevel7() { Select(7); }
}
