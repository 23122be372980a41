namespace OrdelEngine
{
    // The state of one scroll view, kept per view across passes.
    public sealed class ScrollAreaState
    {
        internal Rect position;
        internal Rect visibleRect;
        internal Vector2 scrollPosition;
        internal bool apply;

        // Scrolls so that the rectangle (absolute coordinates) is visible.
        internal void ScrollTo(Rect rect)
        {
            float left = visibleRect.x + scrollPosition.x, top = visibleRect.y + scrollPosition.y;
            if (rect.x + rect.width > left + visibleRect.width)
                scrollPosition.x += rect.x + rect.width - (left + visibleRect.width);
            if (rect.x < left)
                scrollPosition.x -= left - rect.x;
            if (rect.y + rect.height > top + visibleRect.height)
                scrollPosition.y += rect.y + rect.height - (top + visibleRect.height);
            if (rect.y < top)
                scrollPosition.y -= top - rect.y;
            apply = true;
        }
    }

    // Groups and scroll views: between begin and end every control is
    // placed relative to the area and clipped to it.
    public partial class GUI
    {
        public static void BeginGroup(Rect position)
        {
            BeginGroup(position, GUIControlContent.emptyContent, GUIStyle.none);
        }

        public static void BeginGroup(Rect position, string text)
        {
            BeginGroup(position, GUIControlContent.FromText(text), GUIStyle.none);
        }

        public static void BeginGroup(Rect position, Texture image)
        {
            BeginGroup(position, GUIControlContent.FromImage(image), GUIStyle.none);
        }

        public static void BeginGroup(Rect position, GUIControlContent content)
        {
            BeginGroup(position, content, GUIStyle.none);
        }

        public static void BeginGroup(Rect position, GUIStyle style)
        {
            BeginGroup(position, GUIControlContent.emptyContent, style);
        }

        public static void BeginGroup(Rect position, string text, GUIStyle style)
        {
            BeginGroup(position, GUIControlContent.FromText(text), style);
        }

        public static void BeginGroup(Rect position, Texture image, GUIStyle style)
        {
            BeginGroup(position, GUIControlContent.FromImage(image), style);
        }

        public static void BeginGroup(Rect position, GUIControlContent content, GUIStyle style)
        {
            GUIUtility.CheckInsideGUIPass();
            int id = GUIUtility.GetControlID(groupHint, ControlFocusKind.Passive);
            if (content != GUIControlContent.emptyContent || style != GUIStyle.none)
            {
                if (Event.current.type == EventType.Repaint)
                    style.Draw(position, content, id);
                else if (position.Contains(Event.current.mousePosition))
                    GUIUtility.mouseUsed = true;
            }
            GUIClip.Push(position);
        }

        public static void EndGroup()
        {
            GUIClip.Pop(Event.current, Event.current.type);
        }

        public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect)
        {
            return BeginScrollView(position, scrollPosition, viewRect, false, false, skin.horizontalScrollbarStyle,
                                   skin.verticalScrollbarStyle, skin.scrollViewStyle);
        }

        public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, bool alwaysShowHorizontal,
                                              bool alwaysShowVertical)
        {
            return BeginScrollView(position, scrollPosition, viewRect, alwaysShowHorizontal, alwaysShowVertical,
                                   skin.horizontalScrollbarStyle, skin.verticalScrollbarStyle, skin.scrollViewStyle);
        }

        public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, GUIStyle horizontalScrollbar,
                                              GUIStyle verticalScrollbar)
        {
            return BeginScrollView(position, scrollPosition, viewRect, false, false, horizontalScrollbar, verticalScrollbar,
                                   skin.scrollViewStyle);
        }

        public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, bool alwaysShowHorizontal,
                                              bool alwaysShowVertical, GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar)
        {
            return BeginScrollView(position, scrollPosition, viewRect, alwaysShowHorizontal, alwaysShowVertical, horizontalScrollbar,
                                   verticalScrollbar, null);
        }

        public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, bool alwaysShowHorizontal,
                                              bool alwaysShowVertical, GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar,
                                              GUIStyle background)
        {
            GUIUtility.CheckInsideGUIPass();
            int id = GUIUtility.GetControlID(scrollViewHint, ControlFocusKind.Passive);
            ScrollAreaState state = (ScrollAreaState)GUIUtility.GetStateObject(typeof(ScrollAreaState), id);
            if (state.apply)
            {
                scrollPosition = state.scrollPosition;
                state.apply = false;
            }
            state.position = position;
            state.scrollPosition = scrollPosition;
            state.visibleRect = new Rect(viewRect.x, viewRect.y,
                                         position.width - verticalScrollbar.fixedWidth + verticalScrollbar.margin.left,
                                         position.height - horizontalScrollbar.fixedHeight + horizontalScrollbar.margin.top);
            scrollAreaStates.Push(state);
            Rect clip = position;
            Event current = Event.current;
            EventType type = current.type;
            if (type == EventType.Layout)
                TakeScrollbarIDs(6);
            else if (type != EventType.Used)
            {
                bool needsH = alwaysShowHorizontal, needsV = alwaysShowVertical;
                if (needsH || viewRect.width > clip.width)
                {
                    clip.height -= horizontalScrollbar.fixedHeight + horizontalScrollbar.margin.top;
                    needsH = true;
                }
                if (needsV || viewRect.height > clip.height)
                {
                    clip.width -= verticalScrollbar.fixedWidth + verticalScrollbar.margin.left;
                    needsV = true;
                    if (!needsH && viewRect.width > clip.width)
                    {
                        clip.height -= horizontalScrollbar.fixedHeight + horizontalScrollbar.margin.top;
                        needsH = true;
                    }
                }
                if (type == EventType.Repaint && background != null && background != GUIStyle.none)
                    background.Draw(position, position.Contains(current.mousePosition), false, needsH && needsV, false);
                if (needsH && horizontalScrollbar != GUIStyle.none)
                    scrollPosition.x = HorizontalScrollbar(
                        new Rect(position.x, position.y + position.height - horizontalScrollbar.fixedHeight, clip.width,
                                 horizontalScrollbar.fixedHeight),
                        scrollPosition.x, clip.width, 0, viewRect.width, horizontalScrollbar);
                else
                {
                    TakeScrollbarIDs(3);
                    scrollPosition.x = 0;
                }
                if (needsV)
                    scrollPosition.y = VerticalScrollbar(
                        new Rect(clip.x + clip.width + verticalScrollbar.margin.left, clip.y, verticalScrollbar.fixedWidth, clip.height),
                        scrollPosition.y, clip.height, 0, viewRect.height, verticalScrollbar);
                else
                {
                    TakeScrollbarIDs(3);
                    scrollPosition.y = 0;
                }
            }
            GUIClip.Push(clip, new Vector2(Mathf.Round(-scrollPosition.x - viewRect.x), Mathf.Round(-scrollPosition.y - viewRect.y)));
            return scrollPosition;
        }

        // The IDs a scrollbar takes (slider, two repeat buttons), per bar.
        private static void TakeScrollbarIDs(int count)
        {
            for (int i = 0; i < count; ++i)
                GUIUtility.GetControlID(i % 3 == 0 ? sliderHint : repeatButtonHint, ControlFocusKind.Passive);
        }

        public static void EndScrollView()
        {
            EndScrollView(true);
        }

        public static void EndScrollView(bool handleScrollWheel)
        {
            ScrollAreaState state = (ScrollAreaState)scrollAreaStates.Peek();
            GUIUtility.CheckInsideGUIPass();
            Event current = Event.current;
            GUIClip.Pop(current, current.type);
            scrollAreaStates.Pop();
            if (handleScrollWheel && current.type == EventType.ScrollWheel && state.position.Contains(current.mousePosition))
            {
                state.scrollPosition += current.delta * 20;
                state.apply = true;
                current.Use();
            }
        }

        internal static ScrollAreaState CurrentScrollArea()
        {
            return scrollAreaStates.Count > 0 ? (ScrollAreaState)scrollAreaStates.Peek() : null;
        }

        internal static ScrollAreaState InnermostScrollView()
        {
            return CurrentScrollArea();
        }

        public static void ScrollTo(Rect position)
        {
            ScrollAreaState state = CurrentScrollArea();
            if (state != null)
                state.ScrollTo(GUIClip.Unclip(position));
        }
    }
}
