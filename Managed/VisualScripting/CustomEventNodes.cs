using System;
using OrdelEngine;

// The custom-event nodes: each receives the relay's "OnCustomEvent" message on
// its game object and raises CustomEvent when the event's value is of its
// kind. They do not filter by name: the hooked graph compares the name.

// Receives the events that carry no value.
public class kSplice_CustomEvent : EventNode
{
    // Named as the graphs know it, although it carries no flag.
    public sealed class CustomEventBoolArgs : EventArgs
    {
        private readonly GameObject sender;
        private readonly string eventName;

        public CustomEventBoolArgs(string eventName, GameObject sender)
        {
            this.eventName = eventName;
            this.sender = sender;
        }

        public GameObject Sender
        {
            get { return sender; }
        }

        public string EventName
        {
            get { return eventName; }
        }
    }

    private readonly HandlerList<CustomEventBoolArgs> customEvent = new HandlerList<CustomEventBoolArgs>();

    public event EventHandler<CustomEventBoolArgs> CustomEvent
    {
        add { customEvent.Add(this, value); }
        remove { customEvent.Remove(this, value); }
    }

    public void OnCustomEvent(RelayEventArgs relay)
    {
        if (customEvent.IsEmpty || relay == null || relay.Value != null)
            return;
        customEvent.Raise(this, new CustomEventBoolArgs(relay.EventName, relay.Sender));
    }
}

// The arguments of the typed custom-event nodes, read in the order Sender,
// EventName, Value.
public abstract class CustomEventValueArgs<T> : EventArgs
{
    private GameObject sender;
    private string eventName;
    private T value;

    public GameObject Sender
    {
        get { return sender; }
    }

    public string EventName
    {
        get { return eventName; }
    }

    public T Value
    {
        get { return value; }
    }

    internal void Set(RelayEventArgs relay, T relayed)
    {
        sender = relay.Sender;
        eventName = relay.EventName;
        value = relayed;
    }
}

// Receives the events whose value has exactly the type T (an int does not
// reach a float node).
public abstract class CustomEventNodeOf<T, TArgs> : EventNode where TArgs : CustomEventValueArgs<T>, new()
{
    private readonly HandlerList<TArgs> customEvent = new HandlerList<TArgs>();

    public event EventHandler<TArgs> CustomEvent
    {
        add { customEvent.Add(this, value); }
        remove { customEvent.Remove(this, value); }
    }

    protected virtual bool Accepts(object value)
    {
        return value.GetType() == typeof(T);
    }

    public void OnCustomEvent(RelayEventArgs relay)
    {
        if (customEvent.IsEmpty || relay == null || relay.Value == null || !Accepts(relay.Value))
            return;
        TArgs args = new TArgs();
        args.Set(relay, (T)relay.Value);
        customEvent.Raise(this, args);
    }
}

public class kSplice_CustomEventBool : CustomEventNodeOf<bool, kSplice_CustomEventBool.CustomEventBoolArgs>
{
    public sealed class CustomEventBoolArgs : CustomEventValueArgs<bool> { }
}

public class kSplice_CustomEventColor : CustomEventNodeOf<Color, kSplice_CustomEventColor.CustomEventColorArgs>
{
    public sealed class CustomEventColorArgs : CustomEventValueArgs<Color> { }
}

public class kSplice_CustomEventFloat : CustomEventNodeOf<float, kSplice_CustomEventFloat.CustomEventFloatArgs>
{
    public sealed class CustomEventFloatArgs : CustomEventValueArgs<float> { }
}

public class kSplice_CustomEventGameObject
    : CustomEventNodeOf<GameObject, kSplice_CustomEventGameObject.CustomEventGameObjectArgs>
{
    public sealed class CustomEventGameObjectArgs : CustomEventValueArgs<GameObject> { }
}

public class kSplice_CustomEventInt : CustomEventNodeOf<int, kSplice_CustomEventInt.CustomEventIntArgs>
{
    public sealed class CustomEventIntArgs : CustomEventValueArgs<int> { }
}

// Takes every engine object: game objects, components and assets.
public class kSplice_CustomEventObject
    : CustomEventNodeOf<OrdelEngine.Object, kSplice_CustomEventObject.CustomEventObjectArgs>
{
    public sealed class CustomEventObjectArgs : CustomEventValueArgs<OrdelEngine.Object> { }

    protected override bool Accepts(object value)
    {
        return value is OrdelEngine.Object;
    }
}

public class kSplice_CustomEventString : CustomEventNodeOf<string, kSplice_CustomEventString.CustomEventStringArgs>
{
    public sealed class CustomEventStringArgs : CustomEventValueArgs<string> { }
}

public class kSplice_CustomEventVector2
    : CustomEventNodeOf<Vector2, kSplice_CustomEventVector2.CustomEventVector2Args>
{
    public sealed class CustomEventVector2Args : CustomEventValueArgs<Vector2> { }
}

public class kSplice_CustomEventVector3
    : CustomEventNodeOf<Vector3, kSplice_CustomEventVector3.CustomEventVector3Args>
{
    public sealed class CustomEventVector3Args : CustomEventValueArgs<Vector3> { }
}

public class kSplice_CustomEventVector4
    : CustomEventNodeOf<Vector4, kSplice_CustomEventVector4.CustomEventVector4Args>
{
    public sealed class CustomEventVector4Args : CustomEventValueArgs<Vector4> { }
}
