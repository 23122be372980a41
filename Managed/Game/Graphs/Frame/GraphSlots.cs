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
    // A pair that takes the runtime's master object in the hook pass, at its
    // place (unhooked while there is none).
    MasterPair,
    // The runtime's master object, hooked lazily (retried every frame).
    Master,
    // An object found by name and hooked lazily (retried every frame).
    Lazy
}

// One scene-object reference of a graph, under its label in the graph's
// vocabulary ("O10", "sceneObject134", "lever arm"); its name comes from the
// level's name table. Empty references are looked up by name only while
// empty, and only by SyncSceneHooks (the lazy ones by HookSceneComponents
// too); "empty" is the engine's equality with null, so a destroyed object
// counts as empty everywhere.
public class Slot
{
    internal readonly GraphFrame Frame;
    public readonly string Label;
    public readonly SlotKind Kind;
    public GameObject Value;
    public GameObject Twin;
    private readonly Hook[] hooks;
    private string name;

    internal Slot(GraphFrame frame, string label, SlotKind kind, Hook[] hooks)
    {
        Frame = frame;
        Label = label;
        Kind = kind;
        this.hooks = hooks ?? NoHooks;
        for (int i = 0; i < this.hooks.Length; ++i)
            this.hooks[i].Attach(frame, this);
    }

    internal static readonly Hook[] NoHooks = new Hook[0];

    // The object's name in the level (none for a slot no name finds).
    public string Name
    {
        get { return name; }
    }

    public virtual bool LookedUpByName
    {
        get { return Kind != SlotKind.Argument && Kind != SlotKind.Master && Kind != SlotKind.MasterPair; }
    }

    public bool HasTwin
    {
        get { return Kind == SlotKind.Pair || Kind == SlotKind.Argument || Kind == SlotKind.MasterPair; }
    }

    public bool Hooked
    {
        get { return hooks.Length > 0; }
    }

    public IList<Hook> Hooks
    {
        get { return Array.AsReadOnly(hooks); }
    }

    // The label's name, once the graph is wired.
    internal void ResolveName()
    {
        if (!LookedUpByName)
            return;
        name = Frame.Names != null ? Frame.Names.NameOf(Frame.GraphName, Label) : null;
        if (name == null)
            Frame.WiringError("the name table " + (Frame.Names != null ? Frame.Names.Level : "(none)") + " has no name for " +
                              Label);
    }

    // The start's step for this slot: the lookup while empty, then the link
    // sync (with the hook step for a hooked pair).
    internal virtual void Bind()
    {
        if (name != null && Value == null)
            Value = GameObject.Find(name);
        else if (Kind == SlotKind.MasterPair && Value == null)
            Value = GraphObjectRegistry.RegistryObject;
        MoveHooks();
    }

    // What a step runs before it hands the slot on: the twin brought up to
    // date, the hooks moving with it where the graph moves hooks on use.
    // Returns the slot's object.
    public GameObject Sync()
    {
        if (Frame.Settings.MovesHooksOnUse)
            return MoveHooks();
        if (HasTwin && Twin != Value)
            Twin = Value;
        return Value;
    }

    // When the twin differs from the slot, the hooks leave the twin's object
    // and join the slot's, and the twin takes the slot.
    internal GameObject MoveHooks()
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

    // An argument slot takes its payload, then syncs.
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

    internal ComponentSlot(GraphFrame frame, string label, SlotKind kind) : base(frame, label, kind, null)
    {
    }

    internal override void Bind()
    {
        if (Component != null || Name == null)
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
    internal LazySlot(GraphFrame frame, string label, SlotKind kind, Hook[] hooks) : base(frame, label, kind, hooks)
    {
    }

    internal override void Bind()
    {
        TryHook();
    }

    internal void TryHook()
    {
        if (Value != null)
            return;
        Value = Kind == SlotKind.Master ? GraphObjectRegistry.RegistryObject : (Name != null ? GameObject.Find(Name) : null);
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
        get
        {
            Wire();
            return sceneOrder.FindAll(s => s != null).AsReadOnly();
        }
    }

    // Where the start's hook pass runs HookSceneComponents: the number of
    // slots before it (all of them when the graph does not say).
    public int LazyHooksAt
    {
        get
        {
            int at = sceneOrder.IndexOf(null);
            return at < 0 ? sceneOrder.Count : at;
        }
    }

    public IList<LazySlot> LazySlots
    {
        get
        {
            Wire();
            return Array.AsReadOnly(lazies);
        }
    }

    // Where SyncSceneHooks runs HookSceneComponents (at the end when the
    // graph never says).
    protected void LazyHooksHere()
    {
        lazyPlaced = true;
        sceneOrder.Add(null);
    }

    protected Slot Head(string label)
    {
        return Enter(new Slot(this, label, SlotKind.Head, null));
    }

    protected Slot Pair(string label, params Hook[] hooks)
    {
        return Enter(new Slot(this, label, SlotKind.Pair, hooks));
    }

    // A pair no name finds: a flow fills it (Take) from an event's payload.
    protected Slot Argument(string label, params Hook[] hooks)
    {
        return Enter(new Slot(this, label, SlotKind.Argument, hooks));
    }

    protected ComponentSlot<T> ComponentOf<T>(string label) where T : Component
    {
        return (ComponentSlot<T>)Enter(new ComponentSlot<T>(this, label, SlotKind.Component));
    }

    protected ComponentSlot<T> CallParameter<T>(string label) where T : Component
    {
        return (ComponentSlot<T>)Enter(new ComponentSlot<T>(this, label, SlotKind.CallParameter));
    }

    // A pair on the runtime's master object, taken in the hook pass at its
    // place; while the runtime has none it stays empty and unhooked.
    protected Slot MasterPair(string label, params Hook[] hooks)
    {
        return Enter(new Slot(this, label, SlotKind.MasterPair, hooks));
    }

    // The runtime's master object, hooked when it first exists.
    protected LazySlot Master(params Hook[] hooks)
    {
        return AddLazy(new LazySlot(this, "master", SlotKind.Master, hooks));
    }

    // An object found by name on the first frame it exists, then hooked.
    protected LazySlot Lazy(string label, params Hook[] hooks)
    {
        return AddLazy(new LazySlot(this, label, SlotKind.Lazy, hooks));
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

    private void ResolveSlotNames()
    {
        for (int i = 0; i < sceneOrder.Count; ++i)
        {
            if (sceneOrder[i] != null)
                sceneOrder[i].ResolveName();
        }
        for (int i = 0; i < lazies.Length; ++i)
            lazies[i].ResolveName();
    }

    public void SyncSceneHooks()
    {
        Wire();
        for (int i = 0; i < sceneOrder.Count; ++i)
        {
            if (sceneOrder[i] == null)
                HookSceneComponents();
            else
                sceneOrder[i].Bind();
        }
        if (!lazyPlaced && lazies.Length > 0)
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
