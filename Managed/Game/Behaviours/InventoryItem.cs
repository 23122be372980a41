using OrdelEngine;

// A collectable object: picked up into the inventory, examined on its own
// camera rig, dropped on receivers.
//
// Here so far: what the view manager reads while the item is examined (its
// rig and its sound) and its saved key. Picking up, the notice and the slot
// come with the inventory.
public class InventoryItem : SavableBehaviour
{
    // The object whose camera control takes over while the item is examined.
    public GameObject examineRig;
    public string key = string.Empty;
    public string caption = string.Empty;
    public AudioClip examineSound;
    public string slotIcon;
    public string icon;

    public override SavableState CreateState()
    {
        return new InventoryItemState();
    }

    public override void SaveState(SavableState state)
    {
        InventoryItemState saved = state as InventoryItemState;
        if (saved != null)
            saved.key = key;
    }

    public override void RestoreState(SavableState state, int version)
    {
        InventoryItemState saved = state as InventoryItemState;
        if (saved != null)
            key = saved.key ?? string.Empty;
    }
}

public class InventoryItemState : SavableState
{
    public string key;
}
