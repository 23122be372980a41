using System;
using System.Collections.Generic;
using OrdelEngine;

// Nodes that play sounds through audio sources: the targets' own sources,
// one-shots, temporary sources added to the targets (destroyed once they have
// stopped), a random clip on a random target, and the active listener.

// The own audio source of a present target; a target without one is warned
// about (in the node's name) and skipped, an absent one skipped silently.
internal static class AudioSources
{
    public static AudioSource Of(GameObject target, string node)
    {
        if (target == null)
            return null;
        AudioSource source = target.GetComponent<AudioSource>();
        if (source == null)
            LogicNode.GraphDebugLog(node + ": " + target.name + " has no audio source.", 1);
        return source;
    }
}

// Starts or stops the given source. A missing source is reported once per
// node and left alone.
public class AudioSourceControlNode : LogicNode
{
    private bool warnedMissing;

    public bool Out
    {
        get { return true; }
    }

    public void PlaySource(AudioSource source)
    {
        if (NodeSupport.Missing(source, ref warnedMissing, "AudioSourceControlNode: no audio source to play"))
            return;
        source.Play();
    }

    public void StopSource(AudioSource source)
    {
        if (NodeSupport.Missing(source, ref warnedMissing, "AudioSourceControlNode: no audio source to stop"))
            return;
        source.Stop();
    }
}

// Plays a clip (or each source's own clip) on the targets' own sources and
// raises Finished in the first update after all of them have stopped.
public class PlaySourceClipNode : FinishingNode
{
    private readonly List<AudioSource> sources = new List<AudioSource>();

    public void Play(GameObject[] targets, AudioClip clip)
    {
        int count = targets != null ? targets.Length : 0;
        for (int i = 0; i < count; ++i)
        {
            AudioSource source = AudioSources.Of(targets[i], "PlaySourceClipNode");
            if (source == null)
                continue;
            if (clip != null)
                source.clip = clip;
            source.Play();
            sources.Add(source);
        }
    }

    public void Stop(GameObject[] targets, AudioClip clip)
    {
        for (int i = 0; i < sources.Count; ++i)
        {
            if (sources[i] != null)
                sources[i].Stop();
        }
    }

    // The sources belong to their targets: they leave the list, not the scene.
    public void Update()
    {
        if (sources.Count == 0)
            return;
        sources.RemoveAll(NotPlaying);
        if (sources.Count == 0)
            RaiseFinished();
    }

    internal static readonly Predicate<AudioSource> NotPlaying = delegate(AudioSource source)
    {
        return source == null || !source.isPlaying;
    };
}

// Plays a clip once on each target's own source at that source's volume.
public class PlayOneShotNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject[] targets, AudioClip clip)
    {
        int count = targets != null ? targets.Length : 0;
        for (int i = 0; i < count; ++i)
        {
            AudioSource source = AudioSources.Of(targets[i], "PlayOneShotNode");
            if (source != null)
                source.PlayOneShot(clip != null ? clip : source.clip, source.volume);
        }
    }
}

// The sources a node added to its targets: set up and started together,
// changed and stopped together, destroyed one by one once stopped, with
// Finished in the update that removes the last of a batch.
internal sealed class TemporarySources
{
    private readonly List<AudioSource> sources = new List<AudioSource>();

    public void Start(GameObject target, AudioClip clip, float volume, bool loop)
    {
        AudioSource source = target.AddComponent<AudioSource>();
        source.clip = clip;
        source.volume = volume;
        source.loop = loop;
        source.Play();
        sources.Add(source);
    }

    public void SetVolume(float volume)
    {
        for (int i = 0; i < sources.Count; ++i)
        {
            if (sources[i] != null)
                sources[i].volume = volume;
        }
    }

    public void Stop()
    {
        for (int i = 0; i < sources.Count; ++i)
        {
            if (sources[i] != null)
                sources[i].Stop();
        }
    }

    // True when this update removed the last source.
    public bool RemoveStopped()
    {
        if (sources.Count == 0)
            return false;
        for (int i = 0; i < sources.Count;)
        {
            AudioSource source = sources[i];
            if (source != null && source.isPlaying)
            {
                ++i;
                continue;
            }
            if (source != null)
                OrdelEngine.Object.Destroy(source);
            sources.RemoveAt(i);
        }
        return sources.Count == 0;
    }
}

// Plays a clip, looping or once, on a temporary source per target.
public class LoopingSoundNode : FinishingNode
{
    private readonly TemporarySources sources = new TemporarySources();
    private bool warnedMissing;

    public void Play(AudioClip clip, GameObject[] targets, float volume, bool loop)
    {
        if (targets == null || targets.Length == 0 || clip == null)
            return;
        for (int i = 0; i < targets.Length; ++i)
        {
            if (!NodeSupport.Missing(targets[i], ref warnedMissing, "LoopingSoundNode: a target is missing"))
                sources.Start(targets[i], clip, volume, loop);
        }
    }

    public void SetVolume(AudioClip clip, GameObject[] targets, float volume, bool loop)
    {
        sources.SetVolume(volume);
    }

    public void Stop(AudioClip clip, GameObject[] targets, float volume, bool loop)
    {
        sources.Stop();
    }

    public void Update()
    {
        if (sources.RemoveStopped())
            RaiseFinished();
    }
}

// Plays a random clip of a list on a temporary source of a random target.
public class RandomSoundNode : FinishingNode
{
    private GameObject chosenTarget;
    private AudioClip chosenClip;
    private readonly TemporarySources sources = new TemporarySources();

    public void Play(AudioClip[] clips, GameObject[] targets, float volume, bool loop, out GameObject target,
                     out AudioClip clip)
    {
        if (clips != null && clips.Length > 0 && targets != null && targets.Length > 0)
        {
            chosenTarget = PickPresent(targets);
            chosenClip = PickPresent(clips);
            if (chosenTarget != null && chosenClip != null)
                sources.Start(chosenTarget, chosenClip, volume, loop);
            else
                GraphDebugLog("RandomSoundNode: no target or no clip to play.", 1);
        }
        target = chosenTarget;
        clip = chosenClip;
    }

    public void SetVolume(AudioClip[] clips, GameObject[] targets, float volume, bool loop, out GameObject target,
                          out AudioClip clip)
    {
        sources.SetVolume(volume);
        target = chosenTarget;
        clip = chosenClip;
    }

    public void Stop(AudioClip[] clips, GameObject[] targets, float volume, bool loop, out GameObject target,
                     out AudioClip clip)
    {
        sources.Stop();
        target = chosenTarget;
        clip = chosenClip;
    }

    public void Update()
    {
        if (sources.RemoveStopped())
            RaiseFinished();
    }

    // Uniform draws over the whole list until a present entry comes up; none
    // when the list holds no present entry.
    private static T PickPresent<T>(T[] items) where T : OrdelEngine.Object
    {
        bool any = false;
        for (int i = 0; i < items.Length && !any; ++i)
            any = items[i] != null;
        if (!any)
            return null;
        while (true)
        {
            T item = items[OrdelEngine.Random.Range(0, items.Length)];
            if (item != null)
                return item;
        }
    }
}

// Makes the target's listener the only enabled one.
public class SetActiveListenerNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject target)
    {
        AudioListener listener = target != null ? target.GetComponent<AudioListener>() : null;
        if (listener == null)
            return;
        NodeSupport.EnableOnly(listener);
    }
}
