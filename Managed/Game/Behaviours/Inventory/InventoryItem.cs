using System;
using System.Collections.Generic;
using OrdelEngine;

// A collectable object. Picked up, it leaves the scene (its object is
// deactivated) for a slot in the inventory bar; from there it is examined on
// its own camera rig or dragged onto a receiver whose key it matches. The
// item is known everywhere by its game object's name.
public class InventoryItem : SavableBehaviour<InventoryItemState>
{
    const string kNoInventory = "InventoryItem: there is no inventory in this level";

    // The object whose camera control takes over while the item is examined;
    // an item without one cannot be examined.
    public GameObject examineRig;
    public string key = string.Empty;
    // The pick-up notice's caption key (localised by the HUD).
    public string caption = string.Empty;
    public AudioClip examineSound;
    public string slotIcon;
    public string icon;
    public string examinedIcon = string.Empty;

    // The name the node library knows for the key.
    public string Key
    {
        get { return key; }
        set { key = value ?? string.Empty; }
    }

    // Hands the item to the inventory and takes it out of the scene. The
    // callback runs when the player dismisses the pick-up notice (never for
    // a silent pick-up). Without an inventory nothing happens.
    public static void PickUp(InventoryItem item, Action callback, bool silent)
    {
        InventoryManager inventory = InventoryManager.instance;
        GameUtil.Assert(inventory != null, kNoInventory);
        if (inventory == null || item == null)
            return;
        inventory.AddItem(item, callback, silent);
        item.gameObject.active = false;
    }

    public static void Remove(InventoryItem item)
    {
        InventoryManager inventory = InventoryManager.instance;
        GameUtil.Assert(inventory != null, kNoInventory);
        if (inventory == null || item == null)
            return;
        inventory.RemoveItem(item);
    }

    // The level's items that have woken and are not destroyed: a restored
    // inventory finds its items among them, also those a restore has taken
    // out of the scene already.
    static readonly List<InventoryItem> s_Items = new List<InventoryItem>();

    public static List<InventoryItem> Items
    {
        get { return s_Items; }
    }

    // By reference: the list's own search makes the runtime's default
    // comparer for the class, by reflection, in the level's first frame.
    void Awake()
    {
        if (ListedAt() < 0)
            s_Items.Add(this);
    }

    void OnDestroy()
    {
        int at = ListedAt();
        if (at >= 0)
            s_Items.RemoveAt(at);
    }

    int ListedAt()
    {
        for (int i = 0; i < s_Items.Count; ++i)
        {
            if (ReferenceEquals(s_Items[i], this))
                return i;
        }
        return -1;
    }

    public void SetExaminedIcon(string spriteName)
    {
        examinedIcon = spriteName ?? string.Empty;
    }

    // Whether the item is still in the scene is saved with it: picked up, it
    // left the scene for good (in the inventory, placed somewhere, or used).
    protected override void Save(InventoryItemState saved)
    {
        saved.key = key;
        saved.examinedIcon = examinedIcon;
        saved.inScene = gameObject.active;
    }

    protected override void Restore(InventoryItemState saved, SavedRecordCheck check)
    {
        key = saved.key ?? string.Empty;
        examinedIcon = saved.examinedIcon ?? string.Empty;
        if (gameObject.active != saved.inScene)
            gameObject.active = saved.inScene;
    }
}

public class InventoryItemState : SavableState
{
    public string key;
    public string examinedIcon;
    // A file written before this was saved holds no such element: the item
    // stays as the level has it.
    [SavedLater] public bool inScene = true;
}
