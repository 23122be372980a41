using System;
using System.Text;
using OrdelEngine;

namespace OrdelTests
{
    // List nodes: counting, searching, modifying, setting, replacing, picking,
    // walking and shuffling.
    public static class ListNodeCases
    {
        private static string L<T>(T[] list)
        {
            if (list == null)
                return "null";
            string[] parts = new string[list.Length];
            for (int i = 0; i < list.Length; ++i)
                parts[i] = ValueNodeCases.J(list[i]);
            return "[" + string.Join(",", parts) + "]";
        }

        public static string SearchAndModify()
        {
            int[] list = { 1, 2, 3 };
            SearchIntListNode search = new SearchIntListNode();
            search.Execute(new[] { 2, 5 }, ref list);
            string found = search.NotInList ? "N" : "Y";
            search.Execute(new[] { 2, 3 }, ref list);
            found += search.InList ? "Y" : "N";
            search.Execute(new int[0], ref list);
            found += search.InList ? "Y" : "N";
            SearchVector3ListNode vectors = new SearchVector3ListNode();
            Vector3[] nearly = { new Vector3(1f, 1f, 1.000001f) };
            vectors.Execute(new[] { Vector3.one }, ref nearly);
            found += vectors.InList ? "Y" : "N";

            int[] twos = { 2, 2, 2, 3 };
            int count;
            new ModifyIntListNode().Remove(new[] { 2, 2, 9 }, ref twos, out count);
            string removed = L(twos) + count;
            string[] one = { "a" };
            string[] kept = one;
            new ModifyStringListNode().Add(new[] { "b", "a" }, ref one, out count);
            string added = L(one) + count + L(kept);
            new ModifyStringListNode().Empty(null, ref one, out count);
            string emptied = L(one) + count;
            int[] missing = null;
            new ModifyIntListNode().Add(new[] { 4 }, ref missing, out count);
            int total;
            new CountIntListNode().Execute(null, out total);
            return string.Join(" ", new[] { found, removed, added, emptied, L(missing), total.ToString() });
        }

        public static string SetAndReplace()
        {
            int[] list = { 1, 2, 1 };
            int[] same;
            SetIntListItemNode set = new SetIntListItemNode();
            set.Execute(list, 3, 9, out same);
            set.Execute(list, -1, 9, out same);
            string outside = L(same) + (ReferenceEquals(same, list) ? "=" : "!");
            set.Execute(list, 1, 8, out same);
            string inside = L(list);
            list[1] = 2;
            int[] replaced;
            int count;
            new ReplaceIntListValueNode().Execute(list, 1, 7, out replaced, out count);
            string ints = L(replaced) + count + L(list);
            Vector3[] vectors = { new Vector3(1f, 1f, 1.000001f), Vector3.zero };
            Vector3[] newVectors;
            new ReplaceVector3ListValueNode().Execute(vectors, Vector3.one, Vector3.up, out newVectors, out count);
            string tolerant = L(newVectors) + count;
            float[] floats;
            float floatCount;
            new ReplaceFloatListValueNode().Execute(new float[0], 1f, 2f, out floats, out floatCount);
            return string.Join(" ", new[] { outside, inside, ints, tolerant, L(floats) + ValueNodeCases.J(floatCount) });
        }

        // Out of range and empty lists are errors: the first element, or the default one.
        public static string Items()
        {
            GetIntListItemNode ints = new GetIntListItemNode();
            int[] list = { 5, 6, 7 };
            int at2, at3, atNeg, first, last, empty;
            ints.AtIndex(list, 2, out at2);
            ints.AtIndex(list, 3, out at3);
            ints.AtIndex(list, -1, out atNeg);
            ints.First(list, 0, out first);
            ints.Last(list, 0, out last);
            ints.Last(new int[0], 0, out empty);
            Color white;
            new GetColorListItemNode().First(null, 0, out white);
            Vector3 only, random;
            new GetVector3ListItemNode().Random(new[] { Vector3.up }, 0, out only);
            new GetVector3ListItemNode().Last(new[] { Vector3.up }, 0, out random);
            object item;
            new GetListItemNode().Execute(new object[] { "x" }, 1, out item);
            return ValueNodeCases.J(at2, at3, atNeg, first, last, empty, white, only, random, item);
        }

        public static string Walks()
        {
            IterateIntListNode iterate = new IterateIntListNode();
            int[] list = { 4, 5, 6 };
            StringBuilder text = new StringBuilder();
            int current, index;
            for (int i = 0; i < 5; ++i)
            {
                iterate.Next(list, out current, out index);
                text.Append(current).Append('/').Append(index).Append(iterate.Done ? "D" : "")
                    .Append(iterate.IsFirst ? "F" : "").Append(iterate.Iterating ? "I" : "").Append(' ');
            }
            iterate.Reset(list, out current, out index);
            text.Append("R").Append(iterate.Iterating ? "I" : "").Append(' ');
            iterate.Next(list, out current, out index);
            text.Append(current).Append(' ');

            ForEachColorListNode colors = new ForEachColorListNode();
            Color colour;
            colors.First(new Color[0], out colour, out index);
            text.Append(ValueNodeCases.J(colour, index, colors.Done));
            bool stepped = colors.Next(out colour, out index);
            text.Append(' ').Append(ValueNodeCases.J(stepped, colour, colors.Done));
            text.Append(' ').Append(colors.Next(out colour, out index));
            ForEachFloatListNode floats = new ForEachFloatListNode();
            float value;
            text.Append(' ').Append(ValueNodeCases.J(floats.Next(out value, out index), value));
            return text.ToString();
        }

        // Under a fixed seed; the given list keeps its elements.
        public static string Shuffle()
        {
            object[] items = { "a", "b", "c", "d" };
            object[] shuffled;
            OrdelEngine.Random.seed = 42;
            new ShuffleListNode().Execute(items, out shuffled);
            object[] again;
            OrdelEngine.Random.seed = 42;
            new ShuffleListNode().Execute(items, out again);
            string[] sorted = Array.ConvertAll(shuffled, o => (string)o);
            Array.Sort(sorted, StringComparer.Ordinal);
            object[] none;
            new ShuffleListNode().Execute(null, out none);
            return string.Join("", sorted) + " " + L(items) + " " + (L(shuffled) == L(again)) + " " + L(none);
        }
    }
}
