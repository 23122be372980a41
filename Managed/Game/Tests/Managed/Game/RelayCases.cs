using System;
using System.Reflection;
using OrdelEngine;

namespace OrdelTests
{
    // The puzzle items' relays as a graph hooks them: on the relay the scene
    // carries, or on one added to the object the way a graph adds it.
    public static class RelayCases
    {
        static T Relay<T>(string name) where T : EventNode
        {
            return EventNode.On<T>(NodeCaseSupport.Find(name));
        }

        static PuzzleItem Item(string name)
        {
            return NodeCaseSupport.Find(name).GetComponent<PuzzleItem>();
        }

        public static void HookTriggered(string name, string label)
        {
            Relay<PuzzleItemTriggeredEvent>(name).Triggered += NodeCaseSupport.Logger(label);
        }

        // The relay destroyed on its own, its item left in the scene.
        public static void RemoveTriggeredRelay(string name)
        {
            OrdelEngine.Object.DestroyImmediate(NodeCaseSupport.Find(name).GetComponent<PuzzleItemTriggeredEvent>());
        }

        public static void HookTapped(string name, string label)
        {
            Relay<PuzzleItemTappedEvent>(name).Tapped += NodeCaseSupport.Logger(label);
        }

        public static void HookReceived(string name)
        {
            Relay<InventoryReceiverEvent>(name).Received += NodeCaseSupport.Logger("received");
        }

        public static void HookReceptacle(string name)
        {
            PuzzleItemReceptacleEvent relay = Relay<PuzzleItemReceptacleEvent>(name);
            relay.ItemPlaced += NodeCaseSupport.Logger("placed");
            relay.ItemRemoved += NodeCaseSupport.Logger("removed");
        }

        public static void HookDrops(string name)
        {
            InventoryDroppedOnReceiverEvent relay = Relay<InventoryDroppedOnReceiverEvent>(name);
            relay.ItemDropped += (sender, args) => Log.Add("dropped " + args.DroppedObject.name + NodeCaseSupport.Sender(sender));
            relay.ItemDroppedAlt += (sender, args) => Log.Add("alt " + args.DroppedObject.name + NodeCaseSupport.Sender(sender));
        }

        public static void Trigger(string name) { Item(name).RaiseTriggered(); }
        public static void Untrigger(string name) { Item(name).RaiseUntriggered(); }
        public static void Tap(string name) { Item(name).RaiseTapped(); }
        public static void SetState(string name, int state) { Item(name).SetState(state); }
        public static bool Latched(string name) { return Item(name).latched; }
        public static void WatchUntriggered(string name) { Item(name).Untriggered += (sender, args) => Log.Add("untriggered"); }

        // The receiver's drop notice with any object, as the inventory
        // would raise it for one of its items.
        public static void RaiseDrop(string receiver, string dropped)
        {
            InventoryReceiver target = NodeCaseSupport.Find(receiver).GetComponent<InventoryReceiver>();
            FieldInfo field = typeof(InventoryReceiver).GetField("m_ItemDropped", BindingFlags.Instance | BindingFlags.NonPublic);
            InventoryReceiver.ItemDroppedHandler handler = (InventoryReceiver.ItemDroppedHandler)field.GetValue(target);
            if (handler != null)
                handler(target, new InventoryReceiver.ItemDroppedArgs(NodeCaseSupport.Find(dropped)));
        }
    }
}
