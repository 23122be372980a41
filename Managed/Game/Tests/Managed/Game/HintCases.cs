using System.Globalization;
using OrdelEngine;

namespace OrdelTests
{
    // The hint registry of HudRoom as the HUD sees it: its current record,
    // the latest available hint, the countdown, the hint button and its
    // highlight, and the caption a shown hint puts up.
    public static class HintCases
    {
        static ActiveObjectRegistry Registry
        {
            get { return ActiveObjectRegistry.instance; }
        }

        // No records, the delays of a new registry, the button hidden.
        public static void Reset()
        {
            ActiveObjectRegistry registry = Registry;
            registry.records.Clear();
            registry.current = null;
            registry.hintIndex = -1;
            registry.countdown = 0f;
            registry.delays = new float[] {30f, 60f, 90f};
            registry.SelectNewest();
            CaptionDisplay.instance.Show(null, string.Empty, 0f);
        }

        public static void Add(string name) { Registry.Add(GameObject.Find(name)); }

        static PuzzleItem Item(string name)
        {
            return GameObject.Find(name).GetComponent<PuzzleItem>();
        }

        // The probe as the level has it: not triggered, active, not registered.
        public static void ResetItem(string name)
        {
            PuzzleItem item = Item(name);
            item.Rearm();
            item.SetRegistered(false);
            item.SetState(PuzzleItem.kActive);
        }

        public static void Trigger(string name) { Item(name).RaiseTriggered(); }
        public static void Register(string name) { Item(name).SetRegistered(true); }
        public static void SetState(string name, int state) { Item(name).SetState(state); }
        public static void Remove(string name) { Registry.Remove(GameObject.Find(name)); }
        public static void ShowHint() { Registry.ShowHint(); }
        public static void SetQuickHints() { Registry.SetQuickHints(); }

        // "current index countdown button highlight".
        public static string State()
        {
            ActiveObjectRegistry registry = Registry;
            HudController hud = HudController.instance;
            string current = registry.current != null ? registry.current.gameObject.name : "none";
            return string.Format(CultureInfo.InvariantCulture, "{0} {1} {2} {3} {4}", current, registry.hintIndex,
                                 registry.countdown, hud.hintButton.active ? "button" : "-",
                                 hud.hintHighlightTarget.GetComponent<SpriteWidget>().enabled ? "glow" : "-");
        }

        // The registry's record captured now and restored over a cleared registry.
        public static void SaveClearRestore()
        {
            SavableState saved = Registry.CaptureState();
            Reset();
            Registry.RestoreState(saved, 1);
        }

        public static void SetCountdown(float value) { Registry.countdown = value; }

        // The caption line's texts: "main / second".
        public static string Caption()
        {
            HudController hud = HudController.instance;
            LabelWidget second = hud.secondText.GetComponentsInChildren<LabelWidget>(true)[0];
            return hud.captionLabel.text + " / " + second.text;
        }
    }
}
