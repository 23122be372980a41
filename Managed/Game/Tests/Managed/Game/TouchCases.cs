using System.Collections.Generic;
using OrdelEngine;

namespace OrdelTests
{
    // Logs the touch messages its object hears; with releaseOnBegin it lets
    // every touch go as it takes it.
    public class TouchLogger : MonoBehaviour
    {
        public bool releaseOnBegin;

        void OnTouchBegan(ControlManagerBase.TouchInfo touch)
        {
            Note("began", touch);
            if (releaseOnBegin)
                GetComponent<MessageList>().Release(touch);
        }

        void OnTouchMoved(ControlManagerBase.TouchInfo touch) { Note("moved", touch); }
        void OnTouchEnded(ControlManagerBase.TouchInfo touch) { Note("ended", touch); }

        void Note(string what, ControlManagerBase.TouchInfo touch)
        {
            Log.Add(name + " " + what + " " + touch.fingerId);
        }
    }

    // Touch records handled by hand between the receivers of TouchRoom.
    public static class TouchCases
    {
        static Dictionary<int, ControlManagerBase.TouchInfo> s_Touches = new Dictionary<int, ControlManagerBase.TouchInfo>();

        static MessageList Receiver(string name)
        {
            return GameObject.Find(name).GetComponent<MessageList>();
        }

        public static void Begin(string receiver, int finger)
        {
            ControlManagerBase.TouchInfo touch = new ControlManagerBase.TouchInfo();
            touch.fingerId = finger;
            touch.owner = Receiver(receiver);
            s_Touches[finger] = touch;
            touch.owner.BeginTouch(touch);
        }

        public static void Lift(int finger)
        {
            s_Touches[finger].ended = true;
        }

        // What the router does each frame and when the finger lifts.
        public static void Update(int finger)
        {
            ControlManagerBase.TouchInfo touch = s_Touches[finger];
            if (!touch.detached)
                touch.owner.UpdateTouch(touch);
        }

        public static void End(int finger)
        {
            ControlManagerBase.TouchInfo touch = s_Touches[finger];
            touch.ended = true;
            if (!touch.detached)
                touch.owner.EndTouch(touch);
        }

        public static void Attach(int finger, string to)
        {
            ControlManagerBase.TouchInfo touch = s_Touches[finger];
            touch.owner.Attach(touch, Receiver(to));
        }

        public static void AttachAll(string from, string to) { Receiver(from).AttachAll(Receiver(to)); }
        public static void Release(string receiver, int finger) { Receiver(receiver).Release(s_Touches[finger]); }
        public static void ClearAll(string receiver) { Receiver(receiver).ClearAll(); }
        public static void ReleaseAllKeep(string receiver) { Receiver(receiver).ReleaseAllKeep(); }
        public static int Count(string receiver) { return Receiver(receiver).Count(); }
        public static bool Detached(int finger) { return s_Touches[finger].detached; }

        public static string Owner(int finger)
        {
            MessageList owner = s_Touches[finger].owner;
            return owner != null ? owner.name : "none";
        }

        public static bool OutOfRangeIsNull(string receiver)
        {
            return Receiver(receiver).GetTouch(Receiver(receiver).Count()) == null && Receiver(receiver).GetTouch(-1) == null;
        }

        static OverlayHost Router
        {
            get { return OverlayHost.instance; }
        }

        public static void Capture()
        {
            Router.Show(position => Log.Add("captured " + position.x + " " + position.y));
        }

        public static void StopCapture()
        {
            Router.Hide();
        }

        public static bool Capturing()
        {
            return Router.IsCapturing();
        }

        public static void Suspend(bool value)
        {
            Router.SetSuspended(value);
        }

        // Shifts every position by (dx, dy) pixels, as a lens would.
        public static void Remap(float dx, float dy)
        {
            if (dx == 0f && dy == 0f)
                Router.SetPositionRemap(null);
            else
                Router.SetPositionRemap(p => new Vector2(p.x + dx, p.y + dy));
        }

        public static void ReleaseOnBegin(string name, bool value)
        {
            GameObject.Find(name).GetComponent<TouchLogger>().releaseOnBegin = value;
        }

        public static void HandOverTo(string name)
        {
            Router.HandOverTouches(GameObject.Find(name).GetComponent<MessageList>());
        }

        // The router's touches: finger, multi-touch flag and owner each.
        public static string Tracked()
        {
            string text = "";
            for (int i = 0; i < Router.TouchCount; ++i)
            {
                ControlManagerBase.TouchInfo touch = Router.GetTouch(i);
                text += (text.Length > 0 ? " | " : "") + touch.fingerId + " " + (touch.multiTouch ? "multi" : "single") + " " +
                        (touch.owner != null ? touch.owner.name : "none") + (touch.detached ? " detached" : "");
            }
            return text;
        }

        public static string StartOf(int index)
        {
            ControlManagerBase.TouchInfo touch = Router.GetTouch(index);
            return touch.startPosition.x + " " + touch.startPosition.y;
        }

        public static float AccelerationX()
        {
            return Router.GetAcceleration().x;
        }

        public static int Landscape()
        {
            return Router.GetLandscapeOrientation();
        }

        public static void Reset()
        {
            Router.Hide();
            Router.SetSuspended(false);
            Router.SetPositionRemap(null);
            Receiver("A").ClearAll();
            Receiver("B").ClearAll();
            s_Touches.Clear();
            foreach (TouchLogger logger in OrdelEngine.Object.FindObjectsOfType(typeof(TouchLogger)))
                logger.releaseOnBegin = false;
        }
    }
}
