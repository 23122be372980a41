using OrdelEngine;

// Fades one audio source of its object to a volume over a time and keeps
// the fade in the saved game. The source is the first whose clip is `clip`,
// or, without a clip, the object's only source.
public class SavableAudioFader : SavableBehaviour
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

    public override SavableState CreateState()
    {
        return new SavableAudioFaderState();
    }

    public override void SaveState(SavableState state)
    {
        SavableAudioFaderState saved = state as SavableAudioFaderState;
        if (saved == null)
            return;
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

    public override void RestoreState(SavableState state, int version)
    {
        SavableAudioFaderState saved = state as SavableAudioFaderState;
        AudioSource faded = Source();
        if (saved == null || faded == null)
            return;
        if (saved.playing)
            faded.Play();
        else
            faded.Stop();
        enabled = saved.enabled;
        timeLeft = saved.timeLeft;
        targetVolume = saved.targetVolume;
        faded.volume = saved.volume;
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
