using System.Collections.Generic;
using OrdelEngine;

// A node of a track network: the nodes it is joined to by a track, and the
// nodes that may stand at its spot (those that do now are coincident, and
// their tracks join its own into a junction).
public class TrackNode : MonoBehaviour
{
    const float kSameSpotSquared = 0.0001f;

    public List<TrackNode> links = new List<TrackNode>();
    public List<TrackNode> candidates = new List<TrackNode>();
    public List<TrackNode> coincident = new List<TrackNode>();

    void Start()
    {
        Refresh();
    }

    public void Refresh()
    {
        coincident.Clear();
        Vector3 at = transform.position;
        for (int i = 0; i < candidates.Count; ++i)
        {
            if (candidates[i] != null && (candidates[i].transform.position - at).sqrMagnitude < kSameSpotSquared)
                coincident.Add(candidates[i]);
        }
    }
}
