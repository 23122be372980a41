using System;
using System.Collections;
using System.Collections.Generic;
using System.Reflection;
using OrdelEngine;

// Scripts of the GUI tests: each draws a few controls in OnGUI and logs what
// the controls returned (OrdelTests.Log, shared with the scripting tests), so
// the native side can drive events and read back.
namespace OrdelTests
{
    // A button at (10, 10, 40, 20): presses and releases with what the
    // button returned and whether a control holds the pointer.
    public class ButtonScript : MonoBehaviour
    {
        void OnGUI()
        {
            EventType type = Event.current.type;
            bool clicked = GUI.Button(new Rect(10, 10, 40, 20), "Go");
            if (type == EventType.MouseDown || type == EventType.MouseUp)
                Log.Add(type + (clicked ? " click" : "") + " hot=" + (GUIUtility.hotControl != 0 ? "set" : "0"));
        }
    }

    // Two toolbars in one pass, three texts above two (both from text
    // arrays); each repaint logs both selections.
    public class ToolbarScript : MonoBehaviour
    {
        private static readonly string[] kThree = { "a", "b", "c" };
        private static readonly string[] kTwo = { "d", "e" };
        private int m_Three, m_Two;

        void OnGUI()
        {
            m_Three = GUI.Toolbar(new Rect(0, 0, 90, 20), m_Three, kThree);
            m_Two = GUI.Toolbar(new Rect(0, 30, 100, 20), m_Two, kTwo);
            if (Event.current.type == EventType.Repaint)
                Log.Add("three=" + m_Three + " two=" + m_Two);
        }
    }

    // One of every control: labels, a box, buttons, a toggle, sliders, a
    // scroll bar, text fields (one named), a toolbar and a grid, a group, a
    // scroll view, a window and laid-out controls.
    public class EveryControlScript : MonoBehaviour
    {
        private static readonly string[] kTexts = { "a", "b", "c" };
        private bool m_Toggle;
        private float m_Slider = 0.5f, m_Bar;
        private string m_Text = "text", m_Password = "secret", m_Area = "two\nlines";
        private int m_Tool, m_Grid;
        private Vector2 m_Scroll;
        private Rect m_Window = new Rect(150, 10, 60, 40);
        private GUIWindowFunction m_WindowFunction;

        void Awake()
        {
            m_WindowFunction = DoWindow;
        }

        void OnGUI()
        {
            GUI.Label(new Rect(0, 0, 60, 20), "label");
            GUI.Box(new Rect(0, 20, 60, 20), "box");
            GUI.Button(new Rect(0, 40, 60, 20), "button");
            GUI.RepeatButton(new Rect(0, 60, 60, 20), "repeat");
            m_Toggle = GUI.Toggle(new Rect(0, 80, 60, 20), m_Toggle, "toggle");
            m_Slider = GUI.HorizontalSlider(new Rect(0, 100, 60, 20), m_Slider, 0, 1);
            m_Slider = GUI.VerticalSlider(new Rect(60, 0, 20, 60), m_Slider, 0, 1);
            m_Bar = GUI.HorizontalScrollbar(new Rect(0, 120, 60, 20), m_Bar, 1, 0, 10);
            GUI.SetNextControlName("text");
            m_Text = GUI.TextField(new Rect(0, 140, 60, 20), m_Text);
            m_Password = GUI.PasswordField(new Rect(0, 160, 60, 20), m_Password, '*');
            m_Area = GUI.TextArea(new Rect(0, 180, 60, 40), m_Area);
            m_Tool = GUI.Toolbar(new Rect(80, 0, 60, 20), m_Tool, kTexts);
            m_Grid = GUI.SelectionGrid(new Rect(80, 20, 60, 40), m_Grid, kTexts, 2);
            GUI.BeginGroup(new Rect(80, 60, 60, 40));
            GUI.Label(new Rect(0, 0, 60, 20), "grouped");
            GUI.EndGroup();
            m_Scroll = GUI.BeginScrollView(new Rect(80, 100, 60, 60), m_Scroll, new Rect(0, 0, 200, 200));
            GUI.Label(new Rect(0, 0, 60, 20), "scrolled");
            GUI.EndScrollView();
            m_Window = GUI.Window(3, m_Window, m_WindowFunction, "window");
            GUIAutoLayout.Label("laid out");
            GUIAutoLayout.Button("laid out");
        }

        void DoWindow(int id)
        {
            GUI.Label(new Rect(0, 20, 40, 20), "inside");
            GUI.DragWindow();
        }
    }

    // Three named text fields; every repaint logs the focused one.
    public class TabScript : MonoBehaviour
    {
        private string a = "a", b = "b", c = "c";

        void OnGUI()
        {
            GUI.SetNextControlName("first");
            a = GUI.TextField(new Rect(0, 0, 60, 18), a);
            GUI.SetNextControlName("second");
            b = GUI.TextField(new Rect(0, 20, 60, 18), b);
            GUI.SetNextControlName("third");
            c = GUI.TextField(new Rect(0, 40, 60, 18), c);
            if (Event.current.type == EventType.Repaint)
                Log.Add(GUI.GetNameOfFocusedControl());
        }
    }

    // A text field: every repaint logs its text and the changed flag, every
    // press and release whether a control holds the pointer.
    public class TextFieldScript : MonoBehaviour
    {
        public string text = "start";

        void OnGUI()
        {
            GUI.changed = false;
            EventType type = Event.current.type;
            text = GUI.TextField(new Rect(0, 0, 60, 20), text);
            if (type == EventType.Repaint)
                Log.Add(text + (GUI.changed ? " changed" : ""));
            else if (type == EventType.MouseDown || type == EventType.MouseUp)
                Log.Add(type + " hot=" + (GUIUtility.hotControl != 0 ? "set" : "0"));
        }
    }

    // A password field; each repaint logs the password returned, the texts
    // the field's edit states hold, and the copy buffer after a copy of
    // everything in them.
    public class PasswordScript : MonoBehaviour
    {
        public string password = "secret";

        void OnGUI()
        {
            password = GUI.PasswordField(new Rect(0, 0, 60, 20), password, '*');
            if (Event.current.type != EventType.Repaint)
                return;
            Assembly engine = typeof(GUI).Assembly;
            Type editState = engine.GetType("OrdelEngine.GUITextEditState");
            Type idList = engine.GetType("OrdelEngine.IDList");
            IDictionary states = (IDictionary)idList.GetField("controlStates", BindingFlags.Static | BindingFlags.NonPublic).GetValue(null);
            List<string> held = new List<string>();
            GUIUtility.systemCopyBuffer = "untouched";
            foreach (DictionaryEntry entry in states)
                foreach (object state in (IList)entry.Value)
                {
                    if (state.GetType() != editState)
                        continue;
                    GUIControlContent content = (GUIControlContent)editState.GetField("content", BindingFlags.Instance | BindingFlags.NonPublic).GetValue(state);
                    held.Add(content.text);
                    editState.GetField("selectIndex", BindingFlags.Instance | BindingFlags.NonPublic).SetValue(state, 0);
                    editState.GetField("cursorIndex", BindingFlags.Instance | BindingFlags.NonPublic).SetValue(state, content.text.Length);
                    editState.GetMethod("Copy", BindingFlags.Instance | BindingFlags.NonPublic).Invoke(state, null);
                }
            Log.Add(password + " held=" + String.Join(",", held.ToArray()) + " copied=" + GUIUtility.systemCopyBuffer);
        }
    }

    // A scroll view at (10, 10, 100, 100) over a view 100 x 400, filled
    // with a white texture; each repaint logs the scroll position and where
    // the view's origin lands on the screen.
    public class ScrollScript : MonoBehaviour
    {
        public static Texture white;
        private Vector2 scroll;

        void OnGUI()
        {
            scroll = GUI.BeginScrollView(new Rect(10, 10, 100, 100), scroll, new Rect(0, 0, 100, 400));
            Vector2 origin = GUIUtility.GUIToScreenPoint(Vector2.zero);
            if (white != null)
                GUI.DrawTexture(new Rect(0, 0, 100, 400), white);
            GUI.EndScrollView();
            if (Event.current.type == EventType.Repaint)
                Log.Add("scroll=" + scroll.y + " origin=" + origin.x + "," + origin.y);
        }
    }

    // One texture drawn into (0, 0, 40, 40) with the scale mode chosen.
    public class DrawTextureScript : MonoBehaviour
    {
        public static Texture image;
        public int scaleMode;

        void OnGUI()
        {
            if (image != null)
                GUI.DrawTexture(new Rect(0, 0, 40, 40), image, (ScaleMode)scaleMode);
        }
    }

    // A window at (10, 10, 40, 30) dragged by its top 12 rows; each repaint
    // logs its position.
    public class WindowScript : MonoBehaviour
    {
        private Rect window = new Rect(10, 10, 40, 30);

        void OnGUI()
        {
            window = GUI.Window(7, window, DoWindow, "W");
            if (Event.current.type == EventType.Repaint)
                Log.Add("window=" + window.x + "," + window.y);
        }

        void DoWindow(int id)
        {
            GUI.DragWindow(new Rect(0, 0, 10000, 12));
        }
    }

    // Logs every field of each input event it gets.
    public class EventFieldsScript : MonoBehaviour
    {
        void OnGUI()
        {
            Event e = Event.current;
            if (e.type == EventType.KeyDown)
                Log.Add("key " + (int)e.character + " " + (int)e.keyCode + " " + (int)e.modifiers + " " + e.mousePosition.x + "," +
                        e.mousePosition.y + " " + e.delta.x + "," + e.delta.y + " " + e.button + " " + e.pressure + " " + e.clickCount);
        }
    }

    // Pushes a group and never pops it.
    public class UnbalancedScript : MonoBehaviour
    {
        void OnGUI()
        {
            GUI.BeginGroup(new Rect(0, 0, 10, 10));
        }
    }

    // Two rectangles of height 20 asked of the automatic layout with the
    // button style (margins 4); each repaint logs them.
    public class LayoutScript : MonoBehaviour
    {
        void OnGUI()
        {
            MethodInfo request = typeof(GUILayoutUtility).GetMethod("RequestRect", BindingFlags.Static | BindingFlags.NonPublic);
            GUIStyle style = GUI.skin.button;
            Rect a = (Rect)request.Invoke(null, new object[] { new GUIControlContent("one"), style, new GUILayoutSizeOption[] { GUIAutoLayout.Height(20) } });
            Rect b = (Rect)request.Invoke(null, new object[] { new GUIControlContent("two"), style, new GUILayoutSizeOption[] { GUIAutoLayout.Height(20) } });
            if (Event.current.type == EventType.Repaint)
                Log.Add("first=" + a.x + "," + a.y + "," + a.height + " second=" + b.x + "," + b.y + "," + b.height);
        }
    }

    // Asks the automatic layout for another set of rectangles on each repaint
    // (two of height 20, then one 50 wide and 30 high, then the first set
    // again: each layout event refills the items the one before made) and logs
    // each as x,y,width,height.
    public class ChangingLayoutScript : MonoBehaviour
    {
        private static readonly GUILayoutSizeOption[][][] kFrames =
        {
            new GUILayoutSizeOption[][] { new GUILayoutSizeOption[] { GUIAutoLayout.Height(20) }, new GUILayoutSizeOption[] { GUIAutoLayout.Height(20) } },
            new GUILayoutSizeOption[][] { new GUILayoutSizeOption[] { GUIAutoLayout.Width(50), GUIAutoLayout.Height(30) } },
        };
        private int m_Frame;

        void OnGUI()
        {
            MethodInfo request = typeof(GUILayoutUtility).GetMethod("RequestRect", BindingFlags.Static | BindingFlags.NonPublic);
            GUILayoutSizeOption[][] controls = kFrames[m_Frame % kFrames.Length];
            string line = "";
            for (int i = 0; i < controls.Length; ++i)
            {
                Rect r = (Rect)request.Invoke(null, new object[] { new GUIControlContent("c" + i), GUI.skin.button, controls[i] });
                line += (i == 0 ? "" : " ") + r.x + "," + r.y + "," + r.width + "," + r.height;
            }
            if (Event.current.type != EventType.Repaint)
                return;
            Log.Add(line);
            ++m_Frame;
        }
    }

    public class StateA
    {
        public int value;
    }

    public class StateB
    {
    }

    // Static cases run without a GUI pass.
    public static class GUICases
    {
        // Two kinds of state under one control ID (a window's drag handle and
        // another control) keep their own objects.
        public static string StateObjectsByType()
        {
            StateA a = (StateA)GUIUtility.GetStateObject(typeof(StateA), 12345);
            a.value = 7;
            GUIUtility.GetStateObject(typeof(StateB), 12345);
            StateA again = (StateA)GUIUtility.GetStateObject(typeof(StateA), 12345);
            return again.value + " " + (GUIUtility.QueryStateObject(typeof(StateB), 12345) != null);
        }

        public static string KeyDescriptions()
        {
            string[] keys = { "a", "#a", "^tab", "&%[+]", "return", "f5", "#left", "space", "-", "page up", "" };
            List<string> parsed = new List<string>();
            foreach (string key in keys)
            {
                Event e = Event.KeyboardEvent(key);
                parsed.Add((int)e.character + ":" + (int)e.keyCode + ":" + (int)e.modifiers);
            }
            return String.Join(" ", parsed.ToArray());
        }
    }
}
