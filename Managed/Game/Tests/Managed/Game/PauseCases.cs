using OrdelEngine;

namespace OrdelTests
{
    // The pause control and the widget tint, as the tests drive them.
    public static class PauseCases
    {
        public static void SetPaused(bool paused, bool withAudio)
        {
            PauseController.instance.SetPaused(paused, withAudio);
        }

        public static bool IsPaused() { return PauseController.instance.IsPaused(); }
        public static float TimeScale() { return Time.timeScale; }
        public static float DeltaTime() { return Time.deltaTime; }
        public static bool RouterSuspended() { return OverlayHost.instance.suspended; }

        public static bool Playing(string name)
        {
            return GameObject.Find(name).GetComponent<AudioSource>().isPlaying;
        }

        public static void Reset()
        {
            PauseController.instance.SetPaused(false, true);
            GameObject.Find("Speaker").GetComponent<AudioSource>().Play();
            GameObject.Find("Silent Speaker").GetComponent<AudioSource>().Stop();
        }

        static WidgetTint s_Tint;
        static UIWidget s_Own, s_Child;

        // A tint with a red widget of its own and a green one on a child.
        public static void MakeTint(bool includeChildren, bool alphaOnly)
        {
            GameObject root = new GameObject("Tint Panel");
            s_Own = root.AddComponent<TextureWidget>();
            s_Own.color = Color.red;
            GameObject child = new GameObject("Tint Child");
            child.transform.parent = root.transform;
            s_Child = child.AddComponent<TextureWidget>();
            s_Child.color = Color.green;
            s_Tint = root.AddComponent<WidgetTint>();
            s_Tint.includeChildren = includeChildren;
            s_Tint.alphaOnly = alphaOnly;
        }

        public static void SetTint(float r, float g, float b, float a) { s_Tint.color = new Color(r, g, b, a); }
        public static void SetAlpha(float a) { s_Tint.Alpha = a; }
        public static void CollectAndApply() { s_Tint.CollectWidgets(); s_Tint.Apply(); }

        static string C(Color c)
        {
            return c.r + " " + c.g + " " + c.b + " " + c.a;
        }

        public static string Colours()
        {
            return C(s_Own.color) + " | " + C(s_Child.color);
        }

        public static void DestroyTint()
        {
            OrdelEngine.Object.DestroyImmediate(s_Tint.gameObject);
        }
    }
}
