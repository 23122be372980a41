using System;
using System.Collections.Generic;

namespace OrdelEngine
{
    // The cursor, selection and text-change actions of the editing state, and
    // the table from key events to actions.
    internal sealed partial class GUITextEditState
    {
        private int Lower { get { return Math.Min(cursorIndex, selectIndex); } }
        private int Upper { get { return Math.Max(cursorIndex, selectIndex); } }

        private void SetBoth(int index)
        {
            cursorIndex = selectIndex = index;
        }

        // --- Cursor actions (each collapses the selection)

        private void CursorLeft()
        {
            ClearAltCursor();
            cursorIndex = hasSelection ? Lower : Math.Max(cursorIndex - 1, 0);
            selectIndex = cursorIndex;
        }

        private void CursorRight()
        {
            ClearAltCursor();
            if (hasSelection)
                cursorIndex = Upper;
            else
            {
                ++cursorIndex;
                ClampPos();
            }
            selectIndex = cursorIndex;
        }

        private void CursorUp()
        {
            SetBoth(Upper);
            UpdatePixelPositions();
            SetBoth(IndexAt(new Vector2(cursorPixelPos.x, cursorPixelPos.y - 1)));
            if (cursorIndex == 0)
                ClearAltCursor();
        }

        private void CursorDown()
        {
            SetBoth(Lower);
            UpdatePixelPositions();
            SetBoth(IndexAt(new Vector2(cursorPixelPos.x, cursorPixelPos.y + style.lineHeight + 5)));
            if (cursorIndex == text.Length)
                ClearAltCursor();
        }

        private void CursorParagraphNext()
        {
            int p = Upper;
            if (p < text.Length)
                p = IndexOfNextLineFeed(p + 1);
            SetBoth(p);
        }

        private void CursorParagraphPrevious()
        {
            int p = Lower;
            SetBoth(p < 2 ? 0 : StartOfParagraph(p - 2));
        }

        // --- Selection actions (they move the cursor only)

        private void ExtendBy(int step)
        {
            bool wrongSide = step < 0 ? cursorIndex > selectIndex : cursorIndex < selectIndex;
            if (justSelected && wrongSide)
            {
                int t = cursorIndex;
                cursorIndex = selectIndex;
                selectIndex = t;
            }
            justSelected = false;
            cursorIndex = Mathf.Clamp(cursorIndex + step, 0, text.Length);
        }

        private void ExtendVertically(bool up)
        {
            UpdatePixelPositions();
            cursorIndex = IndexAt(up ? new Vector2(cursorPixelPos.x, cursorPixelPos.y - 1)
                                     : new Vector2(cursorPixelPos.x, cursorPixelPos.y + style.lineHeight + 5));
        }

        private void GrowToVisualLine(bool start)
        {
            ClearAltCursor();
            bool towards = start ? cursorIndex < selectIndex : cursorIndex > selectIndex;
            if (towards)
                cursorIndex = start ? GetVisualLineStart(cursorIndex) : GetVisualLineEnd(cursorIndex);
            else
            {
                int old = cursorIndex;
                cursorIndex = start ? GetVisualLineStart(selectIndex) : GetVisualLineEnd(selectIndex);
                selectIndex = old;
            }
        }

        private void ExtendWordRight()
        {
            ClearAltCursor();
            int target = FindNextWordEnd(cursorIndex);
            if (selectIndex > cursorIndex && target > selectIndex)
                target = selectIndex;
            cursorIndex = target;
        }

        private void ExtendWordLeft()
        {
            ClearAltCursor();
            int target = FindPreviousWordStart(cursorIndex);
            if (selectIndex < cursorIndex && target < selectIndex)
                target = selectIndex;
            cursorIndex = target;
        }

        private void ExtendParagraphNext()
        {
            ClearAltCursor();
            if (cursorIndex >= text.Length)
                return;
            bool before = cursorIndex < selectIndex;
            cursorIndex = IndexOfNextLineFeed(cursorIndex + 1);
            if (before && cursorIndex > selectIndex)
                cursorIndex = selectIndex;
        }

        private void ExtendParagraphPrevious()
        {
            ClearAltCursor();
            bool after = cursorIndex > selectIndex;
            cursorIndex = cursorIndex < 2 ? 0 : StartOfParagraph(cursorIndex - 2);
            if (after && cursorIndex < selectIndex)
                cursorIndex = selectIndex;
        }

        private void SelectAll()
        {
            ClearAltCursor();
            cursorIndex = 0;
            selectIndex = text.Length;
        }

        // --- Text changes

        internal bool DeleteSelection()
        {
            int length = text.Length;
            cursorIndex = Math.Min(cursorIndex, length);
            selectIndex = Math.Min(selectIndex, length);
            if (!hasSelection)
                return false;
            ClearAltCursor();
            text = text.Remove(Lower, Upper - Lower);
            SetBoth(Lower);
            return true;
        }

        internal void ReplaceSelection(string replacement)
        {
            DeleteSelection();
            ClearAltCursor();
            text = text.Insert(cursorIndex, replacement);
            SetBoth(cursorIndex + replacement.Length);
        }

        internal void InsertCharacter(char c)
        {
            ReplaceSelection(c.ToString());
        }

        private bool DeleteForward()
        {
            if (hasSelection)
                return DeleteSelection();
            if (cursorIndex >= text.Length)
                return false;
            text = text.Remove(cursorIndex, 1);
            return true;
        }

        private bool DeleteBackward()
        {
            if (hasSelection)
                return DeleteSelection();
            if (cursorIndex == 0)
                return false;
            ClearAltCursor();
            text = text.Remove(cursorIndex - 1, 1);
            SetBoth(cursorIndex - 1);
            return true;
        }

        private bool DeleteWordBackward()
        {
            if (hasSelection)
                return DeleteSelection();
            int p = FindEndOfPreviousWord(cursorIndex);
            if (p == cursorIndex)
                return false;
            text = text.Remove(p, cursorIndex - p);
            SetBoth(p);
            return true;
        }

        private bool DeleteWordForward()
        {
            if (hasSelection)
                return DeleteSelection();
            int p = FindStartOfNextWord(cursorIndex);
            if (cursorIndex >= text.Length)
                return false;
            text = text.Remove(cursorIndex, p - cursorIndex);
            return true;
        }

        // A password field never copies its text out.
        internal void Copy()
        {
            if (!hasSelection || isPasswordField)
                return;
            GUIUtility.systemCopyBuffer = SelectedText;
        }

        internal bool Cut()
        {
            if (isPasswordField)
                return false;
            Copy();
            return DeleteSelection();
        }

        internal bool Paste()
        {
            string buffer = GUIUtility.systemCopyBuffer;
            if (buffer.Length == 0)
                return false;
            ReplaceSelection(buffer);
            return true;
        }

        internal void MoveSelectionToAltCursor()
        {
            if (altCursorIndex == -1)
                return;
            string moved = SelectedText;
            text = text.Insert(altCursorIndex, moved);
            if (altCursorIndex < cursorIndex)
            {
                cursorIndex += moved.Length;
                selectIndex += moved.Length;
            }
            DeleteSelection();
            SetBoth(altCursorIndex);
            ClearAltCursor();
        }

        // --- Actions

        // True only when the text changed.
        internal bool PerformAction(TextEditAction action)
        {
            switch (action)
            {
                case TextEditAction.CursorLeft: CursorLeft(); break;
                case TextEditAction.CursorRight: CursorRight(); break;
                case TextEditAction.CursorUp: CursorUp(); break;
                case TextEditAction.CursorDown: CursorDown(); break;
                case TextEditAction.CursorLineStart: SetBoth(StartOfParagraph(Lower - 1)); break;
                case TextEditAction.CursorLineEnd: SetBoth(IndexOfNextLineFeed(Upper)); break;
                case TextEditAction.CursorTextStart: SetBoth(0); break;
                case TextEditAction.CursorTextEnd: SetBoth(text.Length); break;
                case TextEditAction.CursorVisualLineStart: SetBoth(GetVisualLineStart(Lower)); break;
                case TextEditAction.CursorVisualLineEnd: SetBoth(GetVisualLineEnd(Upper)); break;
                case TextEditAction.CursorWordStartLeft: SetBoth(FindPreviousWordStart(Lower)); break;
                case TextEditAction.CursorWordEndRight: ClearAltCursor(); SetBoth(FindNextWordEnd(Upper)); break;
                case TextEditAction.CursorParagraphNext: CursorParagraphNext(); break;
                case TextEditAction.CursorParagraphPrevious: CursorParagraphPrevious(); break;
                case TextEditAction.CursorNextWordStart:
                    if (hasSelection) CursorRight(); else { ClearAltCursor(); SetBoth(FindStartOfNextWord(cursorIndex)); }
                    break;
                case TextEditAction.CursorPreviousWordEnd:
                    if (hasSelection) CursorLeft(); else { ClearAltCursor(); SetBoth(FindEndOfPreviousWord(cursorIndex)); }
                    break;
                case TextEditAction.ExtendLeft: ExtendBy(-1); break;
                case TextEditAction.ExtendRight: ExtendBy(1); break;
                case TextEditAction.ExtendUp: ExtendVertically(true); break;
                case TextEditAction.ExtendDown: ExtendVertically(false); break;
                case TextEditAction.ExtendTextStart: cursorIndex = 0; break;
                case TextEditAction.ExtendTextEnd: cursorIndex = text.Length; break;
                case TextEditAction.GrowToVisualLineStart: GrowToVisualLine(true); break;
                case TextEditAction.GrowToVisualLineEnd: GrowToVisualLine(false); break;
                case TextEditAction.ExtendVisualLineStart: ClearAltCursor(); cursorIndex = GetVisualLineStart(cursorIndex); break;
                case TextEditAction.ExtendVisualLineEnd: ClearAltCursor(); cursorIndex = GetVisualLineEnd(cursorIndex); break;
                case TextEditAction.ExtendWordLeft: ExtendWordLeft(); break;
                case TextEditAction.ExtendWordRight: ExtendWordRight(); break;
                case TextEditAction.ExtendPreviousWordEnd: ClearAltCursor(); cursorIndex = FindEndOfPreviousWord(cursorIndex); break;
                case TextEditAction.ExtendNextWordStart: ClearAltCursor(); cursorIndex = FindStartOfNextWord(cursorIndex); break;
                case TextEditAction.ExtendParagraphPrevious: ExtendParagraphPrevious(); break;
                case TextEditAction.ExtendParagraphNext: ExtendParagraphNext(); break;
                case TextEditAction.DeleteForward: return DeleteForward();
                case TextEditAction.DeleteBackward: return DeleteBackward();
                case TextEditAction.DeleteWordBackward: return DeleteWordBackward();
                case TextEditAction.DeleteWordForward: return DeleteWordForward();
                case TextEditAction.Cut: return Cut();
                case TextEditAction.Copy: Copy(); break;
                case TextEditAction.Paste: return Paste();
                case TextEditAction.SelectAll: SelectAll(); break;
                case TextEditAction.SelectNone: ClearAltCursor(); selectIndex = cursorIndex; break;
                default:
                    Debug.Log("Unimplemented text edit action: " + action);
                    return false;
            }
            return false;
        }

        // Looks the key event up (whether or not it carries modifier 32).
        internal bool HandleKeyEvent(Event e)
        {
            InitKeyActions();
            EventModifiers saved = e.modifiers;
            e.modifiers &= ~(EventModifiers)32;
            TextEditAction action;
            bool found = s_KeyActions.TryGetValue(e, out action);
            e.modifiers = saved;
            if (found)
                PerformAction(action);
            return found;
        }

        private static void MapKey(string description, TextEditAction action)
        {
            s_KeyActions[Event.ParseKeyDescription(description)] = action;
        }

        private static void InitKeyActions()
        {
            if (s_KeyActions != null)
                return;
            s_KeyActions = new Dictionary<Event, TextEditAction>();
            MapKey("left", TextEditAction.CursorLeft);
            MapKey("right", TextEditAction.CursorRight);
            MapKey("up", TextEditAction.CursorUp);
            MapKey("down", TextEditAction.CursorDown);
            MapKey("#left", TextEditAction.ExtendLeft);
            MapKey("#right", TextEditAction.ExtendRight);
            MapKey("#up", TextEditAction.ExtendUp);
            MapKey("#down", TextEditAction.ExtendDown);
            MapKey("delete", TextEditAction.DeleteForward);
            MapKey("backspace", TextEditAction.DeleteBackward);
            MapKey("#backspace", TextEditAction.DeleteBackward);
            // The set for platforms other than 2, 5 and 7 (this player is 8).
            MapKey("home", TextEditAction.CursorVisualLineStart);
            MapKey("end", TextEditAction.CursorVisualLineEnd);
            MapKey("^left", TextEditAction.CursorWordStartLeft);
            MapKey("^right", TextEditAction.CursorWordEndRight);
            MapKey("^up", TextEditAction.CursorParagraphPrevious);
            MapKey("^down", TextEditAction.CursorParagraphNext);
            MapKey("%left", TextEditAction.CursorVisualLineStart);
            MapKey("%right", TextEditAction.CursorVisualLineEnd);
            MapKey("^home", TextEditAction.CursorTextStart);
            MapKey("^end", TextEditAction.CursorTextEnd);
            MapKey("#^home", TextEditAction.ExtendTextStart);
            MapKey("#^end", TextEditAction.ExtendTextEnd);
            MapKey("#home", TextEditAction.GrowToVisualLineStart);
            MapKey("#end", TextEditAction.GrowToVisualLineEnd);
            MapKey("#^up", TextEditAction.ExtendParagraphPrevious);
            MapKey("#^down", TextEditAction.ExtendParagraphNext);
            MapKey("#^left", TextEditAction.ExtendWordLeft);
            MapKey("#^right", TextEditAction.ExtendWordRight);
            MapKey("#%up", TextEditAction.ExtendParagraphPrevious);
            MapKey("#%down", TextEditAction.ExtendParagraphNext);
            MapKey("#%left", TextEditAction.GrowToVisualLineStart);
            MapKey("#%right", TextEditAction.GrowToVisualLineEnd);
            MapKey("%#up", TextEditAction.ExtendTextStart);
            MapKey("%#down", TextEditAction.ExtendTextEnd);
            MapKey("%a", TextEditAction.SelectAll);
            MapKey("%x", TextEditAction.Cut);
            MapKey("%c", TextEditAction.Copy);
            MapKey("%v", TextEditAction.Paste);
            MapKey("^d", TextEditAction.DeleteForward);
            MapKey("^h", TextEditAction.DeleteBackward);
            MapKey("^b", TextEditAction.CursorLeft);
            MapKey("^f", TextEditAction.CursorRight);
            MapKey("^a", TextEditAction.CursorLineStart);
            MapKey("^e", TextEditAction.CursorLineEnd);
            MapKey("^delete", TextEditAction.DeleteWordForward);
            MapKey("^backspace", TextEditAction.DeleteWordBackward);
        }
    }
}
