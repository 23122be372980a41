using System;
using System.Reflection;
using System.Text;
using OrdelEngine;

namespace OrdelTests
{
    // Logs every raise of one event: its name and the public properties of
    // its arguments, in declaration order.
    public sealed class EventRecorder
    {
        private readonly string eventName;

        private EventRecorder(string eventName)
        {
            this.eventName = eventName;
        }

        public void On<T>(object sender, T args)
        {
            StringBuilder text = new StringBuilder(eventName);
            PropertyInfo[] properties = typeof(T).GetProperties(BindingFlags.Public | BindingFlags.Instance);
            for (int i = 0; i < properties.Length; ++i)
            {
                object value = properties[i].GetValue(args, null);
                text.Append(' ').Append(properties[i].Name).Append('=').Append(Describe(value));
            }
            Log.Add(text.ToString());
        }

        private static string Describe(object value)
        {
            if (value == null)
                return "null";
            if (value is float)
                return Make.F((float)value);
            if (value is Vector3)
                return Make.V((Vector3)value);
            OrdelEngine.Object engineObject = value as OrdelEngine.Object;
            if (!ReferenceEquals(engineObject, null))
                return engineObject != null ? engineObject.name : "destroyed";
            Array array = value as Array;
            if (array != null)
                return "[" + array.Length + "]";
            return value.ToString();
        }

        // Subscribes a recorder to every event of a node.
        public static void HookAll(object node)
        {
            foreach (EventInfo info in node.GetType().GetEvents())
            {
                Type argsType = info.EventHandlerType.GetGenericArguments()[0];
                MethodInfo on = typeof(EventRecorder).GetMethod("On").MakeGenericMethod(argsType);
                info.AddEventHandler(node, Delegate.CreateDelegate(info.EventHandlerType, new EventRecorder(info.Name), on));
            }
        }
    }

    // Counts every raise of the events it is subscribed to, making nothing.
    public sealed class EventCounter
    {
        public static int Count;

        public void On<T>(object sender, T args)
        {
            ++Count;
        }

        public static void CountAll(object node)
        {
            EventCounter counter = new EventCounter();
            foreach (EventInfo info in node.GetType().GetEvents())
            {
                Type argsType = info.EventHandlerType.GetGenericArguments()[0];
                MethodInfo on = typeof(EventCounter).GetMethod("On").MakeGenericMethod(argsType);
                info.AddEventHandler(node, Delegate.CreateDelegate(info.EventHandlerType, counter, on));
            }
        }
    }

    // Event nodes, fed with engine messages, input and physics.
    public static class EventNodeCases
    {
        // A node with a counting handler on every event.
        public static void AddCounted(string objectName, string nodeClass)
        {
            GameObject holder = GameObject.Find(objectName) ?? Make.Object(objectName);
            EventCounter.CountAll(holder.AddComponent(GraphObjectRegistry.FindTypeByName(nodeClass)));
        }

        public static int Counted()
        {
            return EventCounter.Count;
        }

        // Sends a message (argument kinds: 0 none, 1 bool true, 2 bool false,
        // 3 int 3, 4 float 2.5, 5 the other object) to an object carrying the
        // named event node with every event hooked.
        public static string Relay(string nodeClass, string message, int argument)
        {
            GameObject holder = Make.Object("Holder");
            GameObject other = Make.Object("Other");
            Component node = holder.AddComponent(GraphObjectRegistry.FindTypeByName(nodeClass));
            EventRecorder.HookAll(node);
            object[] arguments = { null, true, false, 3, 2.5f, other };
            holder.SendMessage(message, arguments[argument], SendMessageOptions.DontRequireReceiver);
            return Log.Drain();
        }

        public static Component AddHooked(string objectName, string nodeClass)
        {
            GameObject holder = GameObject.Find(objectName) ?? Make.Object(objectName);
            Component node = holder.AddComponent(GraphObjectRegistry.FindTypeByName(nodeClass));
            EventRecorder.HookAll(node);
            return node;
        }

        public static Component AddUnhooked(string objectName, string nodeClass)
        {
            GameObject holder = GameObject.Find(objectName) ?? Make.Object(objectName);
            return holder.AddComponent(GraphObjectRegistry.FindTypeByName(nodeClass));
        }

        public static void Hook(Component node)
        {
            EventRecorder.HookAll(node);
        }

        // Kept, so that the keyboard stays open.
        public static TouchScreenKeyboard Keyboard;

        public static void OpenKeyboard()
        {
            Keyboard = TouchScreenKeyboard.Open("", TouchScreenKeyboardType.Default);
        }

        public static void Poll(Component node)
        {
            node.SendMessage("Update", null);
        }

        // A trigger node with a limit (-1: left as made), fed enter, stay and
        // exit messages by a collider; subscribed only from message `from` on.
        public static string Triggers(int limit, int messages, int from)
        {
            GameObject holder = Make.Object("Holder");
            GameObject other = Make.Object("Visitor");
            Collider collider = other.AddComponent<BoxCollider>();
            kSplice_Triggers node = holder.AddComponent<kSplice_Triggers>();
            if (limit >= 0)
                node.TriggerLimit = limit;
            string[] names = { "OnTriggerEnter", "OnTriggerStay", "OnTriggerExit" };
            for (int i = 0; i < messages; ++i)
            {
                if (i == from)
                    EventRecorder.HookAll(node);
                holder.SendMessage(names[i % 3], collider);
            }
            return Log.Drain() + " left " + node.TriggerLimit;
        }

        // A ball dropped on a floor, and a character controller walked into
        // a wall, each with its physics event node hooked.
        public static void PhysicsScene()
        {
            GameObject floor = Make.Object("Floor", 0f, -0.5f, 0f);
            floor.AddComponent<BoxCollider>().size = new Vector3(40f, 1f, 40f);
            GameObject ball = Make.Object("Ball", 0f, 0.6f, 0f);
            ball.AddComponent<SphereCollider>();
            ball.AddComponent<Rigidbody>().velocity = new Vector3(0f, -5f, 0f);
            EventRecorder.HookAll(ball.AddComponent<kSplice_Collision>());
        }

        public static string Walk()
        {
            GameObject walker = Make.Object("Walker", -5f, 1.5f, 0f);
            CharacterController controller = walker.AddComponent<CharacterController>();
            EventRecorder.HookAll(walker.AddComponent<kSplice_ProxyController>());
            controller.Move(new Vector3(0f, -2f, 0f));
            return Log.Drain();
        }
    }
}
