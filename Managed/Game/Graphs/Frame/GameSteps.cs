using System;
using OrdelEngine;

// Steps over the game's nodes (OrdelGameNodes), one class a node family:
// each keeps the node's constant inputs and its target slots, fills the
// target array, calls the entry and records the call. A node that reports
// later (Out, Finished, Shown...) takes the flow of that event by its On...
// method, which the graph calls from its constructor.

// A puzzle item's state (0, 1 or 2) on each target.
public sealed class StateStep : NodeStep<SetPuzzleItemRegisteredNode>
{
    public int State;

    internal StateStep(GraphFrame frame, string label, int state, Slot[] targets) : base(frame, label, targets)
    {
        State = state;
    }

    public void Run()
    {
        GameObject[] targets = Fill();
        Called("Execute");
        try { Node.Execute(targets, State); } catch (Exception e) { Failed(e); }
    }
}

// A puzzle item's (else a view point's) registration on each target.
public sealed class RegisterStep : NodeStep<SetItemRegisteredNode>
{
    public bool Registered;

    internal RegisterStep(GraphFrame frame, string label, bool registered, Slot[] targets) : base(frame, label, targets)
    {
        Registered = registered;
    }

    public void Run()
    {
        GameObject[] targets = Fill();
        Called("Execute");
        try { Node.Execute(targets, Registered); } catch (Exception e) { Failed(e); }
    }
}

// Each target's view point unlocked.
public sealed class ViewPointStep : NodeStep<ViewPointCallNode>
{
    internal ViewPointStep(GraphFrame frame, string label, Slot[] targets) : base(frame, label, targets)
    {
    }

    public void Run()
    {
        GameObject[] targets = Fill();
        Called("Execute");
        try { Node.Execute(targets); } catch (Exception e) { Failed(e); }
    }
}

// Each target's inventory item picked up; Out when the player has taken it.
public sealed class PickUpStep : NodeStep<PickUpItemNode>
{
    public bool Silent;

    internal PickUpStep(GraphFrame frame, string label, bool silent, Slot[] targets) : base(frame, label, targets)
    {
        Silent = silent;
    }

    public void Run()
    {
        GameObject[] targets = Fill();
        Called("Execute");
        try { Node.Execute(targets, Silent); } catch (Exception e) { Failed(e); }
    }

    public PickUpStep OnOut(Action flow)
    {
        OnPlain("Out", (n, h) => n.Out += h, (n, h) => n.Out -= h, flow);
        return this;
    }
}

// Each target's inventory item taken out of the inventory.
public sealed class RemoveStep : NodeStep<RemoveItemNode>
{
    internal RemoveStep(GraphFrame frame, string label, Slot[] targets) : base(frame, label, targets)
    {
    }

    public void Run()
    {
        GameObject[] targets = Fill();
        Called("Execute");
        try { Node.Execute(targets); } catch (Exception e) { Failed(e); }
    }
}

// The text written as each target item's name (the key matches compare).
public sealed class ItemNameStep : NodeStep<SetComponentValueNode>
{
    public string Value;

    internal ItemNameStep(GraphFrame frame, string label, string value, Slot[] targets) : base(frame, label, targets)
    {
        Value = value;
    }

    public void Run()
    {
        GameObject[] targets = Fill();
        Called("Execute");
        try { Node.Execute(targets, Value); } catch (Exception e) { Failed(e); }
    }
}

// The targets shown, hidden or flipped through their visibility toggles;
// Shown, Hidden and Toggled follow each entry at once.
public sealed class VisibilityStep : NodeStep<SetVisibilityNode>
{
    internal VisibilityStep(GraphFrame frame, string label, Slot[] targets) : base(frame, label, targets)
    {
    }

    public void Show()
    {
        GameObject[] targets = Fill();
        Called("Show");
        try { Node.Show(targets); } catch (Exception e) { Failed(e); }
    }

    public void Hide()
    {
        GameObject[] targets = Fill();
        Called("Hide");
        try { Node.Hide(targets); } catch (Exception e) { Failed(e); }
    }

    public void Toggle()
    {
        GameObject[] targets = Fill();
        Called("Toggle");
        try { Node.Toggle(targets); } catch (Exception e) { Failed(e); }
    }

    // The node's three events, in its order: Shown (by Show), Hidden (by
    // Hide), Toggled (by Toggle).
    public VisibilityStep On(Action shown, Action hidden, Action toggled)
    {
        OnPlain("Shown", (n, h) => n.Event1 += h, (n, h) => n.Event1 -= h, shown);
        OnPlain("Hidden", (n, h) => n.Out += h, (n, h) => n.Out -= h, hidden);
        OnPlain("Toggled", (n, h) => n.Toggled += h, (n, h) => n.Toggled -= h, toggled);
        return this;
    }
}

// A scene animation on the targets, kept in their records, holding the
// input lock while it plays when asked to; Finished from its update.
public sealed class SceneAnimationStep : NodeStep<PlaySceneAnimationNode>
{
    public string Clip;
    public float Speed;
    public int WrapMode;
    public bool StopOthers;
    public bool HoldInput;

    internal SceneAnimationStep(GraphFrame frame, string label, string clip, float speed, bool holdInput, Slot[] targets)
        : base(frame, label, targets)
    {
        Clip = clip;
        Speed = speed;
        StopOthers = true;
        HoldInput = holdInput;
        frame.AddUpdate(label, Node.Update);
    }

    public void Run()
    {
        GameObject[] targets = Fill();
        Called("Execute");
        try { Node.Execute(targets, Clip, Speed, (OrdelEngine.WrapMode)WrapMode, StopOthers, HoldInput); } catch (Exception e) { Failed(e); }
    }

    public SceneAnimationStep OnFinished(Action flow)
    {
        OnPlain("Finished", (n, h) => n.Finished += h, (n, h) => n.Finished -= h, flow);
        return this;
    }
}

// A caption line (the list's next value; an empty list clears the caption).
public sealed class CaptionStep : NodeStep<CycleValueNode>
{
    public readonly string[] Values;
    public bool Random;
    public bool UseSeconds;
    public float Seconds;
    public bool PassOn;

    internal CaptionStep(GraphFrame frame, string label, string[] values, bool useSeconds, float seconds)
        : base(frame, label, null)
    {
        Values = values;
        UseSeconds = useSeconds;
        Seconds = seconds;
    }

    public void Run()
    {
        Called("Execute");
        try { Node.Execute(Values, Random, UseSeconds, Seconds, PassOn); } catch (Exception e) { Failed(e); }
    }
}

// A timed notice through the delayed-activation service; Out when it closed.
public sealed class DelayedCallStep : NodeStep<DelayedCallNode>
{
    public string Key;
    public float Seconds;
    public int Mode;

    internal DelayedCallStep(GraphFrame frame, string label, string key, float seconds, int mode) : base(frame, label, null)
    {
        Key = key;
        Seconds = seconds;
        Mode = mode;
    }

    public void Run()
    {
        Called("Execute");
        try { Node.Execute(Key, Seconds, Mode); } catch (Exception e) { Failed(e); }
    }

    public DelayedCallStep OnOut(Action flow)
    {
        OnPlain("Out", (n, h) => n.Out += h, (n, h) => n.Out -= h, flow);
        return this;
    }
}

// The overlay host shown; Out once it is done.
public sealed class OverlayStep : NodeStep<OverlayEventNode>
{
    internal OverlayStep(GraphFrame frame, string label) : base(frame, label, null)
    {
    }

    public void Run()
    {
        Called("Execute");
        try { Node.Execute(); } catch (Exception e) { Failed(e); }
    }

    public OverlayStep OnOut(Action flow)
    {
        OnPlain("Out", (n, h) => n.Out += h, (n, h) => n.Out -= h, flow);
        return this;
    }
}

// The HUD's overlay set: a target item's name when the component slot holds
// one, and the options that are true switched on.
public sealed class SetOverlayStep : NodeStep<SetOverlayNode>
{
    public bool Flag;
    public readonly ComponentSlot<InventoryItem> Item;
    public bool FirstOption;
    public bool SecondOption;
    public string Text = "";

    internal SetOverlayStep(GraphFrame frame, string label, bool flag, ComponentSlot<InventoryItem> item, bool first,
                            bool second) : base(frame, label, null)
    {
        Flag = flag;
        Item = item;
        FirstOption = first;
        SecondOption = second;
    }

    public void Run()
    {
        InventoryItem item = Item != null ? Item.Component : null;
        Called("Execute");
        try { Node.Execute(Flag, item != null ? item.gameObject : null, FirstOption, SecondOption, Text); } catch (Exception e) { Failed(e); }
    }
}

public sealed class ClearOverlayStep : NodeStep<ClearOverlayNode>
{
    internal ClearOverlayStep(GraphFrame frame, string label) : base(frame, label, null)
    {
    }

    public void Run()
    {
        Called("Execute");
        try { Node.Execute(); } catch (Exception e) { Failed(e); }
    }
}

// The goggles' prompt (no entry) or their watch for an entry; Out when they
// call back.
public sealed class GogglesWatchStep : NodeStep<GogglesWatchNode>
{
    public string Entry;

    internal GogglesWatchStep(GraphFrame frame, string label, string entry) : base(frame, label, null)
    {
        Entry = entry;
    }

    public void Run()
    {
        Called("Execute");
        try { Node.Execute(Entry); } catch (Exception e) { Failed(e); }
    }

    public GogglesWatchStep OnOut(Action flow)
    {
        OnPlain("Out", (n, h) => n.Out += h, (n, h) => n.Out -= h, flow);
        return this;
    }
}

public sealed class ViewResetStep : NodeStep<ViewResetNode>
{
    internal ViewResetStep(GraphFrame frame, string label) : base(frame, label, null)
    {
    }

    public void Run()
    {
        Called("Execute");
        Frame.Trace.Add(GraphTrace.Kind.View, Label, "reset");
        try { Node.Execute(); } catch (Exception e) { Failed(e); }
    }
}

// A checkpoint reached, then a save requested.
public sealed class CheckpointStep : NodeStep<CheckpointNode>
{
    public string Name;

    internal CheckpointStep(GraphFrame frame, string label, string name) : base(frame, label, null)
    {
        Name = name;
    }

    public void Run()
    {
        Called("Execute");
        Frame.Trace.Add(GraphTrace.Kind.Checkpoint, Name, null);
        Frame.Trace.Add(GraphTrace.Kind.Save, Label, null);
        try { Node.Execute(Name); } catch (Exception e) { Failed(e); }
    }
}

// The graphs do this node's work in place (RequestSave of the frame); its
// driver is here for the graphs that call it.
public sealed class RequestSaveStep : NodeStep<RequestSaveNode>
{
    internal RequestSaveStep(GraphFrame frame, string label) : base(frame, label, null)
    {
    }

    public void Run()
    {
        Called("Execute");
        Frame.Trace.Add(GraphTrace.Kind.Save, Label, null);
        try { Node.Execute(); } catch (Exception e) { Failed(e); }
    }
}

public sealed class MusicStep : NodeStep<PersistentAudioPlayNode>
{
    public string Track;

    internal MusicStep(GraphFrame frame, string label, string track) : base(frame, label, null)
    {
        Track = track;
    }

    public void Run()
    {
        Called("Execute");
        try { Node.Execute(Track); } catch (Exception e) { Failed(e); }
    }
}

// Whether a dropped object is the one expected (and carries the name, when
// one is given): Matched, then PartlyMatched. The object comes from an
// argument slot, the expected one from a slot; both are brought up to date.
public sealed class MatchStep : NodeStep<MatchComponentNode>
{
    public readonly Slot Dropped;
    public readonly Slot Expected;
    public string Name;

    internal MatchStep(GraphFrame frame, string label, Slot dropped, Slot expected, string name) : base(frame, label, null)
    {
        Dropped = dropped;
        Expected = expected;
        Name = name;
    }

    public bool Matched
    {
        get { return Node.Matched; }
    }

    public bool PartlyMatched
    {
        get { return Node.PartlyMatched; }
    }

    public void Run()
    {
        GameObject item = Dropped.Sync();
        GameObject reference = Expected.Sync();
        Called("Execute");
        try { Node.Execute(item, reference, Name); } catch (Exception e) { Failed(e); }
    }
}

// The camera control's touches on or off, done in place: the control-disabled
// flag of every camera control is the negation of Enabled.
public sealed class CameraControlStep : NodeStep<SetCameraControlNode>
{
    public bool Enabled;

    internal CameraControlStep(GraphFrame frame, string label, bool enabled) : base(frame, label, null)
    {
        Enabled = enabled;
    }

    public void Run()
    {
        Called(Enabled ? "On" : "Off");
        ControlManagerBase.SetInputEnabled(Enabled);
    }
}

public abstract partial class GraphFrame
{
    protected StateStep State(int number, int state, params Slot[] targets)
    {
        return new StateStep(this, NodeLabel(number), state, targets);
    }

    protected RegisterStep Register(int number, params Slot[] targets)
    {
        return new RegisterStep(this, NodeLabel(number), true, targets);
    }

    protected ViewPointStep UnlockViews(int number, params Slot[] targets)
    {
        return new ViewPointStep(this, NodeLabel(number), targets);
    }

    protected PickUpStep PickUp(int number, params Slot[] targets)
    {
        return new PickUpStep(this, NodeLabel(number), false, targets);
    }

    protected RemoveStep RemoveItem(int number, params Slot[] targets)
    {
        return new RemoveStep(this, NodeLabel(number), targets);
    }

    protected ItemNameStep ItemName(int number, string value, params Slot[] targets)
    {
        return new ItemNameStep(this, NodeLabel(number), value, targets);
    }

    protected VisibilityStep Visibility(int number, params Slot[] targets)
    {
        return new VisibilityStep(this, NodeLabel(number), targets);
    }

    protected SceneAnimationStep SceneAnimation(int number, string clip, float speed, bool holdInput, params Slot[] targets)
    {
        return new SceneAnimationStep(this, NodeLabel(number), clip, speed, holdInput, targets);
    }

    // A caption that shows one line and keeps it (use-seconds, 0 seconds),
    // or for its seconds.
    protected CaptionStep Caption(int number, string line, float seconds = 0f)
    {
        return new CaptionStep(this, NodeLabel(number), new string[] {line}, true, seconds);
    }

    // A caption of an empty list: it clears the caption display.
    protected CaptionStep ClearCaption(int number, bool useSeconds)
    {
        return new CaptionStep(this, NodeLabel(number), new string[0], useSeconds, 0f);
    }

    protected DelayedCallStep DelayedCall(int number, string key, float seconds, int mode)
    {
        return new DelayedCallStep(this, NodeLabel(number), key, seconds, mode);
    }

    protected OverlayStep Overlay(int number)
    {
        return new OverlayStep(this, NodeLabel(number));
    }

    protected SetOverlayStep SetOverlay(int number, bool flag, ComponentSlot<InventoryItem> target, bool first, bool second)
    {
        return new SetOverlayStep(this, NodeLabel(number), flag, target, first, second);
    }

    protected ClearOverlayStep ClearOverlay(int number)
    {
        return new ClearOverlayStep(this, NodeLabel(number));
    }

    protected GogglesWatchStep GogglesWatch(int number, string entry)
    {
        return new GogglesWatchStep(this, NodeLabel(number), entry);
    }

    protected ViewResetStep ViewReset(int number)
    {
        return new ViewResetStep(this, NodeLabel(number));
    }

    protected CheckpointStep Checkpoint(int number, string name)
    {
        return new CheckpointStep(this, NodeLabel(number), name);
    }

    protected RequestSaveStep RequestSaveNode(int number)
    {
        return new RequestSaveStep(this, NodeLabel(number));
    }

    protected MusicStep Music(int number, string track)
    {
        return new MusicStep(this, NodeLabel(number), track);
    }

    protected MatchStep Match(int number, Slot dropped, Slot expected, string name)
    {
        return new MatchStep(this, NodeLabel(number), dropped, expected, name);
    }

    protected CameraControlStep CameraControl(int number, bool enabled)
    {
        return new CameraControlStep(this, NodeLabel(number), enabled);
    }

    // The work of a request-save node done in place: the save manager's
    // save-requested flag set (skipped, with one message, without one).
    protected void RequestSave(string workOf)
    {
        SaveGameManager saves = SaveGameManager.instance;
        if (saves == null)
        {
            Skipped("request a save (" + workOf + ")", "there is no save manager");
            return;
        }
        Trace.Add(GraphTrace.Kind.Save, workOf, null);
        saves.saveRequested = true;
    }
}
