using System;
using OrdelEngine;

// Opens its own inventory item for examination with one chosen renderer of
// the examination model left visible (the others, and their colliders,
// off), and triggers.
public class PuzzleItemExamineTrigger : PuzzleItem
{
    public Renderer shownRenderer;
    EventHandler m_Signalled;

    public event EventHandler Signalled
    {
        add { lock (this) m_Signalled += value; }
        remove { lock (this) m_Signalled -= value; }
    }

    public void Examine()
    {
        InventoryItem item = GetComponent<InventoryItem>();
        GameUtil.Assert(item != null, "PuzzleItemExamineTrigger: no inventory item on " + name);
        if (item != null && item.examineRig != null)
        {
            Renderer[] renderers = item.examineRig.GetComponentsInChildren<Renderer>(true);
            for (int i = 0; i < renderers.Length; ++i)
            {
                bool shown = renderers[i] == shownRenderer;
                renderers[i].enabled = shown;
                Collider own = renderers[i].collider;
                if (own != null)
                    own.enabled = shown;
            }
        }
        if (InventoryManager.instance != null)
            InventoryManager.instance.ExamineItem(item);
        RaiseTriggered();
    }

    public void Signal()
    {
        EventHandler handler = m_Signalled;
        if (handler != null)
            handler(this, new EventArgs());
    }
}
