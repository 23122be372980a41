using System;
using OrdelEngine;

// Steps over the inventory nodes: items picked up (Out once the player has
// taken each, unless silent), taken out, given the label matches compare,
// and a dropped object matched against the one expected.

public sealed class PickUpStep : NodeStep<PickUpItemNode>
{
    public bool Silent;

    internal PickUpStep(GraphFrame frame, string label, bool silent, Slot[] targets) : base(frame, label, "Execute", targets)
    {
        Silent = silent;
        Raises("Out", (n, h) => n.Out += h, (n, h) => n.Out -= h);
    }

    protected internal override void Execute()
    {
        Node.Execute(Fill(), Silent);
    }
}

public sealed class RemoveStep : NodeStep<RemoveItemNode>
{
    internal RemoveStep(GraphFrame frame, string label, Slot[] targets) : base(frame, label, "Execute", targets)
    {
    }

    protected internal override void Execute()
    {
        Node.Execute(Fill());
    }
}

// The text written as each target item's label (the one matches compare).
public sealed class ItemNameStep : NodeStep<SetComponentValueNode>
{
    public string Value;

    internal ItemNameStep(GraphFrame frame, string label, string value, Slot[] targets) : base(frame, label, "Execute", targets)
    {
        Value = value;
    }

    protected internal override void Execute()
    {
        Node.Execute(Fill(), Value);
    }
}

// Whether a dropped object is the one expected (and carries the label, when
// one is given): Matched, PartlyMatched (the object, another label),
// NotMatched (another object). Both objects come from slots, brought up to
// date first.
public sealed class MatchStep : NodeStep<MatchComponentNode>
{
    public readonly Slot Dropped;
    public readonly Slot Expected;
    public string Name;

    internal MatchStep(GraphFrame frame, string label, Slot dropped, Slot expected, string name)
        : base(frame, label, "Execute", null)
    {
        Dropped = dropped;
        Expected = expected;
        Name = name;
    }

    public bool Matched
    {
        get { return Node.Matched; }
    }

    public bool PartlyMatched
    {
        get { return Node.PartlyMatched; }
    }

    protected internal override void Execute()
    {
        GameObject item = Dropped.Sync();
        GameObject reference = Expected.Sync();
        Node.Execute(item, reference, Name);
    }

    public override bool Holds(Socket socket)
    {
        switch (socket)
        {
            case Socket.Matched:
                return Node.Matched;
            case Socket.PartlyMatched:
                return Node.PartlyMatched;
            case Socket.NotMatched:
                return Node.NotMatched;
            default:
                return socket == Socket.Out;
        }
    }
}

public abstract partial class GraphFrame
{
    protected PickUpStep PickUp(string label, bool silent, params Slot[] targets)
    {
        return new PickUpStep(this, label, silent, targets);
    }

    protected RemoveStep RemoveItem(string label, params Slot[] targets)
    {
        return new RemoveStep(this, label, targets);
    }

    protected ItemNameStep ItemName(string label, string value, params Slot[] targets)
    {
        return new ItemNameStep(this, label, value, targets);
    }

    protected MatchStep Match(string label, Slot dropped, Slot expected, string name)
    {
        return new MatchStep(this, label, dropped, expected, name);
    }
}
