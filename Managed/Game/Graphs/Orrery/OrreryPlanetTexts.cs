// The texts the four traced planets share: each node class's display name
// (the same in every planet) and, per planet, a loop message for each class
// made from the planet's name and the class's display name.
public static class OrreryPlanetTexts
{
    // The node classes the planets hold, with their display names; the
    // event nodes stand for the hooked sources.
    private static readonly string[] DisplayNames =
    {
        "PlaySceneAnimationNode", "Play Scene Animation",
        "PlayAnimationNode", "Play Animation",
        "SetPuzzleItemStateNode", "Set Puzzle Item State",
        "ViewPointCallNode", "View Point Call",
        "ViewPointSuppressNode", "View Point Suppress",
        "DelayedCallNode", "Delayed Call",
        "PickUpItemNode", "Pick Up Item",
        "SetVisibilityNode", "Set Visibility",
        "MatchComponentNode", "Match Component",
        "RemoveItemNode", "Remove Item",
        "DelayNode", "Delay",
        "SetBoolNode", "Set Bool",
        "BoolBranchNode", "Bool Branch",
        "RequestSaveNode", "Request Save",
        "PuzzleItemTriggeredEvent", "Puzzle Item Triggered",
        "PuzzleItemTappedEvent", "Puzzle Item Tapped",
        "InventoryDroppedOnReceiverEvent", "Item Dropped On Receiver",
    };

    // A planet's texts: the shared display names, its loop messages
    // ("Mercury: Set Visibility relays without end") and its keys (label and
    // key in twos).
    public static TracedTexts For(string planet, string[] keys)
    {
        TracedTexts texts = new TracedTexts();
        for (int i = 0; i < DisplayNames.Length; i += 2)
        {
            texts.DisplayName(DisplayNames[i], DisplayNames[i + 1]);
            texts.LoopMessage(DisplayNames[i], planet + ": " + DisplayNames[i + 1] + " relays without end");
        }
        for (int i = 0; i < keys.Length; i += 2)
            texts.Key(keys[i], keys[i + 1]);
        return texts;
    }

    // The publication rows: the slots (and flags) in their order, each under
    // its two keys (in twos).
    public static TracedTexts Publish(this TracedTexts texts, string[] publicationKeys, params object[] published)
    {
        if (publicationKeys.Length != 2 * published.Length)
            throw new System.ArgumentException("two publication keys a published variable");
        for (int i = 0; i < published.Length; ++i)
        {
            Slot slot = published[i] as Slot;
            if (slot != null)
                texts.Publish(slot, publicationKeys[2 * i], publicationKeys[2 * i + 1]);
            else
                texts.Publish((Var)published[i], publicationKeys[2 * i], publicationKeys[2 * i + 1]);
        }
        return texts;
    }
}
