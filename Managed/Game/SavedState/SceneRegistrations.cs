using System;
using System.Collections.Generic;
using OrdelEngine;

// What the level's managers hold of its objects, in words, for whoever
// holds a restored level against the one that was played (a walkthrough
// resumed from a checkpoint): the classes of an object's savables that the
// save manager registered, the view the view manager holds current, and
// the objects the hint registry lists, the inventory's items.
public static class SceneRegistrations
{
    // Where the player stands, which a restored level does not keep (it
    // starts at home): the current view, and the views it links to, whose
    // colliders are live while it is current.
    public const string kCurrentView = "current view";
    public const string kViewLink = "view link";
    // Shown for a moment, with everything under it: not compared.
    public const string kPassing = "passing";
    // A knob still coasting, or a slider let go and gliding onto its notch:
    // where its collider is now is motion, not state.
    public const string kTurning = "turning";

    // Pairs of a game object and its words.
    public static object[] List()
    {
        Dictionary<GameObject, List<string>> words = new Dictionary<GameObject, List<string>>();
        SaveGameManager saves = SaveGameManager.instance;
        if (saves != null)
        {
            List<SavableBehaviour> registered = saves.Registered;
            for (int i = 0; i < registered.Count; ++i)
            {
                if (registered[i] != null)
                    Add(words, registered[i].gameObject, "saved " + registered[i].GetType().Name);
            }
        }
        ViewManager views = ViewManager.instance;
        ViewPoint current = views != null ? views.currentView : null;
        if (current != null)
        {
            Add(words, current.gameObject, kCurrentView);
            for (int i = 0; i < current.links.Count; ++i)
            {
                if (current.links[i] != null)
                    Add(words, current.links[i].gameObject, kViewLink);
            }
        }
        InventoryManager inventory = InventoryManager.instance;
        if (inventory != null)
        {
            for (int i = 0; i < inventory.held.Count; ++i)
            {
                if (inventory.held[i] != null)
                    Add(words, inventory.held[i].gameObject, "held");
            }
        }
        ActiveObjectRegistry hints = ActiveObjectRegistry.instance;
        if (hints != null)
        {
            for (int i = 0; i < hints.records.Count; ++i)
            {
                if (hints.records[i] != null && hints.records[i].gameObject != null)
                    Add(words, hints.records[i].gameObject, "hints");
            }
        }
        AddPassing(words);
        OrdelEngine.Object[] knobs = OrdelEngine.Object.FindObjectsOfType(typeof(PuzzleItemSecondBase));
        for (int i = 0; i < knobs.Length; ++i)
        {
            PuzzleItemSecondBase knob = (PuzzleItemSecondBase)knobs[i];
            if (knob != null && knob.velocity != 0f)
                Add(words, knob.gameObject, kTurning);
        }
        OrdelEngine.Object[] sliders = OrdelEngine.Object.FindObjectsOfType(typeof(PuzzleItemNotchedSlider));
        for (int i = 0; i < sliders.Length; ++i)
        {
            PuzzleItemNotchedSlider slider = (PuzzleItemNotchedSlider)sliders[i];
            if (slider != null && slider.IsGliding())
                Add(words, slider.gameObject, kTurning);
        }
        object[] pairs = new object[words.Count * 2];
        int at = 0;
        foreach (KeyValuePair<GameObject, List<string>> entry in words)
        {
            entry.Value.Sort(StringComparer.Ordinal);
            pairs[at++] = entry.Key;
            pairs[at++] = string.Join(", ", entry.Value.ToArray());
        }
        return pairs;
    }

    // What the HUD and the overlays show for a moment, with what is under
    // them: a pick-up notice, a caption, a banner, a message, the fader. A
    // level restored brings none of it back, and needs none.
    static void AddPassing(Dictionary<GameObject, List<string>> words)
    {
        HudController hud = HudController.instance;
        if (hud != null)
        {
            Add(words, hud.captionRoot, kPassing);
            Add(words, hud.notice != null ? hud.notice.gameObject : null, kPassing);
        }
        Add(words, ScreenFader.instance != null ? ScreenFader.instance.gameObject : null, kPassing);
        DelayedActivator banners = DelayedActivator.instance;
        Add(words, banners != null && banners.banner != null ? banners.banner.gameObject : null, kPassing);
        MessagePictureOverlay messages = MessagePictureOverlay.instance;
        Add(words, messages != null && messages.picture != null ? messages.picture.gameObject : null, kPassing);
    }

    static void Add(Dictionary<GameObject, List<string>> words, GameObject target, string word)
    {
        if (target == null)
            return;
        List<string> list;
        if (!words.TryGetValue(target, out list))
        {
            list = new List<string>();
            words.Add(target, list);
        }
        list.Add(word);
    }
}
