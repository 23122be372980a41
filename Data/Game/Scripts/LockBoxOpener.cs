using System;
using OrdelEngine;

// The lock box on the table, as a graph would drive it: the key placed in
// it triggers it, saves the room and, after the banner that says the box is
// open, finishes the level.
public class LockBoxOpener : MonoBehaviour
{
    public string banner = "banner unlocked";
    PuzzleItemReceptacle box;

    void Start()
    {
        box = GetComponent<PuzzleItemReceptacle>();
        box.ItemPlaced += OnPlaced;
    }

    void OnDestroy()
    {
        if (box != null)
            box.ItemPlaced -= OnPlaced;
    }

    void OnPlaced(object sender, EventArgs args)
    {
        box.RaiseTriggered();
        SaveGameManager.instance.RequestSave();
        Debug.Log("Lock box: the key is in");
        DelayedActivator.instance.Schedule(banner, OnBannerClosed, 0.5f, 0);
    }

    void OnBannerClosed()
    {
        Debug.Log("Lock box: open");
        ViewManager.instance.FinishLevel();
    }
}
