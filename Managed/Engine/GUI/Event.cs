using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // The types of GUI events; 9, 10 and 13 to 15 have no names (nothing on
    // this player raises them).
    public enum EventType
    {
        MouseDown = 0,
        MouseUp = 1,
        MouseMove = 2,
        MouseDrag = 3,
        KeyDown = 4,
        KeyUp = 5,
        ScrollWheel = 6,
        Repaint = 7,
        Layout = 8,
        Ignore = 11,
        Used = 12
    }

    [Flags]
    public enum EventModifiers
    {
        None = 0,
        Shift = 1,
        Control = 2,
        Alt = 4,
        Command = 8,
        FunctionKey = 64
    }

    // One input or pass event of the immediate-mode GUI. Its fields mirror the
    // engine's native event record one to one (the engine fills a new Event by
    // copying the record as one block); the command name stays native.
    [StructLayout(LayoutKind.Sequential)]
    public sealed class Event
    {
        private int m_Type;
        private Vector2 m_MousePosition;
        private Vector2 m_Delta;
        private int m_Button;
        private int m_Modifiers;
        private float m_Pressure;
        private int m_ClickCount;
        private char m_Character;
        private short m_KeyCode;
        private IntPtr m_CommandName;

        private static Event s_Current;
        private static Dictionary<string, KeyRow> s_KeyDescriptions;

        // One keyword of the key-description parser.
        private struct KeyRow
        {
            public char character;
            public short keyCode;
            public int addModifiers;
            public bool clearFunctionKey;
        }

        public Event()
        {
        }

        public Event(Event other)
        {
            m_Type = other.m_Type;
            m_MousePosition = other.m_MousePosition;
            m_Delta = other.m_Delta;
            m_Button = other.m_Button;
            m_Modifiers = other.m_Modifiers;
            m_Pressure = other.m_Pressure;
            m_ClickCount = other.m_ClickCount;
            m_Character = other.m_Character;
            m_KeyCode = other.m_KeyCode;
        }

        public static Event current { get { return s_Current; } set { s_Current = value; } }

        public EventType rawType { get { return (EventType)m_Type; } }

        // The type as GUI code sees it: the current event is filtered by the
        // enabled flag and by whether the innermost clip holds the pointer.
        public EventType type
        {
            get
            {
                if (this != s_Current)
                    return (EventType)m_Type;
                if (!GUI.enabled)
                    return m_Type == 7 || m_Type == 8 || m_Type == 12 ? (EventType)m_Type : EventType.Ignore;
                if (GUIClip.enabled)
                    return (EventType)m_Type;
                if (m_Type == 0 || m_Type == 1 || m_Type == 9 || m_Type == 10)
                    return EventType.Ignore;
                return (EventType)m_Type;
            }
            set { m_Type = (int)value; }
        }

        // The type as one control sees it: the hot control gets its pointer
        // events, and the keyboard control its keys, outside the clip too.
        public EventType TypeForControl(int controlID)
        {
            if (GUIUtility.hotControl == 0)
                return type;
            int t = m_Type;
            if (t >= 7)
                return (EventType)t;
            if (!GUI.enabled)
                return EventType.Ignore;
            if (t <= 3)
                return GUIClip.enabled || controlID == GUIUtility.hotControl ? (EventType)t : EventType.Ignore;
            if (GUIClip.enabled || controlID == GUIUtility.hotControl || controlID == GUIUtility.keyboardControl)
                return (EventType)t;
            return EventType.Ignore;
        }

        public Vector2 mousePosition { get { return m_MousePosition; } set { m_MousePosition = value; } }
        public Vector2 delta { get { return m_Delta; } set { m_Delta = value; } }
        public int button { get { return m_Button; } set { m_Button = value; } }
        public EventModifiers modifiers { get { return (EventModifiers)m_Modifiers; } set { m_Modifiers = (int)value; } }
        public float pressure { get { return m_Pressure; } }
        public int clickCount { get { return m_ClickCount; } set { m_ClickCount = value; } }
        public char character { get { return m_Character; } set { m_Character = value; } }
        public KeyCode keyCode { get { return (KeyCode)m_KeyCode; } set { m_KeyCode = (short)value; } }

        public bool shift { get { return (m_Modifiers & (int)EventModifiers.Shift) != 0; } }
        public bool control { get { return (m_Modifiers & (int)EventModifiers.Control) != 0; } }
        public bool alt { get { return (m_Modifiers & (int)EventModifiers.Alt) != 0; } }
        public bool command { get { return (m_Modifiers & (int)EventModifiers.Command) != 0; } }
        public bool functionKey { get { return (m_Modifiers & (int)EventModifiers.FunctionKey) != 0; } }

        public bool isKey
        {
            get { EventType t = type; return t == EventType.KeyDown || t == EventType.KeyUp; }
        }

        public bool isMouse
        {
            get { int t = (int)type; return t >= 0 && t <= 3; }
        }

        public void Use()
        {
            m_Type = (int)EventType.Used;
        }

        internal void MarkUsed()
        {
            Use();
        }

        // A key-down event from a short description: prefix characters add
        // modifiers ('#' Shift, '^' Control, '&' Alt, '%' Command), the rest
        // names a key ("return", "[enter]", "f5"), is one character, or is the
        // name of a key code.
        public static Event KeyboardEvent(string key)
        {
            return ParseKeyDescription(key);
        }

        public static Event ParseKeyDescription(string text)
        {
            Event e = new Event();
            e.m_Type = (int)EventType.KeyDown;
            if (string.IsNullOrEmpty(text))
                return e;
            int i = 0;
            for (; i < text.Length; ++i)
            {
                char c = text[i];
                if (c == '#')
                    e.m_Modifiers |= (int)EventModifiers.Shift;
                else if (c == '^')
                    e.m_Modifiers |= (int)EventModifiers.Control;
                else if (c == '&')
                    e.m_Modifiers |= (int)EventModifiers.Alt;
                else if (c == '%')
                    e.m_Modifiers |= (int)EventModifiers.Command;
                else
                    break;
            }
            string rest = text.Substring(i).ToLower();
            KeyRow row;
            if (KeyDescriptions.TryGetValue(rest, out row))
            {
                e.m_Character = row.character;
                e.m_KeyCode = row.keyCode;
                e.m_Modifiers |= row.addModifiers;
                if (row.clearFunctionKey)
                    e.m_Modifiers &= ~(int)EventModifiers.FunctionKey;
                return e;
            }
            if (rest.Length == 1)
            {
                e.m_Character = rest[0];
                e.m_KeyCode = (short)rest[0];
                if (e.m_Modifiers != 0)
                    e.m_Character = (char)0;
                return e;
            }
            try
            {
                e.m_KeyCode = (short)(int)Enum.Parse(typeof(KeyCode), rest, true);
            }
            catch (ArgumentException)
            {
                Debug.LogError("Unknown key name in a key description: " + rest);
                e.m_KeyCode = 0;
            }
            return e;
        }

        private static Dictionary<string, KeyRow> KeyDescriptions
        {
            get
            {
                if (s_KeyDescriptions == null)
                    s_KeyDescriptions = BuildKeyDescriptions();
                return s_KeyDescriptions;
            }
        }

        // The 49 keyword rows, in order.
        private static Dictionary<string, KeyRow> BuildKeyDescriptions()
        {
            Dictionary<string, KeyRow> table = new Dictionary<string, KeyRow>();
            for (int digit = 0; digit <= 9; ++digit)
                AddRow(table, "[" + digit + "]", (char)('0' + digit), 256 + digit, 0, false);
            AddRow(table, "[.]", '.', 266, 0, false);
            AddRow(table, "[/]", '/', 267, 0, false);
            AddRow(table, "[-]", '-', 269, 0, false);
            AddRow(table, "[+]", '+', 270, 0, false);
            AddRow(table, "[=]", '=', 272, 0, false);
            AddRow(table, "[equals]", '=', 272, 0, false);
            AddRow(table, "[enter]", (char)10, 271, 0, false);
            int f = (int)EventModifiers.FunctionKey;
            AddRow(table, "up", (char)0, 273, f, false);
            AddRow(table, "down", (char)0, 274, f, false);
            AddRow(table, "left", (char)0, 276, f, false);
            AddRow(table, "right", (char)0, 275, f, false);
            AddRow(table, "insert", (char)0, 277, f, false);
            AddRow(table, "home", (char)0, 278, f, false);
            AddRow(table, "end", (char)0, 279, f, false);
            AddRow(table, "page down", (char)0, 281, f, false);
            AddRow(table, "page up", (char)0, 280, f, false);
            AddRow(table, "pgup", (char)0, 280, f, false);
            AddRow(table, "pgdown", (char)0, 281, f, false);
            AddRow(table, "backspace", (char)0, 8, f, false);
            AddRow(table, "delete", (char)0, 127, f, false);
            AddRow(table, "tab", (char)0, 9, 0, false);
            for (int n = 1; n <= 15; ++n)
                AddRow(table, "f" + n, (char)0, 281 + n, f, false);
            AddRow(table, "escape", (char)0, 27, 0, false);
            AddRow(table, "return", (char)10, 13, 0, true);
            AddRow(table, "space", ' ', 32, 0, true);
            return table;
        }

        private static void AddRow(Dictionary<string, KeyRow> table, string keyword, char character, int keyCode, int addModifiers,
                                   bool clearFunctionKey)
        {
            KeyRow row;
            row.character = character;
            row.keyCode = (short)keyCode;
            row.addModifiers = addModifiers;
            row.clearFunctionKey = clearFunctionKey;
            table[keyword] = row;
        }

        public override bool Equals(object obj)
        {
            if (ReferenceEquals(this, obj))
                return true;
            Event other = obj as Event;
            if (other == null || other.GetType() != GetType())
                return false;
            if (type != other.type || m_Modifiers != other.m_Modifiers)
                return false;
            if (isKey)
                return m_KeyCode == other.m_KeyCode;
            if (isMouse)
                return m_MousePosition == other.m_MousePosition;
            return false;
        }

        public override int GetHashCode()
        {
            int h = 1;
            if (isKey)
                h = m_KeyCode;
            if (isMouse)
                h = m_MousePosition.GetHashCode();
            return h * 37 | m_Modifiers;
        }

        public override string ToString()
        {
            if (isKey)
            {
                if (m_Character == 0)
                    return string.Format("Event:{0}   Modifiers:{1}   KeyCode:{2}", type, modifiers, keyCode);
                return "Event: " + type + "   Character: " + (int)m_Character + "   Modifiers: " + modifiers + "   KeyCode: " + keyCode;
            }
            if (isMouse)
                return string.Format("Event: {0}   Position: {1} Modifiers: {2}", type, m_MousePosition, modifiers);
            return type.ToString();
        }
    }
}
