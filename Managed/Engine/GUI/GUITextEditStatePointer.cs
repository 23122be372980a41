using System;

namespace OrdelEngine
{
    // Pointer selection and the scrolled drawing of the editing state.
    internal sealed partial class GUITextEditState
    {
        internal void MoveCursorToPosition(Vector2 point)
        {
            selectIndex = IndexAt(point + scrollOffset);
            if (!Event.current.shift)
                cursorIndex = selectIndex;
            ClampPos();
        }

        internal void MoveAltCursorToPosition(Vector2 point)
        {
            altCursorIndex = IndexAt(point + scrollOffset);
            ClampPos();
        }

        internal void SetDragSelectsWords(bool on)
        {
            dragSelectsWords = on;
            dragStartIndex = cursorIndex;
        }

        internal void SetDragSnap(TextDragSnap snap)
        {
            dragSnap = snap;
        }

        internal void SelectToPosition(Vector2 point)
        {
            int i = IndexAt(point + scrollOffset);
            int length = text.Length;
            if (!dragSelectsWords)
            {
                cursorIndex = i;
                return;
            }
            if (dragSnap == TextDragSnap.Words)
            {
                if (length == 0)
                {
                    cursorIndex = selectIndex = 0;
                    return;
                }
                if (i < dragStartIndex)
                {
                    cursorIndex = FindClassRunEnd(i, -1);
                    selectIndex = FindClassRunEnd(dragStartIndex, 1);
                }
                else
                {
                    if (i >= length)
                        i = length - 1;
                    cursorIndex = FindClassRunEnd(i, 1);
                    selectIndex = FindClassRunEnd(dragStartIndex - 1, -1);
                }
                return;
            }
            if (i < dragStartIndex)
            {
                cursorIndex = i < 2 ? 0 : StartOfParagraph(i - 2);
                int feed = dragStartIndex < 0 ? -1 : text.LastIndexOf('\n', Math.Min(dragStartIndex, length - 1));
                selectIndex = feed < 0 ? 0 : feed;
            }
            else
            {
                cursorIndex = i >= length ? length : IndexOfNextLineFeed(i + 1);
                if (cursorIndex < length)
                    ++cursorIndex;
                selectIndex = dragStartIndex < 2 ? 0 : StartOfParagraph(dragStartIndex - 2);
            }
        }

        internal void SelectCurrentWord()
        {
            ClearAltCursor();
            selectIndex = cursorIndex;
            int length = text.Length;
            if (length == 0)
                return;
            if (cursorIndex >= length)
                cursorIndex = length - 1;
            if (selectIndex >= length)
                selectIndex = length - 1;
            cursorIndex = FindClassRunEnd(cursorIndex, 1);
            selectIndex = FindClassRunEnd(selectIndex, -1);
            justSelected = true;
        }

        internal void SelectCurrentParagraph()
        {
            ClearAltCursor();
            int length = text.Length;
            if (cursorIndex < length)
            {
                cursorIndex = IndexOfNextLineFeed(cursorIndex);
                if (cursorIndex < length)
                    ++cursorIndex;
            }
            if (selectIndex != 0)
                selectIndex = StartOfParagraph(selectIndex - 1);
        }

        // Scrolls the text so that the cursor stays visible and draws the field.
        internal void UpdateScrollAndDraw(string newText)
        {
            string remembered = content.text;
            string composition = Input.compositionString;
            if (!string.IsNullOrEmpty(composition))
                content.text = newText.Substring(0, cursorIndex) + composition + newText.Substring(selectIndex);
            else
                content.text = newText;
            cursorPixelPos = style.GetCursorPixelPosition(new Rect(0, 0, position.width, position.height), content, cursorIndex);
            float lineHeight = style.lineHeight;
            Input.compositionCursorPos = cursorPixelPos + new Vector2(position.x, position.y + lineHeight);
            RectInsets padding = style.padding;
            Rect r = padding.Shrink(position);
            Vector2 size = style.CalcSize(content);
            if (size.x < r.width)
                scrollOffset.x = 0;
            else
            {
                if (scrollOffset.x + r.width < cursorPixelPos.x + 1)
                    scrollOffset.x = cursorPixelPos.x - r.width;
                if (cursorPixelPos.x < scrollOffset.x + padding.left)
                    scrollOffset.x = cursorPixelPos.x - padding.left;
            }
            if (size.y < r.height)
                scrollOffset.y = 0;
            else
            {
                if (scrollOffset.y + r.height + padding.top < cursorPixelPos.y + lineHeight)
                    scrollOffset.y = cursorPixelPos.y - r.height - padding.top + lineHeight;
                if (cursorPixelPos.y < scrollOffset.y + padding.top)
                    scrollOffset.y = cursorPixelPos.y - padding.top;
            }
            if (scrollOffset.y > 0 && size.y - scrollOffset.y < r.height)
                scrollOffset.y = size.y - r.height - padding.top - padding.bottom;
            if (scrollOffset.y < 0)
                scrollOffset.y = 0;
            style.contentOffset = -scrollOffset;
            style.clipOffset = scrollOffset;
            if (!string.IsNullOrEmpty(composition))
                style.DrawWithTextSelection(position, content, controlID, cursorIndex, cursorIndex + composition.Length, true);
            else
                style.DrawWithTextSelection(position, content, controlID, cursorIndex, selectIndex);
            if (altCursorIndex != -1)
                style.DrawCursor(position, content, controlID, altCursorIndex);
            style.contentOffset = Vector2.zero;
            style.clipOffset = Vector2.zero;
            content.text = remembered;
        }
    }
}
