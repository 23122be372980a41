using System;
using System.Collections.Generic;
using OrdelEngine;

// The forms the first room's two large graphs are written in while they
// move onto relay tables: flows as methods that run steps one by one, node
// events and hooks that call those methods, and slots by object number.
// Nothing else uses them.
public abstract partial class GraphFrame
{
    // Slots of the scene objects by their numbers ("O10"): each object's
    // slots in the order they were declared.
    private readonly Dictionary<int, List<Slot>> slotsOfObject = new Dictionary<int, List<Slot>>();

    protected Slot HeadOf(int number)
    {
        return Keep(number, Head("O" + number));
    }

    protected Slot PairOf(int number, params Hook[] hooks)
    {
        return Keep(number, Pair("O" + number, hooks));
    }

    protected ComponentSlot<T> ComponentOf<T>(int number) where T : Component
    {
        return ComponentOf<T>("O" + number);
    }

    // The k-th slot (from 0) declared for object O<number>.
    protected Slot Of(int number, int k)
    {
        return slotsOfObject[number][k];
    }

    private Slot Keep(int number, Slot slot)
    {
        List<Slot> slots;
        if (!slotsOfObject.TryGetValue(number, out slots))
            slotsOfObject[number] = slots = new List<Slot>();
        slots.Add(slot);
        return slot;
    }

    // A hook's entry that runs a method.
    private Entry CodeEntry(Action flow)
    {
        Entry entry = SceneEntry(null);
        entry.Code = flow;
        return entry;
    }

    protected Hook Triggered(Action flow)
    {
        Entry entry = CodeEntry(flow);
        EventHandler<EventArgs> handler = (sender, args) => entry.Enter();
        return EventNodeHook(Event<PuzzleItemTriggeredEvent, EventHandler<EventArgs>>(
            "Triggered", entry, (c, h) => c.Triggered += h, (c, h) => c.Triggered -= h, handler));
    }

    protected Hook Tapped(Action flow)
    {
        Entry entry = CodeEntry(flow);
        EventHandler<EventArgs> handler = (sender, args) => entry.Enter();
        return EventNodeHook(Event<PuzzleItemTappedEvent, EventHandler<EventArgs>>(
            "Tapped", entry, (c, h) => c.Tapped += h, (c, h) => c.Tapped -= h, handler));
    }

    protected Hook Received(Action flow)
    {
        Entry entry = CodeEntry(flow);
        EventHandler<EventArgs> handler = (sender, args) => entry.Enter();
        return EventNodeHook(Event<InventoryReceiverEvent, EventHandler<EventArgs>>(
            "Received", entry, (c, h) => c.Received += h, (c, h) => c.Received -= h, handler));
    }

    protected Hook OneShot(Action flow)
    {
        Entry entry = CodeEntry(flow);
        EventHandler<EventArgs> handler = (sender, args) => entry.Enter();
        return EventNodeHook(Event<kSplice_OneShotEvent, EventHandler<EventArgs>>(
            "Fired", entry, (c, h) => c.Fired += h, (c, h) => c.Fired -= h, handler));
    }

    protected Hook Dropped(Action<GameObject> copy, Action flow, Action<GameObject> copyAlt)
    {
        Entry dropped = CodeEntry(flow);
        Entry droppedAlt = CodeEntry(null);
        EventHandler<InventoryDroppedOnReceiverEvent.ItemDroppedEventArgs> onDropped = (sender, args) =>
        {
            copy(args != null ? args.DroppedObject : null);
            dropped.Enter();
        };
        EventHandler<InventoryDroppedOnReceiverEvent.ItemDroppedEventArgs> onDroppedAlt = (sender, args) =>
        {
            copyAlt(args != null ? args.DroppedObject : null);
            droppedAlt.Enter();
        };
        return EventNodeHook(
            Event<InventoryDroppedOnReceiverEvent, EventHandler<InventoryDroppedOnReceiverEvent.ItemDroppedEventArgs>>(
                "ItemDropped", dropped, (c, h) => c.ItemDropped += h, (c, h) => c.ItemDropped -= h, onDropped),
            Event<InventoryDroppedOnReceiverEvent, EventHandler<InventoryDroppedOnReceiverEvent.ItemDroppedEventArgs>>(
                "ItemDroppedAlt", droppedAlt, (c, h) => c.ItemDroppedAlt += h, (c, h) => c.ItemDroppedAlt -= h, onDroppedAlt));
    }

    protected Hook ViewPointEvents(Action entered, Action exited)
    {
        Entry enteredEntry = CodeEntry(entered);
        Entry exitedEntry = CodeEntry(exited);
        EventHandler onEntered = (sender, args) => enteredEntry.Enter();
        EventHandler onExited = (sender, args) => exitedEntry.Enter();
        return ComponentHook(
            Event<ViewPoint, EventHandler>("Entered", enteredEntry, (c, h) => c.Entered += h, (c, h) => c.Entered -= h, onEntered),
            Event<ViewPoint, EventHandler>("Exited", exitedEntry, (c, h) => c.Exited += h, (c, h) => c.Exited -= h, onExited));
    }

    protected Hook GogglesEvents(Action<string> copy, Action switchedOn, Action switchedOff, Action entryShown, Action entryHidden)
    {
        return ComponentHook(CodeGogglesEvent("SwitchedOn", copy, switchedOn, (c, h) => c.SwitchedOn += h, (c, h) => c.SwitchedOn -= h),
                             CodeGogglesEvent("SwitchedOff", copy, switchedOff, (c, h) => c.SwitchedOff += h,
                                              (c, h) => c.SwitchedOff -= h),
                             CodeGogglesEvent("EntryShown", copy, entryShown, (c, h) => c.EntryShown += h,
                                              (c, h) => c.EntryShown -= h),
                             CodeGogglesEvent("EntryHidden", copy, entryHidden, (c, h) => c.EntryHidden += h,
                                              (c, h) => c.EntryHidden -= h));
    }

    private HookEvent<Goggles> CodeGogglesEvent(string name, Action<string> copy, Action flow,
                                                Action<Goggles, Goggles.GoggleEventHandler> add,
                                                Action<Goggles, Goggles.GoggleEventHandler> remove)
    {
        Entry entry = CodeEntry(flow);
        Goggles.GoggleEventHandler handler = (sender, args) =>
        {
            copy(args != null ? args.name : null);
            entry.Enter();
        };
        return Event(name, entry, add, remove, handler);
    }

    protected Hook Examination(Action<GameObject> copy, Action examined, Action ended)
    {
        Entry examinedEntry = CodeEntry(examined);
        Entry endedEntry = CodeEntry(ended);
        InventoryManager.ExaminedHandler onExamined = (sender, args) =>
        {
            copy(args != null ? args.item : null);
            examinedEntry.Enter();
        };
        InventoryManager.ExaminedHandler onEnded = (sender, args) =>
        {
            copy(args != null ? args.item : null);
            endedEntry.Enter();
        };
        return ComponentHook(
            Event<InventoryManager, InventoryManager.ExaminedHandler>(
                "ItemExamined", examinedEntry, (c, h) => c.ItemExamined += h, (c, h) => c.ItemExamined -= h, onExamined),
            Event<InventoryManager, InventoryManager.ExaminedHandler>(
                "ExaminationEnded", endedEntry, (c, h) => c.ExaminationEnded += h, (c, h) => c.ExaminationEnded -= h, onEnded));
    }

    // Nodes in the first graphs' shapes.
    protected SoundStep Sound(string label, params Slot[] targets)
    {
        return new SoundStep(this, label, null, 1f, false, targets);
    }

    protected AnimationStep Animation(string label, string clip, float speed, params Slot[] targets)
    {
        return new AnimationStep(this, label, clip, speed, 0, true, targets);
    }

    protected SceneAnimationStep SceneAnimation(string label, string clip, float speed, bool holdInput, params Slot[] targets)
    {
        return new SceneAnimationStep(this, label, clip, speed, 0, true, holdInput, targets);
    }

    protected CompareTextStep CompareText(string label, string b)
    {
        return new CompareTextStep(this, label, null, b);
    }

    protected SetBoolStep SetBool(string label)
    {
        return new SetBoolStep(this, label, null);
    }

    protected BranchStep Branch(string label)
    {
        return new BranchStep(this, label, null);
    }

    protected RegisterStep Register(string label, params Slot[] targets)
    {
        return new RegisterStep(this, label, true, targets);
    }

    protected ViewPointStep UnlockViews(string label, params Slot[] targets)
    {
        return new ViewPointStep(this, label, targets);
    }

    protected PickUpStep PickUp(string label, params Slot[] targets)
    {
        return new PickUpStep(this, label, false, targets);
    }

    protected RequestSaveStep RequestSaveNode(string label)
    {
        return new RequestSaveStep(this, label);
    }

    // An inline save under the label of the work it stands for.
    protected void SaveNow(string workOf)
    {
        new SaveRequestStep(this, workOf).Run();
    }
}

// Node events that call a method, in the first graphs' shapes.
public static class FirstGraphEvents
{
    public static T OnOut<T>(this T step, Action flow) where T : NodeStep
    {
        return Code(step, "Out", flow);
    }

    public static T OnFinished<T>(this T step, Action flow) where T : NodeStep
    {
        return Code(step, "Finished", flow);
    }

    public static VisibilityStep OnShown(this VisibilityStep step, Action shown)
    {
        return Code(step, "Event1", shown);
    }

    public static DelayStep Then(this DelayStep step, Action started, Action done)
    {
        step.StartedCode = started;
        step.DoneCode = done;
        return step;
    }

    private static T Code<T>(T step, string nodeEvent, Action flow) where T : NodeStep
    {
        if (flow != null)
            step.Frame.FindNodeEvent(step.Record, nodeEvent).Entry.Code = flow;
        return step;
    }
}

public sealed partial class SoundStep
{
    private AudioClip heldClip;

    public void PlayWith(AudioClip clip)
    {
        heldClip = clip;
        Run();
    }
}

public sealed partial class CompareTextStep
{
    private string heldA;

    public void RunWith(string a)
    {
        heldA = a;
        Run();
    }
}

public sealed partial class SetBoolStep
{
    public void SetTrue(ref bool variable)
    {
        Run();
        variable = true;
    }

    public void SetFalse(ref bool variable)
    {
        False.Run();
        variable = false;
    }
}

public sealed partial class BranchStep
{
    private bool heldValue;

    public bool In(bool value)
    {
        heldValue = value;
        Run();
        return Value;
    }

    public bool True
    {
        get { return Value; }
    }

    public bool False
    {
        get { return !Value; }
    }
}

public sealed partial class DelayStep
{
    internal Action StartedCode;
    internal Action DoneCode;
}
