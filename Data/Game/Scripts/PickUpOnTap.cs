using System;
using OrdelEngine;

// A collectable of the scene taken by a tap (the room's key among them):
// its puzzle item goes into the inventory, and the level is saved once
// the notice has been dismissed.
public class PickUpOnTap : TapToPickUp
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
        base.OnTapped(sender, args);
        Debug.Log(name + ": picked up");
    }

    void OnPickedUp(object sender, EventArgs args)
    {
        SaveGameManager.instance.RequestSave();
        Debug.Log(name + ": in the inventory");
    }
}
