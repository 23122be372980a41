using System;
using OrdelEngine;

// Steps over the nodes that change how objects look: shown, hidden or
// flipped through their visibility toggles, their renderers or named
// components switched, destroyed, and a material put into a renderer slot.

// What the visibility and renderer steps share: the node's three events,
// each raised after the walk: Event1 by Show, Out by Hide, Toggled by Toggle.
public abstract class ThreeEventStep<TNode> : NodeStep<TNode> where TNode : ThreeActionNode, new()
{
    protected ThreeEventStep(GraphFrame frame, string label, Slot[] targets) : base(frame, label, "Show", targets)
    {
        Raises("Event1", (n, h) => n.Event1 += h, (n, h) => n.Event1 -= h);
        Raises("Out", (n, h) => n.Out += h, (n, h) => n.Out -= h);
        Raises("Toggled", (n, h) => n.Toggled += h, (n, h) => n.Toggled -= h);
    }

    public Step Show
    {
        get { return this; }
    }
}

// Show (the step itself), Hide and Toggle of the targets' visibility toggles.
public sealed class VisibilityStep : ThreeEventStep<SetVisibilityNode>
{
    public readonly Step Hide;
    public readonly Step Toggle;

    internal VisibilityStep(GraphFrame frame, string label, Slot[] targets) : base(frame, label, targets)
    {
        Hide = Entrance("Hide", () => Node.Hide(Fill()));
        Toggle = Entrance("Toggle", () => Node.Toggle(Fill()));
    }

    protected internal override void Execute()
    {
        Node.Show(Fill());
    }
}

// The same three over the targets' renderers or the components named.
public sealed class RendererVisibilityStep : ThreeEventStep<SetRendererVisibilityNode>
{
    public readonly string[] Components;
    public readonly Step Hide;
    public readonly Step Toggle;

    internal RendererVisibilityStep(GraphFrame frame, string label, string[] components, Slot[] targets)
        : base(frame, label, targets)
    {
        Components = components;
        Hide = Entrance("Hide", () => Node.Hide(Fill(), Components));
        Toggle = Entrance("Toggle", () => Node.Toggle(Fill(), Components));
    }

    protected internal override void Execute()
    {
        Node.Show(Fill(), Components);
    }
}

// Every target destroyed, at once or after its delay.
public sealed class DestroyStep : NodeStep<DestroyNode>
{
    public float Delay;

    internal DestroyStep(GraphFrame frame, string label, float delay, Slot[] targets) : base(frame, label, "Execute", targets)
    {
        Delay = delay;
    }

    protected internal override void Execute()
    {
        Node.Execute(Fill(), Delay);
    }
}

// A material (a variable of the graph) into one slot of each target's renderer.
public sealed class MaterialSlotStep : NodeStep<AssignMaterialNode>
{
    public readonly Var<Material> Material;
    public int Index;

    internal MaterialSlotStep(GraphFrame frame, string label, Var<Material> material, int index, Slot[] targets)
        : base(frame, label, "Execute", targets)
    {
        Material = material;
        Index = index;
    }

    protected internal override void Execute()
    {
        Node.Execute(Fill(), Material != null ? Material.Value : null, Index);
    }
}

public abstract partial class GraphFrame
{
    protected VisibilityStep Visibility(string label, params Slot[] targets)
    {
        return new VisibilityStep(this, label, targets);
    }

    protected RendererVisibilityStep RendererVisibility(string label, string[] components, params Slot[] targets)
    {
        return new RendererVisibilityStep(this, label, components, targets);
    }

    protected DestroyStep Destroy(string label, float delay, params Slot[] targets)
    {
        return new DestroyStep(this, label, delay, targets);
    }

    protected MaterialSlotStep MaterialSlot(string label, Var<Material> material, int index, params Slot[] targets)
    {
        return new MaterialSlotStep(this, label, material, index, targets);
    }
}
