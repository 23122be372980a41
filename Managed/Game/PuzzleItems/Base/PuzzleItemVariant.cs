using System;
using System.Collections.Generic;

// An alternative list of an item's hints, chosen with PuzzleItem.SelectVariant.
[Serializable]
public class PuzzleItemVariant
{
    public List<string> hints = new List<string>();
}
