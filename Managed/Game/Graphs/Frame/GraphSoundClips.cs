using System.Reflection;
using OrdelEngine;

// How a scene gives a graph its sound clips: the host's properties take the
// clips of the list in order when this behaviour wakes, before any flow of
// the graph can play them: the properties named in the list of names (the
// zoetrope's DrumLoopClip1, ...), else SoundClip1, SoundClip2, ... A host
// without a property for a clip is named in one warning. A host made from an
// exposed table takes the clips of its table by name (no reflection in the
// level's first frame); any other clip property is looked up.
public class GraphSoundClips : MonoBehaviour
{
    public GraphComponent host;
    public AudioClip[] clips = new AudioClip[0];
    public string[] properties = new string[0];

    void Awake()
    {
        if (host == null)
        {
            Debug.LogWarning("GraphSoundClips: " + name + " names no graph host");
            return;
        }
        for (int i = 0; i < clips.Length; ++i)
        {
            string named = properties != null && i < properties.Length ? properties[i] : "SoundClip" + (i + 1);
            if (TakesClip(named, clips[i]))
                continue;
            Debug.LogWarning("GraphSoundClips: " + host.GetType().Name + " has no clip " + named + " for " + name);
            return;
        }
    }

    bool TakesClip(string named, AudioClip clip)
    {
        IGraphClipHost table = host as IGraphClipHost;
        if (table != null && table.TakeClip(named, clip))
            return true;
        PropertyInfo property = host.GetType().GetProperty(named, BindingFlags.Public | BindingFlags.Instance);
        if (property == null || property.PropertyType != typeof(AudioClip) || !property.CanWrite)
            return false;
        property.SetValue(host, clip, null);
        return true;
    }
}

// A graph host made from its exposed table: its clip properties set by name;
// false for a name that is not one of them.
public interface IGraphClipHost
{
    bool TakeClip(string property, AudioClip clip);
}
