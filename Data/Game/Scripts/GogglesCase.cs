using System;
using OrdelEngine;

// The case the goggles lie in: a tap gives the player the goggles (their
// notice, then the sun lens's), takes the case out of play and saves.
public class GogglesCase : TappedItem
{
    public VisibilityToggle shown;
    public string firstEntry = "Sun";

    protected override void OnTapped(object sender, EventArgs args)
    {
        Goggles goggles = Goggles.instance;
        if (goggles == null || goggles.acquired)
            return;
        if (shown != null)
            shown.SetVisible(false);
        item.SetState(PuzzleItem.kDisabled);
        goggles.Acquire(delegate { goggles.ShowEntry(firstEntry, null); });
        SaveGameManager.instance.RequestSave();
        Debug.Log("Goggles: found");
    }
}
