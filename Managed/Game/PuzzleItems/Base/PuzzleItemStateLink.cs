using System;
using OrdelEngine;

// Makes the puzzle item on its object follow another: active while the
// other is solved, disabled when it is unsolved again. A source solved
// already when the link starts changes nothing until it changes.
public class PuzzleItemStateLink : MonoBehaviour
{
    public PuzzleItem source;
    [NonSerialized] public PuzzleItem item;

    void Start()
    {
        item = GetComponent<PuzzleItem>();
        if (source == null || item == null)
            return;
        source.Triggered += OnSourceTriggered;
        source.Untriggered += OnSourceUntriggered;
    }

    void OnSourceTriggered(object sender, EventArgs args)
    {
        item.SetState(PuzzleItem.kActive);
    }

    void OnSourceUntriggered(object sender, EventArgs args)
    {
        item.SetState(PuzzleItem.kDisabled);
    }
}
