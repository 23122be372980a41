using System;
using System.Collections;
using System.Collections.Generic;

namespace OrdelEngine
{
    public delegate void GUIWindowFunction(int id);

    // One window of a window list: what its declaration recorded.
    internal sealed class GUIWindowRecord
    {
        internal GUIStyle style;
        internal GUIControlContent title = new GUIControlContent();
        internal GUIWindowFunction function;
        internal GUISkin skin;
        internal Rect rect;
        internal int depth;
        internal int id;
        internal bool used;
        internal bool moved;
        internal bool fixedLayoutSize;
        internal Color color1, color2, color3;
        internal Matrix4x4 matrix;
        internal int controlHint;
        internal bool enabled;
        // The fixed size a window's layout gets, refilled at each layout event.
        internal readonly GUILayoutSizeOption[] fixedSizeOptions =
        {
            new GUILayoutSizeOption(GUILayoutSizeOptionKind.FixedWidth, 0),
            new GUILayoutSizeOption(GUILayoutSizeOptionKind.FixedHeight, 0)
        };

        internal static GUIWindowRecord currentWindow;

        // The window function inside the window's clip, keyboard focus drawn
        // only for the focused window.
        internal void CallFunction()
        {
            int controlID = GUIUtility.GetControlID(controlHint, ControlFocusKind.Passive);
            currentWindow = this;
            GUIClip.Push(rect);
            GUIStyle.drawKeyboardFocus = GUI.focusedWindowId == id;
            try
            {
                if (function != null)
                    function(controlID);
            }
            finally
            {
                GUIStyle.drawKeyboardFocus = true;
                Event current = Event.current;
                GUIClip.Pop(current, current.type);
                currentWindow = null;
            }
        }

        internal void RestoreGUIState()
        {
            GUI.globalColor1 = color1;
            GUI.globalColor2 = color2;
            GUI.globalColor3 = color3;
            GUI.SetGUIMatrix(matrix);
            GUI.skin = skin;
            GUI.enabled = enabled;
        }
    }

    // The windows of one owner by ID (in the order they were declared).
    internal sealed class GUIWindowList
    {
        internal Dictionary<int, GUIWindowRecord> windows = new Dictionary<int, GUIWindowRecord>();
        // The table the next layout event fills, swapped with the one above.
        internal Dictionary<int, GUIWindowRecord> nextWindows = new Dictionary<int, GUIWindowRecord>();
        internal static GUIWindowList currentList = new GUIWindowList();
        private static Dictionary<int, GUIWindowList> s_ListsByOwner;

        internal static GUIWindowList ForOwner(int owner)
        {
            if (owner == 0)
            {
                if (GUI.gameWindows == null)
                    GUI.gameWindows = new GUIWindowList();
                return GUI.gameWindows;
            }
            if (s_ListsByOwner == null)
                s_ListsByOwner = new Dictionary<int, GUIWindowList>();
            GUIWindowList list;
            if (!s_ListsByOwner.TryGetValue(owner, out list))
            {
                list = new GUIWindowList();
                s_ListsByOwner[owner] = list;
            }
            return list;
        }

        internal GUIWindowRecord GetWindow(int id)
        {
            GUIWindowRecord record = Find(id);
            if (record == null)
                Debug.LogError("There is no GUI window with the ID " + id);
            return record;
        }

        // The window of the ID, or null.
        internal GUIWindowRecord Find(int id)
        {
            GUIWindowRecord record;
            return windows.TryGetValue(id, out record) ? record : null;
        }
    }

    internal sealed class WindowDragState
    {
        internal Vector2 dragStartPointer;
        internal Rect dragStartRect;
    }

    // Movable, stackable panels whose content a window function draws.
    public partial class GUI
    {
        public static Rect Window(int id, Rect clientRect, GUIWindowFunction func, string text)
        {
            return DoWindow(id, clientRect, func, GUIControlContent.FromText(text), skin.windowStyle, true);
        }

        public static Rect Window(int id, Rect clientRect, GUIWindowFunction func, Texture image)
        {
            return DoWindow(id, clientRect, func, GUIControlContent.FromImage(image), skin.windowStyle, true);
        }

        public static Rect Window(int id, Rect clientRect, GUIWindowFunction func, GUIControlContent content)
        {
            return DoWindow(id, clientRect, func, content, skin.windowStyle, true);
        }

        public static Rect Window(int id, Rect clientRect, GUIWindowFunction func, string text, GUIStyle style)
        {
            return DoWindow(id, clientRect, func, GUIControlContent.FromText(text), style, true);
        }

        public static Rect Window(int id, Rect clientRect, GUIWindowFunction func, Texture image, GUIStyle style)
        {
            return DoWindow(id, clientRect, func, GUIControlContent.FromImage(image), style, true);
        }

        public static Rect Window(int id, Rect clientRect, GUIWindowFunction func, GUIControlContent title, GUIStyle style)
        {
            return DoWindow(id, clientRect, func, title, style, true);
        }

        internal static Rect DoWindow(int id, Rect clientRect, GUIWindowFunction func, GUIControlContent title, GUIStyle style,
                                      bool forceRectOnLayout)
        {
            GUIUtility.CheckInsideGUIPass();
            GUIWindowList list = GUIWindowList.currentList;
            GUIWindowRecord record = list.Find(id);
            if (record == null)
            {
                record = new GUIWindowRecord();
                record.id = id;
                record.controlHint = ("Window" + id).GetHashCode();
                record.depth = list.windows.Count;
                list.windows[id] = record;
                windowOrderChanged = true;
            }
            if (!record.moved)
                record.rect = clientRect;
            record.moved = false;
            record.function = func;
            record.title.text = title.text;
            record.title.image = title.image;
            record.title.tooltip = title.tooltip;
            record.style = style;
            record.used = true;
            record.enabled = enabled;
            record.color1 = s_Color1;
            record.color2 = s_Color2;
            record.matrix = GetGUIMatrix();
            record.skin = s_Skin;
            record.color3 = s_Color3;
            record.fixedLayoutSize = forceRectOnLayout;
            return record.rect;
        }

        public static void DragWindow()
        {
            DragWindow(new Rect(0, 0, 10000, 10000));
        }

        public static void DragWindow(Rect position)
        {
            GUIUtility.CheckInsideGUIPass();
            GUIWindowRecord window = GUIWindowRecord.currentWindow;
            if (window == null)
            {
                Debug.LogError("DragWindow can only be called inside a window function");
                return;
            }
            int id = GUIUtility.GetControlID(0, ControlFocusKind.Passive);
            WindowDragState drag = (WindowDragState)GUIUtility.GetStateObject(typeof(WindowDragState), id);
            Event current = Event.current;
            switch (current.TypeForControl(id))
            {
                case EventType.MouseDown:
                    if (position.Contains(current.mousePosition) && GUIUtility.hotControl == 0)
                    {
                        GUIUtility.hotControl = id;
                        current.Use();
                        Vector3 corner = window.matrix.MultiplyPoint(new Vector3(window.rect.x, window.rect.y, 0));
                        drag.dragStartPointer = GUIClip.GetAbsoluteMousePosition() - new Vector2(corner.x, corner.y);
                        drag.dragStartRect = window.rect;
                    }
                    break;
                case EventType.MouseUp:
                    if (GUIUtility.hotControl == id)
                    {
                        GUIUtility.hotControl = 0;
                        current.Use();
                    }
                    break;
                case EventType.MouseDrag:
                    if (GUIUtility.hotControl == id)
                    {
                        Vector2 moved = GUIClip.GetAbsoluteMousePosition() - drag.dragStartPointer;
                        Vector3 p = window.matrix.inverse.MultiplyPoint(new Vector3(moved.x, moved.y, 0));
                        window.rect = new Rect(p.x, p.y, drag.dragStartRect.width, drag.dragStartRect.height);
                        window.moved = true;
                        current.Use();
                    }
                    break;
            }
        }

        public static void BringWindowToFront(int windowID)
        {
            GUIUtility.CheckInsideGUIPass();
            GUIWindowRecord record = GUIWindowList.currentList.GetWindow(windowID);
            if (record == null)
                return;
            int lowest = 0;
            foreach (GUIWindowRecord other in GUIWindowList.currentList.windows.Values)
                lowest = Math.Min(lowest, other.depth);
            record.depth = lowest - 1;
            windowOrderChanged = true;
        }

        public static void BringWindowToBack(int windowID)
        {
            GUIUtility.CheckInsideGUIPass();
            GUIWindowRecord record = GUIWindowList.currentList.GetWindow(windowID);
            if (record == null)
                return;
            int highest = 0;
            foreach (GUIWindowRecord other in GUIWindowList.currentList.windows.Values)
                highest = Math.Max(highest, other.depth);
            record.depth = highest + 1;
            windowOrderChanged = true;
        }

        public static void FocusWindow(int windowID)
        {
            SetFocusedWindow(windowID);
        }

        public static void UnfocusWindow()
        {
            SetFocusedWindow(-1);
        }

        internal static void SetFocusedWindow(int windowID)
        {
            GUIUtility.CheckInsideGUIPass();
            focusedWindowId = windowID;
        }

        // The lists the passes sort the windows into, kept across frames: one
        // for the pointer search and the reordering, one for the drawing
        // (whose window functions may search under the pointer).
        private static readonly List<GUIWindowRecord> s_PointerOrder = new List<GUIWindowRecord>();
        private static readonly List<GUIWindowRecord> s_DrawOrder = new List<GUIWindowRecord>();
        private static readonly Comparison<GUIWindowRecord> s_ByDepth = CompareDepth;

        private static int CompareDepth(GUIWindowRecord a, GUIWindowRecord b)
        {
            return a.depth.CompareTo(b.depth);
        }

        // The current list's windows by depth, front first, into the list.
        internal static List<GUIWindowRecord> SortedWindows(List<GUIWindowRecord> sorted)
        {
            sorted.Clear();
            foreach (GUIWindowRecord record in GUIWindowList.currentList.windows.Values)
                sorted.Add(record);
            sorted.Sort(s_ByDepth);
            return sorted;
        }

        internal static GUIWindowRecord FindWindowUnderPointer()
        {
            List<GUIWindowRecord> sorted = SortedWindows(s_PointerOrder);
            for (int i = 0; i < sorted.Count; ++i)
            {
                GUIWindowRecord record = sorted[i];
                SetGUIMatrix(record.matrix);
                if (record.rect.Contains(Event.current.mousePosition))
                    return record;
            }
            return null;
        }

        // The engine's window pass before an event reaches the scripts.
        internal static void BeginWindows(int skinMode, IDList idList, int owner)
        {
            GUIWindowList.currentList = GUIWindowList.ForOwner(owner);
            Matrix4x4 savedMatrix = GetGUIMatrix();
            GUILayoutItemGroup savedCache = GUILayoutUtility.SaveCurrentCache();
            try
            {
                GUIWindowRecord target = FindTarget();
                if (target == null)
                    return;
                target.RestoreGUIState();
                IDList savedList = GUIUtility.currentIDList;
                bool layout = Event.current.type == EventType.Layout;
                GUIUtility.SelectIDList(idList, target.id, true, layout, true);
                target.CallFunction();
                GUIUtility.SelectIDList(savedList, 0, false, layout, false);
                GUIUtility.SetDidGUIWindowsEatLastEvent(true);
            }
            finally
            {
                SetGUIMatrix(savedMatrix);
                GUILayoutUtility.RestoreCurrentCache(savedCache);
            }
        }

        private static GUIWindowRecord FindTarget()
        {
            GUIWindowList list = GUIWindowList.currentList;
            switch ((int)Event.current.type)
            {
                case (int)EventType.Repaint:
                    return null;
                case (int)EventType.Layout:
                    foreach (GUIWindowRecord record in list.windows.Values)
                        record.used = false;
                    return null;
                case (int)EventType.MouseDown:
                {
                    focusedWindowId = -1;
                    GUIWindowRecord hit = FindWindowUnderPointer();
                    if (hit != null)
                    {
                        focusedWindowId = hit.id;
                        hit.depth = -1;
                    }
                    if (hit != null || windowOrderChanged)
                    {
                        List<GUIWindowRecord> sorted = SortedWindows(s_PointerOrder);
                        for (int i = 0; i < sorted.Count; ++i)
                            sorted[i].depth = i;
                        windowOrderChanged = false;
                    }
                    return hit;
                }
                case (int)EventType.MouseUp:
                case (int)EventType.MouseDrag:
                    return GUIUtility.hotControl == 0 ? FindWindowUnderPointer() : list.Find(focusedWindowId);
                case 9:
                case 10:
                case 15:
                    return FindWindowUnderPointer();
                default:
                    return list.Find(focusedWindowId);
            }
        }

        // The end of the last script's pass: window layout and drawing.
        internal static void EndWindows(IDList idList)
        {
            GUILayoutItemGroup savedCache = GUILayoutUtility.SaveCurrentCache();
            try
            {
                ResetPassState();
                IDList savedList = GUIUtility.currentIDList;
                EventType type = Event.current.type;
                if (type == EventType.Repaint)
                    RepaintWindows(idList);
                else if (type == EventType.Layout)
                    LayoutWindows(idList);
                else
                    return;
                GUIUtility.SelectIDList(savedList, 0, false, false, false);
            }
            finally
            {
                GUILayoutUtility.RestoreCurrentCache(savedCache);
            }
        }

        private static void RepaintWindows(IDList idList)
        {
            List<GUIWindowRecord> sorted = SortedWindows(s_DrawOrder);
            for (int i = sorted.Count - 1; i >= 0; --i)
            {
                GUIWindowRecord record = sorted[i];
                record.RestoreGUIState();
                bool over = record.rect.Contains(Event.current.mousePosition);
                if (record.style != GUIStyle.none)
                    record.style.Draw(record.rect, record.title, over, false, record.id == focusedWindowId, false);
                if (over)
                    GUIUtility.mouseUsed = true;
                GUIUtility.SelectIDList(idList, record.id, true, false, true);
                record.CallFunction();
            }
        }

        private static void LayoutWindows(IDList idList)
        {
            GUIWindowList list = GUIWindowList.currentList;
            Dictionary<int, GUIWindowRecord> table = list.nextWindows;
            table.Clear();
            foreach (GUIWindowRecord record in list.windows.Values)
            {
                if (!record.used)
                    continue;
                GUILayoutSizeOption[] options = null;
                if (record.fixedLayoutSize)
                {
                    options = record.fixedSizeOptions;
                    options[0].value = record.rect.width;
                    options[1].value = record.rect.height;
                }
                GUILayoutUtility.BeginWindowLayout(record.id, record.style, options);
                record.RestoreGUIState();
                GUIUtility.SelectIDList(idList, record.id, true, true, true);
                record.CallFunction();
                GUILayoutUtility.RunLayout();
                table[record.id] = record;
            }
            list.nextWindows = list.windows;
            list.windows = table;
        }
    }
}
