using System;
using OrdelEngine;

// A collectable the player picks up with a tap: the tap tells its puzzle
// item to go into the inventory (by the message the item answers), which
// also triggers the item for the graphs that wait on it.
public class TapPickUp : TappedItem
{
    protected override void OnTapped(object sender, EventArgs args)
    {
        gameObject.SendMessage(PuzzleItemExtra.kPickUpMessage);
    }
}
