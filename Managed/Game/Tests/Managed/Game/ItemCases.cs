using System;
using System.Text;
using OrdelEngine;

namespace OrdelTests
{
    // A puzzle item that logs its state changes.
    public class ProbeItem : PuzzleItem
    {
        public override void OnStateChanged(int newState)
        {
            Log.Add(name + " state " + newState);
        }

        public override void SetInView(bool inView)
        {
            Log.Add(name + " in view " + inView);
        }
    }

    // What the puzzle-item tests do to the items of ItemRoom.
    public static class ItemCases
    {
        static PuzzleItem Item(string name)
        {
            return GameObject.Find(name).GetComponent<PuzzleItem>();
        }

        public static void Subscribe(string name)
        {
            PuzzleItem item = Item(name);
            item.Triggered += (sender, args) => Note("triggered", sender);
            item.Untriggered += (sender, args) => Note("untriggered", sender);
            item.Tapped += (sender, args) => Note("tapped", sender);
        }

        static void Note(string what, object sender)
        {
            PuzzleItem item = (PuzzleItem)sender;
            Log.Add(item.name + " " + what + " in state " + item.state);
        }

        public static void SetState(string name, int state) { Item(name).SetState(state); }
        public static int State(string name) { return Item(name).GetState(); }
        public static bool ColliderOn(string name) { return Item(name).collider.enabled; }
        public static void Trigger(string name) { Item(name).RaiseTriggered(); }
        public static void Untrigger(string name) { Item(name).RaiseUntriggered(); }
        public static void Rearm(string name) { Item(name).Rearm(); }
        public static void Tap(string name) { Item(name).RaiseTapped(); }
        public static bool Latched(string name) { return Item(name).IsTriggered(); }
        public static void SetRegistered(string name, bool value) { Item(name).SetRegistered(value); }
        public static bool Registered(string name) { return Item(name).registered; }
        public static void SelectVariant(string name, int index) { Item(name).SelectVariant(index); }

        // The hint registry's records: each object with its hints.
        public static string Registry()
        {
            StringBuilder text = new StringBuilder();
            foreach (ActiveObjectRegistry.HintRecord record in ActiveObjectRegistry.instance.records)
            {
                if (text.Length > 0)
                    text.Append(" | ");
                text.Append(record.gameObject.name).Append(": ").Append(string.Join(", ", record.hints.ToArray()));
            }
            return text.ToString();
        }

        // The item's record captured now, restored over changed values.
        public static string RestoreOver(string name, int state, bool latched, int variant)
        {
            PuzzleItem item = Item(name);
            SavableState saved = item.CaptureState();
            item.SetState(state);
            item.latched = latched;
            item.variantIndex = variant;
            item.enabled = false;
            item.RestoreState(saved, 1);
            return item.state + " " + item.latched + " " + item.variantIndex + " " + item.enabled + " " + item.collider.enabled;
        }

        // A record of another class changes nothing.
        public static int RestoreForeign(string name)
        {
            PuzzleItem item = Item(name);
            item.RestoreState(new CounterState(), 1);
            return item.state;
        }
    }
}
