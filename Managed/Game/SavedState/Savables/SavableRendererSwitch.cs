using OrdelEngine;

// Whether its object's renderer draws, kept in the saved game: a graph that
// switches a renderer on or off by itself (not through a visibility toggle)
// leaves that choice here, so a restored level draws what the played one did.
public class SavableRendererSwitch : SavableBehaviour<SavableRendererSwitchState>
{
    protected override void Save(SavableRendererSwitchState saved)
    {
        saved.shown = renderer != null && renderer.enabled;
    }

    protected override void Restore(SavableRendererSwitchState saved, SavedRecordCheck check)
    {
        if (renderer != null)
            renderer.enabled = saved.shown;
    }
}

public class SavableRendererSwitchState : SavableState
{
    public bool shown;
}
