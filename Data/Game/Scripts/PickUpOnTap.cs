using System;
using OrdelEngine;

// The room's key, as a graph would drive it: a tap tells its puzzle item to
// go into the inventory (by the message the item answers), and the room is
// saved once the notice has been dismissed.
public class PickUpOnTap : TapPickUp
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
        Debug.Log("Key: picked up");
    }

    void OnPickedUp(object sender, EventArgs args)
    {
        SaveGameManager.instance.RequestSave();
        Debug.Log("Key: in the inventory");
    }
}
