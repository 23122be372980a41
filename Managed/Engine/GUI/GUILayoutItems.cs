using System;
using System.Collections.Generic;

namespace OrdelEngine
{
    public enum GUILayoutSizeOptionKind
    {
        FixedWidth = 0,
        FixedHeight = 1,
        MinWidth = 2,
        MaxWidth = 3,
        MinHeight = 4,
        MaxHeight = 5,
        StretchWidth = 6,
        StretchHeight = 7,
        Spacing = 13
    }

    // One size requirement of an automatic-layout item (counts such as a
    // stretch or a spacing are held as whole numbers).
    public sealed class GUILayoutSizeOption
    {
        internal readonly GUILayoutSizeOptionKind kind;
        internal float value;

        internal GUILayoutSizeOption(GUILayoutSizeOptionKind kind, float value)
        {
            this.kind = kind;
            this.value = value;
        }
    }

    // One requested rectangle of the automatic layout.
    internal class GUILayoutItem
    {
        internal GUIStyle style = GUIStyle.none;
        internal float minWidth, maxWidth, minHeight, maxHeight;
        internal Rect rect = new Rect(0, 0, 0, 0);
        internal int stretchWidth, stretchHeight;

        internal static readonly Rect placeholderRect = new Rect(0, 0, 1, 1);
        internal static int debugIndent;

        internal GUILayoutItem(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style)
        {
            Refill(minWidth, maxWidth, minHeight, maxHeight, style);
        }

        internal GUILayoutItem(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style,
                               GUILayoutSizeOption[] options)
            : this(minWidth, maxWidth, minHeight, maxHeight, style)
        {
            TakeOptions(options);
        }

        // The item as new: a layout event refills the items the last one made.
        internal void Refill(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style)
        {
            this.minWidth = minWidth;
            this.maxWidth = maxWidth;
            this.minHeight = minHeight;
            this.maxHeight = maxHeight;
            rect = new Rect(0, 0, 0, 0);
            SetStyle(style ?? GUIStyle.none);
        }

        internal void SetStyle(GUIStyle newStyle)
        {
            TakeStyleSettings(newStyle);
        }

        internal virtual void TakeOptions(GUILayoutSizeOption[] options)
        {
            if (options == null)
                return;
            foreach (GUILayoutSizeOption option in options)
            {
                switch (option.kind)
                {
                    case GUILayoutSizeOptionKind.FixedWidth:
                        minWidth = maxWidth = option.value;
                        stretchWidth = 0;
                        break;
                    case GUILayoutSizeOptionKind.FixedHeight:
                        minHeight = maxHeight = option.value;
                        stretchHeight = 0;
                        break;
                    case GUILayoutSizeOptionKind.MinWidth:
                        minWidth = option.value;
                        if (maxWidth < minWidth)
                            maxWidth = minWidth;
                        break;
                    case GUILayoutSizeOptionKind.MaxWidth:
                        maxWidth = option.value;
                        if (minWidth > maxWidth)
                            minWidth = maxWidth;
                        stretchWidth = 0;
                        break;
                    case GUILayoutSizeOptionKind.MinHeight:
                        minHeight = option.value;
                        if (maxHeight < minHeight)
                            maxHeight = minHeight;
                        break;
                    case GUILayoutSizeOptionKind.MaxHeight:
                        maxHeight = option.value;
                        if (minHeight > maxHeight)
                            minHeight = maxHeight;
                        stretchHeight = 0;
                        break;
                    case GUILayoutSizeOptionKind.StretchWidth:
                        stretchWidth = (int)option.value;
                        break;
                    case GUILayoutSizeOptionKind.StretchHeight:
                        stretchHeight = (int)option.value;
                        break;
                    default:
                        break;
                }
            }
            if (maxWidth != 0 && maxWidth < minWidth)
                maxWidth = minWidth;
            if (maxHeight != 0 && maxHeight < minHeight)
                maxHeight = minHeight;
        }

        internal virtual void TakeStyleSettings(GUIStyle newStyle)
        {
            stretchWidth = newStyle.fixedWidth == 0 && newStyle.stretchWidth ? 1 : 0;
            stretchHeight = newStyle.fixedHeight == 0 && newStyle.stretchHeight ? 1 : 0;
            style = newStyle;
        }

        internal virtual void PlaceVertically(float y, float height)
        {
            rect.y = y;
            rect.height = height;
        }

        internal virtual void PlaceHorizontally(float x, float width)
        {
            rect.x = x;
            rect.width = width;
        }

        internal virtual void MeasureHeight()
        {
        }

        internal virtual void MeasureWidth()
        {
        }

        internal virtual RectInsets GetMargin()
        {
            return style.margin;
        }

        internal bool IsSpacer { get { return ReferenceEquals(style, GUILayoutUtility.spacerStyleIfMade); } }

        public override string ToString()
        {
            string indent = new string(' ', debugIndent);
            return indent + (style != null ? style.name : "NULL style") + " " + GetType().Name + " " + rect.xMin + ", " + rect.xMax +
                   ", " + rect.yMin + ", " + rect.yMax + "   -   W: " + minWidth + "-" + maxWidth + (stretchWidth != 0 ? "+" : "") +
                   ", H: " + minHeight + "-" + maxHeight + (stretchHeight != 0 ? "+" : "");
        }
    }

    // An item whose height follows the width it is given (word-wrapped text).
    internal sealed class GUILayoutWordWrapItem : GUILayoutItem
    {
        // A copy: the control's content may be a shared temporary.
        internal readonly GUIControlContent content = new GUIControlContent();
        internal float forcedMinHeight, forcedMaxHeight;

        internal GUILayoutWordWrapItem(GUIStyle style, GUIControlContent content, GUILayoutSizeOption[] options)
            : base(0, 0, 0, 0, style)
        {
            RefillWrapped(style, content, options);
        }

        internal void RefillWrapped(GUIStyle style, GUIControlContent content, GUILayoutSizeOption[] options)
        {
            Refill(0, 0, 0, 0, style);
            this.content.text = content.text;
            this.content.image = content.image;
            this.content.tooltip = content.tooltip;
            TakeOptions(options);
            forcedMinHeight = minHeight;
            forcedMaxHeight = maxHeight;
        }

        internal override void MeasureWidth()
        {
            if (minWidth != 0 && maxWidth != 0)
                return;
            float min, max;
            style.CalcMinMaxWidth(content, out min, out max);
            if (minWidth == 0)
                minWidth = min;
            if (maxWidth == 0)
                maxWidth = max;
        }

        internal override void MeasureHeight()
        {
            if (forcedMinHeight != 0 && forcedMaxHeight != 0)
                return;
            float height = style.CalcHeight(content, rect.width);
            minHeight = forcedMinHeight != 0 ? forcedMinHeight : height;
            maxHeight = forcedMaxHeight != 0 ? forcedMaxHeight : height;
        }
    }
}
