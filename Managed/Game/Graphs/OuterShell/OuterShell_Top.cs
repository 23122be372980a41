using System;
using OrdelEngine;

// The top of the shell: its one entry runs the shell body's top clip while
// the player's input is held; when the clip ends four items of the next
// stage come into play, the top cover is hidden and a checkpoint recorded.
public class OuterShell_Top : GraphFrame
{
    public const string Stamp = "1.4.0";

    public sealed class LogicEventArgs : EventArgs
    {
    }

    // Game data: the clip and the checkpoint.
    public const string TopClip = "Top Open";
    public const string TopCheckpoint = "top open";

    public OuterShell_Top() : base("OuterShell_Top", LevelNames.OuterShell)
    {
        // Slots, in field order.
        Slot collectable3 = Pair("collectable 3");
        Slot switchS6 = Pair("switch S6");
        Slot receiverB = Pair("cogs receiver B");
        Slot shellBody = Pair("shell body");
        Slot topCover = Pair("top cover");
        Slot topItem = Pair("top item");

        // Nodes.
        SceneAnimationStep animT = SceneAnimation("anim T", TopClip, 1f, 0, true, true, shellBody);
        StateStep stateT = State("state T", 2, collectable3, switchS6, receiverB, topItem);
        VisibilityStep visT = Visibility("vis T", topCover);
        CheckpointStep checkpointT = Checkpoint("checkpoint T", TopCheckpoint);

        // The top sequence.
        Flow("top entry", R(1, animT, On("Finished", "top clip ended")));
        Flow("top clip ended", R(1, stateT), R(2, visT.Hide), R(3, checkpointT));
    }

    // The entry the master calls once key item B is in its receiver.
    public void TopEntry()
    {
        Input("top entry");
    }
}
