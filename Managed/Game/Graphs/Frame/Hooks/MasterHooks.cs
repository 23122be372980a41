using System;
using OrdelEngine;

// The hook rows of the runtime's master object and of the graph's saver:
// the scene's start signal, a named custom event (with its name and its
// sender), and the saver's Out once it has restored the graph's variables.
public abstract partial class GraphFrame
{
    // Fired of the one-shot relay (added when missing).
    protected Hook OneShot(string flow)
    {
        Entry entry = SceneEntry(flow);
        EventHandler<EventArgs> handler = (sender, args) => entry.Enter();
        return EventNodeHook(Event<kSplice_OneShotEvent, EventHandler<EventArgs>>(
            "Fired", entry, (c, h) => c.Fired += h, (c, h) => c.Fired -= h, handler));
    }

    // A named custom event without a value (the relay of kSplice_CustomEvent,
    // added when missing): its name and its sender into the variables.
    protected Hook CustomEvent(Var<string> name, Var<GameObject> sender, string flow)
    {
        Entry entry = SceneEntry(flow);
        EventHandler<kSplice_CustomEvent.CustomEventBoolArgs> handler = (source, args) =>
        {
            Keep(sender, args != null ? args.Sender : null);
            Keep(name, args != null ? args.EventName : null);
            entry.Enter();
        };
        return EventNodeHook(Event<kSplice_CustomEvent, EventHandler<kSplice_CustomEvent.CustomEventBoolArgs>>(
            "CustomEvent", entry, (c, h) => c.CustomEvent += h, (c, h) => c.CustomEvent -= h, handler));
    }

    protected Hook LinkOut(string flow)
    {
        return ComponentHook(PlainEvent<SavableComponentLink>("Out", flow, (c, h) => c.Out += h, (c, h) => c.Out -= h));
    }
}
