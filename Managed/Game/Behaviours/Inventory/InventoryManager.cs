using System;
using System.Collections.Generic;
using OrdelEngine;

// The level's inventory: the objects the player has picked up, in pick-up
// order. It decides when an item may be examined (on its own camera rig)
// and where it may be dropped (on a receiver of the current view that takes
// it), fills the HUD's inventory bar, raises the events the graphs listen
// to, and saves the held items' names with the level.
public class InventoryManager : SavableBehaviour<InventoryManagerState>
{
    public class InventoryExaminedArgs : EventArgs
    {
        readonly GameObject m_Item;

        public InventoryExaminedArgs(GameObject item)
        {
            m_Item = item;
        }

        public GameObject item
        {
            get { return m_Item; }
        }
    }

    public delegate void ExaminedHandler(object sender, InventoryExaminedArgs args);

    const string kNoMessageList = "InventoryManager: no MessageList on the inventory's object";
    const string kNoViewManager = "InventoryManager: no view manager in the level";
    const string kNoGoggles = "InventoryManager: no goggles in the level";
    const string kNotHeld = "InventoryManager: no held item is named ";

    public static InventoryManager instance;

    public List<InventoryItem> held = new List<InventoryItem>();
    public AudioClip pickUpSound;
    public AudioClip examineSound;
    public AudioClip putAwaySound;
    public MessageList messages;
    public Goggles goggles;
    public InventoryItem examined;
    public ViewManager viewManager;
    ExaminedHandler m_ItemExamined;
    ExaminedHandler m_ExaminationEnded;
    public bool shown = true;
    public bool examineAllowed = true;
    public bool examineControlsShown = true;
    public bool viewAllowsShown;

    public event ExaminedHandler ItemExamined
    {
        add { lock (this) m_ItemExamined += value; }
        remove { lock (this) m_ItemExamined -= value; }
    }

    public event ExaminedHandler ExaminationEnded
    {
        add { lock (this) m_ExaminationEnded += value; }
        remove { lock (this) m_ExaminationEnded -= value; }
    }

    static HudController Hud
    {
        get { return HudController.instance; }
    }

    void Awake()
    {
        instance = this;
    }

    void OnDestroy()
    {
        if (instance == this)
            instance = null;
    }

    void Start()
    {
        messages = GetComponent<MessageList>();
        GameUtil.Assert(messages != null, kNoMessageList);
        viewManager = FindObjectOfType(typeof(ViewManager)) as ViewManager;
        GameUtil.Assert(viewManager != null, kNoViewManager);
        goggles = Goggles.instance;
        GameUtil.Assert(goggles != null, kNoGoggles);
        for (int i = 0; i < held.Count; ++i)
            AddSlot(held[i]);
    }

    static void AddSlot(InventoryItem item)
    {
        if (Hud != null && item != null)
            Hud.AddInventorySlot(item.name, item.slotIcon, item.icon);
    }

    static void PlayAtOrigin(AudioClip clip)
    {
        if (clip != null)
            AudioSource.PlayClipAtPosition(clip, Vector3.zero);
    }

    // An item held already is not added again (its notice, sound and slot
    // are not repeated).
    public void AddItem(InventoryItem item, Action callback, bool silent)
    {
        if (item == null || held.Contains(item))
            return;
        held.Add(item);
        if (!silent)
        {
            if (Hud != null)
                Hud.ShowNotice(item.caption, item.icon, callback);
            PlayAtOrigin(pickUpSound);
        }
        AddSlot(item);
    }

    // The item's object stays inactive and an examination of it goes on.
    public void RemoveItem(InventoryItem item)
    {
        held.Remove(item);
        if (Hud != null && item != null)
            Hud.RemoveInventorySlot(item.name);
    }

    public bool CanExamine(InventoryItem item)
    {
        bool locked = viewManager != null && viewManager.inputLocks >= 1;
        bool overlay = OverlayHost.instance != null && OverlayHost.instance.IsCapturing();
        return item != null && !locked && !overlay && item.examineRig != null;
    }

    // A second item examined while one is replaces it without ending the first.
    public void ExamineItem(InventoryItem item)
    {
        if (!CanExamine(item))
            return;
        if (viewManager != null)
            viewManager.SetExamineController(item);
        examined = item;
        PlayAtOrigin(examineSound);
        Raise(m_ItemExamined, item);
        if (goggles != null)
        {
            goggles.SwitchOff();
            goggles.SetButtonSuppressed(true);
        }
        if (Hud != null && !string.IsNullOrEmpty(item.examinedIcon))
            Hud.ShowExaminedIcon(item.examinedIcon);
        if (Hud != null && examineControlsShown)
            Hud.SetExamineControlsActive(true);
    }

    // Nothing is examined: nothing to put away, no event without an item.
    public void EndExamination()
    {
        if (examined == null)
            return;
        if (viewManager != null)
            viewManager.SetExamineController(null);
        PlayAtOrigin(putAwaySound);
        InventoryItem item = examined;
        Raise(m_ExaminationEnded, item);
        examined = null;
        if (goggles != null)
            goggles.SetButtonSuppressed(false);
        if (Hud != null)
        {
            Hud.SetExamineControlsActive(false);
            Hud.HideExaminedIcon();
        }
    }

    void Raise(ExaminedHandler handler, InventoryItem item)
    {
        if (handler != null)
            handler(this, new InventoryExaminedArgs(item != null ? item.gameObject : null));
    }

    // A slot tapped: its item is put away when it is the one examined,
    // examined otherwise.
    public void ToggleExamine(string itemName)
    {
        if (!examineAllowed)
            return;
        for (int i = 0; i < held.Count; ++i)
        {
            InventoryItem item = held[i];
            if (item == null || !string.Equals(item.name, itemName, StringComparison.Ordinal))
                continue;
            if (item == examined)
                EndExamination();
            else
                ExamineItem(item);
        }
    }

    InventoryItem HeldNamed(string itemName)
    {
        for (int i = 0; i < held.Count; ++i)
        {
            if (held[i] != null && string.Equals(held[i].name, itemName, StringComparison.Ordinal))
                return held[i];
        }
        GameUtil.Assert(false, kNotHeld + itemName);
        return null;
    }

    // The receiver under the screen point that the current view reaches.
    InventoryReceiver ReachableReceiverAt(float x, float y)
    {
        if (viewManager == null)
            return null;
        InventoryReceiver receiver = viewManager.PickItem<InventoryReceiver>(new Vector2(x, y));
        ViewPoint view = viewManager.CurrentView;
        if (receiver == null || view == null || !view.CanReach(receiver.gameObject))
            return null;
        return receiver;
    }

    public bool CanDropItemAt(string itemName, float x, float y)
    {
        InventoryItem item = HeldNamed(itemName);
        if (item == null)
            return false;
        InventoryReceiver receiver = ReachableReceiverAt(x, y);
        return receiver != null && receiver.Accepts(item);
    }

    public bool CanDropItemAt(string itemName, Vector2 point)
    {
        return CanDropItemAt(itemName, point.x, point.y);
    }

    // The drop test again, here where every drop passes: an icon let go
    // where the test says no (an item off the receiver's list, a missing
    // key) reaches no receiver, and the item stays in its slot.
    public void DropItemAt(string itemName, float x, float y)
    {
        InventoryItem item = HeldNamed(itemName);
        if (item == null)
            return;
        InventoryReceiver receiver = ReachableReceiverAt(x, y);
        if (receiver != null && receiver.Accepts(item))
            receiver.OnItemDropped(item);
    }

    public void DropItemAt(string itemName, Vector2 point)
    {
        DropItemAt(itemName, point.x, point.y);
    }

    // The bar is asked for when both the graphs and the view allow it (the
    // HUD shows it either way).
    public void SetShown(bool value)
    {
        shown = value;
        if (!value && messages != null)
            messages.ClearAll();
        if (Hud != null)
            Hud.ShowInventoryBar(viewAllowsShown ? value : false);
    }

    public void SetViewAllowsShown(bool value)
    {
        if (Hud != null)
            Hud.ShowInventoryBar(value ? shown : false);
        viewAllowsShown = value;
    }

    public void SetExamineControlsShown(bool value)
    {
        examineControlsShown = value;
        if (examined != null && Hud != null)
            Hud.SetExamineControlsActive(value);
    }

    public void SetExamineAllowed(bool value)
    {
        examineAllowed = value;
    }

    // The names the graphs' nodes know for the three switches.
    public void SetEnabled(bool value)
    {
        SetShown(value);
    }

    public void SetHudControlEnabled(bool value)
    {
        SetExamineControlsShown(value);
    }

    public void SetOptionFlag(bool value)
    {
        SetExamineAllowed(value);
    }

    public MessageList GetMessageList()
    {
        return messages;
    }

    protected override void Save(InventoryManagerState saved)
    {
        saved.names = new List<string>();
        for (int i = 0; i < held.Count; ++i)
            saved.names.Add(held[i] != null ? held[i].name : string.Empty);
    }

    // The saved names in order, each the first item of its name in the
    // level (one its own record has taken out of the scene already too);
    // names without one, and a name held twice, are left out (noted in the
    // record's warning). The player sees no notice, hears no sound, and no
    // event is raised.
    protected override void Restore(InventoryManagerState saved, SavedRecordCheck check)
    {
        List<InventoryItem> found = InventoryItem.Items;
        held.Clear();
        if (Hud != null)
            Hud.ClearInventoryBar();
        if (saved.names == null)
            return;
        for (int n = 0; n < saved.names.Count; ++n)
        {
            InventoryItem item = null;
            for (int i = 0; i < found.Count && item == null; ++i)
            {
                if (found[i] != null && string.Equals(found[i].name, saved.names[n], StringComparison.Ordinal))
                    item = found[i];
            }
            if (!check.Found("names", saved.names[n], item != null))
                continue;
            if (held.Contains(item))
            {
                check.Note("names", "\"" + saved.names[n] + "\" is held once already; it is held once");
                continue;
            }
            held.Add(item);
            AddSlot(item);
        }
    }
}

public class InventoryManagerState : SavableState
{
    public List<string> names = new List<string>();
}
