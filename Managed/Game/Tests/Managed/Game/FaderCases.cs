using System.Globalization;
using OrdelEngine;

namespace OrdelTests
{
    // Asks for a fade and logs when it is called back, as the title menu does.
    public class FadeAsker : MonoBehaviour
    {
        public void Ask(float duration)
        {
            ScreenFader.instance.FadeTo(Color.black, duration, Faded, false);
        }

        void Faded()
        {
            Log.Add("faded for " + gameObject.name);
        }
    }

    // The screen fader, the music player and the ambience of MusicRoom.
    public static class FaderCases
    {
        static ScreenFader Fader
        {
            get { return ScreenFader.instance; }
        }

        public static void Reset()
        {
            ScreenFader.Create();
            Fader.Cover(Color.black);
            Fader.FadeBack(0.01f, null, false);
            AudioListener.volume = 1f;
        }

        public static void FadeTo(float r, float g, float b, float duration, bool withAudio)
        {
            Fader.FadeTo(new Color(r, g, b, 1f), duration, () => Log.Add("faded in at " + Fader.progress), withAudio);
        }

        public static void FadeBack(float duration, bool withAudio)
        {
            Fader.FadeBack(duration, () => Log.Add("faded out"), withAudio);
        }

        // A fade asked for by a behaviour of a new object, which is
        // destroyed at once when `destroy` is set.
        public static void FadeForAsker(float duration, bool destroy)
        {
            GameObject holder = new GameObject("Asker");
            holder.AddComponent<FadeAsker>().Ask(duration);
            if (destroy)
                Object.Destroy(holder);
        }

        public static string Fade()
        {
            Color c = Fader.currentColour;
            return string.Format(CultureInfo.InvariantCulture, "{0} {1:0.###} | {2:0.##} {3:0.##} {4:0.##} | {5}", Fader.state,
                                 Fader.progress, c.r, c.g, c.b, Fader.gameObject.active);
        }

        public static float Volume() { return AudioListener.volume; }
        public static void SetVolume(float volume) { AudioListener.volume = volume; }

        static PersistentAudioPlayer Music
        {
            get { return PersistentAudioPlayer.instance; }
        }

        public static void PlayTrack(string name) { Music.PlayTrack(name); }
        public static void SwitchTrack(string name) { Music.SwitchTrack(name); }
        public static void PlayMainTheme() { Music.PlayMainTheme(); }
        public static int Selected() { return Music.selectedTrack; }
        public static int Mode() { return Music.mode; }

        static string Source(AudioSource source)
        {
            return source.isPlaying ? source.volume.ToString("0.##", CultureInfo.InvariantCulture) : "-";
        }

        // Each source's volume while it plays, "-" while it does not:
        // the two tracks, the intro and the loop.
        public static string Sources()
        {
            return Source(Music.trackSources[0]) + " " + Source(Music.trackSources[1]) + " " + Source(Music.introSource) + " " +
                   Source(Music.loopSource);
        }

        public static void StopMusic()
        {
            PersistentAudioPlayer music = Music;
            foreach (AudioSource source in music.trackSources)
                source.Stop();
            music.introSource.Stop();
            music.loopSource.Stop();
            music.mode = 0;
            music.selectedTrack = 0;
        }

        public static int PlayerCount()
        {
            return OrdelEngine.Object.FindObjectsOfType(typeof(PersistentAudioPlayer)).Length;
        }

        public static void SetAmbienceCountdown(float seconds)
        {
            GameObject.Find("Ambience").GetComponent<RandomAmbience>().countdown = seconds;
        }

        public static string Ambience()
        {
            RandomAmbience ambience = GameObject.Find("Ambience").GetComponent<RandomAmbience>();
            return ambience.countdown.ToString("0.##", CultureInfo.InvariantCulture) + " " + ambience.source.isPlaying;
        }
    }
}
