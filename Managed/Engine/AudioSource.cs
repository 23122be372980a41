using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // Plays an audio clip (or the custom filter of its game object) from its
    // game object. Its calls are described in Runtime/Export/Audio.bindings.
    [StructLayout(LayoutKind.Sequential)]
    public sealed partial class AudioSource : Behaviour
    {
        public void Play()
        {
            Play(0);
        }

        public void Stop()
        {
            INTERNAL_CALL_Stop(this);
        }

        public void Pause()
        {
            INTERNAL_CALL_Pause(this);
        }

        public static void PlayClipAtPosition(AudioClip clip, Vector3 position)
        {
            PlayClipAtPosition(clip, position, 1.0f);
        }

        // A throwaway object at `position` plays the clip and destroys itself
        // once the clip has run its full length.
        public static void PlayClipAtPosition(AudioClip clip, Vector3 position, float volume)
        {
            GameObject gameObject = new GameObject("One shot audio");
            gameObject.transform.position = position;
            AudioSource source = (AudioSource)gameObject.AddComponent(typeof(AudioSource));
            source.clip = clip;
            source.volume = volume;
            source.Play();
            Object.Destroy(gameObject, clip.length);
        }
    }
}
