using OrdelEngine;

// The eight equipment slots of one character of the example inventory,
// shown as models on the character's mount points.
public class Loadout : MonoBehaviour
{
    ItemInstance[] m_Equipped;
    GearMount[] mounts;

    public ItemInstance[] equipped
    {
        get { return m_Equipped; }
    }

    // Puts the item into the slot (an item of another slot is refused and
    // given back); returns what the slot held.
    public ItemInstance Replace(ItemTemplate.GearSlot slot, ItemInstance item)
    {
        ItemTemplate t = item != null ? item.template : null;
        if (slot == ItemTemplate.GearSlot.None)
        {
            if (item != null)
                Debug.LogWarning("The item " + item.name + " has no equipment slot", this);
            return item;
        }
        if (t != null && t.slot != slot)
            return item;
        if (m_Equipped == null)
            m_Equipped = new ItemInstance[8];
        int index = (int)slot - 1;
        if (index < 0 || index >= m_Equipped.Length)
            return item;
        ItemInstance previous = m_Equipped[index];
        m_Equipped[index] = item;
        if (mounts == null)
            mounts = GetComponentsInChildren<GearMount>();
        for (int i = 0; i < mounts.Length; ++i)
        {
            GearMount mount = mounts[i];
            if (mount == null || mount.slot != slot)
                continue;
            GameObject attached = mount.Attach(t != null ? t.attachment : null);
            if (t != null && attached != null && attached.renderer != null)
                attached.renderer.material.color = t.color;
        }
        return previous;
    }

    public ItemInstance Equip(ItemInstance item)
    {
        if (item == null)
            return null;
        ItemTemplate t = item.template;
        if (t == null)
        {
            Debug.LogWarning("No item template has the ID " + item.templateId, this);
            return item;
        }
        return Replace(t.slot, item);
    }

    public ItemInstance Unequip(ItemInstance item)
    {
        if (item == null)
            return null;
        ItemTemplate t = item.template;
        return t != null ? Replace(t.slot, null) : item;
    }

    public ItemInstance Unequip(ItemTemplate.GearSlot slot)
    {
        return Replace(slot, null);
    }

    public bool IsEquipped(ItemInstance item)
    {
        if (m_Equipped == null)
            return false;
        for (int i = 0; i < m_Equipped.Length; ++i)
            if (m_Equipped[i] == item)
                return true;
        return false;
    }

    public bool IsEquipped(ItemTemplate.GearSlot slot)
    {
        if (m_Equipped == null)
            return false;
        for (int i = 0; i < m_Equipped.Length; ++i)
        {
            ItemInstance item = m_Equipped[i];
            if (item != null && item.template != null && item.template.slot == slot)
                return true;
        }
        return false;
    }

    public ItemInstance GetItem(ItemTemplate.GearSlot slot)
    {
        int index = (int)slot - 1;
        if (slot == ItemTemplate.GearSlot.None || m_Equipped == null || index < 0 || index >= m_Equipped.Length)
            return null;
        return m_Equipped[index];
    }
}
