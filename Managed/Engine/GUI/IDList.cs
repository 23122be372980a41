using System;
using System.Collections;
using System.Collections.Generic;
using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // The managed list from which the GUI takes its control IDs. It wraps a
    // native list of (hint, ID) pairs and keeps what rides on every request:
    // named controls, one state object per control, the keyboard-navigable
    // controls of key-press events and their rectangles.
    [StructLayout(LayoutKind.Sequential)]
    internal sealed partial class IDList
    {
        // The native list; set by the engine after construction, null once
        // the owning behaviour is gone.
        private IntPtr m_Ptr;
        internal List<int> focusableIDs;

        // Per control ID, its state objects (at most one per type).
        internal static Dictionary<int, List<object>> controlStates;
        internal static Dictionary<string, NamedControl> controlNames;
        internal static string nextControlName;
        private static readonly Rect s_NoRect = new Rect(0, 0, 1, 1);

        static IDList()
        {
            controlStates = new Dictionary<int, List<object>>();
            controlNames = new Dictionary<string, NamedControl>();
            nextControlName = null;
        }

        internal IDList()
        {
            focusableIDs = new List<int>();
        }

        internal int NextControlID(int hint, ControlFocusKind focusType)
        {
            return NextControlID(hint, focusType, s_NoRect);
        }

        internal int NextControlID(int hint, ControlFocusKind focusType, Rect rect)
        {
            Event current = Event.current;
            if (current.type == EventType.Used)
                return -1;
            int id = CalculateNextFromHintList(m_Ptr, hint);
            if (nextControlName != null)
            {
                // A name used every pass keeps its one record.
                NamedControl named;
                if (controlNames.TryGetValue(nextControlName, out named))
                    named.Set(id);
                else
                    controlNames[nextControlName] = new NamedControl(id);
                nextControlName = null;
            }
            if (current.type == EventType.Layout)
                return id;
            if (current.rawType != EventType.KeyDown || !GUI.enabled)
                return id;
            if (GUIUtility.IsKeyboardFocusable(focusType))
            {
                focusableIDs.Add(id);
                GUIUtility.AdvanceTabSearch(id);
            }
            if (rect != s_NoRect)
            {
                if (id == GUIUtility.keyboardControl)
                    GUIUtility.focusScrollArea = GUI.InnermostScrollView();
                GUIUtility.focusRects[id] = rect;
            }
            return id;
        }

        internal static void ResetControlIDs(IDList list, bool clear)
        {
            if (list == null)
                Debug.LogError("The GUI ID list of this pass is missing");
            if (list.focusableIDs == null)
                Debug.LogError("The GUI ID list has no list of keyboard-navigable controls");
            ResetIdx(list.m_Ptr);
            if (clear)
                list.focusableIDs.Clear();
        }

        // Each control ID keeps one state object per type: controls of
        // different kinds that share an ID (a window and its drag handle) never
        // replace each other's state.
        internal static object GetControlState(Type type, int controlID)
        {
            List<object> states;
            if (!controlStates.TryGetValue(controlID, out states))
            {
                states = new List<object>(1);
                controlStates[controlID] = states;
            }
            for (int i = 0; i < states.Count; ++i)
                if (states[i].GetType() == type)
                    return states[i];
            object created = Activator.CreateInstance(type);
            states.Add(created);
            return created;
        }

        internal static object QueryControlState(Type type, int controlID)
        {
            List<object> states;
            if (!controlStates.TryGetValue(controlID, out states))
                return null;
            for (int i = 0; i < states.Count; ++i)
                if (type.IsInstanceOfType(states[i]))
                    return states[i];
            return null;
        }

        internal void SkipToControlID(int controlID)
        {
            Internal_SkipToControlID(m_Ptr, controlID);
        }
    }

    // A control registered under a name: the window whose function ran, its ID
    // and the script whose GUI code ran.
    internal sealed class NamedControl
    {
        internal int windowID;
        internal int controlID;
        internal int scriptInstanceID;

        internal NamedControl(int controlID)
        {
            Set(controlID);
        }

        // The control now under the name, in the window and script running.
        internal void Set(int controlID)
        {
            scriptInstanceID = GUIUtility.currentScriptInstanceID;
            GUIWindowRecord window = GUIWindowRecord.currentWindow;
            windowID = window != null ? window.id : -1;
            this.controlID = controlID;
        }

        internal void Focus()
        {
            GUIUtility.keyboardControl = controlID;
            GUI.SetFocusedWindow(windowID);
            GUIUtility.SetKeyboardScriptInstanceID(scriptInstanceID);
        }
    }
}
