using System;
using System.Collections.Generic;
using OrdelEngine;

// An event a node can raise, as its step family declares it (in the order of
// the node's class), with the entry its handler runs.
public sealed class NodeEvent
{
    public readonly string EventName;
    public readonly Entry Entry;
    internal readonly Action Add;
    internal readonly Action Remove;

    internal NodeEvent(string eventName, Entry entry, Action add, Action remove)
    {
        EventName = eventName;
        Entry = entry;
        Add = add;
        Remove = remove;
    }
}

// A subscription of the graph to an event of one of its own nodes: made by
// RegisterNodeEvents and removed by UnregisterNodeEvents, each node's in the
// order the node declares its events, the nodes in creation order.
public sealed class NodeSubscription
{
    public readonly NodeEvent Event;

    internal NodeSubscription(NodeEvent nodeEvent)
    {
        Event = nodeEvent;
    }

    public string EventName
    {
        get { return Event.EventName; }
    }

    public Entry Entry
    {
        get { return Event.Entry; }
    }

    internal void Add()
    {
        Event.Add();
    }

    internal void Remove()
    {
        Event.Remove();
    }
}

public abstract partial class GraphFrame
{
    // The words a graph's tables use for a node class's events where they are
    // not the library's ("Shown" for the Event1 of a visibility node).
    private readonly List<KeyValuePair<Type, KeyValuePair<string, string>>> eventWords =
        new List<KeyValuePair<Type, KeyValuePair<string, string>>>();

    protected void EventWord<TNode>(string libraryName, string word) where TNode : LogicNode
    {
        eventWords.Add(new KeyValuePair<Type, KeyValuePair<string, string>>(
            typeof(TNode), new KeyValuePair<string, string>(libraryName, word)));
    }

    // The graph's word for the node class's event: its own row, else, for a
    // graph written with the node names' words, the event's row there.
    internal string EventWordOf(Type node, string libraryName)
    {
        for (int i = 0; i < eventWords.Count; ++i)
        {
            if (eventWords[i].Key.IsAssignableFrom(node) && eventWords[i].Value.Key == libraryName)
                return eventWords[i].Value.Value;
        }
        if (Settings.NamesEventsAsWritten && node.GetEvent(libraryName) != null)
        {
            for (int i = 0; i < GraphNodeNames.Count; ++i)
            {
                GraphNodeNames.Pairing pairing = GraphNodeNames.At(i);
                if (pairing.GraphMember != null && pairing.Member == libraryName && pairing.Node.IsAssignableFrom(node))
                    return pairing.GraphMember;
            }
        }
        return libraryName;
    }

    // A node event's handler, labelled "Out of E6".
    internal NodeEvent DeclareNodeEvent(NodeRecord record, string eventName, Action add, Action remove)
    {
        Entry entry = new Entry(this, Entry.Source.Node, null);
        entry.Node = record;
        NodeEvent declared = new NodeEvent(eventName, entry, add, remove);
        record.events.Add(declared);
        return declared;
    }

    // The node's event of that name (the library's or the graph's word).
    internal NodeEvent FindNodeEvent(NodeRecord record, string name)
    {
        List<NodeEvent> events = record.events;
        for (int i = 0; i < events.Count; ++i)
        {
            NodeEvent candidate = events[i];
            if (candidate.EventName == name || EventWordOf(record.Node.GetType(), candidate.EventName) == name)
                return candidate;
        }
        return null;
    }

    // The subscriptions, node by node in creation order, each node's events
    // in its class's order: every event, or only those a flow continues from.
    private void MakeSubscriptions()
    {
        for (int n = 0; n < nodes.Count; ++n)
        {
            NodeRecord record = nodes[n];
            List<NodeEvent> events = record.events;
            for (int i = 0; i < events.Count; ++i)
            {
                NodeEvent declared = events[i];
                declared.Entry.Label = EventWordOf(record.Node.GetType(), declared.EventName) + " of " + record.Label;
                if (Settings.SubscribesEveryNodeEvent || declared.Entry.LeadsSomewhere)
                    record.subscriptions.Add(new NodeSubscription(declared));
            }
        }
    }

    // Every node subscription, in the order RegisterNodeEvents makes them.
    public IList<NodeSubscription> NodeSubscriptions
    {
        get
        {
            Wire();
            List<NodeSubscription> all = new List<NodeSubscription>();
            for (int i = 0; i < nodes.Count; ++i)
                all.AddRange(nodes[i].subscriptions);
            return all.AsReadOnly();
        }
    }
}
