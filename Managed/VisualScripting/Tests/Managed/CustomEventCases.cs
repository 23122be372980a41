using System;
using OrdelEngine;

namespace OrdelTests
{
    // Custom events: the sender nodes, the relay's reach and the receivers'
    // value kinds.
    public static class CustomEventCases
    {
        // A receiver of every kind on one object, each logging what it got.
        public static void Receivers()
        {
            GameObject target = Make.Object("Target");
            target.AddComponent<kSplice_CustomEvent>().CustomEvent +=
                delegate(object s, kSplice_CustomEvent.CustomEventBoolArgs a) { Log.Add("none " + a.EventName); };
            Hook<kSplice_CustomEventBool, bool, kSplice_CustomEventBool.CustomEventBoolArgs>(target, "bool");
            Hook<kSplice_CustomEventColor, Color, kSplice_CustomEventColor.CustomEventColorArgs>(target, "color");
            Hook<kSplice_CustomEventFloat, float, kSplice_CustomEventFloat.CustomEventFloatArgs>(target, "float");
            Hook<kSplice_CustomEventGameObject, GameObject, kSplice_CustomEventGameObject.CustomEventGameObjectArgs>(target, "gameobject");
            Hook<kSplice_CustomEventInt, int, kSplice_CustomEventInt.CustomEventIntArgs>(target, "int");
            Hook<kSplice_CustomEventObject, OrdelEngine.Object, kSplice_CustomEventObject.CustomEventObjectArgs>(target, "object");
            Hook<kSplice_CustomEventString, string, kSplice_CustomEventString.CustomEventStringArgs>(target, "string");
            Hook<kSplice_CustomEventVector2, Vector2, kSplice_CustomEventVector2.CustomEventVector2Args>(target, "vector2");
            Hook<kSplice_CustomEventVector3, Vector3, kSplice_CustomEventVector3.CustomEventVector3Args>(target, "vector3");
            Hook<kSplice_CustomEventVector4, Vector4, kSplice_CustomEventVector4.CustomEventVector4Args>(target, "vector4");
        }

        private static void Hook<TNode, T, TArgs>(GameObject target, string kind)
            where TNode : CustomEventNodeOf<T, TArgs> where TArgs : CustomEventValueArgs<T>, new()
        {
            target.AddComponent<TNode>().CustomEvent += delegate(object sender, TArgs args)
            {
                Log.Add(kind + " " + args.EventName + " " + args.Value + " from " + NodeSupportName(args.Sender));
            };
        }

        private static string NodeSupportName(GameObject gameObject)
        {
            return gameObject != null ? gameObject.name : "none";
        }

        // Sends one event of a kind to the whole scene through its sender node.
        public static string SendKind(int kind)
        {
            GameObject from = Make.Object("From");
            switch (kind)
            {
                case 0: new SendCustomEventNode().Execute("e", 2, from); break;
                case 1: new SendCustomEventBoolNode().Execute("e", true, 2, from); break;
                case 2: new SendCustomEventColorNode().Execute("e", new Color(1f, 0f, 0f, 1f), 2, from); break;
                case 3: new SendCustomEventFloatNode().Execute("e", 3f, 2, from); break;
                case 4: new SendCustomEventGameObjectNode().Execute("e", from, 2, from); break;
                case 5: new SendCustomEventIntNode().Execute("e", 3, 2, from); break;
                case 6: new SendCustomEventObjectNode().Execute("e", from.transform, 2, from); break;
                case 7: new SendCustomEventStringNode().Execute("e", "hi", 2, from); break;
                case 8: new SendCustomEventVector2Node().Execute("e", new Vector2(1f, 2f), 2, from); break;
                case 9: new SendCustomEventVector3Node().Execute("e", new Vector3(1f, 2f, 3f), 2, from); break;
                case 10: new SendCustomEventVector4Node().Execute("e", new Vector4(1f, 2f, 3f, 4f), 2, from); break;
            }
            OrdelEngine.Object.DestroyImmediate(from);
            return Log.Drain();
        }

        // Roots A (with A1, which has A2) and B, each with a value-less
        // receiver that logs its object and the event's sender.
        public static void Hierarchy()
        {
            GameObject a = Make.Object("A");
            GameObject a1 = Make.Child("A1", a);
            GameObject a2 = Make.Child("A2", a1);
            GameObject b = Make.Object("B");
            GameObject[] all = { a, a1, a2, b };
            for (int i = 0; i < all.Length; ++i)
            {
                GameObject at = all[i];
                at.AddComponent<kSplice_CustomEvent>().CustomEvent +=
                    delegate(object s, kSplice_CustomEvent.CustomEventBoolArgs e)
                    {
                        Log.Add(at.name + "<" + NodeSupportName(e.Sender));
                    };
            }
        }

        // A value-less event from the named object (none: no sender) with a
        // mode; owned says whether the node knows its graph's host (B).
        public static string SendFrom(string senderName, int mode, bool owned)
        {
            SendCustomEventNode node = new SendCustomEventNode();
            if (owned)
                node.SetOwner(GameObject.Find("B"));
            node.Execute("e", mode, senderName != null ? GameObject.Find(senderName) : null);
            return Log.Drain();
        }

        // Two nodes of one kind on one object both raise.
        public static string TwinReceivers()
        {
            GameObject target = Make.Object("Twins");
            for (int i = 0; i < 2; ++i)
            {
                int index = i;
                target.AddComponent<kSplice_CustomEventInt>().CustomEvent +=
                    delegate(object s, kSplice_CustomEventInt.CustomEventIntArgs a) { Log.Add("twin " + index + " " + a.Value); };
            }
            RelayNamedEvent.Broadcast("e", 7, target);
            return Log.Drain();
        }
    }
}
