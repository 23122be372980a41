using System;
using OrdelEngine;

// What a named custom event carries to the custom-event nodes: its name, its
// value (boxed when a value type; null for none) and the game object it is
// sent on behalf of.
public class RelayEventArgs : EventArgs
{
    public string EventName = "";
    public object Value;
    public GameObject Sender;

    public RelayEventArgs()
    {
    }

    public RelayEventArgs(string eventName, object value, GameObject sender)
    {
        EventName = eventName ?? "";
        Value = value;
        Sender = sender;
    }
}

// Sends a named custom event as the engine message "OnCustomEvent" up the
// sender's parent chain, down its hierarchy or to every object of the scene.
// Delivery is synchronous and needs no receiver; every receiver shares the
// one arguments object of the call.
public static class RelayNamedEvent
{
    public const string MessageName = "OnCustomEvent";

    // The sender and its ancestors; nothing without a sender.
    public static void SendUpwards(string eventName, object value, GameObject sender)
    {
        if (sender == null)
            return;
        sender.SendMessageUpwards(MessageName, new RelayEventArgs(eventName, value, sender),
                                  SendMessageOptions.DontRequireReceiver);
    }

    // The sender and all its descendants; nothing without a sender.
    public static void Broadcast(string eventName, object value, GameObject sender)
    {
        if (sender == null)
            return;
        sender.BroadcastMessage(MessageName, new RelayEventArgs(eventName, value, sender),
                                SendMessageOptions.DontRequireReceiver);
    }

    // Down from every root object of the scene, so each object is reached
    // once, through its own root. The sender may be missing: it only travels
    // in the arguments.
    public static void SendToAll(string eventName, object value, GameObject sender)
    {
        OrdelEngine.Object[] objects = OrdelEngine.Object.FindObjectsOfType(typeof(GameObject));
        RelayEventArgs args = new RelayEventArgs(eventName, value, sender);
        for (int i = 0; i < objects.Length; ++i)
        {
            GameObject root = objects[i] as GameObject;
            // A receiver of an earlier root may have destroyed this one.
            if (root == null || root.transform.parent != null)
                continue;
            root.BroadcastMessage(MessageName, args, SendMessageOptions.DontRequireReceiver);
        }
    }
}

// Lets scene data send a value-less custom event to every object by calling
// SendCustomEvent by name.
public class CustomEventSender : MonoBehaviour
{
    public void SendCustomEvent(string eventName)
    {
        RelayNamedEvent.SendToAll(eventName, null, gameObject);
    }
}
