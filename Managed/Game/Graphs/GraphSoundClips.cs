using System.Reflection;
using OrdelEngine;

// How a scene gives a graph its sound clips: the host's properties
// SoundClip1, SoundClip2, ... take the clips of the list in order when this
// behaviour wakes, before any flow of the graph can play them. A host
// without a property for a clip is named in one warning.
public class GraphSoundClips : MonoBehaviour
{
    public GraphComponent host;
    public AudioClip[] clips = new AudioClip[0];

    void Awake()
    {
        if (host == null)
        {
            Debug.LogWarning("GraphSoundClips: " + name + " names no graph host");
            return;
        }
        for (int i = 0; i < clips.Length; ++i)
        {
            PropertyInfo property = host.GetType().GetProperty("SoundClip" + (i + 1), BindingFlags.Public | BindingFlags.Instance);
            if (property == null || property.PropertyType != typeof(AudioClip) || !property.CanWrite)
            {
                Debug.LogWarning("GraphSoundClips: " + host.GetType().Name + " has no clip " + (i + 1) + " for " + name);
                return;
            }
            property.SetValue(host, clips[i], null);
        }
    }
}
