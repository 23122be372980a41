using System.Collections.Generic;
using OrdelEngine;

// A catalogue of item templates of the example inventory; an item ID is
// (catalogue number << 16) | the template's local ID.
public class ItemCatalog : MonoBehaviour
{
    public List<ItemTemplate> items = new List<ItemTemplate>();
    public int catalogId;

    static ItemCatalog[] all = new ItemCatalog[0];
    static bool stale = true;

    public static ItemCatalog[] GetAll()
    {
        if (stale)
        {
            stale = false;
            Object[] found = Object.FindObjectsOfType(typeof(ItemCatalog));
            all = new ItemCatalog[found.Length];
            for (int i = 0; i < found.Length; ++i)
                all[i] = found[i] as ItemCatalog;
        }
        return all;
    }

    public static ItemCatalog GetCatalog(int catalogId)
    {
        ItemCatalog[] catalogs = GetAll();
        for (int i = 0; i < catalogs.Length; ++i)
            if (catalogs[i] != null && catalogs[i].catalogId == catalogId)
                return catalogs[i];
        return null;
    }

    public static ItemTemplate FindById(int id)
    {
        ItemCatalog catalog = GetCatalog(id >> 16);
        return catalog != null ? catalog.GetTemplate(id & 0xFFFF) : null;
    }

    public static ItemTemplate FindByName(string name)
    {
        ItemCatalog[] catalogs = GetAll();
        for (int i = 0; i < catalogs.Length; ++i)
        {
            if (catalogs[i] == null)
                continue;
            List<ItemTemplate> list = catalogs[i].items;
            for (int k = 0; k < list.Count; ++k)
                if (list[k] != null && string.CompareOrdinal(list[k].name, name) == 0)
                    return list[k];
        }
        return null;
    }

    public static int FindItemId(ItemTemplate template)
    {
        ItemCatalog[] catalogs = GetAll();
        for (int i = 0; i < catalogs.Length; ++i)
            if (catalogs[i] != null && catalogs[i].items.Contains(template))
                return (catalogs[i].catalogId << 16) | template.localId;
        return -1;
    }

    public ItemTemplate GetTemplate(int localId)
    {
        for (int i = 0; i < items.Count; ++i)
            if (items[i] != null && items[i].localId == localId)
                return items[i];
        return null;
    }

    void OnEnable()
    {
        stale = true;
    }

    void OnDisable()
    {
        stale = true;
    }
}
