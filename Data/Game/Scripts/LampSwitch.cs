using System;
using OrdelEngine;

// The one-room level's lamp, as a graph would drive it: a tap on its puzzle
// item switches its glow on or off, triggers or untriggers the item and asks
// for a save.
public class LampSwitch : TappedItem
{
    public VisibilityToggle glow;

    protected override void OnTapped(object sender, EventArgs args)
    {
        bool on = !glow.visible;
        glow.SetVisible(on);
        if (on)
            item.RaiseTriggered();
        else
            item.RaiseUntriggered();
        SaveGameManager.instance.RequestSave();
        Debug.Log(on ? "Lamp: on" : "Lamp: off");
    }
}
