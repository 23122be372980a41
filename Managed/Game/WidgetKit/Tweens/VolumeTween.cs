using OrdelEngine;

// Tweens the volume of its object's audio source; the source plays only
// while it is audible.
public class VolumeTween : WidgetTween
{
    public float from;
    public float to = 1f;

    AudioSource audioSource;

    AudioSource Source()
    {
        if (audioSource == null)
        {
            audioSource = GetComponent<AudioSource>();
            if (audioSource == null)
                audioSource = GetComponentInChildren<AudioSource>();
            if (audioSource == null)
            {
                Debug.LogError("The volume tween of " + UiTools.HierarchyPath(gameObject) + " finds no audio source", this);
                enabled = false;
            }
        }
        return audioSource;
    }

    public float volume
    {
        get
        {
            AudioSource source = Source();
            return source != null ? source.volume : 0f;
        }
        set
        {
            AudioSource source = Source();
            if (source == null)
                return;
            source.volume = value;
            source.enabled = source.volume > 0.01f;
        }
    }

    protected override void Apply(float v)
    {
        volume = from * (1f - v) + to * v;
    }

    public static VolumeTween Begin(GameObject go, float duration, float volume)
    {
        VolumeTween tween = Begin<VolumeTween>(go, duration);
        tween.from = tween.volume;
        tween.to = volume;
        return tween;
    }
}
