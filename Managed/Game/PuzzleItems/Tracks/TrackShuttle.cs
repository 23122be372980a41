using System;
using System.Collections.Generic;
using OrdelEngine;

// The piece dragged along a track network. It sits on one edge at a time,
// chasing the finger with a speed cap; at a node it moves on to whichever
// connected edge points most nearly where the finger goes.
public class TrackShuttle : MonoBehaviour
{
    public const string kStopSoundMessage = "StopSliding";
    public const string kReapplyMessage = "Reapply";

    public TrackNode fromNode;
    public TrackNode toNode;
    public AudioClip loopClip;
    public List<AudioClip> arrivalClips = new List<AudioClip>();
    public PuzzleItemTrackNetwork controller;
    [NonSerialized] public AudioSource loopSource;
    [NonSerialized] public MessageList touches;
    public float maximumSpeed = 1f;
    public float position;
    public Vector3 side;
    // The junction's candidates, reused from move to move.
    readonly List<TrackNode> choices = new List<TrackNode>();

    // Set up on waking: the controller puts the shuttle to sleep in its own
    // start, which may come before the shuttle's (a sleeping behaviour
    // never starts).
    void Awake()
    {
        touches = GetComponent<MessageList>();
        position = Project(transform.position);
        Apply();
        side = FindSide();
        loopSource = PuzzleItemTools.LoopSource(gameObject, loopClip);
    }

    public void SetController(PuzzleItemTrackNetwork network)
    {
        controller = network;
    }

    public void SetPosition(float value)
    {
        position = value;
        Apply();
    }

    public float GetPosition()
    {
        return position;
    }

    // The place of a point on the edge, 0 at the from node to 1 at the to node.
    public float Project(Vector3 point)
    {
        if (fromNode == null || toNode == null)
            return 0f;
        Vector3 from = fromNode.transform.position;
        Vector3 edge = toNode.transform.position - from;
        float length = edge.magnitude;
        if (!(length > PuzzleItemTools.kTiny))
            return 0f;
        return Mathf.Clamp01(Vector3.Dot(point - from, edge / length) / length);
    }

    public void Apply()
    {
        if (fromNode == null || toNode == null)
            return;
        Vector3 from = fromNode.transform.position;
        transform.position = from + (toNode.transform.position - from) * position;
    }

    // The normal of the network's plane, from the edge and a track beside
    // it. Tracks all in one line give no plane: the one facing the camera
    // through the edge is taken.
    Vector3 FindSide()
    {
        if (fromNode == null || toNode == null)
            return Vector3.up;
        Vector3 edge = toNode.transform.position - fromNode.transform.position;
        Vector3 beside;
        if (!Beside(toNode, fromNode, out beside) && !Beside(fromNode, toNode, out beside))
        {
            Debug.LogError("TrackShuttle: the edge of " + name + " has no track beside it; the network's plane is taken as level");
            beside = Vector3.up;
        }
        Vector3 normal = PuzzleItemTools.Unit(Vector3.Cross(edge, beside));
        Camera main = Camera.main;
        if (normal == Vector3.zero && main != null)
            normal = PuzzleItemTools.Unit(Vector3.Cross(edge, Vector3.Cross(main.transform.forward, edge)));
        return normal;
    }

    static bool Beside(TrackNode node, TrackNode other, out Vector3 direction)
    {
        for (int i = 0; i < node.links.Count; ++i)
        {
            if (node.links[i] != null && node.links[i] != other)
            {
                direction = node.links[i].transform.position - node.transform.position;
                return true;
            }
        }
        direction = Vector3.zero;
        return false;
    }

    public void OnTouchBegan(ControlManagerBase.TouchInfo touch)
    {
        PuzzleItemTools.StartSilent(loopSource);
    }

    public void OnTouchEnded(ControlManagerBase.TouchInfo touch)
    {
        PuzzleItemTools.Stop(loopSource);
    }

    public void StopSliding()
    {
        PuzzleItemTools.Stop(loopSource);
    }

    // The network moved under the shuttle: back onto its edge, unless held.
    public void Reapply(object unused)
    {
        if (!PuzzleItemTools.Held(touches))
            Apply();
    }

    public void OnTouchMoved(ControlManagerBase.TouchInfo touch)
    {
        Vector3 hit;
        if (fromNode == null || toNode == null || !PuzzleItemTools.OnPlane(new Plane(side, transform.position), touch.position, out hit))
            return;
        float step = maximumSpeed * Time.deltaTime;
        Vector3 along = PuzzleItemTools.Unit(toNode.transform.position - fromNode.transform.position);
        float d = Vector3.Dot(hit - transform.position, along);
        Vector3 proposed = Mathf.Abs(d) > step ? transform.position + along * step * PuzzleItemTools.Sign(d) : hit;
        if (loopSource != null)
            loopSource.volume = Mathf.Clamp01(PuzzleItemTools.Ratio(Mathf.Abs(d), step));
        TakeJunction(hit, proposed);
        float old = position;
        position = Project(proposed);
        bool arrived = position < 0.01f || position > 0.99f;
        if (arrived && old >= 0.01f && old <= 0.99f)
            PuzzleItemTools.PlayRandom(arrivalClips, transform.position);
        Apply();
    }

    // At an end of the edge: the goal ends the drag; elsewhere the linked
    // track (its own or a coincident node's) that best follows the finger.
    void TakeJunction(Vector3 finger, Vector3 proposed)
    {
        float p = Project(proposed);
        if (p >= 0.01f && p <= 0.99f)
            return;
        TrackNode end = p > 0.99f ? toNode : fromNode;
        if (controller != null && controller.ReachedNode(end))
        {
            if (touches != null)
                touches.ClearAll();
            return;
        }
        TrackNode best = BestChoice(end, finger - end.transform.position);
        if (best == null)
            return;
        if (end.links.Contains(best))
        {
            if (end == fromNode)
                toNode = best;
            else
                fromNode = best;
            return;
        }
        for (int i = 0; i < end.coincident.Count; ++i)
        {
            TrackNode node = end.coincident[i];
            if (node != null && node.links.Contains(best))
            {
                fromNode = node;
                toNode = best;
                return;
            }
        }
    }

    TrackNode BestChoice(TrackNode end, Vector3 way)
    {
        choices.Clear();
        choices.AddRange(end.links);
        for (int i = 0; i < end.coincident.Count; ++i)
        {
            if (end.coincident[i] != null)
                choices.AddRange(end.coincident[i].links);
        }
        TrackNode best = null;
        float bestDot = 0f;
        for (int i = 0; i < choices.Count; ++i)
        {
            if (choices[i] == null)
                continue;
            float dot = Vector3.Dot(PuzzleItemTools.Unit(choices[i].transform.position - end.transform.position), way);
            if (best == null || dot > bestDot)
            {
                best = choices[i];
                bestDot = dot;
            }
        }
        return best;
    }
}
