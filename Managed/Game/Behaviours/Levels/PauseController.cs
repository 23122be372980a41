using System.Collections.Generic;
using OrdelEngine;

// Stops and resumes the game: game time frozen, optionally every playing
// sound paused, and touch routing suspended while paused.
public class PauseController : MonoBehaviour
{
    public static PauseController instance;

    List<AudioSource> pausedSources;
    bool paused;

    void Awake()
    {
        GameUtil.Assert(instance == null, "PauseController: a second pause controller in the scene");
        instance = this;
    }

    void OnDestroy()
    {
        instance = null;
    }

    public void SetPaused(bool value, bool withAudio)
    {
        if (value == paused)
            return;
        if (value)
            Pause(withAudio);
        else
            Resume(withAudio);
        paused = value;
    }

    public bool IsPaused()
    {
        return paused;
    }

    void Pause(bool withAudio)
    {
        Time.timeScale = 0f;
        pausedSources = null;
        if (withAudio)
        {
            pausedSources = new List<AudioSource>();
            OrdelEngine.Object[] sources = FindObjectsOfType(typeof(AudioSource));
            for (int i = 0; i < sources.Length; ++i)
            {
                AudioSource source = (AudioSource)sources[i];
                if (source.isPlaying)
                {
                    source.Pause();
                    pausedSources.Add(source);
                }
            }
        }
        if (OverlayHost.instance != null)
            OverlayHost.instance.SetSuspended(true);
    }

    // Time runs at exactly 1 again, whatever it was before the pause.
    void Resume(bool withAudio)
    {
        Time.timeScale = 1f;
        if (withAudio && pausedSources != null)
        {
            for (int i = 0; i < pausedSources.Count; ++i)
            {
                if (pausedSources[i] != null)
                    pausedSources[i].Play();
            }
        }
        if (OverlayHost.instance != null)
            OverlayHost.instance.SetSuspended(false);
        pausedSources = null;
    }
}
