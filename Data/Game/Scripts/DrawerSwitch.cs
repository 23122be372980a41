using System;
using OrdelEngine;

// The one-room level's drawer: a tap on it (from the desk's view) slides it
// open, takes it out of play, triggers it, unlocks the shelf's view and asks
// for a save.
public class DrawerSwitch : TappedItem
{
    public ViewPoint unlocks;
    public float travel = 0.4f;

    protected override void OnTapped(object sender, EventArgs args)
    {
        transform.localPosition = transform.localPosition - Vector3.forward * travel;
        item.SetState(PuzzleItem.kDisabled);
        item.RaiseTriggered();
        if (unlocks != null)
            unlocks.Unlock();
        SaveGameManager.instance.RequestSave();
        Debug.Log("Drawer: opened");
    }
}
