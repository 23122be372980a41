using System.Collections.Generic;
using System.Globalization;
using OrdelEngine;

namespace OrdelTests
{
    // The movie texture, the movie overlay, the interlude and the playback
    // toggle, by their objects' names.
    public static class MovieCases
    {
        static MobileMovieTexture Movie(string holder)
        {
            return GameObject.Find(holder).GetComponent<MobileMovieTexture>();
        }

        static string F(double value)
        {
            return value.ToString("0.##", CultureInfo.InvariantCulture);
        }

        static void OnFinished(MobileMovieTexture movie)
        {
            Log.Add("finished " + movie.Path + " at " + F(movie.PlayPosition));
        }

        public static void Play(string holder, string path, bool loop)
        {
            MobileMovieTexture movie = Movie(holder);
            movie.onFinished -= OnFinished;
            movie.onFinished += OnFinished;
            movie.m_Loop = loop;
            movie.Path = path;
            movie.enabled = true;
            movie.Play();
        }

        public static void Restart(string holder)
        {
            Movie(holder).Play();
        }

        public static void Stop(string holder)
        {
            Movie(holder).Stop();
        }

        public static void SetPlayFlag(string holder, bool play)
        {
            Movie(holder).play = play;
        }

        // "playing P stopped S flag F at T | W x H | planes Y U V".
        public static string Describe(string holder)
        {
            MobileMovieTexture movie = Movie(holder);
            List<string> planes = new List<string>();
            for (int i = 0; i < 3; ++i)
            {
                Texture2D plane = movie.GetPlaneTexture(i);
                planes.Add(plane != null ? plane.width + "x" + plane.height : "-");
            }
            return "playing " + movie.IsPlaying + " stopped " + movie.IsStopped + " flag " + movie.play + " at " +
                   F(movie.PlayPosition) + " | " + movie.Width + " x " + movie.Height + " | planes " +
                   string.Join(" ", planes.ToArray());
        }

        // The main camera's viewport cut to a height that gives the aspect
        // (the screen is 320 x 480); 0 gives the whole screen back.
        public static float SetAspect(float aspect)
        {
            float height = aspect > 0f ? Screen.width / (Screen.height * aspect) : 1f;
            Camera.main.rect = new Rect(0f, 0f, 1f, height);
            return Camera.main.aspect;
        }

        public static void OpenOverlay(string holder, string path)
        {
            ScreenOverlay overlay = GameObject.Find(holder).GetComponent<ScreenOverlay>();
            overlay.Closed -= OnClosed;
            overlay.Closed += OnClosed;
            overlay.Open(path);
        }

        public static void CloseOverlay(string holder)
        {
            GameObject.Find(holder).GetComponent<ScreenOverlay>().Close();
        }

        static void OnClosed(object sender, System.EventArgs e)
        {
            Log.Add("closed " + ((ScreenOverlay)sender).name);
        }

        // "open O | movie PATH playing P enabled E | capturing C".
        public static string Overlay(string holder)
        {
            ScreenOverlay overlay = GameObject.Find(holder).GetComponent<ScreenOverlay>();
            MobileMovieTexture movie = overlay.GetComponent<MobileMovieTexture>();
            string shown = movie != null ? movie.Path + " playing " + movie.IsPlaying + " enabled " + movie.enabled : "none";
            return "open " + overlay.enabled + " | movie " + shown + " | capturing " + Capturing();
        }

        public static bool Capturing()
        {
            return OverlayHost.instance != null && OverlayHost.instance.IsCapturing();
        }

        public static void PlayInterlude(string holder, string path)
        {
            TimerBehaviour interlude = GameObject.Find(holder).GetComponent<TimerBehaviour>();
            interlude.Elapsed -= OnElapsed;
            interlude.Elapsed += OnElapsed;
            interlude.PlayMovie(path);
        }

        static void OnElapsed(object sender, System.EventArgs e)
        {
            Log.Add("elapsed at " + F(ScreenFader.instance.progress) + " capturing " + Capturing());
        }

        // "phase P[ wait W] | fader STATE PROGRESS | volume V | capturing C" (the wait from phase 2 on).
        public static string Interlude(string holder)
        {
            TimerBehaviour interlude = GameObject.Find(holder).GetComponent<TimerBehaviour>();
            ScreenFader fader = ScreenFader.Ensure();
            string wait = interlude.phase >= TimerBehaviour.kWaiting ? " wait " + F(interlude.waitLeft) : "";
            return "phase " + interlude.phase + wait + " | fader " + fader.state + " " +
                   F(fader.progress) + " | volume " + F(AudioListener.volume) + " | capturing " + Capturing();
        }

        public static void ResetFader()
        {
            ScreenFader fader = ScreenFader.Ensure();
            fader.Cover(Color.black);
            fader.FadeBack(0.01f, null, false);
            AudioListener.volume = 1f;
        }
    }
}
