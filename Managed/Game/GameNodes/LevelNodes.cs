using System;
using OrdelEngine;

// Nodes that save the game, report checkpoints, end the level, put the view
// back and switch the camera's gestures.

// Asks the save manager for a save; it writes the game on its next pass.
public class RequestSaveNode : ActionNode
{
    private bool warnedNoSaves;

    public void Execute()
    {
        SaveGameManager saves = GameSingletons.Saves(ref warnedNoSaves, "RequestSaveNode");
        if (saves != null)
            saves.RequestSave();
    }
}

// Reports a named checkpoint (none for an empty name), then asks for a save.
public class CheckpointNode : ActionNode
{
    private bool warnedNoSaves;

    public void Execute(string checkpoint)
    {
        if (!string.IsNullOrEmpty(checkpoint))
            BetaTestCheckpoint.ReportCheckpoint(checkpoint);
        SaveGameManager saves = GameSingletons.Saves(ref warnedNoSaves, "CheckpointNode");
        if (saves != null)
            saves.RequestSave();
    }
}

// Reports the checkpoint and nothing more.
public class ReportCheckpointNode : ActionNode
{
    public void Execute(string checkpoint)
    {
        BetaTestCheckpoint.ReportCheckpoint(checkpoint);
    }
}

// What the nodes that make one call on the view manager share.
public abstract class ViewManagerCallNode : ActionNode
{
    private bool warnedNoViews;

    public void Execute()
    {
        ViewManager views = GameSingletons.Views(ref warnedNoViews, GetType().Name);
        if (views != null)
            Call(views);
    }

    protected abstract void Call(ViewManager views);
}

// The end of the level: its end panel, and its final view when it has one.
public class CompleteLevelNode : ViewManagerCallNode
{
    protected override void Call(ViewManager views) { views.CompleteLevel(); }
}

// Back to the home camera's free orbit.
public class ViewResetNode : ViewManagerCallNode
{
    protected override void Call(ViewManager views) { views.ResetView(); }
}

public class ViewManagerResetNode : ViewManagerCallNode
{
    protected override void Call(ViewManager views) { views.Restart(); }
}

// The camera control's touch gestures on or off, for every camera control.
public class SetCameraControlNode : ActionNode
{
    public void Execute(bool enabled)
    {
        ControlManagerBase.GesturesEnabled = enabled;
    }
}
