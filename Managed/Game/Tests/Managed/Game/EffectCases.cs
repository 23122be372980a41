using System.Globalization;
using OrdelEngine;

namespace OrdelTests
{
    // The camera effects of EffectRoom.
    public static class EffectCases
    {
        static DepthFocusEffect Focus
        {
            get { return Camera.main.GetComponent<DepthFocusEffect>(); }
        }

        public static void Request(bool value) { Focus.SetRequested(value); }
        public static void Suppress(bool value) { Focus.SetSuppressed(value); }
        public static bool FocusOn() { return Focus.enabled; }
        public static float FadeIn() { return Focus.fadeIn; }
        public static int DepthMode() { return (int)Camera.main.depthTextureMode; }

        public static void Reset()
        {
            Focus.SetSuppressed(false);
            Focus.SetRequested(false);
            Camera.main.GetComponent<SimpleImageEffect>().enabled = false;
            Overlay(false);
        }

        public static void Overlay(bool on)
        {
            GameObject.Find("Overlay").GetComponent<ScreenMaterialOverlay>().enabled = on;
        }

        public static void SimpleEffect(bool on)
        {
            Camera.main.GetComponent<SimpleImageEffect>().enabled = on;
        }

        public static void ShowLens(bool visible)
        {
            GameObject.Find("Lens").GetComponent<VisibilityToggle>().SetVisible(visible);
        }

        // The lens camera's pose under its rig, and whether it is on.
        public static string LensPose()
        {
            Camera lens = GameObject.Find("Lens Rig/Lens Camera").camera;
            Vector3 p = lens.transform.localPosition;
            Vector3 f = lens.transform.localRotation * Vector3.forward;
            return string.Format(CultureInfo.InvariantCulture, "{0:0.##} {1:0.##} {2:0.##} | {3:0.##} {4:0.##} {5:0.##} | {6} {7}",
                                 p.x, p.y, p.z, f.x, f.y, f.z, lens.fieldOfView, lens.enabled);
        }
    }
}
