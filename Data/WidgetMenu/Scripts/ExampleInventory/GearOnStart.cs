using OrdelEngine;

// Equips the loadout of its object with items by ID (random grade and
// level) at start, then goes.
public class GearOnStart : MonoBehaviour
{
    public int[] itemIds;

    void Start()
    {
        if (itemIds != null && itemIds.Length > 0)
        {
            Loadout loadout = GetComponent<Loadout>();
            if (loadout == null)
                loadout = gameObject.AddComponent<Loadout>();
            for (int i = 0; i < itemIds.Length; ++i)
            {
                int id = itemIds[i];
                ItemTemplate t = ItemCatalog.FindById(id);
                if (t == null)
                {
                    Debug.LogWarning("No item template has the ID " + id, this);
                    continue;
                }
                ItemInstance item = new ItemInstance(id, t);
                item.grade = (ItemInstance.ItemGrade)UiTools.RandomInclusive(0, 11);
                item.level = UiTools.RandomInclusive(t.minLevel, t.maxLevel);
                loadout.Equip(item);
            }
        }
        Object.Destroy(this);
    }
}
