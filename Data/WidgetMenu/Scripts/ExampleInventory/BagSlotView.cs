using OrdelEngine;

// An inventory slot bound to one cell of a bag.
public class BagSlotView : SlotView
{
    public BagGrid bag;
    public int index;

    protected override ItemInstance observed
    {
        get { return bag != null ? bag.GetItem(index) : null; }
    }

    protected override ItemInstance Replace(ItemInstance item)
    {
        return bag != null ? bag.Replace(index, item) : item;
    }
}
