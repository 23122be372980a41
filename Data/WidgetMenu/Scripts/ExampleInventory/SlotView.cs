using System.Text;
using OrdelEngine;

// A slot of the example inventory: shows its item's icon, name and grade
// colour; a click or drag takes the item onto the cursor, and a drop (or a
// click while carrying) puts the carried item in, swapping with what was there.
public abstract class SlotView : MonoBehaviour
{
    public SpriteWidget icon;
    public UIWidget background;
    public LabelWidget caption;
    public AudioClip pickSound;
    public AudioClip placeSound;
    public AudioClip refuseSound;
    public string emptyText = "";

    ItemInstance shownItem;
    bool captionSeen;

    // The item on the cursor, shared by all slots.
    public static ItemInstance carried;

    // Puts the item into the slot; returns what was there (the item itself when refused).
    protected abstract ItemInstance Replace(ItemInstance item);
    // The item the slot is bound to.
    protected abstract ItemInstance observed { get; }

    void Update()
    {
        ItemInstance i = observed;
        if (i == shownItem)
            return;
        shownItem = i;
        ItemTemplate t = i != null ? i.template : null;
        if (caption != null)
        {
            if (!captionSeen && string.IsNullOrEmpty(emptyText))
                emptyText = caption.text;
            captionSeen = true;
            caption.text = i != null && i.name != null ? i.name : emptyText;
        }
        if (icon != null)
        {
            if (t == null || t.iconAtlas == null)
                icon.enabled = false;
            else
            {
                icon.sourceAtlas = t.iconAtlas;
                icon.spriteName = t.iconSprite;
                icon.enabled = true;
                icon.SnapToPixels();
            }
        }
        if (background != null)
            background.color = i != null ? i.gradeColor : Color.white;
    }

    void OnWidgetClick()
    {
        if (carried != null)
            OnWidgetDrop(null);
        else if (shownItem != null)
        {
            carried = Replace(null);
            if (carried != null)
                UiTools.PlayClip(pickSound);
            UpdateCursor();
        }
    }

    void OnWidgetDrag(Vector2 delta)
    {
        if (carried != null || shownItem == null)
            return;
        if (UICamera.activePointer != null)
            UICamera.activePointer.clickPolicy = UICamera.ClickPolicy.UntilMoved;
        carried = Replace(null);
        UiTools.PlayClip(pickSound);
        UpdateCursor();
    }

    void OnWidgetDrop(GameObject dropped)
    {
        ItemInstance r = Replace(carried);
        if (r == carried)
            UiTools.PlayClip(refuseSound);
        else if (r != null)
            UiTools.PlayClip(pickSound);
        else
            UiTools.PlayClip(placeSound);
        carried = r;
        UpdateCursor();
    }

    void UpdateCursor()
    {
        ItemTemplate t = carried != null ? carried.template : null;
        if (t != null)
            CursorIcon.Set(t.iconAtlas, t.iconSprite);
        else
            CursorIcon.Clear();
    }

    void OnWidgetTooltip(bool show)
    {
        ItemTemplate t = shownItem != null ? shownItem.template : null;
        if (!show || t == null)
        {
            TooltipBox.ShowText(null);
            return;
        }
        StringBuilder text = new StringBuilder();
        text.Append('[').Append(UiTools.ColorCode(shownItem.gradeColor)).Append(']').Append(shownItem.name).Append("[-]");
        text.Append("\nLevel ").Append(shownItem.level).Append(' ').Append(t.slot);
        foreach (InvStat stat in shownItem.ComputeStats())
        {
            if (stat.amount == 0)
                continue;
            text.Append(stat.amount < 0 ? "\n[ff0000]" : "\n[00ff00]").Append(stat.amount);
            if (stat.mode == InvStat.StatMode.Percentage)
                text.Append('%');
            text.Append(' ').Append(InvStat.KindName(stat.kind)).Append("[-]");
        }
        if (!string.IsNullOrEmpty(t.description))
            text.Append("\n[ffffff]").Append(t.description);
        TooltipBox.ShowText(text.ToString());
    }
}
