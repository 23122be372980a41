using System;
using OrdelEngine;

// The goggle spinners: the spinner trigger spins the spinner assembly with
// the player's input held; when the clip ends the spinner result item comes
// into play and a checkpoint is recorded; the result item settles it and
// tells the holder (the master brings the zoetrope out on it).
public partial class OuterShell_GoggleSpinners : GraphFrame
{
    public const string Stamp = "1.4.0";

    public sealed class LogicEventArgs : EventArgs
    {
    }

    // Game data: the clip and the checkpoint.
    public const string SpinClip = "Spinners Spin";
    public const string SpinnerCheckpoint = "spinners solved";

    public OuterShell_GoggleSpinners() : base("OuterShell_GoggleSpinners", LevelNames.OuterShell)
    {

        // Slots, in declaration order, with their hook rows.
        Pair("spinner trigger", Triggered("G1"));
        Slot assembly = Pair("spinner assembly");
        Slot resultArmed = Pair("spinner result item");
        Pair("spinner result item", Triggered("G3"));
        Slot resultSettled = Pair("spinner result item");

        // Nodes, in declaration order, with their presets.
        SceneAnimationStep spinAnim = SceneAnimation("spin anim", SpinClip, 1f, 0, true, true, assembly);
        StateStep resultArming = State("result arming", 2, resultArmed);
        StateStep resultSettling = State("result settling", 1, resultSettled);
        CheckpointStep checkpoint = Checkpoint("spinner checkpoint node", SpinnerCheckpoint);

        // Flows.
        Flow("G1", R(1, spinAnim, On("Finished", "G2")));
        Flow("G2", R(1, resultArming), R(2, checkpoint));
        Flow("G3", R(1, resultSettling), R(2, RaiseGraphEvent("raise GraphEvent", DeclaredEvent)));
    }
}
