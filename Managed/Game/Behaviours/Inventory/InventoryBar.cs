using System;
using System.Collections.Generic;
using OrdelEngine;

// The HUD's row of inventory slots: the held items in the order they came,
// scrolled by one when there are more than slots. A tap on a slot examines
// its item; a press starts dragging its icon (the scene's widget-kit
// components move it), and the release drops the item where the icon is,
// when the inventory says it may go there.
public class InventoryBar : MonoBehaviour
{
    // The message that tells the drag icon its sprite (SpriteNameSetter's).
    public const string kDragIconMessage = SpriteNameSetter.kMessage;
    public const string kDragHintCaption = "Drag the item onto something in the room";
    const float kHintPressTime = 0.75f;
    const float kDimmedAlpha = 0.35f;

    public Animation barAnimation;
    public string clipName;
    public AudioClip overTargetSound;
    public List<UIWidget> slots = new List<UIWidget>();
    public List<InventoryBarEntry> entries = new List<InventoryBarEntry>();
    public UIWidget dragIcon;
    public Camera interfaceCamera;
    public InventoryBarEntry draggedEntry;
    public bool shown;
    public bool overTarget;
    public int scrollOffset;
    public float pressTime;

    public void Clear()
    {
        entries.Clear();
        scrollOffset = 0;
        Refresh();
    }

    public void Add(string itemName, string slotSprite, string dragSprite)
    {
        entries.Add(new InventoryBarEntry(itemName, slotSprite, dragSprite));
        Refresh();
    }

    public void Remove(string itemName)
    {
        List<InventoryBarEntry> named = new List<InventoryBarEntry>();
        for (int i = 0; i < entries.Count; ++i)
        {
            if (string.Equals(entries[i].name, itemName, StringComparison.Ordinal))
                named.Add(entries[i]);
        }
        for (int i = 0; i < named.Count; ++i)
            entries.Remove(named[i]);
        Refresh();
    }

    public void SetShown(bool value)
    {
        if (value == shown)
            return;
        shown = value;
        WidgetClips.Play(barAnimation, clipName, value ? 1 : -1, 0, 0);
    }

    // The named item's slots pulse; null stops every slot's pulse.
    public void SetHighlight(string itemName)
    {
        for (int i = 0; i < entries.Count; ++i)
        {
            InventoryBarEntry entry = entries[i];
            if (itemName != null && !string.Equals(entry.name, itemName, StringComparison.Ordinal))
                continue;
            UIWidget slot = SlotOf(entry);
            if (slot == null || !slot.gameObject.active)
                continue;
            WidgetAlphaPulse pulse = slot.GetComponent<WidgetAlphaPulse>();
            if (pulse != null)
                pulse.SetEnabled(itemName != null);
        }
    }

    public void ScrollLeft()
    {
        scrollOffset = Mathf.Max(0, scrollOffset - 1);
        Refresh();
    }

    public void ScrollRight()
    {
        scrollOffset = Mathf.Min(scrollOffset + 1, entries.Count - 1);
        Refresh();
    }

    InventoryBarEntry EntryOf(UIWidget slot)
    {
        int index = slots.IndexOf(slot);
        if (index < 0)
            return null;
        index += scrollOffset;
        return index >= 0 && index < entries.Count ? entries[index] : null;
    }

    InventoryBarEntry EntryOf(GameObject slotObject)
    {
        return slotObject != null ? EntryOf(slotObject.GetComponent<UIWidget>()) : null;
    }

    UIWidget SlotOf(InventoryBarEntry entry)
    {
        int index = entries.IndexOf(entry);
        if (index < 0)
            return null;
        index -= scrollOffset;
        return index >= 0 && index < slots.Count ? slots[index] : null;
    }

    void Refresh()
    {
        if (slots.Count >= entries.Count)
            scrollOffset = 0;
        scrollOffset = Mathf.Min(scrollOffset, Mathf.Max(entries.Count - slots.Count, 0));
        for (int i = 0; i < slots.Count; ++i)
        {
            UIWidget slot = slots[i];
            if (slot == null)
                continue;
            InventoryBarEntry entry = EntryOf(slot);
            if (entry == null)
            {
                UiTools.SetActive(slot.gameObject, false);
                continue;
            }
            SpriteWidget sprite = slot.GetComponent<SpriteWidget>();
            if (sprite != null)
                sprite.spriteName = entry.slotSprite;
            UiTools.SetActive(slot.gameObject, true);
        }
    }

    // A drag starts at home and in a view the camera holds or slides to
    // (receivers stand in views a player drops into); none while the camera
    // follows a scripted transition, which the player does not steer.
    public void OnSlotPress(GameObject slot)
    {
        pressTime = Time.time;
        Camera main = Camera.main;
        ControlManagerBase control = main != null ? main.GetComponent<ControlManagerBase>() : null;
        if (control != null && control.InTransition)
            return;
        InventoryBarEntry entry = EntryOf(slot);
        if (entry == null || dragIcon == null || slot == null)
            return;
        GameObject icon = dragIcon.gameObject;
        UiTools.SetActive(icon, true);
        icon.SendMessage(kDragIconMessage, entry.dragSprite, SendMessageOptions.DontRequireReceiver);
        icon.transform.localPosition = slot.transform.localPosition;
        SpriteWidget sprite = dragIcon as SpriteWidget;
        SpriteAtlas atlas = sprite != null ? sprite.sourceAtlas : null;
        SpriteAtlas.SpriteRecord record = atlas != null ? atlas.GetSprite(entry.dragSprite) : null;
        if (record != null)
            icon.transform.localScale = new Vector3(record.outer.width, record.outer.height, 1f) * 2f;
        draggedEntry = entry;
        overTarget = false;
    }

    Vector2 DragIconScreenPoint()
    {
        if (interfaceCamera == null || dragIcon == null)
            return Vector2.zero;
        Vector3 point = interfaceCamera.WorldToScreenPoint(dragIcon.transform.position);
        return new Vector2(point.x, point.y);
    }

    void Update()
    {
        if (draggedEntry == null)
            return;
        InventoryManager inventory = InventoryManager.instance;
        bool accepted = inventory != null && inventory.CanDropItemAt(draggedEntry.name, DragIconScreenPoint());
        if (dragIcon != null)
            dragIcon.alpha = accepted ? 1f : kDimmedAlpha;
        if (accepted && !overTarget && overTargetSound != null)
            AudioSource.PlayClipAtPosition(overTargetSound, Vector3.zero);
        overTarget = accepted;
    }

    // A release without a drag after a long press says how slots are used.
    public void OnSlotRelease()
    {
        if (draggedEntry != null)
        {
            InventoryManager inventory = InventoryManager.instance;
            if (inventory != null)
                inventory.DropItemAt(draggedEntry.name, DragIconScreenPoint());
            draggedEntry = null;
            if (dragIcon != null)
                UiTools.SetActive(dragIcon.gameObject, false);
            return;
        }
        if (Time.time - pressTime > kHintPressTime && CaptionDisplay.instance != null)
            CaptionDisplay.instance.Show(kDragHintCaption, 2f, false);
    }

    public void OnSlotTap(GameObject slot)
    {
        InventoryBarEntry entry = EntryOf(slot);
        if (entry != null && InventoryManager.instance != null)
            InventoryManager.instance.ToggleExamine(entry.name);
    }
}
