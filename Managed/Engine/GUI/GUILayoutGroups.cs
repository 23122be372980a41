using System;
using System.Collections.Generic;

namespace OrdelEngine
{
    // An ordered list of items placed along one axis: measured bottom-up,
    // widths first, then placed top-down.
    internal class GUILayoutItemGroup : GUILayoutItem
    {
        internal List<GUILayoutItem> items = new List<GUILayoutItem>();
        internal RectInsets groupMargin = new RectInsets();
        internal bool vertical = true;
        internal float spacing;
        internal int windowId = -1;
        internal int nextIndex;
        internal int stretchCountX = 100, stretchCountY = 100;
        internal bool widthFromOptions, heightFromOptions;
        internal float contentMinWidth = 100, contentMaxWidth = 100, contentMinHeight = 100, contentMaxHeight = 100;

        // The items earlier layout events made, refilled by the next ones.
        private readonly List<GUILayoutItem> m_SpareItems = new List<GUILayoutItem>();
        private readonly List<GUILayoutWordWrapItem> m_SpareWrapItems = new List<GUILayoutWordWrapItem>();
        private int m_SpareItemsTaken, m_SpareWrapItemsTaken;

        internal GUILayoutItemGroup() : base(0, 0, 0, 0, GUIStyle.none)
        {
        }

        // The group as new, for the next layout event: its items go back to
        // the spares.
        internal void ResetForLayout()
        {
            items.Clear();
            m_SpareItemsTaken = m_SpareWrapItemsTaken = 0;
            vertical = true;
            spacing = 0;
            windowId = -1;
            nextIndex = 0;
            stretchCountX = stretchCountY = 100;
            widthFromOptions = heightFromOptions = false;
            contentMinWidth = contentMaxWidth = contentMinHeight = contentMaxHeight = 100;
            Refill(0, 0, 0, 0, GUIStyle.none);
        }

        internal void Add(GUILayoutItem item)
        {
            items.Add(item);
        }

        // A control's item of the given size, from the spares when there is one.
        internal void AddItem(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style,
                              GUILayoutSizeOption[] options)
        {
            GUILayoutItem item;
            if (m_SpareItemsTaken < m_SpareItems.Count)
            {
                item = m_SpareItems[m_SpareItemsTaken];
                item.Refill(minWidth, maxWidth, minHeight, maxHeight, style);
                item.TakeOptions(options);
            }
            else
            {
                item = new GUILayoutItem(minWidth, maxWidth, minHeight, maxHeight, style, options);
                m_SpareItems.Add(item);
            }
            ++m_SpareItemsTaken;
            items.Add(item);
        }

        // A word-wrapped control's item, from the spares when there is one.
        internal void AddWordWrapItem(GUIStyle style, GUIControlContent content, GUILayoutSizeOption[] options)
        {
            GUILayoutWordWrapItem item;
            if (m_SpareWrapItemsTaken < m_SpareWrapItems.Count)
            {
                item = m_SpareWrapItems[m_SpareWrapItemsTaken];
                item.RefillWrapped(style, content, options);
            }
            else
            {
                item = new GUILayoutWordWrapItem(style, content, options);
                m_SpareWrapItems.Add(item);
            }
            ++m_SpareWrapItemsTaken;
            items.Add(item);
        }

        internal GUILayoutItem GetNextItem()
        {
            if (nextIndex < items.Count)
                return items[nextIndex++];
            throw new ArgumentException("Getting control " + nextIndex + "'s position in a group with only " + items.Count +
                                        " controls when doing " + Event.current.rawType +
                                        ": the layout event did not ask for the same controls");
        }

        internal override void TakeOptions(GUILayoutSizeOption[] options)
        {
            if (options == null)
                return;
            base.TakeOptions(options);
            foreach (GUILayoutSizeOption option in options)
            {
                switch (option.kind)
                {
                    case GUILayoutSizeOptionKind.FixedWidth:
                    case GUILayoutSizeOptionKind.MinWidth:
                    case GUILayoutSizeOptionKind.MaxWidth:
                        widthFromOptions = true;
                        break;
                    case GUILayoutSizeOptionKind.FixedHeight:
                    case GUILayoutSizeOptionKind.MinHeight:
                    case GUILayoutSizeOptionKind.MaxHeight:
                        heightFromOptions = true;
                        break;
                    case GUILayoutSizeOptionKind.Spacing:
                        spacing = (int)option.value;
                        break;
                    default:
                        break;
                }
            }
        }

        internal override void TakeStyleSettings(GUIStyle newStyle)
        {
            base.TakeStyleSettings(newStyle);
            if (groupMargin == null)
                groupMargin = new RectInsets();
            RectInsets m = newStyle.margin;
            groupMargin.left = m.left;
            groupMargin.right = m.right;
            groupMargin.top = m.top;
            groupMargin.bottom = m.bottom;
        }

        internal override RectInsets GetMargin()
        {
            return groupMargin;
        }

        // --- Measuring (one axis at a time)

        internal override void MeasureWidth()
        {
            if (items.Count == 0)
            {
                minWidth = maxWidth = style.padding.left + style.padding.right;
                return;
            }
            contentMinWidth = contentMaxWidth = 0;
            stretchCountX = 0;
            float leadMin = 0, trailMin = 0;
            if (vertical)
                StackAcross(true, ref leadMin, ref trailMin);
            else
                ChainAlong(true, ref leadMin, ref trailMin);
            FinishMeasure(true, leadMin, trailMin);
        }

        internal override void MeasureHeight()
        {
            if (items.Count == 0)
            {
                minHeight = maxHeight = style.padding.top + style.padding.bottom;
                return;
            }
            contentMinHeight = contentMaxHeight = 0;
            stretchCountY = 0;
            float leadMin = 0, trailMin = 0;
            if (vertical)
                ChainAlong(false, ref leadMin, ref trailMin);
            else
                StackAcross(false, ref leadMin, ref trailMin);
            FinishMeasure(false, leadMin, trailMin);
        }

        private static float Lead(RectInsets m, bool x) { return x ? m.left : m.top; }
        private static float Trail(RectInsets m, bool x) { return x ? m.right : m.bottom; }
        private static float Min(GUILayoutItem i, bool x) { return x ? i.minWidth : i.minHeight; }
        private static float Max(GUILayoutItem i, bool x) { return x ? i.maxWidth : i.maxHeight; }
        private static int Stretch(GUILayoutItem i, bool x) { return x ? i.stretchWidth : i.stretchHeight; }

        private void AddContent(bool x, float min, float max)
        {
            if (x)
            {
                contentMinWidth += min;
                contentMaxWidth += max;
            }
            else
            {
                contentMinHeight += min;
                contentMaxHeight += max;
            }
        }

        // Children side by side across the axis: the widest child with its
        // margins, the smallest outer margins reported.
        private void StackAcross(bool x, ref float leadMin, ref float trailMin)
        {
            bool first = true;
            float cMin = 0, cMax = 0;
            foreach (GUILayoutItem child in items)
            {
                if (x)
                    child.MeasureWidth();
                else
                    child.MeasureHeight();
                RectInsets margin = child.GetMargin();
                if (!child.IsSpacer)
                {
                    float lead = Lead(margin, x), trail = Trail(margin, x);
                    if (first)
                    {
                        leadMin = lead;
                        trailMin = trail;
                        first = false;
                    }
                    else
                    {
                        leadMin = Math.Min(leadMin, lead);
                        trailMin = Math.Min(trailMin, trail);
                    }
                    // Widths count the margins; heights of a horizontal group do not.
                    float withMargins = x ? lead + trail : 0;
                    cMin = Math.Max(cMin, Min(child, x) + withMargins);
                    cMax = Math.Max(cMax, Max(child, x) + withMargins);
                }
                if (x)
                    stretchCountX += Stretch(child, x);
                else
                    stretchCountY += Stretch(child, x);
            }
            if (x)
            {
                cMin -= leadMin + trailMin;
                cMax -= leadMin + trailMin;
            }
            AddContent(x, cMin, cMax);
        }

        // Children one after another along the axis: adjacent margins collapse
        // to the larger one, spacing between, the first and last margins out.
        private void ChainAlong(bool x, ref float leadMin, ref float trailMin)
        {
            float lastMargin = 0;
            bool firstNonSpacer = true;
            bool firstChild = true;
            foreach (GUILayoutItem child in items)
            {
                if (x)
                    child.MeasureWidth();
                else
                    child.MeasureHeight();
                RectInsets margin = child.GetMargin();
                if (firstChild)
                {
                    leadMin = Lead(margin, x);
                    firstChild = false;
                }
                if (child.IsSpacer)
                    AddContent(x, Min(child, x), Max(child, x));
                else
                {
                    float gap = firstNonSpacer ? 0 : Math.Max(lastMargin, Lead(margin, x));
                    firstNonSpacer = false;
                    AddContent(x, Min(child, x) + spacing + gap, Max(child, x) + spacing + gap);
                    lastMargin = Trail(margin, x);
                }
                if (x)
                    stretchCountX += Stretch(child, x);
                else
                    stretchCountY += Stretch(child, x);
            }
            AddContent(x, -spacing, -spacing);
            trailMin = lastMargin;
        }

        private void FinishMeasure(bool x, float leadMin, float trailMin)
        {
            float leadPad = 0, trailPad = 0;
            bool fromOptions = x ? widthFromOptions : heightFromOptions;
            if (style != GUIStyle.none || fromOptions)
            {
                leadPad = Math.Max(x ? style.padding.left : style.padding.top, leadMin);
                trailPad = Math.Max(x ? style.padding.right : style.padding.bottom, trailMin);
            }
            else if (x)
            {
                groupMargin.left = (int)leadMin;
                groupMargin.right = (int)trailMin;
            }
            else
            {
                groupMargin.top = (int)leadMin;
                groupMargin.bottom = (int)trailMin;
            }
            if (x)
            {
                minWidth = Math.Max(minWidth, contentMinWidth + leadPad + trailPad);
                if (maxWidth == 0)
                {
                    stretchWidth += stretchCountX + (style.stretchWidth ? 1 : 0);
                    maxWidth = contentMaxWidth + leadPad + trailPad;
                }
                else
                    stretchWidth = 0;
                maxWidth = Math.Max(maxWidth, minWidth);
                if (style.fixedWidth != 0)
                {
                    minWidth = maxWidth = style.fixedWidth;
                    stretchWidth = 0;
                }
            }
            else
            {
                minHeight = Math.Max(minHeight, contentMinHeight + leadPad + trailPad);
                if (maxHeight == 0)
                {
                    stretchHeight += stretchCountY + (style.stretchHeight ? 1 : 0);
                    maxHeight = contentMaxHeight + leadPad + trailPad;
                }
                else
                    stretchHeight = 0;
                maxHeight = Math.Max(maxHeight, minHeight);
                if (style.fixedHeight != 0)
                {
                    minHeight = maxHeight = style.fixedHeight;
                    stretchHeight = 0;
                }
            }
        }

        // --- Placing

        internal override void PlaceHorizontally(float x, float width)
        {
            base.PlaceHorizontally(x, width);
            if (vertical)
                PlaceAcross(true, x, width);
            else
                PlaceAlong(true, x, width);
        }

        internal override void PlaceVertically(float y, float height)
        {
            base.PlaceVertically(y, height);
            if (items.Count == 0)
                return;
            if (vertical)
                PlaceAlong(false, y, height);
            else
                PlaceAcross(false, y, height);
        }

        private static void Place(GUILayoutItem child, bool x, float position, float size)
        {
            if (x)
                child.PlaceHorizontally(position, size);
            else
                child.PlaceVertically(position, size);
        }

        // Every child across the whole group, inside the padding or margins.
        private void PlaceAcross(bool x, float position, float size)
        {
            foreach (GUILayoutItem child in items)
            {
                RectInsets margin = child.GetMargin();
                float childPosition, childSize;
                if (style != GUIStyle.none)
                {
                    float lead = Math.Max(Lead(margin, x), x ? style.padding.left : style.padding.top);
                    float trail = Math.Max(Trail(margin, x), x ? style.padding.right : style.padding.bottom);
                    childPosition = position + lead;
                    childSize = size - trail - lead;
                }
                else
                {
                    float groupLead = x ? groupMargin.left : groupMargin.top;
                    float groupTrail = x ? groupMargin.right : groupMargin.bottom;
                    childPosition = position - groupLead + Lead(margin, x);
                    childSize = size + groupLead + groupTrail - Lead(margin, x) - Trail(margin, x);
                }
                if (Stretch(child, x) == 0)
                    childSize = Mathf.Clamp(childSize, Min(child, x), Max(child, x));
                Place(child, x, childPosition, childSize);
            }
        }

        // Children one after another, sharing one interpolation factor between
        // their minimum and maximum; spare room goes to the stretching ones.
        private void PlaceAlong(bool x, float position, float size)
        {
            if (style != GUIStyle.none)
            {
                float leadPad = x ? style.padding.left : style.padding.top;
                float trailPad = x ? style.padding.right : style.padding.bottom;
                if (items.Count > 0)
                {
                    leadPad = Math.Max(leadPad, Lead(items[0].GetMargin(), x));
                    trailPad = Math.Max(trailPad, Trail(items[items.Count - 1].GetMargin(), x));
                }
                position += leadPad;
                size -= leadPad + trailPad;
            }
            float available = size - spacing * (items.Count - 1);
            float contentMin = x ? contentMinWidth : contentMinHeight, contentMax = x ? contentMaxWidth : contentMaxHeight;
            int stretchCount = x ? stretchCountX : stretchCountY;
            float t = 0;
            if (contentMin != contentMax)
                t = Mathf.Clamp((available - contentMin) / (contentMax - contentMin), 0, 1);
            float extra = 0;
            if (available > contentMax && stretchCount >= 1)
                extra = (available - contentMax) / stretchCount;
            float lastMargin = 0;
            bool firstNonSpacer = true;
            foreach (GUILayoutItem child in items)
            {
                float w = Min(child, x) + (Max(child, x) - Min(child, x)) * t;
                if (!child.IsSpacer)
                {
                    RectInsets margin = child.GetMargin();
                    position += firstNonSpacer ? 0 : Math.Max(lastMargin, Lead(margin, x));
                    firstNonSpacer = false;
                    lastMargin = Trail(margin, x);
                }
                w += extra * Stretch(child, x);
                Place(child, x, Mathf.Round(position), Mathf.Round(w));
                position += w + spacing;
            }
        }

        public override string ToString()
        {
            string text = base.ToString() + " contentMinHeight " + contentMinHeight + "\n";
            debugIndent += 4;
            foreach (GUILayoutItem child in items)
                text += child + "\n";
            debugIndent -= 4;
            return text;
        }
    }

    // A group that may be smaller than its content and scroll it.
    internal sealed class GUILayoutScrollArea : GUILayoutItemGroup
    {
        internal GUIStyle horizontalBarStyle = GUIStyle.none, verticalBarStyle = GUIStyle.none;
        internal float measuredMinWidth, measuredMaxWidth, measuredMinHeight, measuredMaxHeight;
        internal float clientWidth, clientHeight;
        internal bool allowScrollX = true, allowScrollY = true;
        internal bool showScrollbarX;

        private const float kScrollingMinimum = 32;

        internal override void MeasureWidth()
        {
            float rememberedMin = minWidth, rememberedMax = maxWidth;
            if (allowScrollX)
                minWidth = maxWidth = 0;
            base.MeasureWidth();
            measuredMinWidth = minWidth;
            measuredMaxWidth = maxWidth;
            if (!allowScrollX)
                return;
            if (minWidth > kScrollingMinimum)
                minWidth = kScrollingMinimum;
            if (rememberedMin != 0)
                minWidth = rememberedMin;
            if (rememberedMax != 0)
            {
                maxWidth = rememberedMax;
                stretchWidth = 0;
            }
        }

        internal override void PlaceHorizontally(float x, float width)
        {
            if (allowScrollX && width < measuredMinWidth)
            {
                showScrollbarX = true;
                minWidth = measuredMinWidth;
                maxWidth = measuredMaxWidth;
                base.PlaceHorizontally(x, measuredMinWidth);
                rect.width = width;
                clientWidth = measuredMinWidth;
                return;
            }
            showScrollbarX = false;
            if (allowScrollX)
            {
                minWidth = measuredMinWidth;
                maxWidth = measuredMaxWidth;
            }
            base.PlaceHorizontally(x, width);
            rect.width = width;
            clientWidth = width;
        }

        internal override void MeasureHeight()
        {
            float rememberedMin = minHeight, rememberedMax = maxHeight;
            if (allowScrollY)
                minHeight = maxHeight = 0;
            base.MeasureHeight();
            if (showScrollbarX)
            {
                float bar = horizontalBarStyle.fixedHeight + horizontalBarStyle.margin.top;
                minHeight += bar;
                maxHeight += bar;
            }
            measuredMinHeight = minHeight;
            measuredMaxHeight = maxHeight;
            if (!allowScrollY)
                return;
            if (minHeight > kScrollingMinimum)
                minHeight = kScrollingMinimum;
            if (rememberedMin != 0)
                minHeight = rememberedMin;
            if (rememberedMax != 0)
            {
                maxHeight = rememberedMax;
                stretchHeight = 0;
            }
        }

        internal override void PlaceVertically(float y, float height)
        {
            float inner = height;
            if (showScrollbarX)
                inner -= horizontalBarStyle.fixedHeight + horizontalBarStyle.margin.top;
            if (allowScrollY && inner < measuredMinHeight)
            {
                if (!showScrollbarX)
                {
                    float width = rect.width;
                    clientWidth = Math.Max(rect.width - verticalBarStyle.fixedWidth - verticalBarStyle.margin.left, measuredMinWidth);
                    PlaceHorizontally(rect.x, clientWidth);
                    MeasureHeight();
                    rect.width = width;
                }
                float savedMin = minHeight, savedMax = maxHeight;
                minHeight = measuredMinHeight;
                maxHeight = measuredMaxHeight;
                base.PlaceVertically(y, measuredMinHeight);
                minHeight = savedMin;
                maxHeight = savedMax;
                rect.height = height;
                clientHeight = measuredMinHeight;
                return;
            }
            if (allowScrollY)
            {
                minHeight = measuredMinHeight;
                maxHeight = measuredMaxHeight;
            }
            base.PlaceVertically(y, inner);
            rect.height = height;
            clientHeight = inner;
        }
    }
}
