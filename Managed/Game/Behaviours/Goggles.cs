using System.Collections.Generic;
using OrdelEngine;

// The goggles the player finds and then puts on and takes off: while on,
// the camera image is drawn through a lens and the scene's hidden layer
// shows. One per level.
//
// The main road's part is here: the singleton, the on flag the tap filter
// and the view points read, the view parameter the view points hand it and
// its saved record. The lens, its entries, the switching and the events
// come with the inventory and the HUD.
public class Goggles : SavableBehaviour
{
    // The lens materials' view parameter.
    public const string kViewProperty = "_ViewParameter";

    public static Goggles instance;

    public Material baseMaterial;
    public bool acquired;
    public float ambientFactor = 0.2f;
    public int selected = -1;
    public bool on;
    public float viewParameter = 1f;

    void Awake()
    {
        GameUtil.Assert(instance == null, "Goggles: a second pair of goggles in the level");
        instance = this;
    }

    void OnDestroy()
    {
        if (instance == this)
            instance = null;
    }

    public bool IsOn
    {
        get { return on; }
    }

    public void SetViewParameter(float value)
    {
        viewParameter = value;
        if (baseMaterial != null)
            baseMaterial.SetFloat(kViewProperty, value);
    }

    public override SavableState CreateState()
    {
        return new GogglesState();
    }

    public override void SaveState(SavableState state)
    {
        GogglesState saved = state as GogglesState;
        if (saved == null)
            return;
        saved.acquired = acquired;
        saved.selected = selected;
    }

    public override void RestoreState(SavableState state, int version)
    {
        GogglesState saved = state as GogglesState;
        if (saved == null)
            return;
        acquired = saved.acquired;
        selected = saved.selected;
    }
}

public class GogglesState : SavableState
{
    public List<string> unlockedNames = new List<string>();
    public bool acquired;
    public int selected = -1;
}
