using System;
using OrdelEngine;

namespace OrdelTests
{
    // Text and screen rectangle nodes.
    public static class TextNodeCases
    {
        private static string Q(string text)
        {
            return "[" + text + "]";
        }

        public static string Texts()
        {
            string set, swapped, upper, trimmed, trimmedStart, padded, kept, tail, tooLong, middle, replaced, unchanged;
            new SetTextNode().Execute("  MiXed  ", true, true, true, out set);
            new ChangeTextCaseNode().Execute("aB3c", 2, out swapped);
            new ChangeTextCaseNode().Execute("aB3c", 0, out upper);
            new TrimTextNode().Execute("xxabxx", 0, "x", out trimmed);
            new TrimTextNode().Execute("  ab  ", 1, "", out trimmedStart);
            new PadTextNode().Execute("7", 0, 3, "0", out padded);
            new PadTextNode().Execute("long", 1, 2, "", out kept);
            new SubstringNode().Execute("abcdef", 10, 0, out tail);
            new SubstringNode().Execute("abcdef", 2, 10, out tooLong);
            new SubstringNode().Execute("abcdef", 1, 3, out middle);
            new ReplaceTextNode().Execute("a-b-c", "-", null, out replaced);
            new ReplaceTextNode().Execute("a-b", "", "x", out unchanged);
            string negative;
            new PadTextNode().Execute("ab", 0, -1, "", out negative);
            return string.Join(" ", new[] { Q(set), swapped, upper, trimmed, Q(trimmedStart), padded, kept, tail,
                                              Q(tooLong), middle, replaced, unchanged, negative });
        }

        public static string Joins()
        {
            string[] whole, parts, dropped;
            int wholeCount, partCount, droppedCount, badCount;
            new SplitTextNode().Execute("a,b;c", ",;", 0, out whole, out wholeCount);
            new SplitTextNode().Execute("a,;b,", ",;", 0, out parts, out partCount);
            new SplitTextNode().Execute("a,;b,", ",;", 1, out dropped, out droppedCount);
            string[] bad;
            new SplitTextNode().Execute("a,;b", ",;", 5, out bad, out badCount);
            string joined, oneSided;
            new ConcatenateNode().Execute(new object[] { 1, "b" }, new object[] { 2.5f }, "/", out joined);
            new ConcatenateNode().Execute(null, new object[] { "x" }, "+", out oneSided);
            string f0, f1, f9, key;
            new FormatValueNode().Execute(2.5f, 0, out f0);
            new FormatValueNode().Execute(2.5f, 1, out f1);
            new FormatValueNode().Execute(2.5f, 9, out f9);
            new KeyCodeToTextNode().Execute(KeyCode.Space, out key);
            int parsed, wrongCase;
            new ParseEnumNameNode().Execute("Space", -1, out parsed);
            new ParseEnumNameNode().Execute("space", -1, out wrongCase);
            string text, name;
            new ReadTextAssetNode().Execute(null, out text, out name);
            return string.Join(" ", new[] { string.Join("|", whole) + wholeCount, string.Join("|", parts) + partCount,
                                              string.Join("|", dropped) + droppedCount, string.Join("|", bad) + badCount,
                                              joined, oneSided, f0, f1, f9, key, parsed.ToString(),
                                              wrongCase.ToString(), Q(text + name) });
        }

        // Inside a rectangle: its edges rounded with halves to even, no clamp.
        public static string RectanglesInRect()
        {
            Rect inner, small, other;
            new PlaceRectInRectNode().Execute(new Rect(10.5f, 20.5f, 200f, 100f), 20, 10, 0, 0, 0, out inner);
            new PlaceRectInRectNode().Execute(new Rect(0f, 0f, 101f, 50f), 1, 0, 4, 3, -2, out small);
            new PlaceRectInRectNode().Execute(new Rect(0f, 0f, 100f, 50f), 400, 10, 9, 0, 0, out other);
            return ValueNodeCases.J(inner, small, other);
        }

        // Placed on the screen of the test world, and at the mouse.
        public static string ScreenRectangles()
        {
            int w = Screen.width;
            int h = Screen.height;
            Rect corner, wide, centre, tiny, other, mouse;
            new PlaceRectOnScreenNode().Execute(20, 10, 8, 0, 0, out corner);
            new PlaceRectOnScreenNode().Execute(20, 10, 0, w - 10, 0, out wide);
            new PlaceRectOnScreenNode().Execute(21, 10, 4, 0, 0, out centre);
            new PlaceRectOnScreenNode().Execute(0, 1, 0, 5, 6, out tiny);
            new PlaceRectOnScreenNode().Execute(21, 10, 9, 0, 0, out other);
            new RectAtMouseNode().Execute(1, 1, 3, 4, out mouse);
            Vector3 at = Input.mousePosition;
            return ValueNodeCases.J(w, h, corner, wide, centre, tiny, other == centre,
                                    mouse.x == at.x + 3 && mouse.y == h - at.y + 4 && mouse.width == 2);
        }
    }
}
