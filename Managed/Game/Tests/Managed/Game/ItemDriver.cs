using System;
using System.Collections.Generic;
using System.Globalization;
using System.Reflection;
using OrdelEngine;

namespace OrdelTests
{
    // Logs every one-shot sound started since the last frame, by its clip's
    // name ("sound chime"), after the items' updates.
    public class SoundWatcher : MonoBehaviour
    {
        readonly HashSet<int> seen = new HashSet<int>();

        void LateUpdate()
        {
            OrdelEngine.Object[] sources = FindObjectsOfType(typeof(AudioSource));
            for (int i = 0; i < sources.Length; ++i)
            {
                AudioSource source = (AudioSource)sources[i];
                if (source.gameObject.name != "One shot audio" || !seen.Add(source.GetInstanceID()))
                    continue;
                Log.Add("sound " + (source.clip != null ? source.clip.name : "none"));
            }
        }
    }

    // Synthetic touch records handed to the items' own receivers, as the
    // touch router makes them: a finger comes down at a world point (seen by
    // the main camera), moves to others frame by frame, and lifts. The tests
    // call Step between frames for every held finger, as the router does.
    public static class TouchDriver
    {
        static readonly Dictionary<int, ControlManagerBase.TouchInfo> s_Touches = new Dictionary<int, ControlManagerBase.TouchInfo>();

        static Vector2 Screen(Vector3 world)
        {
            Vector3 at = Camera.main.WorldToScreenPoint(world);
            return new Vector2(at.x, at.y);
        }

        static Vector3 CentreOf(GameObject target)
        {
            return target.collider != null ? target.collider.bounds.center : target.transform.position;
        }

        // Down on the object's collider centre, moved by the offset (world
        // units), held by the receiver on the object or its nearest ancestor
        // with one, as the router finds it.
        public static void Down(string objectName, int finger, float dx, float dy, float dz)
        {
            GameObject target = GameObject.Find(objectName);
            DownAt(ReceiverOf(target.transform), finger, CentreOf(target) + new Vector3(dx, dy, dz));
        }

        static MessageList ReceiverOf(Transform target)
        {
            for (; target != null; target = target.parent)
            {
                MessageList receiver = target.GetComponent<MessageList>();
                if (receiver != null)
                    return receiver;
            }
            throw new ArgumentException("no receiver holds touches on it");
        }

        public static void DownOnReceiver(string receiverName, int finger, float x, float y, float z)
        {
            DownAt(GameObject.Find(receiverName).GetComponent<MessageList>(), finger, new Vector3(x, y, z));
        }

        static void DownAt(MessageList owner, int finger, Vector3 world)
        {
            ControlManagerBase.TouchInfo touch = new ControlManagerBase.TouchInfo();
            touch.fingerId = finger;
            touch.position = Screen(world);
            touch.previousPosition = touch.position;
            touch.startPosition = touch.position;
            touch.owner = owner;
            s_Touches[finger] = touch;
            owner.BeginTouch(touch);
        }

        // To a world point, heard by the owner at once.
        public static void MoveTo(int finger, float x, float y, float z)
        {
            ControlManagerBase.TouchInfo touch = s_Touches[finger];
            touch.previousPosition = touch.position;
            touch.position = Screen(new Vector3(x, y, z));
            Tell(touch);
        }

        // By a world offset from where the finger is now.
        public static void MoveBy(int finger, float dx, float dy, float dz)
        {
            ControlManagerBase.TouchInfo touch = s_Touches[finger];
            Vector3 now = Camera.main.ScreenToWorldPoint(new Vector3(touch.position.x, touch.position.y, Depth(touch)));
            MoveTo(finger, now.x + dx, now.y + dy, now.z + dz);
        }

        // The distance from the camera plane of the point the finger came down on.
        static float Depth(ControlManagerBase.TouchInfo touch)
        {
            return touch.owner != null ? Camera.main.WorldToScreenPoint(CentreOf(touch.owner.gameObject)).z : 10f;
        }

        // The finger stays where it is for a frame.
        public static void Step(int finger)
        {
            ControlManagerBase.TouchInfo touch = s_Touches[finger];
            touch.previousPosition = touch.position;
            Tell(touch);
        }

        static void Tell(ControlManagerBase.TouchInfo touch)
        {
            if (!touch.detached && touch.owner != null)
                touch.owner.UpdateTouch(touch);
        }

        // Handed on before its finger lifts, as the router does when a second
        // finger makes a pinch: ended at its owner, begun at the receiver.
        public static void HandOver(int finger, string receiverName)
        {
            ControlManagerBase.TouchInfo touch = s_Touches[finger];
            MessageList owner = touch.owner;
            owner.EndTouch(touch);
            owner.Attach(touch, GameObject.Find(receiverName).GetComponent<MessageList>());
        }

        public static void Up(int finger)
        {
            ControlManagerBase.TouchInfo touch;
            if (!s_Touches.TryGetValue(finger, out touch))
                return;
            touch.ended = true;
            if (!touch.detached && touch.owner != null)
                touch.owner.EndTouch(touch);
            s_Touches.Remove(finger);
        }

        public static void Reset()
        {
            foreach (int finger in new List<int>(s_Touches.Keys))
                Up(finger);
        }

        public static bool Released(int finger)
        {
            ControlManagerBase.TouchInfo touch;
            return !s_Touches.TryGetValue(finger, out touch) || touch.detached;
        }

        public static string Owner(int finger)
        {
            ControlManagerBase.TouchInfo touch;
            return s_Touches.TryGetValue(finger, out touch) && touch.owner != null ? touch.owner.name : "";
        }
    }

    // Reads and writes the items' fields by name, and logs their events.
    public static class ItemCasesCommon
    {
        public static Component Item(string objectName, string typeName)
        {
            GameObject target = GameObject.Find(objectName);
            if (target == null)
                throw new ArgumentException("no object " + objectName);
            Component found = target.GetComponent(typeName);
            if (found == null)
                throw new ArgumentException("no " + typeName + " on " + objectName);
            return found;
        }

        static FieldInfo Field(object target, string field)
        {
            for (Type type = target.GetType(); type != null; type = type.BaseType)
            {
                FieldInfo info = type.GetField(field, BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.DeclaredOnly);
                if (info != null)
                    return info;
            }
            throw new ArgumentException("no field " + field + " on " + target.GetType());
        }

        public static string Get(string objectName, string typeName, string field)
        {
            object value = Field(Item(objectName, typeName), field).GetValue(Item(objectName, typeName));
            return Text(value);
        }

        public static float GetFloat(string objectName, string typeName, string field)
        {
            Component item = Item(objectName, typeName);
            return Convert.ToSingle(Field(item, field).GetValue(item), CultureInfo.InvariantCulture);
        }

        public static void SetFloat(string objectName, string typeName, string field, float value)
        {
            Component item = Item(objectName, typeName);
            FieldInfo info = Field(item, field);
            info.SetValue(item, Convert.ChangeType(value, info.FieldType, CultureInfo.InvariantCulture));
        }

        public static void SetBool(string objectName, string typeName, string field, bool value)
        {
            Component item = Item(objectName, typeName);
            Field(item, field).SetValue(item, value);
        }

        public static string Text(object value)
        {
            if (value == null)
                return "null";
            if (value is float)
                return ((float)value).ToString("0.###", CultureInfo.InvariantCulture);
            if (value is Vector3)
            {
                Vector3 v = (Vector3)value;
                return Text(v.x) + " " + Text(v.y) + " " + Text(v.z);
            }
            return Convert.ToString(value, CultureInfo.InvariantCulture);
        }

        public static void SetEnabled(string objectName, string typeName, bool value)
        {
            ((Behaviour)Item(objectName, typeName)).enabled = value;
        }

        public static bool Enabled(string objectName, string typeName)
        {
            return ((Behaviour)Item(objectName, typeName)).enabled;
        }

        // Logs "<object> triggered" and "<object> untriggered", and any other
        // events named, as "<object> <event>".
        public static void Subscribe(string objectName, string typeName, string extraEvents)
        {
            Component item = Item(objectName, typeName);
            PuzzleItem puzzle = item as PuzzleItem;
            if (puzzle != null)
            {
                puzzle.Triggered += (sender, args) => Log.Add(objectName + " triggered");
                puzzle.Untriggered += (sender, args) => Log.Add(objectName + " untriggered");
            }
            if (string.IsNullOrEmpty(extraEvents))
                return;
            foreach (string eventName in extraEvents.Split(' '))
                SubscribeNamed(item, objectName, eventName);
        }

        static void SubscribeNamed(Component item, string objectName, string eventName)
        {
            EventInfo info = item.GetType().GetEvent(eventName);
            if (info == null)
                throw new ArgumentException("no event " + eventName + " on " + item.GetType());
            EventRecorder recorder = new EventRecorder(objectName + " " + eventName);
            Type handler = info.EventHandlerType;
            MethodInfo method = typeof(EventRecorder).GetMethod(handler == typeof(EventHandler) ? "OnEvent" : "OnArgs");
            if (handler.GetMethod("Invoke").GetParameters().Length == 1)
                method = typeof(EventRecorder).GetMethod("OnObject");
            info.AddEventHandler(item, Delegate.CreateDelegate(handler, recorder, method));
        }

        class EventRecorder
        {
            readonly string label;

            public EventRecorder(string label)
            {
                this.label = label;
            }

            public void OnEvent(object sender, EventArgs args)
            {
                Log.Add(label);
            }

            // Events with arguments of their own log their one integer.
            public void OnArgs(object sender, EventArgs args)
            {
                foreach (PropertyInfo property in args.GetType().GetProperties())
                {
                    if (property.PropertyType == typeof(int))
                    {
                        Log.Add(label + " " + property.GetValue(args, null));
                        return;
                    }
                }
                Log.Add(label);
            }

            public void OnObject(GameObject value)
            {
                Log.Add(label + " " + (value != null ? value.name : "null"));
            }
        }

        public static string LocalPosition(string objectName)
        {
            return Text(GameObject.Find(objectName).transform.localPosition);
        }

        public static void SetLocalPosition(string objectName, float x, float y, float z)
        {
            GameObject.Find(objectName).transform.localPosition = new Vector3(x, y, z);
        }

        // The signed angle about the axis from the object's rest rotation.
        public static float TurnAbout(string objectName, float ax, float ay, float az)
        {
            Transform target = GameObject.Find(objectName).transform;
            Vector3 axis = new Vector3(ax, ay, az);
            return GameUtil.GetTwistAngle(target.localRotation, axis);
        }

        public static void SetState(string objectName, int state)
        {
            GameObject.Find(objectName).GetComponent<PuzzleItem>().SetState(state);
        }

        public static int State(string objectName)
        {
            return GameObject.Find(objectName).GetComponent<PuzzleItem>().state;
        }

        public static bool Latched(string objectName)
        {
            return GameObject.Find(objectName).GetComponent<PuzzleItem>().latched;
        }

        public static bool ColliderOn(string objectName)
        {
            return GameObject.Find(objectName).collider.enabled;
        }

        public static void Send(string objectName, string message)
        {
            GameObject.Find(objectName).SendMessage(message, null, SendMessageOptions.DontRequireReceiver);
        }
    }
}
