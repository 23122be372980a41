using System;
using OrdelEngine;

// The base classes every graph, node, event node and graph host derives from,
// the handler list behind every event of the runtime, and the one logging
// entry of graphs and nodes.

// The base of every logic node and of every generated graph class. A graph
// creates its nodes, sets their public fields, calls their entry methods and
// reads their sockets; SetOwner reaches every node when the graph learns the
// game object that hosts it.
public class LogicNode
{
    // Fixed frame of every graph log line (the prefix has nine characters).
    private const string LogPrefix = "[Graphs] ";
    private const string LogSuffix = "";

    public LogicNode()
    {
    }

    public virtual void SetOwner(GameObject owner)
    {
    }

    public static void GraphDebugLog(string message)
    {
        GraphDebugLog(message, 0);
    }

    // Level 0 log, 1 warning, 2 error, 3 nothing; any other level logs as 0.
    // The text is built before the level is looked at, for level 3 too.
    public static void GraphDebugLog(string message, int level)
    {
        string text = LogPrefix + message + LogSuffix;
        switch (level)
        {
            case 1:
                Debug.LogWarning(text);
                break;
            case 2:
                Debug.LogError(text);
                break;
            case 3:
                break;
            default:
                Debug.Log(text);
                break;
        }
    }
}

// A node whose output socket Out always answers true (every stateless value
// node and every action node).
public abstract class ActionNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }
}

// A node that reads one engine setting into its out-parameter.
public abstract class ValueGetNode<T> : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(out T value)
    {
        value = Read();
    }

    protected abstract T Read();
}

// A node that writes one engine setting; values the setting does not take
// are ignored silently.
public abstract class ValueSetNode<T> : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(T value)
    {
        if (Accepts(value))
            Write(value);
    }

    protected virtual bool Accepts(T value)
    {
        return true;
    }

    protected abstract void Write(T value);
}

// A node whose work ends some frames after it began: Finished, raised with a
// fresh empty arguments object (nothing is built for nobody), and the socket
// Out, which always answers true.
public abstract class FinishingNode : LogicNode
{
    private readonly HandlerList<EventArgs> finished = new HandlerList<EventArgs>();

    public bool Out
    {
        get { return true; }
    }

    public event EventHandler<EventArgs> Finished
    {
        add { finished.Add(this, value); }
        remove { finished.Remove(this, value); }
    }

    protected void RaiseFinished()
    {
        EventRelay.Raise(finished, this);
    }

    // One shared empty arguments object, the same on every raise.
    protected void RaiseFinishedShared()
    {
        finished.Raise(this, EventArgs.Empty);
    }
}

// Small helpers of the node library (and of the game's nodes built on it).
public static class NodeSupport
{
    // The name of an engine object for a log line; a missing or destroyed
    // object gives a fixed word instead of failing the line.
    public static string NameOf(OrdelEngine.Object target)
    {
        return target != null ? target.name : "(none)";
    }

    // True when the holder or target is missing or destroyed. The node that
    // owns the flag says so once, as a warning; the caller then does nothing
    // instead of letting the engine call fail into the graph.
    public static bool Missing(OrdelEngine.Object target, ref bool warned, string message)
    {
        if (target != null)
            return false;
        if (!warned)
        {
            warned = true;
            LogicNode.GraphDebugLog(message, 1);
        }
        return true;
    }

    // A float result as an integer, rounded to the nearest with halves to
    // even. A value that does not fit a 32-bit integer (or NaN) is an error
    // of the graph: logged at level 2, and the integer is 0.
    public static int RoundToInt(float value, string node)
    {
        double rounded = Math.Round((double)value);
        if (rounded >= -2147483648.0 && rounded <= 2147483647.0)
            return (int)rounded;
        LogicNode.GraphDebugLog(node + ": " + value + " does not fit an integer", 2);
        return 0;
    }

    // The elements of a list a graph passed; none for a missing list.
    public static T[] Items<T>(T[] list)
    {
        return list ?? EmptyList<T>.Value;
    }

    private static class EmptyList<T>
    {
        public static readonly T[] Value = new T[0];
    }

    // Disables every behaviour of the scene of the kept one's class, then
    // enables the kept one (the active audio listener, for one).
    public static void EnableOnly(Behaviour kept)
    {
        OrdelEngine.Object[] all = OrdelEngine.Object.FindObjectsOfType(kept.GetType());
        for (int i = 0; i < all.Length; ++i)
        {
            Behaviour other = all[i] as Behaviour;
            if (other != null)
                other.enabled = false;
        }
        kept.enabled = true;
    }
}

// The base of the behaviours that turn engine messages and game events into
// graph events.
public class EventNode : MonoBehaviour
{
    public EventNode()
    {
    }

    // The event node of that class on a scene object, added when it has none
    // (a node added so hooks its sources at its own start); none for none.
    public static T On<T>(GameObject target) where T : EventNode
    {
        if (target == null)
            return null;
        T node = target.GetComponent<T>();
        return node != null ? node : target.AddComponent<T>();
    }
}

// The base of the behaviours that each host one generated graph.
public class GraphComponent : MonoBehaviour
{
    public GraphComponent()
    {
    }
}

// A graph a GraphHost runs: the steps the host calls when it is made, at its
// wake-up (after which the host hands the graph its owner), start, every
// frame and destroy.
public abstract class HostedGraph : LogicNode
{
    // The share of the wake-up that touches only the graph's own objects (no
    // engine call, no log line), done when the host is made: for a host read
    // with its level that is on the loading thread, so the wake-up in the
    // level's first frame finds it done. What it has to say waits for the
    // wake-up.
    public virtual void Prepare()
    {
    }

    // Subscribes the graph's handlers to the events of its own nodes.
    public virtual void SubscribeNodeEvents()
    {
    }

    // Finds the scene objects the graph works on and hooks their event nodes.
    public virtual void Start()
    {
    }

    // Re-tries the hooks on the master object and runs the time-based nodes.
    public virtual void Update()
    {
    }

    // Takes every handler the graph added off its nodes and event nodes.
    public virtual void Teardown()
    {
    }

    // Adds the text keys the graph puts on the screen (its banners and
    // captions), as its tables name them: the data builder checks each
    // against the game's languages. A graph that shows none adds nothing.
    public virtual void CollectShownTexts(System.Collections.Generic.List<string> keys)
    {
    }
}

// The usual host of one graph: the graph in one public field, the runtime
// version compared on wake-up (a host built for another runtime logs one
// error, drops its graph and asks for a pause), and the graph driven from the
// host's start, update and destroy callbacks.
public abstract class GraphHost<TGraph> : GraphComponent where TGraph : HostedGraph, new()
{
    public TGraph Graph = new TGraph();

    protected GraphHost()
    {
        Graph.Prepare();
    }

    // The runtime version the host was built with.
    protected abstract string CompiledVersion { get; }

    // The text keys its graph shows (the data builder asks, to refuse a key
    // a language lacks); a new array each call, never asked in play.
    public string[] ShownTextKeys()
    {
        System.Collections.Generic.List<string> keys = new System.Collections.Generic.List<string>();
        if (Graph != null)
            Graph.CollectShownTexts(keys);
        return keys.ToArray();
    }

    private void Awake()
    {
        useGUILayout = false;
        Graph.SubscribeNodeEvents();
        Graph.SetOwner(gameObject);
        if (CompiledVersion == GraphObjectRegistry.Version)
            return;
        LogicNode.GraphDebugLog("This graph was built for another runtime, version " + GraphObjectRegistry.Version, 2);
        Graph = null;
        Debug.Break();
    }

    private void Start()
    {
        if (Graph != null)
            Graph.Start();
    }

    private void Update()
    {
        if (Graph != null)
            Graph.Update();
    }

    private void OnDestroy()
    {
        if (Graph != null)
            Graph.Teardown();
    }
}

// One event's ordered handler list. Add appends (a handler added twice runs
// twice), Remove takes out the last entry equal to the handler (same target
// and method) and ignores one that is not there; both hold the owner's lock.
// A raise walks the list as it stood when the raise began: handlers added by
// a handler wait for the next raise, and a handler removed by a handler
// (itself or another) is not called again, also later in the same raise.
// Raising an empty list costs a field read and allocates nothing.
public sealed class HandlerList<TArgs> where TArgs : EventArgs
{
    private sealed class Entry
    {
        public readonly EventHandler<TArgs> Handler;
        public bool Removed;

        public Entry(EventHandler<TArgs> handler)
        {
            Handler = handler;
        }
    }

    private static readonly Entry[] None = new Entry[0];
    // Replaced, never changed in place, so a raise can keep walking its copy.
    private Entry[] entries = None;

    public bool IsEmpty
    {
        get { return entries.Length == 0; }
    }

    public int Count
    {
        get { return entries.Length; }
    }

    public void Add(object owner, EventHandler<TArgs> handler)
    {
        if (handler == null)
            return;
        lock (owner)
        {
            Entry[] grown = new Entry[entries.Length + 1];
            Array.Copy(entries, grown, entries.Length);
            grown[entries.Length] = new Entry(handler);
            entries = grown;
        }
    }

    public void Remove(object owner, EventHandler<TArgs> handler)
    {
        if (handler == null)
            return;
        lock (owner)
        {
            for (int i = entries.Length - 1; i >= 0; --i)
            {
                if (!entries[i].Handler.Equals(handler))
                    continue;
                entries[i].Removed = true;
                Entry[] shrunk = entries.Length == 1 ? None : new Entry[entries.Length - 1];
                Array.Copy(entries, 0, shrunk, 0, i);
                Array.Copy(entries, i + 1, shrunk, i, entries.Length - i - 1);
                entries = shrunk;
                return;
            }
        }
    }

    // Calls every handler with the sender and the arguments, in list order.
    // Callers test IsEmpty first so that no arguments are built for nobody.
    public void Raise(object sender, TArgs args)
    {
        Entry[] current = entries;
        for (int i = 0; i < current.Length; ++i)
        {
            Entry entry = current[i];
            if (!entry.Removed)
                entry.Handler(sender, args);
        }
    }
}

// Raising an event that carries no data: the one shared empty arguments
// object (frame events raise every frame and make nothing), and nothing at
// all for nobody.
internal static class EventRelay
{
    public static void Raise(HandlerList<EventArgs> handlers, object sender)
    {
        if (!handlers.IsEmpty)
            handlers.Raise(sender, EventArgs.Empty);
    }
}

// The arguments object of an event raised every frame or physics step: its
// node keeps one and refills it for each raise, so raising allocates nothing
// once the first raise has made it (the collector's pauses grow with every
// collection's heap). A raise inside a raise of the same event finds none
// kept and makes its own, so no handler sees its arguments change while it
// runs; a handler that keeps the arguments past its call sees them refilled.
// The game's own events that fire every frame (its relays of the puzzle
// items' per-frame events) are to raise theirs the same way.
public struct SpareArgs<TArgs> where TArgs : EventArgs
{
    private TArgs spare;

    // The kept object, or null when none is free; the caller makes one then.
    public TArgs Take()
    {
        TArgs taken = spare;
        spare = null;
        return taken;
    }

    public void Keep(TArgs args)
    {
        spare = args;
    }
}
