using System;
using System.Text;
using OrdelEngine;

namespace OrdelTests
{
    // The inventory of HudRoom as the tests drive it: pick-ups, examining,
    // drops on the receivers, the bar and the notice, the saved list.
    public static class InventoryCases
    {
        static InventoryManager Inventory
        {
            get { return InventoryManager.instance; }
        }

        static InventoryItem Item(string name)
        {
            foreach (InventoryItem item in SceneItems())
            {
                if (item.name == name)
                    return item;
            }
            return null;
        }

        // Every item of the scene, active or not.
        static InventoryItem[] SceneItems()
        {
            OrdelEngine.Object[] found = Resources.FindObjectsOfTypeAll(typeof(InventoryItem));
            InventoryItem[] items = new InventoryItem[found.Length];
            for (int i = 0; i < found.Length; ++i)
                items[i] = (InventoryItem)found[i];
            return items;
        }

        // The inventory whose events the log hears (a new load of the room brings another).
        static InventoryManager s_Subscribed;

        // Nothing held or examined, every item back in the scene, no overlay,
        // no lock, the switches as a new inventory has them.
        public static void Reset()
        {
            InventoryManager inventory = Inventory;
            if (inventory.examined != null)
                inventory.EndExamination();
            foreach (InventoryItem item in SceneItems())
            {
                item.gameObject.active = true;
                item.key = item.name == "Key" ? "brass" : string.Empty;
            }
            inventory.held.Clear();
            HudController.instance.ClearInventoryBar();
            inventory.shown = true;
            inventory.examineAllowed = true;
            inventory.examineControlsShown = true;
            if (OverlayHost.instance.IsCapturing())
                OverlayHost.instance.Hide();
            ViewManager.instance.inputLocks = 0;
            PuzzleItemReceptacle receptacle = GameObject.Find("Receptacle").GetComponent<PuzzleItemReceptacle>();
            receptacle.heldItem = null;
            receptacle.placedVisual.SetVisible(false);
            receptacle.linkedFlagOwner.on = false;
            receptacle.requiredTag = string.Empty;
            PuzzleItemExtra key = Item("Key").GetComponent<PuzzleItemExtra>();
            key.SetState(PuzzleItem.kActive);
            key.Rearm();
            key.GetComponent<VisibilityToggle>().SetVisible(true);
            if (s_Subscribed != inventory)
                Subscribe();
        }

        static void Subscribe()
        {
            s_Subscribed = Inventory;
            Inventory.ItemExamined += (sender, args) => Log.Add("examined " + args.item.name);
            Inventory.ExaminationEnded += (sender, args) => Log.Add("put away " + args.item.name);
            PuzzleItemExtra key = Item("Key").GetComponent<PuzzleItemExtra>();
            key.Event += (sender, args) => Log.Add("key event");
            key.Triggered += (sender, args) => Log.Add("key triggered");
            foreach (string name in new string[] {"Receiver", "Tagged Receiver", "Far Receiver", "Receptacle"})
            {
                InventoryReceiver receiver = GameObject.Find(name).GetComponent<InventoryReceiver>();
                receiver.ItemDropped += (sender, args) => Log.Add(((Component)sender).name + " got " + args.item.name);
                receiver.Received += (sender, args) => Log.Add(((Component)sender).name + " received");
            }
            PuzzleItemReceptacle receptacle = GameObject.Find("Receptacle").GetComponent<PuzzleItemReceptacle>();
            receptacle.ItemPlaced += (sender, args) => Log.Add("placed");
            receptacle.ItemRemoved += (sender, args) => Log.Add("removed");
        }

        public static void PickUp(string name, bool silent)
        {
            InventoryItem.PickUp(Item(name), delegate { Log.Add("callback " + name); }, silent);
        }

        public static void Remove(string name) { InventoryItem.Remove(Item(name)); }
        public static void Examine(string name) { Inventory.ExamineItem(Item(name)); }
        public static void EndExamination() { Inventory.EndExamination(); }
        public static void ToggleExamine(string name) { Inventory.ToggleExamine(name); }
        public static void SetExamineAllowed(bool value) { Inventory.SetExamineAllowed(value); }
        public static void SetShown(bool value) { Inventory.SetShown(value); }
        public static void SetKey(string name, string key) { Item(name).key = key; }
        public static void SetRequiredTag(string receiver, string tag) { GameObject.Find(receiver).GetComponent<InventoryReceiver>().requiredTag = tag; }
        public static void Lock() { ViewManager.instance.PushInputLock(); }
        public static void Capture() { OverlayHost.instance.Show(delegate { Log.Add("overlay tap"); }); }
        public static void PickUpKeyByMessage() { Item("Key").gameObject.SendMessage(PuzzleItemExtra.kPickUpMessage); }
        public static void Receive(string name) { GameObject.Find(name).GetComponent<InventoryReceiver>().Receive(); }

        public static string Held()
        {
            StringBuilder text = new StringBuilder();
            foreach (InventoryItem item in Inventory.held)
                text.Append(text.Length > 0 ? " " : string.Empty).Append(item.name);
            return text.ToString();
        }

        public static bool Active(string name) { return Item(name).gameObject.active; }
        public static void SetActive(string name, bool value) { Item(name).gameObject.active = value; }
        public static int ItemState(string name) { return Item(name).GetComponent<PuzzleItem>().state; }

        public static string Examined()
        {
            InventoryItem examined = Inventory.examined;
            return examined != null ? examined.name : "none";
        }

        public static string Controller()
        {
            return ViewManager.instance.activeController.name;
        }

        public static bool NoticeUp() { return HudController.instance.notice.IsShown(); }

        public static string NoticeCaption() { return HudController.instance.notice.caption.text; }

        // The point where the main camera sees the object's collider centre.
        static Vector3 ScreenPointOf(string name)
        {
            return Camera.main.WorldToScreenPoint(GameObject.Find(name).collider.bounds.center);
        }

        public static bool CanDrop(string item, string receiver)
        {
            Vector3 at = ScreenPointOf(receiver);
            return Inventory.CanDropItemAt(item, at.x, at.y);
        }

        public static void Drop(string item, string receiver)
        {
            Vector3 at = ScreenPointOf(receiver);
            Inventory.DropItemAt(item, at.x, at.y);
        }

        public static void ClearMessages() { Inventory.messages.ClearAll(); }

        public static string ReceptacleState()
        {
            PuzzleItemReceptacle receptacle = GameObject.Find("Receptacle").GetComponent<PuzzleItemReceptacle>();
            return (receptacle.heldItem != null ? receptacle.heldItem.name : "empty") + " " +
                   (receptacle.placedVisual.visible ? "shown" : "hidden") + " " + (receptacle.linkedFlagOwner.on ? "on" : "off");
        }

        // The saved record of the given names, restored over the inventory.
        public static void RestoreNames(string names)
        {
            InventoryManagerState state = new InventoryManagerState();
            state.names.AddRange(names.Split('|'));
            Inventory.RestoreState(state, 1);
        }

        public static string SavedNames()
        {
            InventoryManagerState state = (InventoryManagerState)Inventory.CaptureState();
            return string.Join(" ", state.names.ToArray());
        }

        public static string CaptureRestoreReceptacle(string heldName)
        {
            PuzzleItemReceptacle receptacle = GameObject.Find("Receptacle").GetComponent<PuzzleItemReceptacle>();
            PuzzleItemReceptacleState state = (PuzzleItemReceptacleState)receptacle.CaptureState();
            state.heldItemName = heldName;
            receptacle.heldItem = null;
            receptacle.RestoreState(state, 1);
            return receptacle.heldItem != null ? receptacle.heldItem.name : "empty";
        }

        public static void Notify() { GameObject.Find("Notifier").GetComponent<PuzzleItemNotifier>().Notify(); }

        public static void ExamineThroughTrigger() { GameObject.Find("Coin Trigger").GetComponent<PuzzleItemExamineTrigger>().Examine(); }

        public static string RigRenderers()
        {
            StringBuilder text = new StringBuilder();
            foreach (Renderer renderer in GameObject.Find("Coin Rig").GetComponentsInChildren<Renderer>(true))
            {
                Collider own = renderer.collider;
                text.Append(text.Length > 0 ? " " : string.Empty).Append(renderer.name).Append(renderer.enabled ? " on" : " off");
                if (own != null)
                    text.Append(own.enabled ? "/collider on" : "/collider off");
            }
            return text.ToString();
        }
    }
}
