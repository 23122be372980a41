using System;
using System.Threading;
using OrdelEngine;

namespace OrdelTests
{
    // What the filters saw, for the tests to read.
    public static class FilterLog
    {
        public static int calls;
        public static int largestArray;
        public static int lastChannels;
        public static int mainThreadId = -1;
        public static bool ranOffMainThread;

        public static void Clear()
        {
            calls = 0;
            largestArray = 0;
            lastChannels = 0;
            ranOffMainThread = false;
            mainThreadId = Thread.CurrentThread.ManagedThreadId;
        }

        public static void Saw(float[] data, int channels)
        {
            calls++;
            largestArray = Math.Max(largestArray, data.Length);
            lastChannels = channels;
            if (Thread.CurrentThread.ManagedThreadId != mainThreadId)
                ranOffMainThread = true;
        }
    }

    // Doubles every sample.
    public class DoublingFilter : MonoBehaviour
    {
        void OnAudioFilterRead(float[] data, int channels)
        {
            FilterLog.Saw(data, channels);
            for (int i = 0; i < data.Length; i++)
                data[i] *= 2.0f;
        }
    }

    // Writes a constant: a sound of its own when a source plays it.
    public class ConstantFilter : MonoBehaviour
    {
        public float value = 0.25f;

        void OnAudioFilterRead(float[] data, int channels)
        {
            FilterLog.Saw(data, channels);
            for (int i = 0; i < data.Length; i++)
                data[i] = value;
        }
    }

    public class ThrowingFilter : MonoBehaviour
    {
        void OnAudioFilterRead(float[] data, int channels)
        {
            FilterLog.Saw(data, channels);
            for (int i = 0; i < data.Length; i++)
                data[i] = 0.9f;
            throw new InvalidOperationException("filter failed");
        }
    }

    public class NoFilter : MonoBehaviour
    {
    }

    // Script-fed clips: a ramp of 1/32768 steps, restarted by a position change.
    public static class Ramp
    {
        public static float next;
        public static int reads;
        public static int largestRead;
        public static int positions;
        public static int lastPosition = -1;
        public static bool throwing;

        public static void Clear()
        {
            next = 0.0f;
            reads = 0;
            largestRead = 0;
            positions = 0;
            lastPosition = -1;
            throwing = false;
        }

        public static void Read(float[] data)
        {
            reads++;
            largestRead = Math.Max(largestRead, data.Length);
            if (throwing)
                throw new InvalidOperationException("reader failed");
            for (int i = 0; i < data.Length; i++)
                data[i] = next += 1.0f / 32768.0f;
        }

        public static void SetPosition(int position)
        {
            positions++;
            lastPosition = position;
            next = 0.0f;
        }
    }

    public static class AudioCases
    {
        public static AudioClip MakeRampClip(int frames, int channels, bool stream)
        {
            Ramp.Clear();
            return AudioClip.Create("ramp", frames, channels, 44100, false, stream, Ramp.Read, Ramp.SetPosition);
        }

        public static AudioClip MakeSilentClip(int frames, int channels)
        {
            return AudioClip.Create("silent", frames, channels, 44100, false, false);
        }

        // Volume clamping, reading back, and the null clip of PlayOneShot.
        public static string SourceProperties(AudioSource source)
        {
            source.volume = 2.0f;
            float high = source.volume;
            source.volume = -1.0f;
            float low = source.volume;
            source.PlayOneShot(null, 1.0f);
            return high + " " + low;
        }

        public static string NullOneShotOnDestroyedSource(AudioSource source)
        {
            OrdelEngine.Object.DestroyImmediate(source);
            source.PlayOneShot(null, 1.0f);
            try
            {
                source.Play();
                return "no exception";
            }
            catch (NullReferenceException e)
            {
                return "NullReferenceException:" + e.Message;
            }
        }

        public static string PlayPauseIsPlaying(AudioSource source, AudioClip clip)
        {
            source.clip = clip;
            source.loop = true;
            source.Play();
            bool afterPlay = source.isPlaying;
            source.Pause();
            bool afterPause = source.isPlaying;
            source.Play();
            bool afterResume = source.isPlaying;
            source.Stop();
            return afterPlay + " " + afterPause + " " + afterResume + " " + source.isPlaying + " " + (source.clip == clip);
        }

        public static string ClipData(AudioClip clip)
        {
            float[] data = new float[5];
            clip.GetData(data, 0);
            float[] write = new float[] { 0.5f, -0.5f, 1.0f, -1.0f, 0.25f };
            clip.SetData(write, 1);
            float[] back = new float[6];
            clip.GetData(back, 0);
            return clip.samples + " " + clip.channels + " " + clip.frequency + " " + clip.length.ToString("0.000") + " " +
                   string.Join(",", Array.ConvertAll(back, v => v.ToString("0.#####")));
        }

        public static string ListenerVolume()
        {
            float before = AudioListener.volume;
            AudioListener.volume = 0.5f;
            return before + " " + AudioListener.volume;
        }

        public static string Shortcuts(GameObject gameObject)
        {
            AudioSource viaObject = gameObject.audio;
            AudioSource viaComponent = gameObject.transform.audio;
            return (viaObject != null) + " " + (viaObject == viaComponent);
        }

        public static void PlayAtPosition(AudioClip clip)
        {
            AudioSource.PlayClipAtPosition(clip, new Vector3(1, 2, 3));
        }

        public static void PlayWithDelay(AudioSource source, long delay)
        {
            source.Play((ulong)delay);
        }
    }
}
