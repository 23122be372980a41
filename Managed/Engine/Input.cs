using System;
using System.Runtime.InteropServices;

namespace OrdelEngine
{
    public enum TouchPhase
    {
        Began = 0,
        Moved = 1,
        Stationary = 2,
        Ended = 3,
        Canceled = 4,
    }

    public enum IMECompositionMode
    {
        Auto = 0,
        On = 1,
        Off = 2,
    }

    // The platform's orientation codes, passed through unchanged.
    public enum DeviceOrientation
    {
        Unknown = 0,
        Portrait = 1,
        PortraitUpsideDown = 2,
        LandscapeLeft = 3,
        LandscapeRight = 4,
        FaceUp = 5,
        FaceDown = 6,
    }

    // One finger on the screen, as the platform layer reports it.
    [StructLayout(LayoutKind.Sequential)]
    public struct Touch
    {
        private int m_FingerId;
        private Vector2 m_Position;
        private Vector2 m_PositionDelta;
        private float m_TimeDelta;
        private int m_TapCount;
        private TouchPhase m_Phase;

        public int touchId { get { return m_FingerId; } }
        public Vector2 position { get { return m_Position; } }
        public Vector2 positionDelta { get { return m_PositionDelta; } }
        public float deltaTime { get { return m_TimeDelta; } }
        public int tapCount { get { return m_TapCount; } }
        public TouchPhase phase { get { return m_Phase; } }
    }

    // One acceleration sample and the time since the previous one.
    [StructLayout(LayoutKind.Sequential)]
    public struct AccelerationEvent
    {
        private float x;
        private float y;
        private float z;
        private float m_TimeDelta;

        public Vector3 acceleration { get { return new Vector3(x, y, z); } }
        public float deltaTime { get { return m_TimeDelta; } }
    }

    // The device's gyroscope switch.
    public sealed partial class Gyroscope
    {
        private int m_GyroIndex;

        internal Gyroscope(int index)
        {
            m_GyroIndex = index;
        }

        public bool enabled
        {
            set { setEnabled_Internal(m_GyroIndex, value); }
        }
    }

    // Keys, axes, the pointer, touches and the device's motion. Every query in
    // one frame sees the state of that frame's input step.
    public sealed partial class Input
    {
        private static Gyroscope m_MainGyro;
        private static readonly LocationService m_Location = new LocationService();
        private static readonly Compass m_Compass = new Compass();

        // The device's position and compass.
        public static LocationService location { get { return m_Location; } }
        public static Compass compass { get { return m_Compass; } }

        // Key code 0 is no key; codes outside 0..569 raise.
        public static bool GetKey(KeyCode key) { return GetKeyInt((int)key); }
        public static bool GetKeyDown(KeyCode key) { return GetKeyDownInt((int)key); }
        public static bool GetKeyUp(KeyCode key) { return GetKeyUpInt((int)key); }

        // z is always 0.
        public static Vector3 mousePosition
        {
            get
            {
                Vector3 value;
                get_mousePosition(out value);
                return value;
            }
        }

        public static Vector3 acceleration
        {
            get
            {
                Vector3 value;
                get_acceleration(out value);
                return value;
            }
        }

        public static AccelerationEvent GetAccelerationEvent(int index)
        {
            AccelerationEvent value;
            GetAccelerationEvent(index, out value);
            return value;
        }

        public static AccelerationEvent[] accelerationEvents
        {
            get
            {
                int count = accelerationEventCount;
                AccelerationEvent[] events = new AccelerationEvent[count];
                for (int i = 0; i < count; i++)
                    events[i] = GetAccelerationEvent(i);
                return events;
            }
        }

        public static Touch GetTouch(int index)
        {
            Touch value;
            GetTouch(index, out value);
            return value;
        }

        public static Touch[] touches
        {
            get
            {
                int count = touchCount;
                Touch[] result = new Touch[count];
                for (int i = 0; i < count; i++)
                    result[i] = GetTouch(i);
                return result;
            }
        }

        // The pointer's own two-finger gesture of this frame (the mouse's
        // wheel or right drag in a window): touches for the camera alone,
        // never among the screen's touches.
        public static Touch GetGestureTouch(int index)
        {
            Touch value;
            GetGestureTouch(index, out value);
            return value;
        }

        // The same object on every call.
        public static Gyroscope gyro
        {
            get
            {
                if (m_MainGyro == null)
                    m_MainGyro = new Gyroscope(mainGyroIndex_Internal());
                return m_MainGyro;
            }
        }
    }

    public enum FullScreenMovieControlMode
    {
        Full = 0,
        Minimal = 1,
        CancelOnInput = 2,
        Hidden = 3,
    }

    public enum FullScreenMovieScalingMode
    {
        None = 0,
        AspectFit = 1,
        AspectFill = 2,
        Fill = 3,
    }

    // Full-screen movie playback.
    public sealed partial class Handheld
    {
    }

    // The platform's device-generation code, passed through unchanged.
    public enum iPhoneGeneration
    {
        Unknown = 0,
    }

    public sealed partial class iPhone
    {
    }

    public enum TouchScreenKeyboardType
    {
        Default = 0,
        ASCIICapable = 1,
        NumbersAndPunctuation = 2,
        URL = 3,
        NumberPad = 4,
        PhonePad = 5,
        NamePhonePad = 6,
        EmailAddress = 7,
    }

    // The older keyboard class: it only reports visibility and releases its record.
    [StructLayout(LayoutKind.Sequential)]
    public sealed partial class iPhoneKeyboard
    {
        private IntPtr keyboardWrapper;

        ~iPhoneKeyboard()
        {
            Destroy();
        }
    }

    [StructLayout(LayoutKind.Sequential)]
    internal struct TouchScreenKeyboard_InternalConstructorHelperArguments
    {
        public string text;
        public string placeholder;
        public int keyboardType;
        public int autocorrection;
        public int multiline;
        public int secure;
        public int alert;
    }

    // An on-screen keyboard: shown when made, released by Destroy or the finaliser.
    [StructLayout(LayoutKind.Sequential)]
    public sealed partial class TouchScreenKeyboard
    {
        private IntPtr keyboardWrapper;

        public TouchScreenKeyboard(string text, TouchScreenKeyboardType keyboardType, bool autocorrection, bool multiline,
                                   bool secure, bool alert, string textPlaceholder)
        {
            Reopen(text, keyboardType, autocorrection, multiline, secure, alert, textPlaceholder);
        }

        // Opens the keyboard again through this object, its record replaced
        // (as a new keyboard would be opened).
        internal void Reopen(string text, TouchScreenKeyboardType keyboardType, bool autocorrection, bool multiline,
                            bool secure, bool alert, string textPlaceholder)
        {
            TouchScreenKeyboard_InternalConstructorHelperArguments arguments =
                new TouchScreenKeyboard_InternalConstructorHelperArguments();
            arguments.text = text;
            arguments.placeholder = textPlaceholder;
            arguments.keyboardType = (int)keyboardType;
            arguments.autocorrection = autocorrection ? 1 : 0;
            arguments.multiline = multiline ? 1 : 0;
            arguments.secure = secure ? 1 : 0;
            arguments.alert = alert ? 1 : 0;
            TouchScreenKeyboard_InternalConstructorHelper(ref arguments);
        }

        ~TouchScreenKeyboard()
        {
            Destroy();
        }

        public static TouchScreenKeyboard Open(string text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                                               bool multiline, bool secure, bool alert, string textPlaceholder)
        {
            return new TouchScreenKeyboard(text, keyboardType, autocorrection, multiline, secure, alert, textPlaceholder);
        }

        public static TouchScreenKeyboard Open(string text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                                               bool multiline, bool secure)
        {
            return Open(text, keyboardType, autocorrection, multiline, secure, false, "");
        }

        public static TouchScreenKeyboard Open(string text, TouchScreenKeyboardType keyboardType)
        {
            return Open(text, keyboardType, true, false, false, false, "");
        }

        // Where the keyboard covers the view, in points; empty while it is hidden.
        public static Rect area
        {
            get
            {
                Rect value;
                get_area(out value);
                return value;
            }
        }
    }
}
