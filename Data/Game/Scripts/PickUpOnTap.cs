using System;
using OrdelEngine;

// A collectable of the scene: a tap tells its puzzle item to go into the
// inventory (by the message the item answers, which also triggers it), and
// the level is saved once the notice has been dismissed.
public class PickUpOnTap : TappedItem
{
    PuzzleItemExtra extra;

    protected override void Start()
    {
        base.Start();
        extra = item as PuzzleItemExtra;
        if (extra != null)
            extra.Event += OnPickedUp;
    }

    protected override void OnTapped(object sender, EventArgs args)
    {
        gameObject.SendMessage(PuzzleItemExtra.kPickUpMessage);
        Debug.Log(name + ": picked up");
    }

    void OnPickedUp(object sender, EventArgs args)
    {
        SaveGameManager.instance.RequestSave();
        Debug.Log(name + ": in the inventory");
    }
}
