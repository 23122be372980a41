using System.Collections.Generic;
using OrdelEngine;

// What the outer shell's large graphs add to the frame: an object's
// variable pairs declared by count, in the place its table gives them, and
// handed to the steps that use the object one after another (a pair may
// feed several steps, as the tables count pairs, not uses).
public abstract class OuterShellGraph : GraphFrame
{
    private readonly Dictionary<string, List<Slot>> pairsOf = new Dictionary<string, List<Slot>>();
    private readonly Dictionary<string, int> nextUse = new Dictionary<string, int>();

    protected OuterShellGraph(string graphName, NameTable names) : base(graphName, names)
    {
    }

    // One more pair of the object, with its hook rows.
    protected Slot PairOf(string label, params Hook[] hooks)
    {
        Slot slot = Pair(label, hooks);
        List<Slot> slots;
        if (!pairsOf.TryGetValue(label, out slots))
            pairsOf[label] = slots = new List<Slot>();
        slots.Add(slot);
        return slot;
    }

    // The object's pairs declared so far, topped up to the count.
    protected void PairsOf(string label, int count)
    {
        while (Declared(label) < count)
            PairOf(label);
    }

    protected int Declared(string label)
    {
        List<Slot> slots;
        return pairsOf.TryGetValue(label, out slots) ? slots.Count : 0;
    }

    // The k-th pair (from 1) of the object.
    protected Slot PairNumber(string label, int k)
    {
        return pairsOf[label][k - 1];
    }

    // The object's next pair for a step, round its pairs in order.
    protected Slot Use(string label)
    {
        List<Slot> slots = pairsOf[label];
        int next;
        nextUse.TryGetValue(label, out next);
        nextUse[label] = next + 1;
        return slots[next % slots.Count];
    }

    protected Slot[] Use(params string[] labels)
    {
        Slot[] slots = new Slot[labels.Length];
        for (int i = 0; i < labels.Length; ++i)
            slots[i] = Use(labels[i]);
        return slots;
    }
}
