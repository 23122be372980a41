using System;
using System.Collections.Generic;

namespace OrdelEngine
{
    internal enum TextEditAction
    {
        CursorLeft = 0, CursorRight, CursorUp, CursorDown, CursorLineStart, CursorLineEnd, CursorTextStart, CursorTextEnd,
        CursorVisualLineStart = 10, CursorVisualLineEnd, CursorWordStartLeft, CursorWordEndRight, CursorParagraphNext,
        CursorParagraphPrevious, CursorNextWordStart, CursorPreviousWordEnd, ExtendLeft, ExtendRight, ExtendUp, ExtendDown,
        ExtendTextStart, ExtendTextEnd, GrowToVisualLineStart = 26, GrowToVisualLineEnd, ExtendVisualLineStart,
        ExtendVisualLineEnd, ExtendWordLeft, ExtendWordRight, ExtendPreviousWordEnd, ExtendNextWordStart,
        ExtendParagraphPrevious, ExtendParagraphNext, DeleteForward, DeleteBackward, DeleteWordBackward, DeleteWordForward, Cut,
        Copy, Paste, SelectAll, SelectNone
    }

    internal enum TextDragSnap : byte
    {
        Words = 0,
        Paragraphs = 1
    }

    // The editing state of one text field: the text, the cursor and the
    // selection, the scroll inside the field, and the operations that move,
    // select, delete, cut, copy and paste. On this player the text fields edit
    // through the on-screen keyboard and use only the fields, the backup and
    // the focus notifications; the rest is the state's editing interface.
    internal sealed partial class GUITextEditState : IControlFocusListener
    {
        internal TouchScreenKeyboard touchKeyboard;
        internal GUIControlContent content = new GUIControlContent();
        internal GUIStyle style = GUIStyle.none;
        internal string backupText;
        internal int cursorIndex;
        internal int selectIndex;
        internal int controlID;
        internal Rect position;
        internal bool multiline;
        internal bool isPasswordField;
        internal Vector2 scrollOffset;
        internal Vector2 cursorPixelPos;
        internal Vector2 selectPixelPos;
        internal bool dragSelectsWords;
        internal int dragStartIndex;
        internal TextDragSnap dragSnap;
        internal bool justSelected;
        internal int altCursorIndex = -1;
        internal int backupCursorIndex;
        internal int backupSelectIndex;

        private static Dictionary<Event, TextEditAction> s_KeyActions;

        private string text { get { return content.text ?? ""; } set { content.text = value; } }

        // --- Life and focus

        public void OnFocusGained()
        {
            if (multiline)
                cursorIndex = selectIndex = 0;
            else
                SelectAll();
        }

        public void OnFocusLost()
        {
            scrollOffset = Vector2.zero;
        }

        internal void SaveBackup()
        {
            backupText = content.text;
            backupCursorIndex = cursorIndex;
            backupSelectIndex = selectIndex;
        }

        internal void Undo()
        {
            content.text = backupText;
            cursorIndex = backupCursorIndex;
            selectIndex = backupSelectIndex;
        }

        internal void ClampPos()
        {
            int length = text.Length;
            cursorIndex = Mathf.Clamp(cursorIndex, 0, length);
            selectIndex = Mathf.Clamp(selectIndex, 0, length);
            if (altCursorIndex > length)
                altCursorIndex = length;
        }

        internal void ClearAltCursor()
        {
            altCursorIndex = -1;
        }

        // --- Queries

        internal bool hasSelection { get { return cursorIndex != selectIndex; } }

        internal string SelectedText
        {
            get
            {
                int length = text.Length;
                int a = Math.Min(cursorIndex, length), b = Math.Min(selectIndex, length);
                if (a == b)
                    return "";
                return text.Substring(Math.Min(a, b), Math.Abs(a - b));
            }
        }

        internal bool CanPaste()
        {
            return GUIUtility.systemCopyBuffer.Length != 0;
        }

        internal bool IsOverSelection(Vector2 point)
        {
            int index = IndexAt(point + scrollOffset);
            return index < Math.Max(cursorIndex, selectIndex) && index > Math.Min(cursorIndex, selectIndex);
        }

        private int IndexAt(Vector2 point)
        {
            return style.GetCursorStringIndex(position, content, point);
        }

        private Vector2 PixelAt(int index)
        {
            return style.GetCursorPixelPosition(position, content, index);
        }

        // --- Classes of characters and word boundaries

        private enum CharClass
        {
            WordChar = 0,
            Symbol = 1,
            Space = 3
        }

        private static CharClass ClassifyChar(char c)
        {
            if (char.IsWhiteSpace(c))
                return CharClass.Space;
            if (char.IsLetterOrDigit(c) || c == '\'')
                return CharClass.WordChar;
            return CharClass.Symbol;
        }

        private static bool IsWordChar(char c)
        {
            return char.IsLetterOrDigit(c) || c == '\'';
        }

        internal int FindNextWordEnd(int p)
        {
            string t = text;
            int length = t.Length;
            while (p < length && !IsWordChar(t[p]))
                ++p;
            while (p < length && IsWordChar(t[p]))
                ++p;
            return p;
        }

        internal int FindPreviousWordStart(int p)
        {
            string t = text;
            int i = p - 1;
            while (i > 0 && !IsWordChar(t[i]))
                --i;
            while (i >= 0 && IsWordChar(t[i]))
                --i;
            return i + 1;
        }

        internal int FindStartOfNextWord(int p)
        {
            string t = text;
            int length = t.Length;
            if (p == length)
                return length;
            char c = t[p];
            CharClass k = ClassifyChar(c);
            if (k != CharClass.Space)
            {
                ++p;
                while (p < length && ClassifyChar(t[p]) == k)
                    ++p;
            }
            else if (c == '\t' || c == '\n')
                return p + 1;
            if (p == length)
                return length;
            if (t[p] == ' ')
            {
                while (p < length && char.IsWhiteSpace(t[p]))
                    ++p;
                return p;
            }
            return p;
        }

        internal int FindEndOfPreviousWord(int p)
        {
            string t = text;
            if (p == 0)
                return 0;
            --p;
            while (p > 0 && t[p] == ' ')
                --p;
            CharClass k = ClassifyChar(t[p]);
            if (k == CharClass.Space)
                return p;
            while (p > 0 && ClassifyChar(t[p - 1]) == k)
                --p;
            return p;
        }

        internal int FindClassRunEnd(int p, int direction)
        {
            string t = text;
            int length = t.Length;
            if (p < 0 || p >= length)
                return p;
            CharClass k = ClassifyChar(t[p]);
            while (true)
            {
                p += direction;
                if (p < 0)
                    return 0;
                if (p >= length)
                    return length;
                if (ClassifyChar(t[p]) != k)
                    return direction == 1 ? p : p + 1;
            }
        }

        private int GetVisualLineStart(int i)
        {
            Vector2 p = PixelAt(i);
            p.x = 0;
            return IndexAt(p);
        }

        private int GetVisualLineEnd(int i)
        {
            Vector2 p = PixelAt(i);
            p.x += 5000;
            return IndexAt(p);
        }

        private int IndexOfNextLineFeed(int from)
        {
            string t = text;
            int index = from < t.Length ? t.IndexOf('\n', from) : -1;
            return index < 0 ? t.Length : index;
        }

        // One after the last line feed at or before p (0 when none).
        private int StartOfParagraph(int p)
        {
            if (p < 0)
                return 0;
            string t = text;
            int index = t.LastIndexOf('\n', Math.Min(p, t.Length - 1));
            return index < 0 ? 0 : index + 1;
        }

        internal void UpdatePixelPositions()
        {
            cursorPixelPos = PixelAt(cursorIndex);
            selectPixelPos = PixelAt(selectIndex);
        }
    }
}
