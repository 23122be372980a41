using System;
using System.Collections.Generic;
using OrdelEngine;

// The controller of a track network, on its root: it passes each new touch
// to the shuttle or the companion part it hits (else to the camera), keeps
// the nodes' junctions current, sleeps when nothing moves, and is solved
// when the shuttle reaches the goal node. The shuttle's edge and place are
// saved, its nodes by name.
public class PuzzleItemTrackNetwork : PuzzleItem
{
    public TrackNode goalNode;
    [NonSerialized] public List<TrackNode> nodes = new List<TrackNode>();
    public Behaviour companion;
    [NonSerialized] public TrackShuttle shuttle;
    [NonSerialized] public MessageList touches;

    public override void Start()
    {
        base.Start();
        nodes = new List<TrackNode>(GetComponentsInChildren<TrackNode>());
        if (companion == null)
            companion = FindCompanion();
        shuttle = GetComponentInChildren<TrackShuttle>();
        GameUtil.Assert(companion != null, "PuzzleItemTrackNetwork: no companion part under " + name);
        GameUtil.Assert(shuttle != null, "PuzzleItemTrackNetwork: no shuttle under " + name);
        if (shuttle != null)
            shuttle.SetController(this);
        touches = GetComponent<MessageList>();
        enabled = false;
        if (shuttle != null)
            shuttle.enabled = false;
        if (companion != null)
            companion.enabled = false;
    }

    // The first behaviour below with a collider and a touch receiver that is
    // not the shuttle, a node or a receiver.
    Behaviour FindCompanion()
    {
        MonoBehaviour[] found = GetComponentsInChildren<MonoBehaviour>();
        for (int i = 0; i < found.Length; ++i)
        {
            MonoBehaviour part = found[i];
            if (part == this || part is TrackShuttle || part is TrackNode || part is MessageList)
                continue;
            if (part.collider != null && part.GetComponent<MessageList>() != null && part.gameObject != gameObject)
                return part;
        }
        return null;
    }

    public void Update()
    {
        for (int i = 0; i < nodes.Count; ++i)
        {
            if (nodes[i] != null)
                nodes[i].Refresh();
        }
        bool companionIdle = companion == null || !companion.enabled;
        if (companionIdle && !PuzzleItemTools.Held(touches) && (shuttle == null || !PuzzleItemTools.Held(shuttle.touches)))
        {
            enabled = false;
            if (shuttle != null)
                shuttle.enabled = false;
        }
    }

    public void OnTouchBegan(ControlManagerBase.TouchInfo touch)
    {
        if (DebugTrigger())
            return;
        Ray ray;
        PuzzleItemTools.ScreenRay(touch.position, out ray);
        MessageList part = null;
        if (shuttle != null && PuzzleItemTools.Hits(shuttle.collider, ray))
            part = shuttle.touches;
        else if (companion != null && PuzzleItemTools.Hits(companion.collider, ray))
            part = companion.GetComponent<MessageList>();
        if (part == null || touches == null)
        {
            PuzzleItemTools.PassToCamera(touches, touch);
            return;
        }
        touches.Attach(touch, part);
        enabled = true;
        if (shuttle != null)
            shuttle.enabled = true;
        if (companion != null)
            companion.enabled = true;
    }

    public bool ReachedNode(TrackNode node)
    {
        if (node != goalNode || node == null)
            return false;
        RaiseTriggered();
        return true;
    }

    public override SavableState CreateState()
    {
        return new PuzzleItemTrackNetworkState();
    }

    protected override void Save(PuzzleItemState state)
    {
        base.Save(state);
        PuzzleItemTrackNetworkState saved = (PuzzleItemTrackNetworkState)state;
        if (shuttle == null)
            return;
        saved.fromNodeName = shuttle.fromNode != null ? shuttle.fromNode.name : null;
        saved.toNodeName = shuttle.toNode != null ? shuttle.toNode.name : null;
        saved.shuttlePosition = shuttle.GetPosition();
    }

    // Nodes the network no longer has (or a place off the edge) leave the
    // shuttle where the scene has it, with one warning.
    protected override void Restore(PuzzleItemState state, SavedRecordCheck check)
    {
        base.Restore(state, check);
        PuzzleItemTrackNetworkState saved = (PuzzleItemTrackNetworkState)state;
        if (shuttle == null)
            return;
        TrackNode from = Node(saved.fromNodeName);
        TrackNode to = Node(saved.toNodeName);
        // The track and the place on it go together: the shuttle stays unless all three are its own.
        if (check.Found("fromNodeName", saved.fromNodeName, from != null) & check.Found("toNodeName", saved.toNodeName, to != null) &
            check.Within("shuttlePosition", saved.shuttlePosition, 0f, 1f))
        {
            shuttle.fromNode = from;
            shuttle.toNode = to;
            shuttle.SetPosition(saved.shuttlePosition);
        }
    }

    TrackNode Node(string nodeName)
    {
        for (int i = 0; i < nodes.Count; ++i)
        {
            if (nodes[i] != null && nodes[i].name == nodeName)
                return nodes[i];
        }
        return null;
    }
}

public class PuzzleItemTrackNetworkState : PuzzleItemState
{
    public string fromNodeName;
    public string toNodeName;
    public float shuttlePosition;
}
