using System;
using OrdelEngine;

// A puzzle item with one event more (RaiseEvent, or the message
// "RaiseEvent" by name). The player picks it up: told by message
// (kPickUpMessage), it puts its own inventory item into the inventory, hides
// and disables itself and triggers; its Event follows once the player has
// dismissed the pick-up notice.
public class PuzzleItemExtra : PuzzleItem
{
    public const string kPickUpMessage = "OnPickUp";

    EventHandler m_Event;

    public event EventHandler Event
    {
        add { lock (this) m_Event += value; }
        remove { lock (this) m_Event -= value; }
    }

    public void OnPickUp()
    {
        InventoryItem item = GetComponent<InventoryItem>();
        GameUtil.Assert(item != null, "PuzzleItemExtra: no inventory item on " + name);
        InventoryItem.PickUp(item, RaiseEvent, false);
        VisibilityToggle visibility = GetComponent<VisibilityToggle>();
        if (visibility != null)
            visibility.SetVisible(false);
        SetState(kDisabled);
        RaiseTriggered();
    }

    public void RaiseEvent()
    {
        EventHandler handler = m_Event;
        if (handler != null)
            handler(this, new EventArgs());
    }
}
