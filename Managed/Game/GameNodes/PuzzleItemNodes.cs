using System;
using OrdelEngine;

// Nodes that set the puzzle items' state, registration and trigger latch,
// move the sliders' targets and drive them, and lock and unlock view points,
// each on every present target of a graph's list.

// Sets each target's interaction state (0 disabled, 1 enabled, 2 active).
public class SetPuzzleItemRegisteredNode : TargetValueNode<PuzzleItem, int>
{
    protected override void Apply(PuzzleItem item) { item.SetState(Value); }
}

// Registers a puzzle item with the hints, or else a view point; only a target
// with neither is asserted.
public class SetItemRegisteredNode : TargetValueNode<PuzzleItem, bool>
{
    protected override void Apply(PuzzleItem item) { item.SetRegistered(Value); }

    protected override void Missing(GameObject target)
    {
        ViewPoint view = target.GetComponent<ViewPoint>();
        if (view != null)
            view.SetRegistered(Value);
        else
            GameUtil.Assert(false, "SetItemRegisteredNode: " + target.name + " has neither a PuzzleItem nor a ViewPoint");
    }
}

// Clears each target's trigger latch without raising anything, so that the
// item raises Triggered again when it is next solved.
public class PuzzleItemCallNode : TargetCallNode<PuzzleItem>
{
    protected override void Apply(PuzzleItem item) { item.Rearm(); }
}

// Moves each slider's target (clamped to 0..1 of its track): the slider lets
// go of its latch and moves and tests again.
public class SetSlideTargetNode : TargetValueNode<PuzzleItemSpringSlider, float>
{
    protected override void Apply(PuzzleItemSpringSlider slider) { slider.SetTargetFraction(Value); }
}

// Drives each slider on its own, toward its end for a direction above 0 and
// its start otherwise, letting go of the finger.
public class DriveSlideNode : TargetValueNode<PuzzleItemSpringSlider, float>
{
    protected override void Apply(PuzzleItemSpringSlider slider) { slider.Drive(Value); }
}

// Unlocks each target's view point.
public class ViewPointCallNode : TargetCallNode<ViewPoint>
{
    protected override void Apply(ViewPoint view) { view.Unsuppress(); }
}

// Locks each target's view point.
public class SuppressViewPointNode : TargetCallNode<ViewPoint>
{
    protected override void Apply(ViewPoint view) { view.Suppress(); }
}
