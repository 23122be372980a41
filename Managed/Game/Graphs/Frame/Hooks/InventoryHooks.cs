using System;
using OrdelEngine;

// The hook rows of the inventory's sources: a receiver's Received, the
// objects dropped on a receiver (ItemDropped while it takes them,
// ItemDroppedAlt otherwise, each with the dropped object), and the
// inventory's examination of an item.
public abstract partial class GraphFrame
{
    protected Hook Received(string flow)
    {
        Entry entry = SceneEntry(flow);
        EventHandler<EventArgs> handler = (sender, args) => entry.Enter();
        return EventNodeHook(Event<InventoryReceiverEvent, EventHandler<EventArgs>>(
            "Received", entry, (c, h) => c.Received += h, (c, h) => c.Received -= h, handler));
    }

    // ItemDropped, then ItemDroppedAlt; each hands the dropped object to its
    // variable (often the same one) before its flow.
    protected Hook Dropped(Var<GameObject> dropped, string flow, Var<GameObject> droppedAlt, string flowAlt)
    {
        return Dropped(dropped, flow, droppedAlt, flowAlt, null);
    }

    // The same where the ItemDroppedAlt handler itself also hands the object
    // to the slot the match reads (the slot declared later: its getter), and
    // no flow follows it.
    protected Hook Dropped(Var<GameObject> dropped, string flow, Var<GameObject> droppedAlt, Func<Slot> altSlot)
    {
        return Dropped(dropped, flow, droppedAlt, null, altSlot);
    }

    private Hook Dropped(Var<GameObject> dropped, string flow, Var<GameObject> droppedAlt, string flowAlt, Func<Slot> altSlot)
    {
        Entry droppedEntry = SceneEntry(flow);
        Entry altEntry = SceneEntry(flowAlt);
        EventHandler<InventoryDroppedOnReceiverEvent.ItemDroppedEventArgs> onDropped = (sender, args) =>
        {
            Keep(dropped, args != null ? args.DroppedObject : null);
            droppedEntry.Enter();
        };
        EventHandler<InventoryDroppedOnReceiverEvent.ItemDroppedEventArgs> onDroppedAlt = (sender, args) =>
        {
            Keep(droppedAlt, args != null ? args.DroppedObject : null);
            if (altSlot != null)
                altSlot().Take(droppedAlt.Value);
            altEntry.Enter();
        };
        return EventNodeHook(
            Event<InventoryDroppedOnReceiverEvent, EventHandler<InventoryDroppedOnReceiverEvent.ItemDroppedEventArgs>>(
                "ItemDropped", droppedEntry, (c, h) => c.ItemDropped += h, (c, h) => c.ItemDropped -= h, onDropped),
            Event<InventoryDroppedOnReceiverEvent, EventHandler<InventoryDroppedOnReceiverEvent.ItemDroppedEventArgs>>(
                "ItemDroppedAlt", altEntry, (c, h) => c.ItemDroppedAlt += h, (c, h) => c.ItemDroppedAlt -= h, onDroppedAlt));
    }

    // ItemExamined, then ExaminationEnded; each hands the item on.
    protected Hook Examination(Var<GameObject> item, string examined, string ended)
    {
        Entry examinedEntry = SceneEntry(examined);
        Entry endedEntry = SceneEntry(ended);
        InventoryManager.ExaminedHandler onExamined = (sender, args) =>
        {
            Keep(item, args != null ? args.item : null);
            examinedEntry.Enter();
        };
        InventoryManager.ExaminedHandler onEnded = (sender, args) =>
        {
            Keep(item, args != null ? args.item : null);
            endedEntry.Enter();
        };
        return ComponentHook(
            Event<InventoryManager, InventoryManager.ExaminedHandler>(
                "ItemExamined", examinedEntry, (c, h) => c.ItemExamined += h, (c, h) => c.ItemExamined -= h, onExamined),
            Event<InventoryManager, InventoryManager.ExaminedHandler>(
                "ExaminationEnded", endedEntry, (c, h) => c.ExaminationEnded += h, (c, h) => c.ExaminationEnded -= h, onEnded));
    }
}
