using OrdelEngine;

// Fades one audio source of its object to a volume over a time and keeps
// the fade in the saved game. The source is the first whose clip is `clip`,
// or, without a clip, the object's only source.
public class SavableAudioFader : SavableBehaviour<SavableAudioFaderState>
{
    public AudioClip clip;
    public float targetVolume;
    public float timeLeft;

    AudioSource source;

    // Found once: a fade runs every frame.
    AudioSource Source()
    {
        if (source == null)
            source = FindSource();
        return source;
    }

    AudioSource FindSource()
    {
        AudioSource[] sources = GetComponents<AudioSource>();
        if (clip != null)
        {
            for (int i = 0; i < sources.Length; ++i)
            {
                if (sources[i].clip == clip)
                    return sources[i];
            }
            return null;
        }
        GameUtil.Assert(sources.Length == 1, sources.Length + " audio sources, not one, on " + name);
        return sources.Length == 1 ? sources[0] : null;
    }

    void Start()
    {
        enabled = false;
    }

    public void FadeTo(float target, float duration)
    {
        enabled = true;
        targetVolume = target;
        timeLeft = duration;
    }

    void Update()
    {
        AudioSource faded = Source();
        GameUtil.Assert(faded != null, "SavableAudioFader: no audio source to fade on " + name);
        if (faded == null)
        {
            enabled = false;
            return;
        }
        float dt = Time.deltaTime;
        if (timeLeft >= dt)
        {
            faded.volume += (targetVolume - faded.volume) * dt / timeLeft;
            timeLeft -= dt;
        }
        else
        {
            faded.volume = targetVolume;
            enabled = false;
        }
    }

    protected override void Save(SavableAudioFaderState saved)
    {
        AudioSource faded = Source();
        if (faded == null)
        {
            saved.playing = false;
            return;
        }
        saved.playing = faded.isPlaying;
        saved.enabled = enabled;
        saved.volume = faded.volume;
        saved.targetVolume = targetVolume;
        saved.timeLeft = timeLeft;
    }

    // Volumes are from silent to full, and a fade's time left from none to an hour.
    protected override void Restore(SavableAudioFaderState saved, SavedRecordCheck check)
    {
        AudioSource faded = Source();
        if (faded == null)
            return;
        if (saved.playing)
            faded.Play();
        else
            faded.Stop();
        enabled = saved.enabled;
        timeLeft = check.Clamp("timeLeft", saved.timeLeft, 0f, 3600f);
        targetVolume = check.Clamp("targetVolume", saved.targetVolume, 0f, 1f);
        faded.volume = check.Clamp("volume", saved.volume, 0f, 1f);
    }
}

public class SavableAudioFaderState : SavableState
{
    public float targetVolume;
    public float volume = 1f;
    public float timeLeft;
    public bool playing;
    public bool enabled;
}
