using System;
using OrdelEngine;

// The strongbox's graph, wired as the generated graphs are: it finds its
// scene objects by name at its start, hooks their relays (adding them where
// the scene has none) and answers with the game's nodes. A tap on the key
// picks it up (it stays hidden and out of play in the saved game); once its
// notice is closed a save is asked for. The key dropped on the keyhole while
// the keyhole is active is matched, taken out of the inventory and the lid
// opened with the input held; when the lid is open the treasure shows and
// the checkpoint saves. A drop in any other state of the keyhole says so.
public class StrongboxGraph : HostedGraph
{
    private GameObject key;
    private GameObject keyhole;
    private GameObject box;
    private GameObject treasure;

    private readonly PickUpItemNode pickUp = new PickUpItemNode();
    private readonly SetPuzzleItemRegisteredNode outOfPlay = new SetPuzzleItemRegisteredNode();
    private readonly SetVisibilityNode visibility = new SetVisibilityNode();
    private readonly RequestSaveNode save = new RequestSaveNode();
    private readonly MatchComponentNode match = new MatchComponentNode();
    private readonly RemoveItemNode remove = new RemoveItemNode();
    private readonly PlaySceneAnimationNode openLid = new PlaySceneAnimationNode();
    private readonly CheckpointNode checkpoint = new CheckpointNode();

    public override void SubscribeNodeEvents()
    {
        pickUp.Out += OnKeyInHand;
        openLid.Finished += OnLidOpen;
    }

    public override void Start()
    {
        key = GameObject.Find("Key");
        keyhole = GameObject.Find("Box/Keyhole");
        box = GameObject.Find("Box");
        treasure = GameObject.Find("Box/Treasure");
        EventNode.On<PuzzleItemTappedEvent>(key).Tapped += OnKeyTapped;
        InventoryDroppedOnReceiverEvent drops = EventNode.On<InventoryDroppedOnReceiverEvent>(keyhole);
        drops.ItemDropped += OnDropped;
        drops.ItemDroppedAlt += OnDroppedElsewise;
        Debug.Log("Strongbox: ready");
    }

    public override void Update()
    {
        openLid.Update();
    }

    public override void Teardown()
    {
        PuzzleItemTappedEvent taps = key != null ? key.GetComponent<PuzzleItemTappedEvent>() : null;
        if (taps != null)
            taps.Tapped -= OnKeyTapped;
        InventoryDroppedOnReceiverEvent drops = keyhole != null ? keyhole.GetComponent<InventoryDroppedOnReceiverEvent>() : null;
        if (drops != null)
        {
            drops.ItemDropped -= OnDropped;
            drops.ItemDroppedAlt -= OnDroppedElsewise;
        }
    }

    private void OnKeyTapped(object sender, EventArgs args)
    {
        GameObject[] keys = { key };
        outOfPlay.Execute(keys, PuzzleItem.kDisabled);
        visibility.Hide(keys);
        pickUp.Execute(keys, false);
        Debug.Log("Strongbox: the key is picked up");
    }

    private void OnKeyInHand(object sender, EventArgs args)
    {
        save.Execute();
        Debug.Log("Strongbox: the key is in hand");
    }

    private void OnDropped(object sender, InventoryDroppedOnReceiverEvent.ItemDroppedEventArgs args)
    {
        match.Execute(args.DroppedObject, key, null);
        if (!match.Matched)
        {
            Debug.Log("Strongbox: " + args.DroppedObject.name + " does not fit");
            return;
        }
        remove.Execute(new[] { key });
        outOfPlay.Execute(new[] { keyhole }, PuzzleItem.kDisabled);
        openLid.Execute(new[] { box }, "LidOpen", 1f, WrapMode.Once, false, true);
        Debug.Log("Strongbox: the key fits; the lid opens with " + ViewManager.instance.inputLocks + " input lock");
    }

    private void OnDroppedElsewise(object sender, InventoryDroppedOnReceiverEvent.ItemDroppedEventArgs args)
    {
        Debug.Log("Strongbox: the keyhole takes nothing now");
    }

    private void OnLidOpen(object sender, EventArgs args)
    {
        visibility.Show(new[] { treasure });
        checkpoint.Execute("box opened");
        Debug.Log("Strongbox: the lid is open with " + ViewManager.instance.inputLocks + " input locks");
    }
}

public class StrongboxGraphHost : GraphHost<StrongboxGraph>
{
    protected override string CompiledVersion
    {
        get { return GraphObjectRegistry.Version; }
    }
}
