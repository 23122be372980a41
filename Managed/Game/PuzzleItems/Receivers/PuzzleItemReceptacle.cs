using System;
using OrdelEngine;

// A place that takes one inventory item and gives it back: an accepted item
// dropped here leaves the inventory and shows as a placed copy (the
// object's visibility toggle), and sets the drive link on the object; told
// to receive while it holds the item, it returns the item to the inventory
// quietly and hides the copy. Graphs hear ItemPlaced and ItemRemoved.
public class PuzzleItemReceptacle : InventoryReceiver
{
    public AudioClip removeSound;
    public InventoryItem heldItem;
    public DriveLink linkedFlagOwner;
    public VisibilityToggle placedVisual;
    EventHandler m_ItemPlaced;
    EventHandler m_ItemRemoved;
    public bool setFlagOnPlace = true;

    public event EventHandler ItemPlaced
    {
        add { lock (this) m_ItemPlaced += value; }
        remove { lock (this) m_ItemPlaced -= value; }
    }

    public event EventHandler ItemRemoved
    {
        add { lock (this) m_ItemRemoved += value; }
        remove { lock (this) m_ItemRemoved -= value; }
    }

    public override void Start()
    {
        linkedFlagOwner = GetComponent<DriveLink>();
        GameUtil.Assert(linkedFlagOwner != null, "PuzzleItemReceptacle: no drive link on " + name);
        placedVisual = GetComponent<VisibilityToggle>();
        GameUtil.Assert(placedVisual != null, "PuzzleItemReceptacle: no visibility toggle on " + name);
        base.Start();
    }

    void Raise(EventHandler handler)
    {
        if (handler != null)
            handler(this, new EventArgs());
    }

    void SetFlag(bool value)
    {
        if (linkedFlagOwner != null)
            linkedFlagOwner.on = value;
    }

    // One item at a time, and only an accepted one (the list the inventory's
    // drop test reads).
    public override void OnItemDropped(InventoryItem item)
    {
        if (heldItem != null || item == null || !acceptedItems.Contains(item))
            return;
        if (setFlagOnPlace)
            SetFlag(true);
        if (item.examineSound != null)
            AudioSource.PlayClipAtPosition(item.examineSound, transform.position);
        heldItem = item;
        InventoryItem.Remove(item);
        if (placedVisual != null)
            placedVisual.SetVisible(true);
        Raise(m_ItemPlaced);
    }

    public override void Receive(bool flag)
    {
        if (heldItem == null)
        {
            base.Receive(flag);
            return;
        }
        SetFlag(false);
        InventoryItem.PickUp(heldItem, null, true);
        heldItem = null;
        if (placedVisual != null)
            placedVisual.SetVisible(false);
        if (removeSound != null)
            AudioSource.PlayClipAtPosition(removeSound, transform.position);
        Raise(m_ItemRemoved);
    }

    public override SavableState CreateState()
    {
        return new PuzzleItemReceptacleState();
    }

    protected override void Save(PuzzleItemState state)
    {
        base.Save(state);
        ((PuzzleItemReceptacleState)state).heldItemName = heldItem != null ? heldItem.name : null;
    }

    // The placed copy's visibility and the inventory are restored by their
    // own savables; the drive link is left as it is.
    protected override void Restore(PuzzleItemState state, SavedRecordCheck check)
    {
        base.Restore(state, check);
        string heldName = ((PuzzleItemReceptacleState)state).heldItemName;
        if (string.IsNullOrEmpty(heldName))
            return;
        GameObject found = GameObject.Find(heldName);
        InventoryItem item = found != null ? found.GetComponent<InventoryItem>() : null;
        if (check.Found("heldItemName", heldName, item != null))
            heldItem = item;
    }
}

public class PuzzleItemReceptacleState : PuzzleItemState
{
    public string heldItemName;
}
