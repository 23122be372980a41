using System;
using System.Collections.Generic;
using OrdelEngine;

// How a graph holds its scene objects.
public enum SlotKind
{
    // Looked up by name, no twin: used only for component calls.
    Head,
    // Looked up by name, with the twin that records the object it held at the
    // last link sync (the object its hooks were made on).
    Pair,
    // A pair a flow fills from an event's payload; never looked up.
    Argument,
    // A component of a fixed type, of an object looked up by name.
    Component,
    // The same, held as a parameter of a node call.
    CallParameter,
    // The runtime's master object, hooked lazily (retried every frame).
    Master,
    // An object found by name and hooked lazily (retried every frame).
    Lazy
}

// One scene-object reference of a graph. Empty references are looked up by
// name only while empty, and only by SyncSceneHooks (the lazy ones by
// HookSceneComponents too); "empty" is the engine's equality with null, so a
// destroyed object counts as empty everywhere.
public class Slot
{
    public readonly string Label;
    public readonly string Name;
    public readonly SlotKind Kind;
    public GameObject Value;
    public GameObject Twin;
    private readonly Hook[] hooks;

    internal Slot(string label, string name, SlotKind kind, Hook[] hooks)
    {
        Label = label;
        Name = name;
        Kind = kind;
        this.hooks = hooks ?? NoHooks;
        for (int i = 0; i < this.hooks.Length; ++i)
            this.hooks[i].Name(label);
    }

    internal static readonly Hook[] NoHooks = new Hook[0];

    public bool HasTwin
    {
        get { return Kind == SlotKind.Pair || Kind == SlotKind.Argument; }
    }

    public bool Hooked
    {
        get { return hooks.Length > 0; }
    }

    public IList<Hook> Hooks
    {
        get { return Array.AsReadOnly(hooks); }
    }

    // The start's step for this slot: the lookup while empty, then the link
    // sync (with the hook step for a hooked pair).
    internal virtual void Bind()
    {
        if (Name != null && Kind != SlotKind.Argument && Value == null)
            Value = GameObject.Find(Name);
        Sync();
    }

    // What a flow runs before it hands the slot on: when the twin differs
    // from the slot, the hooks leave the twin's object and join the slot's,
    // and the twin takes the slot. Returns the slot's object.
    public GameObject Sync()
    {
        if (!HasTwin || Twin == Value)
            return Value;
        if (Twin != null)
        {
            for (int i = 0; i < hooks.Length; ++i)
                hooks[i].Remove(Twin);
        }
        Twin = Value;
        if (Value != null)
        {
            for (int i = 0; i < hooks.Length; ++i)
                hooks[i].Add(Value);
        }
        return Value;
    }

    // An argument slot takes its payload from a variable, then syncs.
    public GameObject Take(GameObject payload)
    {
        Value = payload;
        return Sync();
    }

    // Teardown: the hooks leave the object the slot holds now (not its twin).
    internal virtual void Unhook()
    {
        if (Value == null)
            return;
        for (int i = 0; i < hooks.Length; ++i)
            hooks[i].Remove(Value);
    }
}

// A component slot: the component of its type on the object of its name,
// taken while the slot is empty; null when the object or the component is
// missing. It has no twin and no hooks.
public sealed class ComponentSlot<T> : Slot where T : Component
{
    public T Component;

    internal ComponentSlot(string label, string name, SlotKind kind) : base(label, name, kind, null)
    {
    }

    internal override void Bind()
    {
        if (Component != null)
            return;
        GameObject found = GameObject.Find(Name);
        Value = found;
        Component = found != null ? found.GetComponent<T>() : null;
    }
}

// A lazily hooked reference: filled from its source while empty, its hooks
// added once when it is; retried by every GraphUpdate until then.
public sealed class LazySlot : Slot
{
    private readonly Func<GameObject> source;

    internal LazySlot(string label, string name, SlotKind kind, Func<GameObject> source, Hook[] hooks)
        : base(label, name, kind, hooks)
    {
        this.source = source;
    }

    internal override void Bind()
    {
        TryHook();
    }

    internal void TryHook()
    {
        if (Value != null)
            return;
        Value = source();
        if (Value == null)
            return;
        IList<Hook> all = Hooks;
        for (int i = 0; i < all.Count; ++i)
            all[i].Add(Value);
    }
}

public abstract partial class GraphFrame
{
    // The start's walk: slots in declaration order, with HookSceneComponents
    // at the place the graph gives it (null marks it).
    private readonly List<Slot> sceneOrder = new List<Slot>();
    private LazySlot[] lazies = new LazySlot[0];
    private bool lazyPlaced;

    public IList<Slot> Slots
    {
        get { return sceneOrder.FindAll(s => s != null).AsReadOnly(); }
    }

    public IList<LazySlot> LazySlots
    {
        get { return Array.AsReadOnly(lazies); }
    }

    // Where SyncSceneHooks runs HookSceneComponents (at the end when the
    // graph never says).
    protected void LazyHooksHere()
    {
        lazyPlaced = true;
        sceneOrder.Add(null);
    }

    protected Slot Head(string label, string name)
    {
        return Enter(new Slot(label, name, SlotKind.Head, null));
    }

    protected Slot Pair(string label, string name, params Hook[] hooks)
    {
        return Enter(new Slot(label, name, SlotKind.Pair, hooks));
    }

    protected Slot Argument(string label, params Hook[] hooks)
    {
        return Enter(new Slot(label, null, SlotKind.Argument, hooks));
    }

    protected ComponentSlot<T> ComponentOf<T>(string label, string name) where T : Component
    {
        return (ComponentSlot<T>)Enter(new ComponentSlot<T>(label, name, SlotKind.Component));
    }

    protected ComponentSlot<T> CallParameter<T>(string label, string name) where T : Component
    {
        return (ComponentSlot<T>)Enter(new ComponentSlot<T>(label, name, SlotKind.CallParameter));
    }

    // The runtime's master object, hooked when it first exists.
    protected LazySlot Master(params Hook[] hooks)
    {
        return AddLazy(new LazySlot("master", null, SlotKind.Master, MasterSource, hooks));
    }

    // An object found by name on the first frame it exists, then hooked.
    protected LazySlot Lazy(string label, string name, params Hook[] hooks)
    {
        return AddLazy(new LazySlot(label, name, SlotKind.Lazy, () => GameObject.Find(name), hooks));
    }

    private static readonly Func<GameObject> MasterSource = () => GraphObjectRegistry.RegistryObject;

    // Slots of the scene objects by their numbers (SceneNames: "O10" is
    // SceneNames.O10): each object's slots in the order they were declared.
    private readonly Dictionary<int, List<Slot>> slotsOfObject = new Dictionary<int, List<Slot>>();

    protected Slot HeadOf(int number)
    {
        return Keep(number, Head("O" + number, SceneNames.Of(number)));
    }

    protected Slot PairOf(int number, params Hook[] hooks)
    {
        return Keep(number, Pair("O" + number, SceneNames.Of(number), hooks));
    }

    protected ComponentSlot<T> ComponentOf<T>(int number) where T : Component
    {
        return ComponentOf<T>("O" + number, SceneNames.Of(number));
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

    private Slot Enter(Slot slot)
    {
        sceneOrder.Add(slot);
        return slot;
    }

    private LazySlot AddLazy(LazySlot slot)
    {
        LazySlot[] grown = new LazySlot[lazies.Length + 1];
        Array.Copy(lazies, grown, lazies.Length);
        grown[lazies.Length] = slot;
        lazies = grown;
        return slot;
    }

    public void SyncSceneHooks()
    {
        for (int i = 0; i < sceneOrder.Count; ++i)
        {
            if (sceneOrder[i] == null)
                HookSceneComponents();
            else
                sceneOrder[i].Bind();
        }
        if (!lazyPlaced)
            HookSceneComponents();
    }

    public void HookSceneComponents()
    {
        for (int i = 0; i < lazies.Length; ++i)
            lazies[i].TryHook();
    }

    public void UnhookSceneEvents()
    {
        for (int i = 0; i < sceneOrder.Count; ++i)
        {
            if (sceneOrder[i] != null)
                sceneOrder[i].Unhook();
        }
        for (int i = 0; i < lazies.Length; ++i)
            lazies[i].Unhook();
    }
}
