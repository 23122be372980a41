using System.Collections.Generic;
using System.Globalization;
using System.Text;
using OrdelEngine;

namespace OrdelTests
{
    // HudRoom's display as the inventory bar and the HUD facade show it.
    public static class BarCases
    {
        static InventoryBar Bar
        {
            get { return HudController.instance.inventoryBar; }
        }

        // Each slot's sprite, "-" for a slot that is hidden.
        public static string Slots()
        {
            StringBuilder text = new StringBuilder();
            foreach (UIWidget slot in Bar.slots)
            {
                if (text.Length > 0)
                    text.Append(" | ");
                text.Append(slot.gameObject.active ? ((SpriteWidget)slot).spriteName : "-");
            }
            return text.ToString();
        }

        public static void Clear() { Bar.Clear(); }
        public static void Add(string name, string slotSprite) { Bar.Add(name, slotSprite, slotSprite + " icon"); }
        public static void Remove(string name) { Bar.Remove(name); }
        public static void ScrollLeft() { Bar.ScrollLeft(); }
        public static void ScrollRight() { Bar.ScrollRight(); }
        public static int Offset() { return Bar.scrollOffset; }
        public static bool BarShown() { return Bar.shown; }
        public static void SetHighlight(string name) { HudController.instance.SetSlotHighlight(name); }

        // Which slots pulse: "+" pulsing, "." not.
        public static string Pulses()
        {
            StringBuilder text = new StringBuilder();
            foreach (UIWidget slot in Bar.slots)
                text.Append(slot.GetComponent<WidgetAlphaPulse>().enabled ? "+" : ".");
            return text.ToString();
        }

        static GameObject Slot(int index)
        {
            return Bar.slots[index].gameObject;
        }

        public static void Press(int slot) { Bar.OnSlotPress(Slot(slot)); }
        public static void Release() { Bar.OnSlotRelease(); }
        public static void Tap(int slot) { Bar.OnSlotTap(Slot(slot)); }

        public static string Dragged()
        {
            return Bar.draggedEntry != null ? Bar.draggedEntry.name : "none";
        }

        // The drag icon's state: "active sprite scale alpha".
        public static string DragIcon()
        {
            SpriteWidget icon = (SpriteWidget)Bar.dragIcon;
            return string.Format(CultureInfo.InvariantCulture, "{0} {1} {2}x{3} {4}", icon.gameObject.active ? "shown" : "hidden",
                                 icon.spriteName, icon.transform.localScale.x, icon.transform.localScale.y, icon.alpha);
        }

        // Puts the drag icon where the main camera sees the object.
        public static void MoveIconOver(string name)
        {
            Vector3 screen = Camera.main.WorldToScreenPoint(GameObject.Find(name).collider.bounds.center);
            Vector3 world = Bar.interfaceCamera.ScreenToWorldPoint(new Vector3(screen.x, screen.y, 100f));
            Bar.dragIcon.transform.position = world;
        }

        public static void HoldView(bool hold)
        {
            ControlManagerBase control = Camera.main.GetComponent<ControlManagerBase>();
            control.viewTarget = hold ? GameObject.Find("Coin Rig").camera : null;
        }

        // The camera following a scripted transition to the view (or held
        // there again).
        public static void FollowTransition(bool following)
        {
            HoldView(true);
            Camera.main.GetComponent<ControlManagerBase>().state = following ? ControlManagerBase.kTransition : ControlManagerBase.kFree;
        }

        public static string Caption() { return CaptionDisplay.instance.next ?? CaptionDisplay.instance.current ?? "none"; }

        // A tap as the overlay host hands it to the overlay that captures.
        public static void TapOverlay()
        {
            OverlayHost.instance.TouchDown(Vector2.zero, 9);
            OverlayHost.instance.TouchUp(Vector2.zero, 9);
        }

        // The display's parts that are active.
        public static string Hud()
        {
            List<string> parts = new List<string>();
            HudController hud = HudController.instance;
            if (hud.examineControls.active)
                parts.Add("examine controls");
            if (hud.examinedIcon.active)
            {
                SpriteWidget icon = hud.examinedIcon.GetComponent<SpriteWidget>();
                Vector3 scale = hud.examinedIcon.transform.localScale;
                parts.Add(string.Format(CultureInfo.InvariantCulture, "examined icon {0} {1}x{2}", icon.spriteName, scale.x, scale.y));
            }
            parts.Add(hud.gogglesButton.active ? "goggles button" : "no goggles button");
            if (hud.gogglesEntryButton.active)
                parts.Add("lens button");
            return string.Join(", ", parts.ToArray());
        }

        // A touch held by the inventory's own receiver.
        public static void HoldTouch()
        {
            ControlManagerBase.TouchInfo touch = new ControlManagerBase.TouchInfo();
            touch.owner = InventoryManager.instance.messages;
            InventoryManager.instance.messages.BeginTouch(touch);
        }

        public static int InventoryTouches() { return InventoryManager.instance.messages.Count(); }
    
        static readonly System.Collections.Generic.HashSet<int> s_OldOneShots = new System.Collections.Generic.HashSet<int>();

        static System.Collections.Generic.List<AudioSource> OneShotSources()
        {
            System.Collections.Generic.List<AudioSource> sources = new System.Collections.Generic.List<AudioSource>();
            foreach (OrdelEngine.Object found in OrdelEngine.Object.FindObjectsOfType(typeof(AudioSource)))
            {
                AudioSource source = (AudioSource)found;
                if (source.name == "One shot audio")
                    sources.Add(source);
            }
            return sources;
        }

        // The one-shot sounds playing now are old from here on.
        public static void MarkOneShots()
        {
            s_OldOneShots.Clear();
            foreach (AudioSource source in OneShotSources())
                s_OldOneShots.Add(source.GetInstanceID());
        }

        // One-shot sounds of the clip started since the mark.
        public static int NewOneShots(string clipName)
        {
            int count = 0;
            foreach (AudioSource source in OneShotSources())
            {
                if (!s_OldOneShots.Contains(source.GetInstanceID()) && source.clip != null && source.clip.name == clipName)
                    ++count;
            }
            return count;
        }

        public static void MoveIconAway()
        {
            Bar.dragIcon.transform.position = Bar.interfaceCamera.ScreenToWorldPoint(new Vector3(5f, 5f, 100f));
        }
    }
}
