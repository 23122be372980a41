using System;
using OrdelEngine;

// Steps over the presentation nodes: a cycler of captions or pictures (in
// order or at random), the overlay host waited on, the HUD's highlights set
// and cleared, the goggles' prompt or watch, and the screen faded to a
// colour and back.

// The list's next value shown (an empty list clears what is shown).
public sealed class CycleStep : NodeStep<CycleValueNode>
{
    public readonly string[] Values;
    public bool Random;
    public bool UseSeconds;
    public float Seconds;
    public bool PassOn;

    internal CycleStep(GraphFrame frame, string label, string[] values, bool random, bool useSeconds, float seconds)
        : base(frame, label, "Execute", null)
    {
        Values = values;
        Random = random;
        UseSeconds = useSeconds;
        Seconds = seconds;
    }

    protected internal override void Execute()
    {
        Node.Execute(Values, Random, UseSeconds, Seconds, PassOn);
    }

    internal override void CollectShownTexts(System.Collections.Generic.List<string> keys)
    {
        keys.AddRange(Values);
    }
}

// The overlay host shown; Out once the player has tapped it away.
public sealed class OverlayStep : NodeStep<OverlayEventNode>
{
    internal OverlayStep(GraphFrame frame, string label) : base(frame, label, "Execute", null)
    {
        Raises("Out", (n, h) => n.Out += h, (n, h) => n.Out -= h);
    }

    protected internal override void Execute()
    {
        Node.Execute();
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
                            bool second) : base(frame, label, "Execute", null)
    {
        Flag = flag;
        Item = item;
        FirstOption = first;
        SecondOption = second;
    }

    protected internal override void Execute()
    {
        InventoryItem item = Item != null ? Item.Component : null;
        Node.Execute(Flag, item != null ? item.gameObject : null, FirstOption, SecondOption, Text);
    }
}

public sealed class ClearOverlayStep : NodeStep<ClearOverlayNode>
{
    internal ClearOverlayStep(GraphFrame frame, string label) : base(frame, label, "Execute", null)
    {
    }

    protected internal override void Execute()
    {
        Node.Execute();
    }
}

// The goggles' prompt (no entry) or their watch for an entry; Out when they
// call back.
public sealed class GogglesWatchStep : NodeStep<GogglesWatchNode>
{
    public string Entry;

    internal GogglesWatchStep(GraphFrame frame, string label, string entry) : base(frame, label, "Execute", null)
    {
        Entry = entry;
        Raises("Out", (n, h) => n.Out += h, (n, h) => n.Out -= h);
    }

    protected internal override void Execute()
    {
        Node.Execute(Entry);
    }
}

// FadeTo (the step) and FadeBack, over the duration and to the colour;
// FadedBack and FadedTo (in that order of subscription) come in a later frame.
public sealed class FadeStep : NodeStep<FadeNode>
{
    public float Duration;
    public Color Colour;
    public readonly Step FadeBack;

    internal FadeStep(GraphFrame frame, string label, float duration, Color colour) : base(frame, label, "FadeTo", null)
    {
        Duration = duration;
        Colour = colour;
        FadeBack = Entrance("FadeBack", () => Node.FadeBack(Duration, Colour));
        Raises("FadedBack", (n, h) => n.FadedBack += h, (n, h) => n.FadedBack -= h);
        Raises("FadedTo", (n, h) => n.FadedTo += h, (n, h) => n.FadedTo -= h);
    }

    public Step FadeTo
    {
        get { return this; }
    }

    protected internal override void Execute()
    {
        Node.FadeTo(Duration, Colour);
    }
}

public abstract partial class GraphFrame
{
    protected CycleStep Cycle(string label, string[] values, bool random, bool useSeconds, float seconds)
    {
        return new CycleStep(this, label, values, random, useSeconds, seconds);
    }

    // A caption that shows one line and keeps it (use-seconds, 0 seconds),
    // or for its seconds.
    protected CycleStep Caption(string label, string line, float seconds = 0f)
    {
        return new CycleStep(this, label, new string[] {line}, false, true, seconds);
    }

    // A caption of an empty list: it clears the caption display.
    protected CycleStep ClearCaption(string label, bool useSeconds)
    {
        return new CycleStep(this, label, new string[0], false, useSeconds, 0f);
    }

    protected OverlayStep Overlay(string label)
    {
        return new OverlayStep(this, label);
    }

    protected SetOverlayStep SetOverlay(string label, bool flag, ComponentSlot<InventoryItem> target, bool first, bool second)
    {
        return new SetOverlayStep(this, label, flag, target, first, second);
    }

    protected ClearOverlayStep ClearOverlay(string label)
    {
        return new ClearOverlayStep(this, label);
    }

    protected GogglesWatchStep GogglesWatch(string label, string entry)
    {
        return new GogglesWatchStep(this, label, entry);
    }

    protected FadeStep Fade(string label, float duration, Color colour)
    {
        return new FadeStep(this, label, duration, colour);
    }
}
