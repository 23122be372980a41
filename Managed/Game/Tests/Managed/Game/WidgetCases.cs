using System.Globalization;
using System.Text;
using OrdelEngine;

namespace OrdelTests
{
    // HudRoom's small widget behaviours and its in-game menu.
    public static class WidgetCases
    {
        static WidgetAlphaPulse Pulse
        {
            get { return GameObject.Find("Pulse Panel").GetComponent<WidgetAlphaPulse>(); }
        }

        // The alphas of the panel's widgets and of any added later, and the game time.
        public static string PulseAlphas()
        {
            StringBuilder text = new StringBuilder();
            foreach (UIWidget widget in GameObject.Find("Pulse Panel").GetComponentsInChildren<UIWidget>(true))
                text.Append(text.Length > 0 ? " " : string.Empty).Append(widget.alpha.ToString("0.###", CultureInfo.InvariantCulture));
            return text.ToString();
        }

        public static float PulseAlpha() { return GameObject.Find("Pulse Panel").GetComponent<UIWidget>().alpha; }
        public static void SetPulseEnabled(bool value) { Pulse.SetEnabled(value); }

        public static void AddPulsedChild()
        {
            GameObject child = new GameObject("Late");
            child.transform.parent = GameObject.Find("Pulse Panel").transform;
            child.AddComponent<TextureWidget>().alpha = 0.9f;
        }

        public static string SetSpriteByMessage(string name)
        {
            GameObject setter = GameObject.Find("Sprite Setter");
            setter.SendMessage(SpriteNameSetter.kMessage, name);
            string shown = setter.GetComponent<SpriteWidget>().spriteName;
            return string.IsNullOrEmpty(shown) ? "none" : shown;
        }

        public static string EmptyQueries()
        {
            EmptyQueryBehaviour queries = GameObject.Find("Empty Queries").GetComponent<EmptyQueryBehaviour>();
            EmptyQueryBehaviour.Pair a, b;
            queries.GetPairs(out a, out b);
            return a.first + " " + a.second + " " + b.first + " " + b.second + " '" + queries.GetText() + "'";
        }

        static InGameMenu Menu
        {
            get { return GameObject.Find("Menu").GetComponent<InGameMenu>(); }
        }

        public static void Open() { Menu.Open(); }
        public static void Close() { Menu.OnClose(); }
        public static void OpenSubPageA() { Menu.OnOpenSubPageA(); }
        public static void Restart() { Menu.OnRestart(); }
        public static void Pause(bool paused, bool withAudio) { PauseController.instance.SetPaused(paused, withAudio); }

        // "paused|playing speaker|menu parts shown|input".
        public static string MenuState()
        {
            InGameMenu menu = Menu;
            StringBuilder parts = new StringBuilder();
            foreach (string name in new string[] {"Backdrop", "Main", "Sub Page A", "Sub Page A/Progress", "Sub Page A/Replay", "Sub Page B"})
            {
                GameObject part = GameObject.Find("Menu/" + name);
                if (part != null && part.active)
                    parts.Append(parts.Length > 0 ? "," : string.Empty).Append(name.Substring(name.LastIndexOf('/') + 1));
            }
            return (PauseController.instance.IsPaused() ? "paused" : "running") + "|" +
                   (GameObject.Find("Speaker").audio.isPlaying ? "sound" : "silent") + "|" + parts + "|" +
                   (menu.inputBehaviour.enabled ? "input" : "no input");
        }

        public static float CloseButtonAlpha() { return Menu.mainPanel.GetComponentsInChildren<UIWidget>(true)[0].alpha; }

        // A level manager of the given start mode for the sub-page, gone after.
        public static string SubPageWithLevelManager(int startMode)
        {
            LevelManager levels = new GameObject("Test Levels").AddComponent<LevelManager>();
            levels.startMode = startMode;
            Menu.OnOpenSubPageA();
            string state = MenuState();
            OrdelEngine.Object.DestroyImmediate(levels.gameObject);
            return state;
        }

        public static void ResetMenu()
        {
            PauseController.instance.SetPaused(false, true);
            Menu.OnClose();
            GameObject.Find("Speaker").audio.Play();
        }
    }
}
