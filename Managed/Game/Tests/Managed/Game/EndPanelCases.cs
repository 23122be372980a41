using System.Text;
using OrdelEngine;

namespace OrdelTests
{
    // HudRoom's end-of-level panels.
    public static class EndPanelCases
    {
        static LevelCompletePanel s_End;
        static CompletionPanel s_Completion;

        // Found while active (the panels hide themselves at start).
        static LevelCompletePanel End
        {
            get
            {
                if (s_End == null)
                    s_End = (LevelCompletePanel)Resources.FindObjectsOfTypeAll(typeof(LevelCompletePanel))[0];
                return s_End;
            }
        }

        static CompletionPanel Completion
        {
            get
            {
                if (s_Completion == null)
                    s_Completion = (CompletionPanel)Resources.FindObjectsOfTypeAll(typeof(CompletionPanel))[0];
                return s_Completion;
            }
        }

        public static void Reset()
        {
            if (End.gameObject.active || Completion.gameObject.active)
            {
                UiTools.SetActive(End.gameObject, false);
                UiTools.SetActive(Completion.gameObject, false);
                OverlayHost.instance.Hide();
            }
            Completion.phase = 0;
            ViewManager.instance.advanceRequested = false;
            HudController.instance.putAway = false;
        }

        // The level-complete panel shown after the level of that index.
        public static bool RateButtonAfterLevel(int level)
        {
            LevelManager levels = new GameObject("Test Levels").AddComponent<LevelManager>();
            levels.currentLevel = level;
            End.Show();
            bool shown = End.rateButton.active;
            OrdelEngine.Object.DestroyImmediate(levels.gameObject);
            return shown;
        }

        public static string ShareText(int level) { return End.GetShareText(level); }
        public static void ShowCompletion() { Completion.Show(); }
        public static void ShowEnd() { End.Show(); }

        // The hint bulb as a player sees it: "button|- glow|-".
        public static string Bulb()
        {
            HudController hud = HudController.instance;
            return (hud.hintButton.active ? "button" : "-") + " " +
                   (hud.hintHighlightTarget.GetComponent<SpriteWidget>().enabled ? "glow" : "-");
        }
        public static void TouchCompletion() { BarCases.TapOverlay(); }

        // "phase first|- second|- rate|-".
        public static string CompletionState()
        {
            CompletionPanel panel = Completion;
            return panel.phase + " " + (panel.firstPage.gameObject.active ? "first" : "-") + " " +
                   (panel.secondPage.gameObject.active ? "second" : "-") + " " + (panel.rateButton.active ? "rate" : "-");
        }

        public static void FacebookOnEnd() { UiTools.SetActive(End.gameObject, true); End.OnFacebook(); }

        // "waiting|- and each collider's state".
        public static string EndButtons()
        {
            StringBuilder text = new StringBuilder(End.waitingForLogin ? "waiting" : "-");
            foreach (Collider collider in End.GetComponentsInChildren<Collider>(true))
                text.Append(" ").Append(collider.enabled ? "on" : "off");
            return text.ToString();
        }

        public static void ContinueOnEnd() { End.OnContinue(); }
        public static bool AdvanceRequested() { return ViewManager.instance.advanceRequested; }
        public static bool Capturing() { return OverlayHost.instance.IsCapturing(); }
    }
}
