// One held item as the inventory bar shows it.
public class InventoryBarEntry
{
    public string name;
    public string dragSprite;
    public string slotSprite;

    public InventoryBarEntry(string itemName, string slotSpriteName, string dragSpriteName)
    {
        name = itemName;
        slotSprite = slotSpriteName;
        dragSprite = dragSpriteName;
    }
}
