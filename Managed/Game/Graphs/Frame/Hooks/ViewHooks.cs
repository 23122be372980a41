using System;
using OrdelEngine;

// The hook rows of the views: a view point's Entered and Exited, and a
// camera cut's Cut with its text.
public abstract partial class GraphFrame
{
    // Entered, then Exited.
    protected Hook ViewPointEvents(string entered, string exited)
    {
        return ComponentHook(
            PlainEvent<ViewPoint>("Entered", entered, (c, h) => c.Entered += h, (c, h) => c.Entered -= h),
            PlainEvent<ViewPoint>("Exited", exited, (c, h) => c.Exited += h, (c, h) => c.Exited -= h));
    }

    protected Hook Cut(Var<string> text, string flow)
    {
        return ComponentHook(ArgsEvent<CameraCutTrigger, CameraCutTrigger.CutEventArgs>(
            "Cut", flow, (c, h) => c.Cut += h, (c, h) => c.Cut -= h, args => Keep(text, args != null ? args.CutName : null)));
    }
}
