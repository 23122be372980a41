using System.Collections.Generic;

namespace OrdelEngine
{
    // The root group of one script instance or window.
    internal sealed class GUILayoutCacheRecord
    {
        internal GUILayoutItemGroup root = new GUILayoutItemGroup();
    }

    // The automatic layout's cache: in the layout event every control that
    // asks for room adds an item to the current root; when the script's GUI
    // code ran, the items are measured and placed; in the events that follow
    // the same controls ask again in the same order and get their rectangles.
    public sealed class GUILayoutUtility
    {
        private static readonly Dictionary<int, GUILayoutCacheRecord> s_LayoutsByID = new Dictionary<int, GUILayoutCacheRecord>();
        private static readonly Dictionary<int, GUILayoutCacheRecord> s_WindowLayoutsByID = new Dictionary<int, GUILayoutCacheRecord>();
        private static readonly GUILayoutCacheRecord s_CurrentCache = new GUILayoutCacheRecord();
        private static GUIStyle s_SpacerStyle;

        private GUILayoutUtility()
        {
        }

        internal static GUILayoutCacheRecord SelectCache(int id, bool window)
        {
            Dictionary<int, GUILayoutCacheRecord> map = window ? s_WindowLayoutsByID : s_LayoutsByID;
            GUILayoutCacheRecord record;
            if (!map.TryGetValue(id, out record))
            {
                record = new GUILayoutCacheRecord();
                map[id] = record;
            }
            s_CurrentCache.root = record.root;
            return record;
        }

        internal static void BeginLayoutPass(int instanceID)
        {
            GUILayoutCacheRecord record = SelectCache(instanceID, false);
            if (Event.current.type == EventType.Layout)
                record.root.ResetForLayout();
            else
                record.root.nextIndex = 0;
            s_CurrentCache.root = record.root;
        }

        internal static void BeginWindowLayout(int windowID, GUIStyle style, GUILayoutSizeOption[] options)
        {
            GUILayoutCacheRecord record = SelectCache(windowID, true);
            if (Event.current.type == EventType.Layout)
            {
                GUILayoutItemGroup root = record.root;
                root.ResetForLayout();
                root.SetStyle(style ?? GUIStyle.none);
                root.windowId = windowID;
                if (options != null)
                    root.TakeOptions(options);
            }
            else
                record.root.nextIndex = 0;
            s_CurrentCache.root = record.root;
        }

        // Discards every record (a new scene's GUI starts afresh).
        internal static void ClearCachedLayouts()
        {
            s_LayoutsByID.Clear();
            s_WindowLayoutsByID.Clear();
            s_CurrentCache.root = new GUILayoutItemGroup();
        }

        internal static void LayoutIfLayoutEvent()
        {
            if (Event.current.type == EventType.Layout)
                RunLayout();
        }

        internal static void RunLayout()
        {
            GUILayoutItemGroup root = s_CurrentCache.root;
            if (root.windowId == -1)
            {
                root.MeasureWidth();
                root.PlaceHorizontally(0, Mathf.Min(Screen.width, root.maxWidth));
                root.MeasureHeight();
                root.PlaceVertically(0, Mathf.Min(Screen.height, root.maxHeight));
                return;
            }
            float minWidth = root.minWidth, maxWidth = root.maxWidth;
            root.MeasureWidth();
            root.PlaceHorizontally(root.rect.x, Mathf.Clamp(root.maxWidth, minWidth, maxWidth));
            float minHeight = root.minHeight, maxHeight = root.maxHeight;
            root.MeasureHeight();
            root.PlaceVertically(root.rect.y, Mathf.Clamp(root.maxHeight, minHeight, maxHeight));
        }

        internal static Rect RequestRect(GUIControlContent content, GUIStyle style, GUILayoutSizeOption[] options)
        {
            GUIUtility.CheckInsideGUIPass();
            switch (Event.current.type)
            {
                case EventType.Layout:
                    if (style.heightFollowsWidth)
                        s_CurrentCache.root.AddWordWrapItem(style, content, options);
                    else
                    {
                        Vector2 size = style.CalcSize(content);
                        s_CurrentCache.root.AddItem(size.x, size.x, size.y, size.y, style, options);
                    }
                    return GUILayoutItem.placeholderRect;
                case EventType.Used:
                    return GUILayoutItem.placeholderRect;
                default:
                    return s_CurrentCache.root.GetNextItem().rect;
            }
        }

        internal static GUIStyle GetSpacerStyle()
        {
            if (s_SpacerStyle == null)
                s_SpacerStyle = new GUIStyle();
            s_SpacerStyle.stretchWidth = false;
            return s_SpacerStyle;
        }

        internal static GUIStyle spacerStyleIfMade { get { return s_SpacerStyle; } }

        // The window code saves and restores the current root around its passes.
        internal static GUILayoutItemGroup SaveCurrentCache()
        {
            return s_CurrentCache.root;
        }

        internal static void RestoreCurrentCache(GUILayoutItemGroup saved)
        {
            s_CurrentCache.root = saved;
        }
    }

    // Controls that ask the layout for room instead of taking a rectangle.
    public sealed class GUIAutoLayout
    {
        private GUIAutoLayout()
        {
        }

        public static void Label(string text, params GUILayoutSizeOption[] options)
        {
            LabelWithStyle(GUIControlContent.FromText(text), GUI.skin.labelStyle, options);
        }

        public static void LabelWithStyle(GUIControlContent content, GUIStyle style, params GUILayoutSizeOption[] options)
        {
            GUI.Label(GUILayoutUtility.RequestRect(content, style, options), content, style);
        }

        public static bool Button(string text, params GUILayoutSizeOption[] options)
        {
            GUIControlContent content = GUIControlContent.FromText(text);
            GUIStyle style = GUI.skin.buttonStyle;
            return GUI.Button(GUILayoutUtility.RequestRect(content, style, options), content, style);
        }

        public static GUILayoutSizeOption Width(float width)
        {
            return new GUILayoutSizeOption(GUILayoutSizeOptionKind.FixedWidth, width);
        }

        public static GUILayoutSizeOption Height(float height)
        {
            return new GUILayoutSizeOption(GUILayoutSizeOptionKind.FixedHeight, height);
        }
    }
}
