using System.Globalization;
using System.Text;
using OrdelEngine;

namespace OrdelTests
{
    // HudRoom's goggles: their events in the log, the lens, the lights and
    // what the goggles let be seen.
    public static class GogglesCases
    {
        // The goggles whose events the log hears (a new load of the room brings others).
        static Goggles s_Subscribed;

        static Goggles Goggles
        {
            get { return Goggles.instance; }
        }

        static void Note(string what, Goggles.GoggleEventArgs args)
        {
            Log.Add(string.IsNullOrEmpty(args.name) ? "goggles " + what : what + " " + args.name);
        }

        // Off, nothing selected or unlocked, not acquired, the ambient light
        // and the lamp as the room has them.
        public static void Reset()
        {
            Goggles goggles = Goggles;
            goggles.SwitchOff();
            goggles.selected = -1;
            goggles.acquired = false;
            foreach (GogglesEntry entry in goggles.entries)
                entry.unlocked = false;
            RenderSettings.ambientLight = new Color(0.5f, 0.25f, 1f, 1f);
            GameObject.Find("Lamp Light").light.intensity = 0.5f;
            GameObject.Find("Home Camera").GetComponent<GogglesCameraEffect>().distortion = 0f;
            HudController.instance.SetGogglesButtonActive(false);
            if (s_Subscribed != goggles)
            {
                s_Subscribed = goggles;
                goggles.SwitchedOn += (sender, args) => Note("on", args);
                goggles.SwitchedOff += (sender, args) => Note("off", args);
                goggles.EntryShown += (sender, args) => Note("shown", args);
                goggles.EntryHidden += (sender, args) => Note("hidden", args);
            }
        }

        public static void Acquire() { Goggles.Acquire(delegate { Log.Add("acquired"); }); }
        public static void SwitchOn() { Goggles.SwitchOn(); }
        public static void SwitchOff() { Goggles.SwitchOff(); }
        public static void Toggle() { Goggles.Toggle(); }
        public static void Select(int index) { Goggles.SelectEntry(index); }
        public static void ToggleFirst() { Goggles.ToggleFirstEntry(); }
        public static void ShowEntry(string name) { Goggles.ShowEntry(name, delegate { Log.Add("entry notice " + name); }); }
        public static void HideEntry(string name) { Goggles.HideEntry(name); }
        public static void Suppress(bool value) { Goggles.SetButtonSuppressed(value); }
        public static int Selected() { return Goggles.selected; }
        public static bool On() { return Goggles.on; }

        public static string Query()
        {
            string entry;
            bool on = Goggles.TryGetSelectedEntry(out entry);
            return on + " " + (entry ?? "null");
        }

        public static string Light()
        {
            Color ambient = RenderSettings.ambientLight;
            return string.Format(CultureInfo.InvariantCulture, "{0:0.####} {1:0.####} {2:0.####} {3:0.####} lamp {4:0.####}", ambient.r,
                                 ambient.g, ambient.b, ambient.a, GameObject.Find("Lamp Light").light.intensity);
        }

        public static bool EffectEnabled() { return GameObject.Find("Home Camera").GetComponent<GogglesCameraEffect>().enabled; }

        public static float Distortion() { return GameObject.Find("Home Camera").GetComponent<GogglesCameraEffect>().distortion; }

        // Where a touch at the given fraction of the screen lands.
        public static string Remap(float fx, float fy)
        {
            Vector2 p = Goggles.RemapTouch(new Vector2(fx * Screen.width, fy * Screen.height));
            return string.Format(CultureInfo.InvariantCulture, "{0:0.###} {1:0.###}", p.x / Screen.width, p.y / Screen.height);
        }

        static Shader s_SceneShader;

        // A lens material made now from the room's lens shader, or none.
        public static void SetLens(bool withMaterial)
        {
            Goggles goggles = Goggles;
            if (s_SceneShader == null)
                s_SceneShader = goggles.baseShader;
            goggles.baseShader = withMaterial ? s_SceneShader : null;
            goggles.CreateMaterials();
        }

        public static string Unlocked()
        {
            StringBuilder text = new StringBuilder();
            foreach (GogglesEntry entry in Goggles.entries)
                text.Append(entry.unlocked ? "U" : "-");
            return text.ToString();
        }

        public static void SaveAndRestoreWithChanges()
        {
            Goggles goggles = Goggles;
            SavableState saved = goggles.CaptureState();
            Reset();
            goggles.entries[0].unlocked = true;
            goggles.selected = 0;
            goggles.RestoreState(saved, 1);
        }

        // Which of the three goggle-dependent objects show: W A H.
        public static string Seen()
        {
            return (Visible("Seen Warm") ? "W" : "-") + (Visible("Seen Always") ? "A" : "-") + (Visible("Hidden By Goggles") ? "H" : "-");
        }

        static bool Visible(string name)
        {
            return GameObject.Find(name).renderer.enabled;
        }

        public static void SendVisibility(string name, bool visible)
        {
            VisibilityMessage message = new VisibilityMessage();
            message.visible = visible;
            GameObject.Find(name).SendMessage(VisibilityToggle.kVisibilityMessage, message);
        }
    }
}
