using System;
using OrdelEngine;

// Condition nodes over the game's objects: whether a dropped inventory object
// is the one a graph expects, and whether the goggles are on. Each keeps its
// answer in its sockets until the next call.

// The graphs ask it from the handler of a drop: target is the dropped
// object, reference the object the graph expects, name the key it wants (or
// nothing). A full match plays the item's sound once at the world origin.
public class MatchComponentNode : LogicNode
{
    private bool identityPassed;
    private bool namePassed;

    public bool Matched { get { return identityPassed && namePassed; } }
    public bool PartlyMatched { get { return identityPassed && !namePassed; } }
    public bool NotMatched { get { return !identityPassed; } }

    public void Execute(GameObject target, GameObject reference, string name)
    {
        InventoryItem item = target != null ? target.GetComponent<InventoryItem>() : null;
        if (item == null)
        {
            identityPassed = false;
            namePassed = false;
            return;
        }
        identityPassed = target == reference;
        namePassed = string.IsNullOrEmpty(name) || string.Equals(name, item.Key, StringComparison.Ordinal);
        if (identityPassed && namePassed && item.examineSound)
            AudioSource.PlayClipAtPosition(item.examineSound, Vector3.zero);
    }
}

// Off, with one warning, in a level without goggles.
public class TestGogglesOnNode : LogicNode
{
    private bool on;
    private bool warnedNoGoggles;

    public bool On { get { return on; } }
    public bool Off { get { return !on; } }

    public void Execute()
    {
        Goggles goggles = GameSingletons.Goggles(ref warnedNoGoggles, "TestGogglesOnNode");
        on = goggles != null && goggles.on;
    }
}
