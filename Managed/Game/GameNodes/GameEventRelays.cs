using System;
using OrdelEngine;

// The event nodes that hand the puzzle items' events to the graphs. Each sits
// on the object of the item it relays, finds the item when it starts (a
// missing one is asserted, and the node then stays silent) and raises its own
// event of the same name, with itself as the sender, to the graphs hooked on
// it. A relay a graph adds at run time hooks its item at its own start.

// What the relays share: finding their source and raising an event that
// carries nothing (nothing is built for nobody).
public abstract class GameEventRelay : EventNode
{
    // The source component on the relay's own object; none, asserted, when missing.
    protected T Source<T>(string missingText) where T : Component
    {
        T source = GetComponent<T>();
        if (source == null)
            GameUtil.Assert(false, missingText + name);
        return source;
    }

    protected void Relay(HandlerList<EventArgs> handlers)
    {
        if (!handlers.IsEmpty)
            handlers.Raise(this, new EventArgs());
    }
}

public class PuzzleItemTriggeredEvent : GameEventRelay
{
    private readonly HandlerList<EventArgs> triggered = new HandlerList<EventArgs>();
    private PuzzleItem item;

    public event EventHandler<EventArgs> Triggered
    {
        add { triggered.Add(this, value); }
        remove { triggered.Remove(this, value); }
    }

    private void Start()
    {
        item = Source<PuzzleItem>("PuzzleItemTriggeredEvent: no puzzle item to relay on ");
        if (item != null)
            item.Triggered += OnTriggered;
    }

    // A relay removed on its own leaves the item speaking to nobody.
    private void OnDestroy()
    {
        if (item != null)
            item.Triggered -= OnTriggered;
    }

    private void OnTriggered(object sender, EventArgs args)
    {
        Relay(triggered);
    }
}

public class PuzzleItemTappedEvent : GameEventRelay
{
    private readonly HandlerList<EventArgs> tapped = new HandlerList<EventArgs>();
    private PuzzleItem item;

    public event EventHandler<EventArgs> Tapped
    {
        add { tapped.Add(this, value); }
        remove { tapped.Remove(this, value); }
    }

    private void Start()
    {
        item = Source<PuzzleItem>("PuzzleItemTappedEvent: no puzzle item to relay on ");
        if (item != null)
            item.Tapped += OnTapped;
    }

    private void OnDestroy()
    {
        if (item != null)
            item.Tapped -= OnTapped;
    }

    private void OnTapped(object sender, EventArgs args)
    {
        Relay(tapped);
    }
}

public class PuzzleItemReceptacleEvent : GameEventRelay
{
    private readonly HandlerList<EventArgs> placed = new HandlerList<EventArgs>();
    private readonly HandlerList<EventArgs> removed = new HandlerList<EventArgs>();
    private PuzzleItemReceptacle receptacle;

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

    private void Start()
    {
        receptacle = Source<PuzzleItemReceptacle>("PuzzleItemReceptacleEvent: no receptacle to relay on ");
        if (receptacle == null)
            return;
        receptacle.ItemPlaced += OnPlaced;
        receptacle.ItemRemoved += OnRemoved;
    }

    private void OnDestroy()
    {
        if (receptacle == null)
            return;
        receptacle.ItemPlaced -= OnPlaced;
        receptacle.ItemRemoved -= OnRemoved;
    }

    private void OnPlaced(object sender, EventArgs args)
    {
        Relay(placed);
    }

    private void OnRemoved(object sender, EventArgs args)
    {
        Relay(removed);
    }
}

public class InventoryReceiverEvent : GameEventRelay
{
    private readonly HandlerList<EventArgs> received = new HandlerList<EventArgs>();
    private InventoryReceiver receiver;

    public event EventHandler<EventArgs> Received
    {
        add { received.Add(this, value); }
        remove { received.Remove(this, value); }
    }

    private void Start()
    {
        receiver = Source<InventoryReceiver>("InventoryReceiverEvent: no inventory receiver to relay on ");
        if (receiver != null)
            receiver.Received += OnReceived;
    }

    private void OnDestroy()
    {
        if (receiver != null)
            receiver.Received -= OnReceived;
    }

    private void OnReceived(object sender, EventArgs args)
    {
        Relay(received);
    }
}

// A drop on the receiver of an inventory object: ItemDropped while the
// receiver is active (state 2, the state in which the graphs let it take
// items), ItemDroppedAlt in any other state. A dropped object that is no
// inventory item raises neither.
public class InventoryDroppedOnReceiverEvent : GameEventRelay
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
    private InventoryReceiver receiver;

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

    private void Start()
    {
        receiver = Source<InventoryReceiver>("InventoryDroppedOnReceiverEvent: no inventory receiver to relay on ");
        if (receiver != null)
            receiver.ItemDropped += OnItemDropped;
    }

    private void OnDestroy()
    {
        if (receiver != null)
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
