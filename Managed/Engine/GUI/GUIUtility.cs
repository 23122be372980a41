using System;
using System.Collections;
using System.Collections.Generic;

namespace OrdelEngine
{
    // Whether a control asking for an ID can take keyboard focus.
    public enum ControlFocusKind
    {
        Pointer = 0,
        Keyboard = 1,
        Passive = 2
    }

    internal enum GUITabSearchState
    {
        NotSearching = 0,
        LookingForCurrent = 1,
        FoundCurrent = 2,
        FoundNext = 3
    }

    // Raised to leave a GUI pass early without an error.
    public sealed class GUIExitSignal : Exception
    {
    }

    // Per-control state objects that want to hear about keyboard focus.
    public interface IControlFocusListener
    {
        void OnFocusGained();
        void OnFocusLost();
    }

    // The hub of the script-side GUI: opens and closes each script's GUI pass
    // (the engine calls these by name), hands out control IDs, keeps the hot
    // and keyboard controls, moves keyboard focus with Tab, and keeps
    // per-control state objects and named controls.
    public partial class GUIUtility
    {
        internal static readonly Rect defaultControlRect = new Rect(0, 0, 1, 1);
        internal static ScrollAreaState focusScrollArea;
        internal static Dictionary<int, Rect> focusRects = new Dictionary<int, Rect>();
        private static GUITabSearchState s_TabSearchState;
        private static int s_TabFirst, s_TabPrevious, s_TabNext, s_TabLast;
        internal static IDList currentIDList;
        private static int s_HotControl;
        private static int s_KeyboardControl;
        private static int s_SkinMode;
        private static int s_CurrentScriptInstanceID;
        private static IDList s_PassIDList;
        private static bool s_PassUsesLayout;
        private static bool s_InsideGUIPass;

        // --- Called by the engine by name

        internal static void SetBeginGUIArguments(Event evt, int skinMode, int instanceID, bool useLayout, IDList ids)
        {
            s_SkinMode = skinMode;
            s_CurrentScriptInstanceID = instanceID;
            Event.current = evt;
            s_PassIDList = ids;
            s_PassUsesLayout = useLayout;
        }

        internal static void BeginGUI()
        {
            s_InsideGUIPass = true;
            GUI.skin = null;
            GUI.passTooltip = "";
            GUI.ResetPassState();
            Event current = Event.current;
            GUIClip.Begin(current, current.type);
            SelectIDList(s_PassIDList, s_CurrentScriptInstanceID, false, current.type == EventType.Layout, true);
            if (s_PassUsesLayout)
                GUILayoutUtility.BeginLayoutPass(s_CurrentScriptInstanceID);
            GUI.changed = false;
        }

        internal static void EndGUI(bool usesLayout, bool lastScript, IDList ids)
        {
            try
            {
                currentIDList = ids;
                if (usesLayout && Event.current.type == EventType.Layout)
                    GUILayoutUtility.LayoutIfLayoutEvent();
                if (lastScript)
                    GUI.EndWindows(GetInGameWindowsIDList());
                SelectIDList(ids, s_CurrentScriptInstanceID, false, false, true);
                GUIClip.End(Event.current.type);
            }
            finally
            {
                Event.current = null;
                Internal_ExitGUI();
                s_InsideGUIPass = false;
                currentIDList = null;
            }
        }

        internal static bool EndGUIFromException(Exception e)
        {
            if (e == null)
                return false;
            if (!(e is GUIExitSignal) && !(e.InnerException is GUIExitSignal))
                return false;
            try
            {
                GUIClip.EndThroughException();
            }
            finally
            {
                Internal_ExitGUI();
                s_InsideGUIPass = false;
                currentIDList = null;
            }
            return true;
        }

        internal static void SelectIDList(IDList ids, int instanceID, bool window, bool layoutEvent, bool restart)
        {
            currentIDList = ids;
            GUILayoutUtility.SelectCache(instanceID, window);
            if (restart && ids != null)
                IDList.ResetControlIDs(ids, layoutEvent);
        }

        internal static int Internal_GetKeyboardControl()
        {
            return s_KeyboardControl;
        }

        internal static void Internal_SetKeyboardControl(int id)
        {
            s_KeyboardControl = id;
        }

        // --- Tab navigation across scripts

        internal static void BeginTabControlSearch()
        {
            s_TabFirst = s_TabPrevious = s_TabNext = s_TabLast = 0;
            s_TabSearchState = GUITabSearchState.LookingForCurrent;
        }

        internal static void EndTabControlSearch(int direction)
        {
            if (s_TabSearchState == GUITabSearchState.NotSearching)
            {
                Debug.LogError("A Tab search was ended that had not begun (direction " + direction + ")");
                return;
            }
            if (direction == 1)
            {
                if (s_TabSearchState == GUITabSearchState.LookingForCurrent || s_TabSearchState == GUITabSearchState.FoundCurrent)
                    s_KeyboardControl = s_TabFirst;
                else if (s_TabSearchState == GUITabSearchState.FoundNext)
                    s_KeyboardControl = s_TabNext;
                else
                    Debug.Log("Unknown Tab search state " + s_TabSearchState);
            }
            else if (direction == -1)
            {
                if (s_TabSearchState == GUITabSearchState.LookingForCurrent)
                    s_KeyboardControl = s_TabLast;
                else if (s_TabSearchState == GUITabSearchState.FoundCurrent || s_TabSearchState == GUITabSearchState.FoundNext)
                    s_KeyboardControl = s_TabPrevious != 0 ? s_TabPrevious : s_TabLast;
                else
                    Debug.Log("Unknown Tab search state " + s_TabSearchState);
            }
        }

        // Each keyboard-focusable ID handed out on a key-down moves the search.
        internal static void AdvanceTabSearch(int id)
        {
            switch (s_TabSearchState)
            {
                case GUITabSearchState.LookingForCurrent:
                    if (s_TabFirst == 0)
                        s_TabFirst = id;
                    if (id == s_KeyboardControl)
                        s_TabSearchState = GUITabSearchState.FoundCurrent;
                    else
                        s_TabPrevious = id;
                    break;
                case GUITabSearchState.FoundCurrent:
                    s_TabNext = id;
                    s_TabSearchState = GUITabSearchState.FoundNext;
                    break;
                default:
                    break;
            }
            if (s_TabSearchState != GUITabSearchState.NotSearching)
                s_TabLast = id;
        }

        internal static GUITabSearchState tabSearchState { get { return s_TabSearchState; } }

        internal static bool IsKeyboardFocusable(ControlFocusKind kind)
        {
            return kind != ControlFocusKind.Pointer && kind != ControlFocusKind.Passive;
        }

        // --- Control IDs

        public static int GetControlID(ControlFocusKind focus)
        {
            return GetControlID(0, focus, defaultControlRect);
        }

        public static int GetControlID(int hint, ControlFocusKind focus)
        {
            return GetControlID(hint, focus, defaultControlRect);
        }

        public static int GetControlID(GUIControlContent contents, ControlFocusKind focus)
        {
            return GetControlID(contents.TextHash(), focus, defaultControlRect);
        }

        public static int GetControlID(ControlFocusKind focus, Rect position)
        {
            return GetControlID(0, focus, position);
        }

        public static int GetControlID(GUIControlContent contents, ControlFocusKind focus, Rect position)
        {
            return GetControlID(contents.TextHash(), focus, position);
        }

        public static int GetControlID(int hint, ControlFocusKind focus, Rect position)
        {
            CheckInsideGUIPass();
            return currentIDList.NextControlID(hint, focus, position);
        }

        internal static void SkipToControlID(int id)
        {
            currentIDList.SkipToControlID(id);
        }

        // --- Hot and keyboard control

        public static int hotControl { get { return s_HotControl; } set { s_HotControl = value; } }
        internal static bool hasHotControl { get { return s_HotControl != 0; } }

        public static int keyboardControl
        {
            get { return s_KeyboardControl; }
            set
            {
                IControlFocusListener old = QueryStateObject(typeof(IControlFocusListener), s_KeyboardControl) as IControlFocusListener;
                if (old != null)
                    old.OnFocusLost();
                s_KeyboardControl = value;
                SetKeyboardScriptInstanceID(s_CurrentScriptInstanceID);
                IControlFocusListener gained = QueryStateObject(typeof(IControlFocusListener), value) as IControlFocusListener;
                if (gained != null)
                    gained.OnFocusGained();
            }
        }

        // --- State objects and named controls

        public static object GetStateObject(Type type, int controlID)
        {
            return IDList.GetControlState(type, controlID);
        }

        public static object QueryStateObject(Type type, int controlID)
        {
            return IDList.QueryControlState(type, controlID);
        }

        internal static void SetNextControlName(string name)
        {
            IDList.nextControlName = name;
        }

        internal static void FocusControlByName(string name)
        {
            NamedControl control;
            if (IDList.controlNames.TryGetValue(name, out control) && control.controlID != s_KeyboardControl)
                control.Focus();
        }

        internal static string GetNameOfFocusedControl()
        {
            if (s_KeyboardControl < 0)
                return "";
            foreach (KeyValuePair<string, NamedControl> entry in IDList.controlNames)
                if (entry.Value.controlID == s_KeyboardControl)
                    return entry.Key;
            return "";
        }

        // --- The pass

        public static void ExitGUI()
        {
            throw new GUIExitSignal();
        }

        internal static void CheckInsideGUIPass()
        {
            if (!s_InsideGUIPass)
                throw new ArgumentException("GUI functions can only be called from inside a GUI pass (OnGUI).");
        }

        internal static bool insideGUIPass { get { return s_InsideGUIPass; } }

        internal static GUISkin GetDefaultSkin()
        {
            return LoadSkin(s_SkinMode);
        }

        internal static GUISkin LoadSkin(int mode)
        {
            object loaded = Internal_LoadSkin(mode, typeof(GUISkin));
            GUISkin skin = loaded != null && loaded.GetType() == typeof(GUISkin) ? (GUISkin)loaded : null;
            GUIBuiltinSkin.FillIfEmpty(skin);
            return skin;
        }

        internal static int currentScriptInstanceID { get { return s_CurrentScriptInstanceID; } }

        public static bool mouseUsed { get { return GetMouseUsed(); } set { SetMouseUsed(value); } }

        internal static void ClearFocusRects()
        {
            focusRects.Clear();
            focusScrollArea = null;
        }

        // --- Keyboard focus inside one script

        internal static void StepKeyboardFocus(int id, bool forward, bool handOver)
        {
            List<int> ids = currentIDList.focusableIDs;
            int index = id == -1 ? -1 : ids.IndexOf(id);
            if (id != -1 && index < 0)
                index = ids.Count;
            if (index == -1 && !forward)
                index = ids.Count;
            int next = forward ? index + 1 : index - 1;
            if (next >= ids.Count)
            {
                if (handOver)
                    SetKeyboardDirection(1);
                else if (ids.Count > 0)
                    keyboardControl = ids[0];
            }
            else if (next < 0)
            {
                if (handOver)
                    SetKeyboardDirection(-1);
                else if (ids.Count > 0)
                    keyboardControl = ids[ids.Count - 1];
            }
            else
                keyboardControl = ids[next];
        }

        internal static void MoveKeyboardFocus(bool forward)
        {
            int before = s_KeyboardControl;
            StepKeyboardFocus(s_KeyboardControl, forward, true);
            Rect focused;
            if (s_KeyboardControl != before && focusScrollArea != null && focusRects.TryGetValue(s_KeyboardControl, out focused))
                focusScrollArea.ScrollTo(focused);
        }

        internal static void HandleTabKey()
        {
            Event current = Event.current;
            if (current.type != EventType.KeyDown || current.keyCode != KeyCode.Tab)
                return;
            if (currentIDList.focusableIDs.Contains(s_KeyboardControl))
                StepKeyboardFocus(s_KeyboardControl, !current.shift, false);
        }

        // --- Coordinates and matrix

        public static Vector2 GUIToScreenPoint(Vector2 guiPoint)
        {
            return GUIClip.Unclip(guiPoint);
        }

        public static Vector2 ScreenToGUIPoint(Vector2 screenPoint)
        {
            return GUIClip.Clip(screenPoint);
        }

        public static void RotateAroundPivot(float angle, Vector2 pivotPoint)
        {
            Matrix4x4 saved = GUI.matrix;
            GUI.matrix = Matrix4x4.identity;
            Vector2 p = GUIClip.Unclip(pivotPoint);
            Matrix4x4 rotation = Matrix4x4.TRS(p, Quaternion.Euler(0, 0, angle), Vector3.one) *
                                 Matrix4x4.TRS(-p, Quaternion.identity, Vector3.one);
            GUI.matrix = rotation * saved;
        }

        public static void ScaleAroundPivot(Vector2 scale, Vector2 pivotPoint)
        {
            Matrix4x4 saved = GUI.matrix;
            Vector2 p = GUIClip.Unclip(pivotPoint);
            Matrix4x4 scaling = Matrix4x4.TRS(p, Quaternion.identity, new Vector3(scale.x, scale.y, 1)) *
                                Matrix4x4.TRS(-p, Quaternion.identity, Vector3.one);
            GUI.matrix = scaling * saved;
        }
    }
}
