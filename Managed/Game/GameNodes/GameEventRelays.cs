using System;
using OrdelEngine;

// The event nodes that hand the puzzle items' events to the graphs. Each sits
// on the object of the item it relays, finds the item when it starts (a
// missing one is asserted, and the node then stays silent) and raises its own
// event of the same name, with itself as the sender, to the graphs hooked on
// it. A relay a graph adds at run time hooks its item at its own start.

// What the relays share: finding their source at their start, letting go of
// it when they go (a relay removed on its own leaves the item speaking to
// nobody), and raising an event that carries nothing (nothing is built for
// nobody).
public abstract class GameEventRelay<TSource> : EventNode where TSource : Component
{
    private TSource source;

    // The assertion's text before the object's name.
    protected abstract string MissingText { get; }

    // Subscribes the relay's handlers to the source, or (on false) takes them off.
    protected abstract void Hook(TSource source, bool on);

    private void Start()
    {
        source = GetComponent<TSource>();
        if (source != null)
            Hook(source, true);
        else
            GameUtil.Assert(false, MissingText + name);
    }

    private void OnDestroy()
    {
        if (source != null)
            Hook(source, false);
    }

    protected void Relay(HandlerList<EventArgs> handlers)
    {
        if (!handlers.IsEmpty)
            handlers.Raise(this, new EventArgs());
    }
}

public class PuzzleItemTriggeredEvent : GameEventRelay<PuzzleItem>
{
    private readonly HandlerList<EventArgs> triggered = new HandlerList<EventArgs>();

    public event EventHandler<EventArgs> Triggered
    {
        add { triggered.Add(this, value); }
        remove { triggered.Remove(this, value); }
    }

    protected override string MissingText
    {
        get { return "PuzzleItemTriggeredEvent: no puzzle item to relay on "; }
    }

    protected override void Hook(PuzzleItem item, bool on)
    {
        if (on)
            item.Triggered += OnTriggered;
        else
            item.Triggered -= OnTriggered;
    }

    private void OnTriggered(object sender, EventArgs args) { Relay(triggered); }
}

public class PuzzleItemTappedEvent : GameEventRelay<PuzzleItem>
{
    private readonly HandlerList<EventArgs> tapped = new HandlerList<EventArgs>();

    public event EventHandler<EventArgs> Tapped
    {
        add { tapped.Add(this, value); }
        remove { tapped.Remove(this, value); }
    }

    protected override string MissingText
    {
        get { return "PuzzleItemTappedEvent: no puzzle item to relay on "; }
    }

    protected override void Hook(PuzzleItem item, bool on)
    {
        if (on)
            item.Tapped += OnTapped;
        else
            item.Tapped -= OnTapped;
    }

    private void OnTapped(object sender, EventArgs args) { Relay(tapped); }
}

public class PuzzleItemReceptacleEvent : GameEventRelay<PuzzleItemReceptacle>
{
    private readonly HandlerList<EventArgs> placed = new HandlerList<EventArgs>();
    private readonly HandlerList<EventArgs> removed = new HandlerList<EventArgs>();

    public event EventHandler<EventArgs> ItemPlaced
    {
        add { placed.Add(this, value); }
        remove { placed.Remove(this, value); }
    }

    public event EventHandler<EventArgs> ItemRemoved
    {
        add { removed.Add(this, value); }
        remove { removed.Remove(this, value); }
    }

    protected override string MissingText
    {
        get { return "PuzzleItemReceptacleEvent: no receptacle to relay on "; }
    }

    protected override void Hook(PuzzleItemReceptacle receptacle, bool on)
    {
        if (on)
        {
            receptacle.ItemPlaced += OnPlaced;
            receptacle.ItemRemoved += OnRemoved;
        }
        else
        {
            receptacle.ItemPlaced -= OnPlaced;
            receptacle.ItemRemoved -= OnRemoved;
        }
    }

    private void OnPlaced(object sender, EventArgs args) { Relay(placed); }
    private void OnRemoved(object sender, EventArgs args) { Relay(removed); }
}

public class InventoryReceiverEvent : GameEventRelay<InventoryReceiver>
{
    private readonly HandlerList<EventArgs> received = new HandlerList<EventArgs>();

    public event EventHandler<EventArgs> Received
    {
        add { received.Add(this, value); }
        remove { received.Remove(this, value); }
    }

    protected override string MissingText
    {
        get { return "InventoryReceiverEvent: no inventory receiver to relay on "; }
    }

    protected override void Hook(InventoryReceiver receiver, bool on)
    {
        if (on)
            receiver.Received += OnReceived;
        else
            receiver.Received -= OnReceived;
    }

    private void OnReceived(object sender, EventArgs args) { Relay(received); }
}

// A drop on the receiver of an inventory object: ItemDropped while the
// receiver is active (state 2, the state in which the graphs let it take
// items), ItemDroppedAlt in any other state. A dropped object that is no
// inventory item raises neither.
public class InventoryDroppedOnReceiverEvent : GameEventRelay<InventoryReceiver>
{
    public sealed class ItemDroppedEventArgs : EventArgs
    {
        private readonly GameObject droppedObject;

        public ItemDroppedEventArgs(GameObject droppedObject)
        {
            this.droppedObject = droppedObject;
        }

        public GameObject DroppedObject
        {
            get { return droppedObject; }
        }
    }

    private readonly HandlerList<ItemDroppedEventArgs> dropped = new HandlerList<ItemDroppedEventArgs>();
    private readonly HandlerList<ItemDroppedEventArgs> droppedAlt = new HandlerList<ItemDroppedEventArgs>();

    public event EventHandler<ItemDroppedEventArgs> ItemDropped
    {
        add { dropped.Add(this, value); }
        remove { dropped.Remove(this, value); }
    }

    public event EventHandler<ItemDroppedEventArgs> ItemDroppedAlt
    {
        add { droppedAlt.Add(this, value); }
        remove { droppedAlt.Remove(this, value); }
    }

    protected override string MissingText
    {
        get { return "InventoryDroppedOnReceiverEvent: no inventory receiver to relay on "; }
    }

    protected override void Hook(InventoryReceiver receiver, bool on)
    {
        if (on)
            receiver.ItemDropped += OnItemDropped;
        else
            receiver.ItemDropped -= OnItemDropped;
    }

    private void OnItemDropped(object sender, InventoryReceiver.ItemDroppedArgs args)
    {
        GameObject item = args != null ? args.item : null;
        if (item == null || item.GetComponent<InventoryItem>() == null)
            return;
        InventoryReceiver current = GetComponent<InventoryReceiver>();
        if (current == null)
            return;
        HandlerList<ItemDroppedEventArgs> chosen = current.GetState() == PuzzleItem.kActive ? dropped : droppedAlt;
        if (!chosen.IsEmpty)
            chosen.Raise(this, new ItemDroppedEventArgs(item));
    }
}
