using System;
using OrdelEngine;

// The hook rows of the presentations a flow waits on: an overlay closed, an
// animation player finished, a movie's time elapsed, a sequence overlay
// finished.
public abstract partial class GraphFrame
{
    protected Hook OverlayClosed(string flow)
    {
        return ComponentHook(PlainEvent<ScreenOverlay>("Closed", flow, (c, h) => c.Closed += h, (c, h) => c.Closed -= h));
    }

    protected Hook AnimationPlayerFinished(string flow)
    {
        return ComponentHook(PlainEvent<SavableAnimationPlayer>("Finished", flow, (c, h) => c.Finished += h,
                                                                (c, h) => c.Finished -= h));
    }

    protected Hook MovieElapsed(string flow)
    {
        return ComponentHook(PlainEvent<FullScreenMoviePlayer>("Elapsed", flow, (c, h) => c.Elapsed += h,
                                                               (c, h) => c.Elapsed -= h));
    }

    protected Hook SequenceFinished(string flow)
    {
        return ComponentHook(PlainEvent<SequenceOverlay>("Finished", flow, (c, h) => c.Finished += h, (c, h) => c.Finished -= h));
    }
}
