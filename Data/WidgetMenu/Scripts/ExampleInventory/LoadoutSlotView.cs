using OrdelEngine;

// An inventory slot bound to one equipment slot of a loadout.
public class LoadoutSlotView : SlotView
{
    public Loadout loadout;
    public ItemTemplate.GearSlot slot = ItemTemplate.GearSlot.None;

    protected override ItemInstance observed
    {
        get { return loadout != null ? loadout.GetItem(slot) : null; }
    }

    protected override ItemInstance Replace(ItemInstance item)
    {
        return loadout != null ? loadout.Replace(slot, item) : item;
    }
}
