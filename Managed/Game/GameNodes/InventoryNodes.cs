using System;
using OrdelEngine;

// Nodes that take items into the inventory and out of it and set the key an
// item is matched by, each on every present target of a graph's list.

// Hands each target's item to the inventory, which takes its object out of
// the scene and shows its pick-up notice; Out follows once for every item,
// when the player has dismissed its notice (never for a silent pick-up).
public class PickUpItemNode : ComponentWalkNode<InventoryItem>
{
    private readonly HandlerList<EventArgs> outEvent = new HandlerList<EventArgs>();
    private bool silent;

    // The socket Out (its event of the same name comes later).
    public bool get_Out()
    {
        return true;
    }

    public event EventHandler<EventArgs> Out
    {
        add { outEvent.Add(this, value); }
        remove { outEvent.Remove(this, value); }
    }

    public void Execute(GameObject[] targets, bool silent)
    {
        this.silent = silent;
        Walk(targets);
    }

    // A callback of its own for every item: the notices close one by one.
    protected override void Apply(InventoryItem item)
    {
        InventoryItem.PickUp(item, new Action(RaiseOut), silent);
    }

    private void RaiseOut()
    {
        if (!outEvent.IsEmpty)
            outEvent.Raise(this, EventArgs.Empty);
    }
}

public class RemoveItemNode : TargetCallNode<InventoryItem>
{
    protected override void Apply(InventoryItem item) { InventoryItem.Remove(item); }
}

// Stores the text as each target item's key (saved with the item), the text
// MatchComponentNode compares a wanted name with.
public class SetComponentValueNode : TargetValueNode<InventoryItem, string>
{
    protected override void Apply(InventoryItem item) { item.Key = Value; }
}
