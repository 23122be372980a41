using System.Collections.Generic;
using OrdelEngine;

// The game's music, playing on across level loads: named tracks, each on a
// looping source of its own, cross-faded by name, and the main theme, an
// intro followed by a loop.
public class PersistentAudioPlayer : MonoBehaviour
{
    const int kNothingYet = 0;
    const int kTrack = 1;
    const int kTheme = 2;

    public static PersistentAudioPlayer instance;

    public List<MusicTrack> tracks = new List<MusicTrack>();
    public List<AudioSource> trackSources = new List<AudioSource>();
    public AudioClip introClip;
    public AudioClip loopClip;
    public AudioSource introSource;
    public AudioSource loopSource;
    public OrdelEngine.Object companion;
    public int selectedTrack;
    public float fadeTime = 3f;
    public float themeFadeOutTime = 6f;
    public int mode;

    public static void EnsureInstance(GameObject prefab)
    {
        if (instance == null && prefab != null)
            Instantiate(prefab);
    }

    void Awake()
    {
        // A level that carries a player of its own, entered again, brings a
        // second: the one already playing goes on.
        if (instance != null && instance != this)
        {
            Destroy(gameObject);
            return;
        }
        DontDestroyOnLoad(this);
        instance = this;
        mode = kNothingYet;
        for (int i = 0; i < tracks.Count; ++i)
            trackSources.Add(AddSource(tracks[i] != null ? tracks[i].clip : null, true));
        introSource = AddSource(introClip, false);
        loopSource = AddSource(loopClip, true);
    }

    void OnDestroy()
    {
        if (instance == this)
            instance = null;
    }

    AudioSource AddSource(AudioClip clip, bool loop)
    {
        AudioSource source = gameObject.AddComponent<AudioSource>();
        source.clip = clip;
        source.loop = loop;
        source.playOnAwake = false;
        return source;
    }

    public void PlayTrack(string trackName)
    {
        int found = -1;
        for (int i = 0; i < tracks.Count && found < 0; ++i)
        {
            if (tracks[i] != null && tracks[i].name == trackName)
                found = i;
        }
        GameUtil.Assert(found >= 0, "PersistentAudioPlayer: no track " + trackName);
        if (found >= 0)
            selectedTrack = found;
        mode = kTrack;
    }

    public void SwitchTrack(string trackName)
    {
        PlayTrack(trackName);
        for (int i = 0; i < trackSources.Count; ++i)
        {
            if (i != selectedTrack && trackSources[i].isPlaying)
                trackSources[i].Stop();
        }
    }

    // The names the graphs' music nodes know.
    public void FadeToTrack(string trackName)
    {
        PlayTrack(trackName);
    }

    public void SwitchToTrack(string trackName)
    {
        SwitchTrack(trackName);
    }

    public void SelectTrack(string trackName)
    {
        PlayTrack(trackName);
    }

    public void PlayMainTheme()
    {
        if (mode == kTheme)
            return;
        introSource.volume = mode == kNothingYet ? 1f : 0f;
        introSource.Play();
        mode = kTheme;
    }

    void Update()
    {
        float dt = Time.deltaTime;
        for (int i = 0; i < trackSources.Count; ++i)
        {
            AudioSource source = trackSources[i];
            if (i == selectedTrack && mode == kTrack)
            {
                if (!source.isPlaying)
                {
                    source.volume = 0f;
                    source.Play();
                }
                if (source.volume < 1f)
                    source.volume = Mathf.Clamp01(source.volume + dt / fadeTime);
            }
            else
                FadeOut(source, fadeTime, dt);
        }
        if (mode != kTheme)
        {
            FadeOut(loopSource, themeFadeOutTime, dt);
            FadeOut(introSource, themeFadeOutTime, dt);
            return;
        }
        if (!introSource.isPlaying && !loopSource.isPlaying)
        {
            loopSource.volume = 1f;
            loopSource.Play();
            return;
        }
        if (introSource.volume < 1f)
            introSource.volume = Mathf.Clamp01(introSource.volume + dt / fadeTime);
    }

    static void FadeOut(AudioSource source, float time, float dt)
    {
        if (!source.isPlaying)
            return;
        source.volume -= dt / time;
        if (source.volume <= 0f)
        {
            source.volume = 0f;
            source.Stop();
        }
    }
}
