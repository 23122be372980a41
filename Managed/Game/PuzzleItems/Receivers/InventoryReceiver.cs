using System;
using System.Collections.Generic;
using OrdelEngine;

// A place in the scene onto which the player drags inventory items: the
// inventory lets an item of the accepted list (with the right key, when a
// tag is required) drop here and hands it over; the receiver raises
// ItemDropped and the graphs decide what happens (some flows raise its
// Triggered). A tap on the receiver is its Receive (the view manager's
// touches call it): it raises Received and may put up a banner.
public class InventoryReceiver : PuzzleItem
{
    public class ItemDroppedArgs : EventArgs
    {
        readonly GameObject m_Item;

        public ItemDroppedArgs(GameObject item)
        {
            m_Item = item;
        }

        public GameObject item
        {
            get { return m_Item; }
        }
    }

    public delegate void ItemDroppedHandler(object sender, ItemDroppedArgs args);

    public List<InventoryItem> acceptedItems = new List<InventoryItem>();
    public string requiredTag = string.Empty;
    public string bannerSprite = string.Empty;
    ItemDroppedHandler m_ItemDropped;
    EventHandler m_Received;

    public event ItemDroppedHandler ItemDropped
    {
        add { lock (this) m_ItemDropped += value; }
        remove { lock (this) m_ItemDropped -= value; }
    }

    public event EventHandler Received
    {
        add { lock (this) m_Received += value; }
        remove { lock (this) m_Received -= value; }
    }

    // The inventory's drop test: a listed item, and its key when a tag is asked for.
    public bool Accepts(InventoryItem item)
    {
        if (item == null || !acceptedItems.Contains(item))
            return false;
        return string.IsNullOrEmpty(requiredTag) || string.Equals(requiredTag, item.key, StringComparison.Ordinal);
    }

    // The flag means something only to the receivers that hold the item
    // (the receptacle gives it back); here it is not read.
    public virtual void Receive(bool flag)
    {
        EventHandler handler = m_Received;
        if (handler != null)
            handler(this, new EventArgs());
        if (!string.IsNullOrEmpty(bannerSprite))
        {
            DelayedActivator banner = DelayedActivator.instance;
            GameUtil.Assert(banner != null, "InventoryReceiver: no banner in the level for " + name);
            if (banner != null)
                banner.Schedule(bannerSprite, null, 0f, 0);
        }
    }

    public void Receive()
    {
        Receive(false);
    }

    public virtual void OnItemDropped(InventoryItem item)
    {
        ItemDroppedHandler handler = m_ItemDropped;
        if (handler != null && item != null)
            handler(this, new ItemDroppedArgs(item.gameObject));
    }
}
