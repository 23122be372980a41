using System;
using OrdelEngine;

// The hook rows of the game's event sources, each a factory the graphs'
// slot tables call: the event-node relays (added when missing) and the game
// components (never added), their events in the order they are subscribed,
// one flow each. A payload is handed to the graph's copy before the flow.
public abstract partial class GraphFrame
{
    protected Hook Triggered(Action flow)
    {
        FlowEntry entry = Entry(flow);
        EventHandler<EventArgs> handler = (sender, args) => entry.Enter();
        return Relay(Event<PuzzleItemTriggeredEvent, EventHandler<EventArgs>>(
            "Triggered", entry, (c, h) => c.Triggered += h, (c, h) => c.Triggered -= h, handler));
    }

    protected Hook Tapped(Action flow)
    {
        FlowEntry entry = Entry(flow);
        EventHandler<EventArgs> handler = (sender, args) => entry.Enter();
        return Relay(Event<PuzzleItemTappedEvent, EventHandler<EventArgs>>(
            "Tapped", entry, (c, h) => c.Tapped += h, (c, h) => c.Tapped -= h, handler));
    }

    protected Hook Received(Action flow)
    {
        FlowEntry entry = Entry(flow);
        EventHandler<EventArgs> handler = (sender, args) => entry.Enter();
        return Relay(Event<InventoryReceiverEvent, EventHandler<EventArgs>>(
            "Received", entry, (c, h) => c.Received += h, (c, h) => c.Received -= h, handler));
    }

    // ItemDropped, then ItemDroppedAlt; both hand the dropped object on (the
    // second to a copy of its own, where its handler does all its work).
    protected Hook Dropped(Action<GameObject> copy, Action flow, Action<GameObject> copyAlt)
    {
        FlowEntry<GameObject> dropped = Entry(copy, flow);
        FlowEntry<GameObject> droppedAlt = Entry(copyAlt, null);
        EventHandler<InventoryDroppedOnReceiverEvent.ItemDroppedEventArgs> onDropped =
            (sender, args) => dropped.Enter(args != null ? args.DroppedObject : null);
        EventHandler<InventoryDroppedOnReceiverEvent.ItemDroppedEventArgs> onDroppedAlt =
            (sender, args) => droppedAlt.Enter(args != null ? args.DroppedObject : null);
        return Relay(
            Event<InventoryDroppedOnReceiverEvent, EventHandler<InventoryDroppedOnReceiverEvent.ItemDroppedEventArgs>>(
                "ItemDropped", dropped, (c, h) => c.ItemDropped += h, (c, h) => c.ItemDropped -= h, onDropped),
            Event<InventoryDroppedOnReceiverEvent, EventHandler<InventoryDroppedOnReceiverEvent.ItemDroppedEventArgs>>(
                "ItemDroppedAlt", droppedAlt, (c, h) => c.ItemDroppedAlt += h, (c, h) => c.ItemDroppedAlt -= h, onDroppedAlt));
    }

    // Entered, then Exited.
    protected Hook ViewPointEvents(Action entered, Action exited)
    {
        FlowEntry enteredEntry = Entry(entered);
        FlowEntry exitedEntry = Entry(exited);
        EventHandler onEntered = (sender, args) => enteredEntry.Enter();
        EventHandler onExited = (sender, args) => exitedEntry.Enter();
        return Component(
            Event<ViewPoint, EventHandler>("Entered", enteredEntry, (c, h) => c.Entered += h, (c, h) => c.Entered -= h, onEntered),
            Event<ViewPoint, EventHandler>("Exited", exitedEntry, (c, h) => c.Exited += h, (c, h) => c.Exited -= h, onExited));
    }

    // SwitchedOn, SwitchedOff, EntryShown, EntryHidden; each hands its text
    // (the entry's name, empty for the switches) on.
    protected Hook GogglesEvents(Action<string> copy, Action switchedOn, Action switchedOff, Action entryShown,
                                 Action entryHidden)
    {
        return Component(GogglesEvent("SwitchedOn", copy, switchedOn, (c, h) => c.SwitchedOn += h, (c, h) => c.SwitchedOn -= h),
                         GogglesEvent("SwitchedOff", copy, switchedOff, (c, h) => c.SwitchedOff += h, (c, h) => c.SwitchedOff -= h),
                         GogglesEvent("EntryShown", copy, entryShown, (c, h) => c.EntryShown += h, (c, h) => c.EntryShown -= h),
                         GogglesEvent("EntryHidden", copy, entryHidden, (c, h) => c.EntryHidden += h, (c, h) => c.EntryHidden -= h));
    }

    private HookEvent<Goggles> GogglesEvent(string name, Action<string> copy, Action flow,
                                            Action<Goggles, Goggles.GoggleEventHandler> add,
                                            Action<Goggles, Goggles.GoggleEventHandler> remove)
    {
        FlowEntry<string> entry = Entry(copy, flow);
        Goggles.GoggleEventHandler handler = (sender, args) => entry.Enter(args != null ? args.name : null);
        return Event(name, entry, add, remove, handler);
    }

    // ItemExamined, then ExaminationEnded; each hands the item on.
    protected Hook Examination(Action<GameObject> copy, Action examined, Action ended)
    {
        FlowEntry<GameObject> examinedEntry = Entry(copy, examined);
        FlowEntry<GameObject> endedEntry = Entry(copy, ended);
        InventoryManager.ExaminedHandler onExamined = (sender, args) => examinedEntry.Enter(args != null ? args.item : null);
        InventoryManager.ExaminedHandler onEnded = (sender, args) => endedEntry.Enter(args != null ? args.item : null);
        return Component(
            Event<InventoryManager, InventoryManager.ExaminedHandler>(
                "ItemExamined", examinedEntry, (c, h) => c.ItemExamined += h, (c, h) => c.ItemExamined -= h, onExamined),
            Event<InventoryManager, InventoryManager.ExaminedHandler>(
                "ExaminationEnded", endedEntry, (c, h) => c.ExaminationEnded += h, (c, h) => c.ExaminationEnded -= h, onEnded));
    }

    // The angle dial's four: EnteredTarget, EnteredSecondTarget, LeftTarget,
    // LeftSecondTarget.
    protected Hook DialEvents(Action enteredTarget, Action enteredSecond, Action leftTarget, Action leftSecond)
    {
        return Component(
            PlainEvent<PuzzleItemAngleDial>("EnteredTarget", enteredTarget, (c, h) => c.EnteredTarget += h, (c, h) => c.EnteredTarget -= h),
            PlainEvent<PuzzleItemAngleDial>("EnteredSecondTarget", enteredSecond, (c, h) => c.EnteredSecondTarget += h,
                                            (c, h) => c.EnteredSecondTarget -= h),
            PlainEvent<PuzzleItemAngleDial>("LeftTarget", leftTarget, (c, h) => c.LeftTarget += h, (c, h) => c.LeftTarget -= h),
            PlainEvent<PuzzleItemAngleDial>("LeftSecondTarget", leftSecond, (c, h) => c.LeftSecondTarget += h,
                                            (c, h) => c.LeftSecondTarget -= h));
    }

    // A puzzle item's own three: Triggered, Untriggered, Tapped.
    protected Hook PuzzleItemEvents(Action triggered, Action untriggered, Action tapped)
    {
        return Component(
            PlainEvent<PuzzleItem>("Triggered", triggered, (c, h) => c.Triggered += h, (c, h) => c.Triggered -= h),
            PlainEvent<PuzzleItem>("Untriggered", untriggered, (c, h) => c.Untriggered += h, (c, h) => c.Untriggered -= h),
            PlainEvent<PuzzleItem>("Tapped", tapped, (c, h) => c.Tapped += h, (c, h) => c.Tapped -= h));
    }

    // An event of a game component with the engine's plain handler.
    protected HookEvent<T> PlainEvent<T>(string name, Action flow, Action<T, EventHandler> add, Action<T, EventHandler> remove)
        where T : Component
    {
        FlowEntry entry = Entry(flow);
        EventHandler handler = (sender, args) => entry.Enter();
        return Event(name, entry, add, remove, handler);
    }
}
