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
    
        // Screen size, centre and the mouse with y from the top.
        public static string ScreenInfo()
        {
            int width, height;
            Rect screen;
            Vector2 centre, position;
            new GetScreenInfoNode().Execute(out width, out height, out screen, out centre);
            float x, y, xUp, yUp;
            Vector3 position3D, up3D;
            new GetMousePositionNode().Execute(true, out position, out x, out y, out position3D);
            new GetMousePositionNode().Execute(false, out position, out xUp, out yUp, out up3D);
            return ValueNodeCases.J(width, height, screen, centre, x == xUp, y == height - yUp, position3D.y == y);
        }

        public static string Digests()
        {
            string md5, sha1, empty;
            new ComputeMd5HashNode().Execute("hello", out md5);
            new ComputeSha1HashNode().Execute("hello", out sha1);
            new ComputeMd5HashNode().Execute("", out empty);
            VerifyMd5HashNode verify = new VerifyMd5HashNode();
            verify.Execute("hello", md5.ToUpperInvariant());
            string checks = verify.Matched ? "1" : "0";
            verify.Execute("hello", md5);
            checks += verify.Matched ? "1" : "0";
            verify.Execute("hello", "wrong");
            checks += verify.Matched ? "1" : "0";
            checks += verify.NotMatched ? "1" : "0";
            VerifySha1HashNode verifySha = new VerifySha1HashNode();
            verifySha.Execute("hello", sha1);
            checks += verifySha.Matched ? "1" : "0";
            return md5 + " " + sha1 + " [" + empty + "] " + checks;
        }

        public static string Lists()
        {
            string joined, cleaned, none;
            JoinToStringNode join = new JoinToStringNode();
            join.Execute(new object[] { "a", "b", "c" }, ", ", false, out joined);
            join.Execute(new object[] { 1, "x\t\"y\"", null }, "|", true, out cleaned);
            join.Execute(new object[0], ",", false, out none);
            ParseNumberListNode parse = new ParseNumberListNode();
            bool useDefault = false;
            float fallback = 9.7f;
            int count, integerCount, floatCount;
            string[] parts;
            int[] integers;
            float[] floats;
            parse.Execute("1,2.5,x", ref useDefault, ref fallback, out count, out integerCount, out floatCount, out parts,
                          out integers, out floats);
            string strict = count + " " + ValueNodeCases.J(integers.Length, integers[0]) + " " + ValueNodeCases.J(floats[0], floats[1]);
            useDefault = true;
            parse.Execute("1,2.5,x", ref useDefault, ref fallback, out count, out integerCount, out floatCount, out parts,
                          out integers, out floats);
            string defaults = string.Join(",", Array.ConvertAll(integers, i => i.ToString())) + " " +
                              string.Join(",", Array.ConvertAll(floats, f => Make.F(f)));
            new NoOpNode().Execute();
            return "[" + joined + "] [" + cleaned + "] [" + none + "] " + strict + " " + defaults;
        }

        // Numbered names count per node from 00001; an unnumbered one resets the count;
        // a folder that does not exist (or climbs) is dropped.
        public static string Screenshots()
        {
            string folder = "shots" + System.Diagnostics.Process.GetCurrentProcess().Id;
            string made = Application.dataPath + "/" + folder;
            System.IO.Directory.CreateDirectory(made);
            CaptureScreenshotNode node = new CaptureScreenshotNode();
            string first, second, plain, again, missing, climbing;
            node.Execute("a/shot", "\\" + folder + "/", true, true, out first);
            node.Execute("shot", folder, true, true, out second);
            node.Execute("shot", "", false, false, out plain);
            node.Execute("shot", "", false, true, out again);
            node.Execute("shot", "nowhere", false, false, out missing);
            node.Execute("shot", "../" + folder, true, false, out climbing);
            System.IO.Directory.Delete(made, true);
            string prefix = made + "/";
            return (first == prefix + "ashot_00001.png") + " " + (second == prefix + "shot_00002.png") + " " + plain +
                   " " + again + " " + missing + " " + climbing;
        }
    }
}
