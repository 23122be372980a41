using System;
using System.Collections;
using System.Collections.Generic;
using System.Reflection;
using OrdelEngine;

namespace OrdelTests
{
    // Scripts that draw the GUI through the GUI nodes on every pass, the way
    // a graph's GUI callback does, and log what the nodes reported.

    // One button node serving two buttons: (10, 10, 40, 20) with identifier
    // 1 and (10, 40, 40, 20) with identifier 2.
    public class ButtonNodeScript : MonoBehaviour
    {
        private readonly GUIButtonNode node = new GUIButtonNode();
        private int drawing;

        private void Awake()
        {
            node.ButtonDown += delegate { Log.Add("down " + drawing); };
            node.ButtonHeld += delegate { Log.Add("held " + drawing); };
            node.ButtonUp += delegate { Log.Add("up " + drawing); };
            node.ButtonClicked += delegate { Log.Add("clicked " + drawing); };
        }

        private void OnGUI()
        {
            drawing = 1;
            node.Execute("One", 1, new Rect(10f, 10f, 40f, 20f), null, "", "", "");
            drawing = 2;
            node.Execute("Two", 2, new Rect(10f, 40f, 40f, 20f), null, null, null, null);
        }
    }

    // A text field, a two-cell selection grid and a toggle; each pass logs
    // the values and which changed.
    public class ValueNodeScript : MonoBehaviour
    {
        private readonly GUITextFieldNode field = new GUITextFieldNode();
        private readonly GUISelectionGridNode grid = new GUISelectionGridNode();
        private readonly GUIToggleNode toggle = new GUIToggleNode();
        private string text = "same";
        private int selected;
        private bool on;

        private void OnGUI()
        {
            EventType type = Event.current.type;
            field.Execute(ref text, new Rect(0f, 0f, 60f, 20f), 20, "", "");
            grid.Execute(ref selected, new Rect(0f, 24f, 60f, 16f), new string[] { "a", "b" }, 2, "", "");
            toggle.Execute(ref on, "t", new Rect(0f, 44f, 16f, 16f), null, "", "", "");
            if (type == EventType.Repaint || type == EventType.MouseUp)
                Log.Add(type + " " + text + (field.Changed ? "*" : "") + " " + selected + (grid.Changed ? "*" : "") + " "
                        + on + (toggle.Changed ? "*" : ""));
        }
    }

    // Two window nodes drawn in one pass; each logs the identifier its
    // contents were drawn with.
    public class WindowNodeScript : MonoBehaviour
    {
        private readonly GUIWindowNode first = new GUIWindowNode();
        private readonly GUIWindowNode second = new GUIWindowNode();

        private void Awake()
        {
            first.WindowContents += delegate(object sender, EventArgs args) { Contents(sender, args); };
            second.WindowContents += delegate(object sender, EventArgs args) { Contents(sender, args); };
        }

        private EventArgs shared;

        private void Contents(object sender, EventArgs args)
        {
            if (Event.current.type != EventType.Repaint)
                return;
            bool same = shared == null || ReferenceEquals(shared, args);
            shared = args;
            Log.Add((sender == first ? "first" : "second") + (same ? "" : " new args"));
        }

        private void OnGUI()
        {
            first.Execute("A", new Rect(0f, 0f, 30f, 30f), null, "", "", "");
            second.Execute("B", new Rect(32f, 0f, 30f, 30f), null, "", "", "");
        }
    }

    // A label carrying a control name, then a text field; the GUI event node
    // on the same object reports the focused control's name on every repaint.
    public class FocusNodeScript : MonoBehaviour
    {
        public static string FocusName;
        private readonly GUILabelNode label = new GUILabelNode();
        private readonly GUITextFieldNode field = new GUITextFieldNode();
        private readonly FocusGUIControlNode focus = new FocusGUIControlNode();
        private string text = "x";

        private void Awake()
        {
            gameObject.AddComponent<kSplice_GUI>().GUIEvent += delegate(object sender, kSplice_GUI.GUIEventArgs args)
            {
                if (Event.current.type == EventType.Repaint)
                    Log.Add("focus [" + args.FocusedControl + "]");
            };
        }

        private void OnGUI()
        {
            label.Execute("Name", new Rect(0f, 0f, 60f, 18f), null, "named", "", "");
            field.Execute(ref text, new Rect(0f, 20f, 60f, 18f), 10, "", "");
            if (FocusName != null)
            {
                focus.Execute(FocusName);
                FocusName = null;
            }
        }
    }

    // A timed text shown from a case, drawn by this script's GUI pass.
    public class TimedTextScript : MonoBehaviour
    {
        public static readonly TimedTextNode Node = new TimedTextNode();

        private void OnGUI()
        {
            if (Event.current.type == EventType.Repaint)
                Node.Update();
        }
    }

    // The GUI state nodes inside a repaint: the colours, depth and enabled
    // flag round-trip, and a skin of none returns to the default skin.
    public class StateNodeScript : MonoBehaviour
    {
        private void OnGUI()
        {
            if (Event.current.type != EventType.Repaint)
                return;
            new SetGUIColor2Node().Execute(Color.red);
            Color color;
            new GetGUIColor2Node().Execute(out color);
            new SetGUIDepthNode().Execute(3);
            int depth;
            new GetGUIDepthNode().Execute(out depth);
            new SetGUIEnabledNode().Execute(false);
            bool enabled;
            new GetGUIEnabledNode().Execute(out enabled);
            new SetGUIEnabledNode().Execute(true);
            new SetGUIColor2Node().Execute(Color.white);
            GUISkin before = GUI.skin;
            new SetGUISkinNode().Execute(new GUISkin());
            bool replaced = GUI.skin != before;
            new SetGUISkinNode().Execute(null);
            string tooltip;
            new GetGUITooltipNode().Execute(out tooltip);
            Log.Add(color + " " + depth + " " + enabled + " " + replaced + " " + (GUI.skin == before) + " [" + tooltip + "]");
        }
    }

    // A text area drawn with the field's style and a text field drawn with the
    // area's: each repaint logs, by text, whether each control edits several
    // lines (the edit states the GUI keeps for them).
    public class TextControlsScript : MonoBehaviour
    {
        private readonly GUITextAreaNode area = new GUITextAreaNode();
        private readonly GUITextFieldNode field = new GUITextFieldNode();
        private string areaText = "area";
        private string fieldText = "field";

        private void OnGUI()
        {
            area.Execute(ref areaText, new Rect(0f, 0f, 60f, 20f), 40, "", "textfield");
            field.Execute(ref fieldText, new Rect(0f, 24f, 60f, 40f), 40, "", "textarea");
            if (Event.current.type != EventType.Repaint)
                return;
            Assembly engine = typeof(GUI).Assembly;
            Type editState = engine.GetType("OrdelEngine.GUITextEditState");
            IDictionary states = (IDictionary)engine.GetType("OrdelEngine.IDList")
                                   .GetField("controlStates", BindingFlags.Static | BindingFlags.NonPublic).GetValue(null);
            List<string> seen = new List<string>();
            foreach (DictionaryEntry entry in states)
            {
                foreach (object state in (IList)entry.Value)
                {
                    if (state.GetType() != editState)
                        continue;
                    GUIControlContent content = (GUIControlContent)editState
                        .GetField("content", BindingFlags.Instance | BindingFlags.NonPublic).GetValue(state);
                    seen.Add(content.text + ":" + editState.GetField("multiline", BindingFlags.Instance | BindingFlags.NonPublic).GetValue(state));
                }
            }
            seen.Sort(StringComparer.Ordinal);
            Log.Add(string.Join(" ", seen.ToArray()));
        }
    }

    public static class GUINodeCases
    {
        public static void ShowText(float duration)
        {
            TimedTextScript.Node.Show("Hello", 12, 0, Color.white, 4, 20, duration);
        }

        public static void HideText()
        {
            TimedTextScript.Node.Hide(null, 0, 0, Color.white, 0, 0, 0f);
        }

        // Whether the text shows, and the size it is drawn at.
        public static string TextState()
        {
            TimedTextNode node = TimedTextScript.Node;
            return Field(node, "showing") + " " + Field(node, "width") + "x" + Field(node, "height");
        }

        private static object Field(object node, string name)
        {
            return node.GetType().GetField(name, BindingFlags.NonPublic | BindingFlags.Instance).GetValue(node);
        }

        public static void Focus(string name)
        {
            FocusNodeScript.FocusName = name;
        }
    }
}
