namespace OrdelEngine
{
    // Toolbars and button grids: one control of several buttons of which one
    // is selected.
    public partial class GUI
    {
        // Style-name suffixes of a toolbar's first, middle and last buttons.
        private const string kFirstSegment = "left";
        private const string kMidSegment = "mid";
        private const string kLastSegment = "right";

        public static int Toolbar(Rect position, int selected, string[] texts)
        {
            return DoToolbar(position, selected, GUIControlContent.TempArrayFromTexts(texts), texts.Length, skin.buttonStyle);
        }

        public static int Toolbar(Rect position, int selected, Texture[] images)
        {
            return DoToolbar(position, selected, GUIControlContent.TempArrayFromImages(images), images.Length, skin.buttonStyle);
        }

        public static int Toolbar(Rect position, int selected, GUIControlContent[] contents)
        {
            return DoToolbar(position, selected, contents, contents.Length, skin.buttonStyle);
        }

        public static int Toolbar(Rect position, int selected, string[] texts, GUIStyle style)
        {
            return DoToolbar(position, selected, GUIControlContent.TempArrayFromTexts(texts), texts.Length, style);
        }

        public static int Toolbar(Rect position, int selected, Texture[] images, GUIStyle style)
        {
            return DoToolbar(position, selected, GUIControlContent.TempArrayFromImages(images), images.Length, style);
        }

        public static int Toolbar(Rect position, int selected, GUIControlContent[] contents, GUIStyle style)
        {
            return DoToolbar(position, selected, contents, contents.Length, style);
        }

        // The first count contents in one row.
        private static int DoToolbar(Rect position, int selected, GUIControlContent[] contents, int count, GUIStyle style)
        {
            GUIStyle first, mid, last;
            FindSegmentStyles(ref style, out first, out mid, out last);
            return DoButtonGrid(position, selected, contents, count, count, style, first, mid, last);
        }

        public static int ButtonGrid(Rect position, int selected, string[] texts, int xCount)
        {
            return DoGrid(position, selected, GUIControlContent.TempArrayFromTexts(texts), texts.Length, xCount, null);
        }

        public static int ButtonGrid(Rect position, int selected, Texture[] images, int xCount)
        {
            return DoGrid(position, selected, GUIControlContent.TempArrayFromImages(images), images.Length, xCount, null);
        }

        public static int ButtonGrid(Rect position, int selected, GUIControlContent[] contents, int xCount)
        {
            return DoGrid(position, selected, contents, contents.Length, xCount, null);
        }

        public static int ButtonGrid(Rect position, int selected, string[] texts, int xCount, GUIStyle style)
        {
            return DoGrid(position, selected, GUIControlContent.TempArrayFromTexts(texts), texts.Length, xCount, style);
        }

        public static int ButtonGrid(Rect position, int selected, Texture[] images, int xCount, GUIStyle style)
        {
            return DoGrid(position, selected, GUIControlContent.TempArrayFromImages(images), images.Length, xCount, style);
        }

        public static int ButtonGrid(Rect position, int selected, GUIControlContent[] contents, int xCount, GUIStyle style)
        {
            return DoGrid(position, selected, contents, contents.Length, xCount, style);
        }

        // The first count contents, xCount to a row, all in one style.
        private static int DoGrid(Rect position, int selected, GUIControlContent[] contents, int count, int xCount, GUIStyle style)
        {
            if (style == null)
                style = skin.buttonStyle;
            return DoButtonGrid(position, selected, contents, count, xCount, style, style, style, style);
        }

        // The name the game's own GUI code calls it by.
        public static int SelectionGrid(Rect position, int selected, string[] texts, int xCount)
        {
            return ButtonGrid(position, selected, texts, xCount);
        }

        public static int SelectionGrid(Rect position, int selected, string[] texts, int xCount, GUIStyle style)
        {
            return ButtonGrid(position, selected, texts, xCount, style);
        }

        internal static void FindSegmentStyles(ref GUIStyle style, out GUIStyle firstStyle, out GUIStyle midStyle, out GUIStyle lastStyle)
        {
            if (style == null)
                style = skin.buttonStyle;
            midStyle = skin.FindStyle(style.NameWithSuffix(kMidSegment)) ?? style;
            firstStyle = skin.FindStyle(style.NameWithSuffix(kFirstSegment)) ?? midStyle;
            lastStyle = skin.FindStyle(style.NameWithSuffix(kLastSegment)) ?? midStyle;
        }

        internal static int TotalSegmentSpacing(int xCount, GUIStyle style, GUIStyle firstStyle, GUIStyle midStyle, GUIStyle lastStyle)
        {
            if (xCount < 2)
                return 0;
            if (xCount == 2)
                return Mathf.Max(firstStyle.margin.right, lastStyle.margin.left);
            return Mathf.Max(firstStyle.margin.right, midStyle.margin.left) + Mathf.Max(midStyle.margin.right, lastStyle.margin.left) +
                   (xCount - 3) * Mathf.Max(midStyle.margin.left, midStyle.margin.right);
        }

        private static GUIStyle SegmentStyle(int i, int count, GUIStyle style, GUIStyle first, GUIStyle mid, GUIStyle last)
        {
            if (count == 1)
                return style;
            if (i == 0)
                return first;
            return i == count - 1 ? last : mid;
        }

        // The rectangles of a grid's buttons, kept across calls: the first
        // count entries are this grid's.
        private static Rect[] s_ButtonRects = new Rect[0];

        internal static Rect[] ButtonRects(Rect position, int count, int xCount, float cellWidth, float cellHeight, GUIStyle style,
                                           GUIStyle first, GUIStyle mid, GUIStyle last)
        {
            if (s_ButtonRects.Length < count)
                s_ButtonRects = new Rect[count];
            Rect[] rects = s_ButtonRects;
            float x = position.x, y = position.y;
            int column = 0;
            for (int i = 0; i < count; ++i)
            {
                float left = Mathf.Round(x), right = Mathf.Round(x + cellWidth);
                rects[i] = new Rect(left, y, right - left, cellHeight);
                GUIStyle segment = SegmentStyle(i, count, style, first, mid, last);
                GUIStyle next = SegmentStyle(i + 1, count, style, first, mid, last);
                x += cellWidth + Mathf.Max(segment.margin.right, next.margin.left);
                if (++column >= xCount)
                {
                    column = 0;
                    y += cellHeight + Mathf.Max(style.margin.top, style.margin.bottom);
                    x = position.x;
                }
            }
            return rects;
        }

        internal static int GridSelectionAt(Rect[] rects, int count, Vector2 point, bool findNearest)
        {
            for (int i = 0; i < count; ++i)
                if (rects[i].Contains(point))
                    return i;
            if (!findNearest)
                return -1;
            float best = 10000000.0f;
            int nearest = -1;
            for (int i = 0; i < count; ++i)
            {
                Rect r = rects[i];
                Vector2 clamped = new Vector2(Mathf.Clamp(point.x, r.xMin, r.xMax), Mathf.Clamp(point.y, r.yMin, r.yMax));
                float distance = (point - clamped).sqrMagnitude;
                if (distance < best)
                {
                    best = distance;
                    nearest = i;
                }
            }
            return nearest;
        }

        internal static int DoButtonGrid(Rect position, int selected, GUIControlContent[] contents, int count, int xCount, GUIStyle style,
                                         GUIStyle firstStyle, GUIStyle midStyle, GUIStyle lastStyle)
        {
            if (count == 0)
                return selected;
            GUIUtility.CheckInsideGUIPass();
            int id = GUIUtility.GetControlID(buttonGridHint, ControlFocusKind.Pointer, position);
            int rows = count / xCount + (count % xCount != 0 ? 1 : 0);
            float cellWidth = (position.width - TotalSegmentSpacing(xCount, style, firstStyle, midStyle, lastStyle)) / xCount;
            float cellHeight = (position.height - Mathf.Max(style.margin.top, style.margin.bottom) * (rows - 1)) / rows;
            if (style.fixedWidth != 0)
                cellWidth = style.fixedWidth;
            if (style.fixedHeight != 0)
                cellHeight = style.fixedHeight;
            Event current = Event.current;
            switch (current.TypeForControl(id))
            {
                case EventType.MouseDown:
                    if (position.Contains(current.mousePosition))
                    {
                        Rect[] rects = ButtonRects(position, count, xCount, cellWidth, cellHeight, style, firstStyle, midStyle, lastStyle);
                        if (GridSelectionAt(rects, count, current.mousePosition, true) != -1)
                        {
                            GUIUtility.hotControl = id;
                            current.Use();
                        }
                    }
                    return selected;
                case EventType.MouseDrag:
                    if (GUIUtility.hotControl == id)
                        current.Use();
                    return selected;
                case EventType.MouseUp:
                    if (GUIUtility.hotControl != id)
                        return selected;
                    GUIUtility.hotControl = 0;
                    current.Use();
                    changed = true;
                    return GridSelectionAt(ButtonRects(position, count, xCount, cellWidth, cellHeight, style, firstStyle, midStyle, lastStyle),
                                           count, current.mousePosition, true);
                case EventType.Repaint:
                    DrawButtonGrid(position, selected, contents, count, xCount, style, firstStyle, midStyle, lastStyle, id, cellWidth, cellHeight);
                    return selected;
                default:
                    return selected;
            }
        }

        private static void DrawButtonGrid(Rect position, int selected, GUIControlContent[] contents, int count, int xCount,
                                           GUIStyle style, GUIStyle firstStyle, GUIStyle midStyle, GUIStyle lastStyle, int id,
                                           float cellWidth, float cellHeight)
        {
            GUIClip.Push(position);
            Rect[] rects = ButtonRects(new Rect(0, 0, position.width, position.height), count, xCount, cellWidth, cellHeight, style,
                                       firstStyle, midStyle, lastStyle);
            Event current = Event.current;
            bool hot = GUIUtility.hotControl == id;
            int mouseOver = GridSelectionAt(rects, count, current.mousePosition, hot);
            if (new Rect(0, 0, position.width, position.height).Contains(current.mousePosition))
                GUIUtility.mouseUsed = true;
            bool hoverAllowed = (GUIClip.enabled || hot) && (hot || GUIUtility.hotControl == 0);
            for (int i = 0; i < count; ++i)
            {
                if (i == selected)
                    continue;
                GUIStyle segment = SegmentStyle(i, count, style, firstStyle, midStyle, lastStyle);
                segment.Draw(rects[i], contents[i], i == mouseOver && hoverAllowed, hot && enabled, false, false);
            }
            if (selected >= 0 && selected < count)
            {
                GUIStyle segment = SegmentStyle(selected, count, style, firstStyle, midStyle, lastStyle);
                bool active = hot || (selected == mouseOver && GUIUtility.hotControl == 0);
                segment.Draw(rects[selected], contents[selected], selected == mouseOver && hoverAllowed, active, true, false);
            }
            GUIClip.Pop(current, current.type);
        }
    }
}
