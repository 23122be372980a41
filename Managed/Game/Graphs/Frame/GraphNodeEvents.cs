using System;
using System.Collections.Generic;
using OrdelEngine;

// A subscription of the graph to an event of one of its own nodes: made by
// RegisterNodeEvents and removed by UnregisterNodeEvents, each node's in the
// order the node declares its events, the nodes in creation order. Every
// event a graph listens to is subscribed, also those whose handler is empty.
public sealed class NodeSubscription
{
    public readonly string EventName;
    public readonly FlowEntry Entry;
    private readonly Action add;
    private readonly Action remove;

    internal NodeSubscription(string eventName, FlowEntry entry, Action add, Action remove)
    {
        EventName = eventName;
        Entry = entry;
        this.add = add;
        this.remove = remove;
    }

    internal void Add()
    {
        add();
    }

    internal void Remove()
    {
        remove();
    }
}

public abstract partial class GraphFrame
{
    // Enters a subscription of the node's event; the node's declared event
    // order is the order the graph names them in.
    internal NodeSubscription Subscribe<TNode, TDelegate>(TNode node, string eventName, Action<TNode, TDelegate> add,
                                                          Action<TNode, TDelegate> remove, TDelegate handler, FlowEntry entry)
        where TNode : LogicNode where TDelegate : class
    {
        NodeRecord record = RecordOf(node);
        entry.Label = eventName + " of " + record.Label;
        NodeSubscription subscription = new NodeSubscription(eventName, entry, () => add(node, handler), () => remove(node, handler));
        record.subscriptions.Add(subscription);
        return subscription;
    }

    // Every node subscription, in the order RegisterNodeEvents makes them.
    public IList<NodeSubscription> NodeSubscriptions
    {
        get
        {
            List<NodeSubscription> all = new List<NodeSubscription>();
            for (int i = 0; i < nodes.Count; ++i)
                all.AddRange(nodes[i].subscriptions);
            return all.AsReadOnly();
        }
    }
}
