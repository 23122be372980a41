using System.Globalization;
using OrdelEngine;

namespace OrdelTests
{
    // The stage's picture sequence: two plain pictures, red and blue, made
    // here (the overlay draws whatever texture it is given).
    public static class SequenceCases
    {
        static SequenceOverlay Overlay
        {
            get { return GameObject.Find("Sequence").GetComponent<SequenceOverlay>(); }
        }

        static Texture2D Plain(Color colour)
        {
            Texture2D picture = new Texture2D(4, 4, TextureFormat.RGBA32, false);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    picture.SetPixel(x, y, colour);
            picture.Apply();
            return picture;
        }

        public static void Reset()
        {
            SequenceOverlay overlay = Overlay;
            if (overlay.images == null || overlay.images.Length != 2)
                overlay.images = new Texture[] {Plain(Color.red), Plain(Color.blue)};
            overlay.Finished -= OnFinished;
            overlay.Finished += OnFinished;
            overlay.state = SequenceOverlay.kIdle;
            overlay.enabled = false;
            if (OverlayHost.instance != null)
                OverlayHost.instance.Hide();
            MovieCases.ResetFader();
        }

        static void OnFinished(object sender, System.EventArgs e)
        {
            Log.Add("finished at fader " + ScreenFader.instance.state + " " +
                    ScreenFader.instance.progress.ToString("0.##", CultureInfo.InvariantCulture));
        }

        public static void Show(int index, float time)
        {
            Overlay.Show(index, 0f, 0f, 0f, 1f, time);
        }

        // "state S index I enabled E | fader STATE PROGRESS | capturing C".
        public static string State()
        {
            SequenceOverlay overlay = Overlay;
            ScreenFader fader = ScreenFader.Ensure();
            return "state " + overlay.state + " index " + overlay.index + " enabled " + overlay.enabled + " | fader " +
                   fader.state + " " + fader.progress.ToString("0.##", CultureInfo.InvariantCulture) + " | capturing " +
                   MovieCases.Capturing();
        }
    }
}
