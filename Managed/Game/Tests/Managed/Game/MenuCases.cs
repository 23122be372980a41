using System.Globalization;
using System.Text;
using OrdelEngine;

namespace OrdelTests
{
    // MenuRoom's title menu, its pages and the level manager it made.
    public static class MenuCases
    {
        static MainMenu Menu
        {
            get { return GameObject.Find("Menu").GetComponent<MainMenu>(); }
        }

        static LevelManager Levels
        {
            get { return LevelManager.instance; }
        }

        // Game time running, whatever a test before left paused.
        public static void RunTime() { Time.timeScale = 1f; }

        // The menu's page for the next load of its room.
        public static void SetMenuPage(int page) { Levels.menuPage = page; }

        // The progress the main page is laid out by, with or without the
        // first level's state file.
        public static void SetProgress(int nextLevel, int highestCompleted, bool stateFile)
        {
            LevelManager levels = Levels;
            levels.progress.nextLevel = nextLevel;
            levels.progress.highestCompleted = highestCompleted;
            if (stateFile)
                System.IO.File.WriteAllText(System.IO.Path.Combine(Application.persistentDataPath, levels.levels[0].sceneName +
                                                                                                    SaveFiles.kStateSuffix), "<saved/>");
            else
                SaveGameManager.instance.DeleteSaveFiles(levels.levels[0].sceneName);
        }

        // The game-wide objects the menu made are gone again.
        public static void TearDown()
        {
            if (LevelManager.instance != null)
                OrdelEngine.Object.DestroyImmediate(LevelManager.instance.gameObject);
            ScreenFader.instance.FadeBack(0f, null, false);
        }

        // "page transition next input alpha".
        public static string State()
        {
            MainMenu menu = Menu;
            WidgetTint tint = null;
            foreach (Component page in new Component[] {menu.page0, menu.page1, menu.page2, menu.page3, menu.page4})
            {
                if (page.gameObject.active)
                    tint = page.GetComponent<WidgetTint>();
            }
            return string.Format(CultureInfo.InvariantCulture, "{0} {1} {2} {3} {4:0.##}", menu.currentPage, menu.transition, menu.nextPage,
                                 menu.menuInput.enabled ? "input" : "-", tint != null ? tint.Alpha : -1f);
        }

        // The parts shown: splash, root and the pages by number.
        public static string Shown()
        {
            MainMenu menu = Menu;
            StringBuilder text = new StringBuilder();
            text.Append(menu.splash.gameObject.active ? "splash" : "-").Append(menu.menuRoot.gameObject.active ? " root" : " -");
            Component[] pages = {menu.page0, menu.page1, menu.page2, menu.page3, menu.page4};
            for (int i = 0; i < pages.Length; ++i)
            {
                if (pages[i].gameObject.active)
                    text.Append(" ").Append(i);
            }
            return text.ToString();
        }

        public static void SetPage(int page) { Menu.SetPage(page, true); }
        public static void Press(string handler) { Menu.gameObject.SendMessage(handler); }
        public static int DeviceRoute(int generation) { return MainMenu.DeviceRoute(generation); }
        public static int FaderState() { return ScreenFader.instance.state; }
        public static int CameraState() { return GameObject.Find("Menu Camera").GetComponent<ControlManagerBase>().state; }

        // The main page's elements shown, and the text of the one the layout captions (B or C).
        public static string Layout()
        {
            MenuProgressLayout layout = Menu.page0;
            StringBuilder text = new StringBuilder();
            GameObject[] elements = {layout.elementA, layout.elementB, layout.elementC, layout.elementD, layout.elementE, layout.elementF};
            string caption = string.Empty;
            for (int i = 0; i < elements.Length; ++i)
            {
                if (!elements[i].active)
                    continue;
                text.Append((char)('A' + i));
                if (i == 1 || i == 2)
                    caption = elements[i].GetComponentInChildren<LabelWidget>().text;
            }
            return text + " " + caption;
        }

        // The heights of the main page's shown elements, top to bottom.
        public static string Column()
        {
            Transform page = Menu.page0.transform;
            StringBuilder text = new StringBuilder();
            for (int i = 0; i < page.childCount; ++i)
            {
                Transform element = page.GetChild(i);
                if (element.gameObject.active)
                    text.Append(text.Length > 0 ? " " : "").Append(element.localPosition.y.ToString("0.##", CultureInfo.InvariantCulture));
            }
            return text.ToString();
        }

        public static void ShowLayout()
        {
            foreach (LabelWidget label in Menu.page0.GetComponentsInChildren<LabelWidget>(true))
                label.text = string.Empty;
            Menu.page0.Show();
        }

        public static string Chapters()
        {
            StringBuilder text = new StringBuilder();
            foreach (GameObject button in Menu.page1.buttons)
                text.Append(button.active ? (button.collider.enabled ? "+" : "o") : ".");
            return text.ToString();
        }

        public static void ShowChapters() { Menu.page1.Show(); }

        // A list of that many levels ("Level 0", "Level 1", ...).
        public static void SetLevelCount(int count)
        {
            Levels.levels.Clear();
            for (int i = 0; i < count; ++i)
                Levels.levels.Add(new LevelEntry {sceneName = "Level " + i});
        }

        // The chapter button's handler, as its button calls it by name: "level startMode phase".
        public static string SelectChapter(int button)
        {
            Menu.page1.gameObject.SendMessage("OnSelectLevel" + button);
            string chosen = Levels.currentLevel + " " + Levels.startMode + " " + Levels.phase;
            ScreenFader.instance.FadeBack(0f, null, false);
            Levels.phase = LevelManager.kIdle;
            return chosen;
        }
        public static void SkipIntro() { Menu.page2.OnSkip(); }
    }
}
