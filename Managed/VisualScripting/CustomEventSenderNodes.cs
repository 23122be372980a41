using OrdelEngine;

// Nodes that send a named custom event through the relay, one per value kind
// matching the custom-event nodes. Mode 2 reaches the whole scene, 1 the
// sender and its descendants, every other mode the sender and its ancestors.
// Without a live sender the event goes out on behalf of the graph's host.

public abstract class SendCustomEventNodeBase : LogicNode
{
    private GameObject owner;

    public bool Out
    {
        get { return true; }
    }

    public override void SetOwner(GameObject owner)
    {
        this.owner = owner;
    }

    protected void Send(string name, object value, int mode, GameObject sender)
    {
        GameObject from = sender != null ? sender : owner;
        if (mode == 2)
            RelayNamedEvent.SendToAll(name, value, from);
        else if (mode == 1)
            RelayNamedEvent.Broadcast(name, value, from);
        else
            RelayNamedEvent.SendUpwards(name, value, from);
    }
}

public class SendCustomEventNode : SendCustomEventNodeBase
{
    public void Execute(string name, int mode, GameObject sender)
    {
        Send(name, null, mode, sender);
    }
}

// Value types travel in a fresh box of exactly their type; references as they are.
public abstract class SendCustomEventNodeOf<T> : SendCustomEventNodeBase
{
    public void Execute(string name, T value, int mode, GameObject sender)
    {
        Send(name, value, mode, sender);
    }
}

public class SendCustomEventBoolNode : SendCustomEventNodeOf<bool> { }
public class SendCustomEventColorNode : SendCustomEventNodeOf<Color> { }
public class SendCustomEventFloatNode : SendCustomEventNodeOf<float> { }
public class SendCustomEventGameObjectNode : SendCustomEventNodeOf<GameObject> { }
public class SendCustomEventIntNode : SendCustomEventNodeOf<int> { }
public class SendCustomEventObjectNode : SendCustomEventNodeOf<Object> { }
public class SendCustomEventStringNode : SendCustomEventNodeOf<string> { }
public class SendCustomEventVector2Node : SendCustomEventNodeOf<Vector2> { }
public class SendCustomEventVector3Node : SendCustomEventNodeOf<Vector3> { }
public class SendCustomEventVector4Node : SendCustomEventNodeOf<Vector4> { }
