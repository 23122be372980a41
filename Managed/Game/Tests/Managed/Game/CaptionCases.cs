using System.Globalization;
using OrdelEngine;

namespace OrdelTests
{
    // HudRoom's caption display and the caption line it drives, and the
    // spinning indicator.
    public static class CaptionCases
    {
        static CaptionDisplay s_Room;

        // Nothing shown or waiting, the line hidden.
        public static void Reset()
        {
            CaptionDisplay captions = CaptionDisplay.instance;
            captions.Show(null, string.Empty, 0f);
            captions.current = string.Empty;
            captions.alpha = 0f;
            captions.holdTime = 0f;
        }

        public static void Show(string text, string second, float hold)
        {
            CaptionDisplay.instance.Show(text, second, hold);
        }

        public static void ShowShort(string text, float hold) { CaptionDisplay.instance.Show(text, hold, true); }

        // "current|next|alpha|line: main / second / which layout".
        public static string State()
        {
            CaptionDisplay captions = CaptionDisplay.instance;
            HudController hud = HudController.instance;
            string line = "hidden";
            if (hud.captionRoot.active)
            {
                LabelWidget second = hud.secondText.GetComponentsInChildren<LabelWidget>(true)[0];
                line = hud.captionLabel.text + " / " + second.text + " / " + (hud.secondText.active ? "second" : "") +
                       (hud.noSecondText.active ? "plain" : "");
            }
            return string.Format(CultureInfo.InvariantCulture, "{0}|{1}|{2:0.##}|{3}", captions.current ?? "null", captions.next ?? "null",
                                 Mathf.Max(captions.alpha, 0f), line);
        }

        public static float LabelAlpha() { return HudController.instance.captionLabel.alpha; }

        // A display of its own for a scene that has shown nothing yet.
        public static void UseFreshDisplay()
        {
            s_Room = CaptionDisplay.instance;
            new GameObject("Fresh Captions").AddComponent<CaptionDisplay>();
        }

        public static void UseRoomDisplay()
        {
            OrdelEngine.Object.DestroyImmediate(CaptionDisplay.instance.gameObject);
            CaptionDisplay.instance = s_Room;
        }

        static SpinningIndicator Indicator
        {
            get { return GameObject.Find("Indicator").GetComponent<SpinningIndicator>(); }
        }

        // Hidden and still, in the mode, with the view manager's switch as given.
        public static void ResetIndicator(int mode, bool viewManagerRuns)
        {
            SpinningIndicator indicator = Indicator;
            indicator.shown = false;
            indicator.fade = 0f;
            indicator.phase = 0f;
            indicator.envelope = 1f;
            indicator.mode = mode;
            indicator.enabled = false;
            indicator.renderer.enabled = false;
            indicator.transform.localPosition = indicator.basePosition;
            indicator.transform.localRotation = indicator.baseRotation;
            ViewManager.instance.enabled = viewManagerRuns;
            SpinningIndicator.globalEnabled = viewManagerRuns;
        }

        public static void SetIndicatorShown(bool shown) { Indicator.SetShown(shown); }
        public static float IndicatorHeight() { return Indicator.transform.localPosition.y; }

        // "on|off fade envelope x y z" (the local position).
        public static string IndicatorState()
        {
            SpinningIndicator indicator = Indicator;
            Vector3 p = indicator.transform.localPosition;
            return string.Format(CultureInfo.InvariantCulture, "{0} {1:0.###} {2:0.###} {3:0.###} {4:0.###} {5:0.###}",
                                 indicator.enabled && indicator.renderer.enabled ? "on" : "off", indicator.fade, indicator.envelope,
                                 p.x, p.y, p.z);
        }
    }
}
