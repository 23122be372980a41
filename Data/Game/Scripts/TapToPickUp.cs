using System;
using OrdelEngine;

// An item the player takes by a tap: the tap tells its puzzle item to go
// into the inventory, by the message the item answers. The graph hears of
// it from the item (its Triggered, and its Event once the notice is gone).
public class TapToPickUp : TappedItem
{
    protected override void OnTapped(object sender, EventArgs args)
    {
        gameObject.SendMessage(PuzzleItemExtra.kPickUpMessage);
    }
}
