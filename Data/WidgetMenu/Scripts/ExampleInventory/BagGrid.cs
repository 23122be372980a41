using System.Collections.Generic;
using OrdelEngine;

// A bag of the example inventory: cells made from a template at start, laid
// out in rows and columns, each a slot of the bag's contents.
public class BagGrid : MonoBehaviour
{
    public GameObject template;
    public UIWidget background;
    public int capacity = 8;
    public int rows = 4;
    public int columns = 4;
    public int spacing = 128;
    public int margin = 10;

    List<ItemInstance> m_Contents = new List<ItemInstance>();

    public List<ItemInstance> contents
    {
        get
        {
            while (m_Contents.Count < capacity)
                m_Contents.Add(null);
            return m_Contents;
        }
    }

    public ItemInstance GetItem(int index)
    {
        List<ItemInstance> list = contents;
        return index >= 0 && index < list.Count ? list[index] : null;
    }

    public ItemInstance Replace(int index, ItemInstance item)
    {
        if (index < 0 || index >= capacity)
            return item;
        List<ItemInstance> list = contents;
        ItemInstance previous = list[index];
        list[index] = item;
        return previous;
    }

    void Start()
    {
        if (template == null)
            return;
        int count = 0;
        Bounds b = new Bounds(Vector3.zero, Vector3.zero);
        for (int y = 0; y < rows; ++y)
        {
            for (int x = 0; x < columns; ++x)
            {
                if (count >= capacity)
                    break;
                GameObject cell = UiTools.CreateChild(gameObject, template);
                if (cell == null)
                    continue;
                cell.transform.localPosition =
                    new Vector3(margin + (x + 0.5f) * spacing, -margin - (y + 0.5f) * spacing, 0f);
                BagSlotView view = cell.GetComponent<BagSlotView>();
                if (view != null)
                {
                    view.bag = this;
                    view.index = count;
                }
                b.Encapsulate(new Vector3(margin * 2f + (x + 1) * spacing, -margin * 2f - (y + 1) * spacing, 0f));
                ++count;
            }
        }
        if (background != null)
            background.transform.localScale = new Vector3(b.size.x, b.size.y, 0f);
    }
}
