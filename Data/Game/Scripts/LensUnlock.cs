using System;
using OrdelEngine;

// Unlocks a goggles entry when its object's puzzle item triggers (the
// drawer, whose opening shows the moon lens), once the goggles are found.
public class LensUnlock : MonoBehaviour
{
    public string entry = "Moon";
    PuzzleItem item;

    void Start()
    {
        item = GetComponent<PuzzleItem>();
        item.Triggered += OnTriggered;
    }

    void OnDestroy()
    {
        if (item != null)
            item.Triggered -= OnTriggered;
    }

    void OnTriggered(object sender, EventArgs args)
    {
        Goggles goggles = Goggles.instance;
        if (goggles != null && goggles.acquired)
            goggles.ShowEntry(entry, null);
    }
}
