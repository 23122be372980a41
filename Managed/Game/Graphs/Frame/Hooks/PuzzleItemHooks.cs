using System;
using OrdelEngine;

// The hook rows of the puzzle items, each a factory the graphs' slot tables
// call with the flow each event starts (null for a handler that leads
// nowhere) and the variables a payload goes into first: the event-node
// relays (added when missing) and the items themselves (never added), their
// events in the order they are subscribed.
public abstract partial class GraphFrame
{
    protected Hook Triggered(string flow)
    {
        Entry entry = SceneEntry(flow);
        EventHandler<EventArgs> handler = (sender, args) => entry.Enter();
        return EventNodeHook(Event<PuzzleItemTriggeredEvent, EventHandler<EventArgs>>(
            "Triggered", entry, (c, h) => c.Triggered += h, (c, h) => c.Triggered -= h, handler));
    }

    protected Hook Tapped(string flow)
    {
        Entry entry = SceneEntry(flow);
        EventHandler<EventArgs> handler = (sender, args) => entry.Enter();
        return EventNodeHook(Event<PuzzleItemTappedEvent, EventHandler<EventArgs>>(
            "Tapped", entry, (c, h) => c.Tapped += h, (c, h) => c.Tapped -= h, handler));
    }

    // A receptacle's relay: ItemPlaced, then ItemRemoved.
    protected Hook Receptacle(string placed, string removed)
    {
        Entry placedEntry = SceneEntry(placed);
        Entry removedEntry = SceneEntry(removed);
        EventHandler<EventArgs> onPlaced = (sender, args) => placedEntry.Enter();
        EventHandler<EventArgs> onRemoved = (sender, args) => removedEntry.Enter();
        return EventNodeHook(
            Event<PuzzleItemReceptacleEvent, EventHandler<EventArgs>>(
                "ItemPlaced", placedEntry, (c, h) => c.ItemPlaced += h, (c, h) => c.ItemPlaced -= h, onPlaced),
            Event<PuzzleItemReceptacleEvent, EventHandler<EventArgs>>(
                "ItemRemoved", removedEntry, (c, h) => c.ItemRemoved += h, (c, h) => c.ItemRemoved -= h, onRemoved));
    }

    // A puzzle item's own three: Triggered, Untriggered, Tapped.
    protected Hook PuzzleItemEvents(string triggered, string untriggered, string tapped)
    {
        return ComponentHook(
            PlainEvent<PuzzleItem>("Triggered", triggered, (c, h) => c.Triggered += h, (c, h) => c.Triggered -= h),
            PlainEvent<PuzzleItem>("Untriggered", untriggered, (c, h) => c.Untriggered += h, (c, h) => c.Untriggered -= h),
            PlainEvent<PuzzleItem>("Tapped", tapped, (c, h) => c.Tapped += h, (c, h) => c.Tapped -= h));
    }

    // An axis slider's two: Event1 (at the far end), Event2 (back at the start).
    protected Hook AxisSliderEvents(string farEnd, string start)
    {
        return ComponentHook(
            PlainEvent<AxisSlider>("Event1", farEnd, (c, h) => c.Event1 += h, (c, h) => c.Event1 -= h),
            PlainEvent<AxisSlider>("Event2", start, (c, h) => c.Event2 += h, (c, h) => c.Event2 -= h));
    }

    // A notched slider's StoppedOnNotch, with the notch it stopped on.
    protected Hook StoppedOnNotch(Var<int> notch, string flow)
    {
        return ComponentHook(ArgsEvent<PuzzleItemNotchedSlider, PuzzleItemNotchedSlider.StoppedOnNotchArgs>(
            "StoppedOnNotch", flow, (c, h) => c.StoppedOnNotch += h, (c, h) => c.StoppedOnNotch -= h,
            args => Keep(notch, args != null ? args.Notch : 0)));
    }

    // A mover's Moved.
    protected Hook Moved(string flow)
    {
        return ComponentHook(PlainEvent<PuzzleItemMover>("Moved", flow, (c, h) => c.Moved += h, (c, h) => c.Moved -= h));
    }

    // A keypad's KeyEvent, with the value it carries.
    protected Hook KeyEvent(Var<int> key, string flow)
    {
        return ComponentHook(ArgsEvent<PuzzleItemPatternKeypad, PuzzleItemPatternKeypad.SolvedArgs>(
            "KeyEvent", flow, (c, h) => c.KeyEvent += h, (c, h) => c.KeyEvent -= h,
            args => Keep(key, args != null ? args.Pattern : 0)));
    }

    // The picked-up event of a puzzle item the player takes (PuzzleItemExtra's Event).
    protected Hook ExtraEvent(string flow)
    {
        return ComponentHook(PlainEvent<PuzzleItemExtra>("Event", flow, (c, h) => c.Event += h, (c, h) => c.Event -= h));
    }

    // The angle dial's four: EnteredTarget, EnteredSecondTarget, LeftTarget,
    // LeftSecondTarget.
    protected Hook DialEvents(string enteredTarget, string enteredSecond, string leftTarget, string leftSecond)
    {
        return ComponentHook(
            PlainEvent<PuzzleItemAngleDial>("EnteredTarget", enteredTarget, (c, h) => c.EnteredTarget += h,
                                            (c, h) => c.EnteredTarget -= h),
            PlainEvent<PuzzleItemAngleDial>("EnteredSecondTarget", enteredSecond, (c, h) => c.EnteredSecondTarget += h,
                                            (c, h) => c.EnteredSecondTarget -= h),
            PlainEvent<PuzzleItemAngleDial>("LeftTarget", leftTarget, (c, h) => c.LeftTarget += h, (c, h) => c.LeftTarget -= h),
            PlainEvent<PuzzleItemAngleDial>("LeftSecondTarget", leftSecond, (c, h) => c.LeftSecondTarget += h,
                                            (c, h) => c.LeftSecondTarget -= h));
    }
}
