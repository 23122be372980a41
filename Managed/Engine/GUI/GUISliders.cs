using System;

namespace OrdelEngine
{
    // Sliders and scrollbars: a track with a thumb, and for scrollbars two
    // arrow buttons that step the value while held.
    public partial class GUI
    {
        private const string kThumbSuffix = "thumb";
        private const string kLeftButtonSuffix = "leftbutton";
        private const string kRightButtonSuffix = "rightbutton";
        private const string kUpButtonSuffix = "upbutton";
        private const string kDownButtonSuffix = "downbutton";

        public static float HorizontalSlider(Rect position, float value, float leftValue, float rightValue)
        {
            return HorizontalSlider(position, value, leftValue, rightValue, skin.horizontalSliderStyle, skin.horizontalSliderThumbStyle);
        }

        public static float HorizontalSlider(Rect position, float value, float leftValue, float rightValue, GUIStyle slider, GUIStyle thumb)
        {
            return Slider(position, value, 0, leftValue, rightValue, slider, thumb, true,
                          GUIUtility.GetControlID(sliderHint, ControlFocusKind.Pointer, position));
        }

        public static float VerticalSlider(Rect position, float value, float topValue, float bottomValue)
        {
            return VerticalSlider(position, value, topValue, bottomValue, skin.verticalSliderStyle, skin.verticalSliderThumbStyle);
        }

        public static float VerticalSlider(Rect position, float value, float topValue, float bottomValue, GUIStyle slider, GUIStyle thumb)
        {
            return Slider(position, value, 0, topValue, bottomValue, slider, thumb, false,
                          GUIUtility.GetControlID(sliderHint, ControlFocusKind.Pointer, position));
        }

        public static float Slider(Rect position, float value, float size, float start, float end, GUIStyle sliderStyle,
                                   GUIStyle thumbStyle, bool horizontal, int id)
        {
            GUIUtility.CheckInsideGUIPass();
            return new SliderHandler(position, value, size, start, end, sliderStyle, thumbStyle, horizontal, id).Process();
        }

        public static float HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue)
        {
            return HorizontalScrollbar(position, value, size, leftValue, rightValue, skin.horizontalScrollbarStyle);
        }

        public static float HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue, GUIStyle style)
        {
            return Scroller(position, value, size, leftValue, rightValue, style, skin.GetStyle(style.NameWithSuffix(kThumbSuffix)),
                            skin.GetStyle(style.NameWithSuffix(kLeftButtonSuffix)), skin.GetStyle(style.NameWithSuffix(kRightButtonSuffix)), true);
        }

        public static float VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue)
        {
            return VerticalScrollbar(position, value, size, topValue, bottomValue, skin.verticalScrollbarStyle);
        }

        public static float VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue, GUIStyle style)
        {
            return Scroller(position, value, size, topValue, bottomValue, style, skin.GetStyle(style.NameWithSuffix(kThumbSuffix)),
                            skin.GetStyle(style.NameWithSuffix(kUpButtonSuffix)), skin.GetStyle(style.NameWithSuffix(kDownButtonSuffix)), false);
        }

        internal static float Scroller(Rect position, float value, float size, float leftValue, float rightValue, GUIStyle style,
                                       GUIStyle thumbStyle, GUIStyle leftButton, GUIStyle rightButton, bool horizontal)
        {
            GUIUtility.CheckInsideGUIPass();
            int id = GUIUtility.GetControlID(sliderHint, ControlFocusKind.Passive, position);
            Rect track, minus, plus;
            if (horizontal)
            {
                track = new Rect(position.x + leftButton.fixedWidth, position.y,
                                 position.width - leftButton.fixedWidth - rightButton.fixedWidth, position.height);
                minus = new Rect(position.x, position.y, leftButton.fixedWidth, position.height);
                plus = new Rect(position.x + position.width - rightButton.fixedWidth, position.y, rightButton.fixedWidth, position.height);
            }
            else
            {
                track = new Rect(position.x, position.y + leftButton.fixedHeight, position.width,
                                 position.height - leftButton.fixedHeight - rightButton.fixedHeight);
                minus = new Rect(position.x, position.y, position.width, leftButton.fixedHeight);
                plus = new Rect(position.x, position.y + position.height - rightButton.fixedHeight, position.width, rightButton.fixedHeight);
            }
            value = Slider(track, value, size, leftValue, rightValue, style, thumbStyle, horizontal, id);
            bool wasRelease = Event.current.type == EventType.MouseUp;
            float direction = leftValue < rightValue ? 1 : -1;
            if (ScrollerRepeatButton(id, minus, leftButton))
                value -= scrollButtonStep * direction;
            if (ScrollerRepeatButton(id, plus, rightButton))
                value += scrollButtonStep * direction;
            if (wasRelease && Event.current.type == EventType.Used)
                repeatingScrollerId = 0;
            if (leftValue < rightValue)
                return Mathf.Clamp(value, leftValue, rightValue - size);
            return Mathf.Clamp(value, rightValue, leftValue - size);
        }

        internal static bool ScrollerRepeatButton(int scrollerID, Rect rect, GUIStyle style)
        {
            bool due = false;
            if (DoRepeatButton(rect, GUIControlContent.emptyContent, style, ControlFocusKind.Passive))
            {
                bool first = repeatingScrollerId != scrollerID;
                repeatingScrollerId = scrollerID;
                DateTime now = LocalClock.now;
                if (first)
                {
                    due = true;
                    nextRepeatTime = now.AddMilliseconds(250);
                }
                else if (now >= nextRepeatTime)
                {
                    due = true;
                    nextRepeatTime = now.AddMilliseconds(30);
                }
                if (due)
                    changed = true;
                if (Event.current.type == EventType.Repaint)
                    InternalRepaintEditorWindow();
            }
            return due;
        }
    }

    internal sealed class SliderDragState
    {
        internal float dragStartPointer;
        internal float dragStartValue;
        internal bool dragging;
    }

    // The input and drawing shared by sliders and scrollbars.
    internal struct SliderHandler
    {
        private readonly Rect position;
        private readonly float currentValue;
        private readonly float size;
        private readonly float start;
        private readonly float end;
        private readonly GUIStyle sliderStyle;
        private readonly GUIStyle thumbStyle;
        private readonly bool horizontal;
        private readonly int controlId;
        private Rect? cachedThumbRect;

        public SliderHandler(Rect position, float currentValue, float size, float start, float end, GUIStyle sliderStyle,
                             GUIStyle thumbStyle, bool horizontal, int controlId)
        {
            this.position = position;
            this.currentValue = currentValue;
            this.size = size;
            this.start = start;
            this.end = end;
            this.sliderStyle = sliderStyle;
            this.thumbStyle = thumbStyle;
            this.horizontal = horizontal;
            this.controlId = controlId;
            cachedThumbRect = null;
        }

        public float Process()
        {
            if (sliderStyle == null || thumbStyle == null)
                return currentValue;
            switch (CurrentEvent.TypeForControl(controlId))
            {
                case EventType.MouseDown: return OnMouseDown();
                case EventType.MouseUp: return OnMouseUp();
                case EventType.MouseDrag: return OnMouseDrag();
                case EventType.Repaint: return OnRepaint();
                default: return currentValue;
            }
        }

        private Event CurrentEvent { get { return Event.current; } }

        private float OnMouseDown()
        {
            if (!position.Contains(CurrentEvent.mousePosition) || IsEmptyRange)
                return currentValue;
            GUI.pageScrollSide = 0;
            GUIUtility.hotControl = controlId;
            CurrentEvent.Use();
            if (ThumbHitRect.Contains(CurrentEvent.mousePosition))
            {
                BeginDrag(ClampedValue);
                return currentValue;
            }
            GUI.changed = true;
            if (CanPage)
            {
                DragState.dragging = false;
                GUI.nextRepeatTime = LocalClock.now.AddMilliseconds(250);
                GUI.pageScrollSide = TroughSide;
                return PageStep;
            }
            float v = ValueAtPointer;
            BeginDrag(v);
            return ClampValue(v);
        }

        private float OnMouseDrag()
        {
            if (GUIUtility.hotControl != controlId || !DragState.dragging)
                return currentValue;
            GUI.changed = true;
            CurrentEvent.Use();
            SliderDragState state = DragState;
            return ClampValue(state.dragStartValue + (PointerOffset - state.dragStartPointer) / PixelsPerValue);
        }

        private float OnMouseUp()
        {
            if (GUIUtility.hotControl == controlId)
            {
                CurrentEvent.Use();
                GUIUtility.hotControl = 0;
            }
            return currentValue;
        }

        private float OnRepaint()
        {
            sliderStyle.Draw(position, GUIControlContent.emptyContent, controlId);
            thumbStyle.Draw(ThumbRect, GUIControlContent.emptyContent, controlId);
            if (GUIUtility.hotControl != controlId || !position.Contains(CurrentEvent.mousePosition) || IsEmptyRange)
                return currentValue;
            if (ThumbRect.Contains(CurrentEvent.mousePosition))
            {
                if (GUI.pageScrollSide != 0)
                    GUIUtility.hotControl = 0;
                return currentValue;
            }
            DateTime now = LocalClock.now;
            if (now < GUI.nextRepeatTime)
                return currentValue;
            if (TroughSide != GUI.pageScrollSide)
                return currentValue;
            GUI.nextRepeatTime = now.AddMilliseconds(30);
            if (!CanPage)
                return ClampedValue;
            DragState.dragging = false;
            GUI.changed = true;
            return PageStep;
        }

        private float PageStep
        {
            get
            {
                float direction = end >= start ? 1 : -1;
                float step = size * direction * 0.9f;
                return ClampValue(PointerOffset > PageBound ? currentValue + step : currentValue - step);
            }
        }

        private bool CanPage { get { return size != 0 && GUI.usePageScrollbars; } }
        private float RangeMin { get { return Math.Min(start, end); } }
        private float RangeMax { get { return Math.Max(start, end) - size; } }
        private float ClampValue(float v) { return Mathf.Clamp(v, RangeMin, RangeMax); }
        private float ClampedValue { get { return ClampValue(currentValue); } }
        private bool IsEmptyRange { get { return start == end; } }

        private float ThumbLength
        {
            get
            {
                if (horizontal)
                    return thumbStyle.fixedWidth != 0 ? thumbStyle.fixedWidth : thumbStyle.padding.horizontal;
                return thumbStyle.fixedHeight != 0 ? thumbStyle.fixedHeight : thumbStyle.padding.vertical;
            }
        }

        private float PixelsPerValue
        {
            get
            {
                float length = horizontal ? position.width - sliderStyle.padding.horizontal : position.height - sliderStyle.padding.vertical;
                return (length - ThumbLength) / (end - start);
            }
        }

        private float PointerOffset
        {
            get { return horizontal ? CurrentEvent.mousePosition.x - position.x : CurrentEvent.mousePosition.y - position.y; }
        }

        private Rect ThumbRect
        {
            get
            {
                if (!cachedThumbRect.HasValue)
                    cachedThumbRect = CalculateThumbRect();
                return cachedThumbRect.Value;
            }
        }

        private Rect ThumbHitRect
        {
            get
            {
                Rect r = ThumbRect;
                if (r.width < 12)
                {
                    r.x -= (12 - r.width) * 0.5f;
                    r.width = 12;
                }
                if (r.height < 12)
                {
                    r.y -= (12 - r.height) * 0.5f;
                    r.height = 12;
                }
                return r;
            }
        }

        private int TroughSide
        {
            get
            {
                float pointer = horizontal ? CurrentEvent.mousePosition.x : CurrentEvent.mousePosition.y;
                float thumb = horizontal ? ThumbRect.x : ThumbRect.y;
                return pointer > thumb ? 1 : -1;
            }
        }

        private float PageBound
        {
            get { return horizontal ? ThumbRect.xMax - position.x : ThumbRect.yMax - position.y; }
        }

        private float ValueAtPointer
        {
            get
            {
                float half = horizontal ? ThumbRect.width * 0.5f : ThumbRect.height * 0.5f;
                return (PointerOffset - half) / PixelsPerValue + start - size * 0.5f;
            }
        }

        private SliderDragState DragState
        {
            get { return (SliderDragState)GUIUtility.GetStateObject(typeof(SliderDragState), controlId); }
        }

        private void BeginDrag(float value)
        {
            SliderDragState state = DragState;
            state.dragStartPointer = PointerOffset;
            state.dragStartValue = value;
            state.dragging = true;
        }

        // A zero range has no length to place the thumb along: it stands at the start.
        private Rect CalculateThumbRect()
        {
            float p = IsEmptyRange ? 0 : PixelsPerValue;
            float t = ThumbLength;
            RectInsets pad = sliderStyle.padding;
            float c = IsEmptyRange ? start : ClampedValue;
            if (horizontal)
            {
                if (start < end || IsEmptyRange)
                    return new Rect((c - start) * p + position.x + pad.left, position.y + pad.top, size * p + t,
                                    position.height - pad.top - pad.bottom);
                return new Rect((c + size - start) * p + position.x + pad.left, position.y, size * -p + t, position.height);
            }
            if (start < end || IsEmptyRange)
                return new Rect(position.x + pad.left, (c - start) * p + position.y + pad.top, position.width - pad.left - pad.right,
                                size * p + t);
            return new Rect(position.x + pad.left, (c + size - start) * p + position.y + pad.top, position.width - pad.left - pad.right,
                            size * -p + t);
        }
    }
}
