using OrdelEngine;

// Equips a loadout with one random item of the first catalogue at start.
public class RandomGearOnStart : MonoBehaviour
{
    public Loadout loadout;

    void Start()
    {
        if (loadout == null)
            return;
        ItemCatalog[] catalogs = ItemCatalog.GetAll();
        if (catalogs.Length == 0 || catalogs[0] == null || catalogs[0].items.Count == 0)
            return;
        ItemTemplate t = catalogs[0].items[OrdelEngine.Random.Range(0, catalogs[0].items.Count)];
        ItemInstance item = new ItemInstance(ItemCatalog.FindItemId(t), t);
        item.grade = (ItemInstance.ItemGrade)UiTools.RandomInclusive(0, 11);
        item.level = UiTools.RandomInclusive(t.minLevel, t.maxLevel);
        loadout.Equip(item);
    }
}
