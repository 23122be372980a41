using System;
using OrdelEngine;

// The outer shell's inventory items that no puzzle graph handles: item F
// and the exchange item taken into the inventory, the shell items consumed,
// the pair and chain of buttons that make each other active, and the
// labels two items carry to other graphs' receivers. Flows I1 to I10 start
// from the scene, N1 and N2 from node events; the pair join is a two-input
// AND of two flags.
public partial class OuterShell_InvItems : GraphFrame
{
    public const string Stamp = "1.4.0";

    public sealed class LogicEventArgs : EventArgs
    {
    }

    // Game data: clips, labels and checkpoints (the labels and checkpoint
    // name 8 are shared with the other outer-shell graphs).
    public const string ChainClip = "Chain Turn";
    public const string ShellItem4Clip = "Token Box Open";
    public const string ShellItem3Label = OuterShellTexts.ShellItem3Label;
    public const string LabelA = OuterShellTexts.LabelA;
    public const string LabelB = OuterShellTexts.LabelB;
    public const string ItemFCheckpoint = "bell clapper taken";
    public const string ExchangeCheckpoint = "coin exchanged";
    public const string ShellItem2Checkpoint = "shell token 2 taken";
    public const string ShellItem4Checkpoint = "shell token 4 taken";
    public const string CheckpointName8 = OuterShellTexts.CheckpointName8;

    public bool PairItem2Done;
    public bool PairItem1Done;

    public OuterShell_InvItems() : base("OuterShell_InvItems", LevelNames.OuterShell)
    {
        Var<bool> pairItem2Done = Variable("PairItem2Done", () => PairItem2Done, v => PairItem2Done = v);
        Var<bool> pairItem1Done = Variable("PairItem1Done", () => PairItem1Done, v => PairItem1Done = v);

        // Slots, in declaration order, with their hook rows.
        Pair("item F", Triggered("I1"));
        Slot shellItem1 = Pair("shell item 1");
        Slot pairItem1 = Pair("pair item 1", Triggered("I2"));
        Slot pairItem2 = Pair("pair item 2", Triggered("I3"));
        Slot chainItem2Settled = Pair("chain item 2", Triggered("I6"));
        Slot chainItem1Armed = Pair("chain item 1");
        Pair("shell item 2", Triggered("I5"));
        Slot shellItem2Armed = Pair("shell item 2");
        Slot chainItem2Armed = Pair("chain item 2");
        Slot chainPart = Pair("chain part");
        Slot chainItem1Settled = Pair("chain item 1", Triggered("I4"));
        Slot shellItem4Part = Pair("shell item 4 part");
        Slot shellItem3 = Pair("shell item 3");
        Pair("shell item 4", Triggered("I7"));
        Slot itemC = Pair("item C");
        Pair("item C switch", PuzzleItemEvents("I8", "I9", null));
        Slot exchangeArmed = Pair("exchange item");
        Pair("exchange item", Triggered("I10"));
        Slot itemFPicked = Pair("item F");
        Slot exchangePicked = Pair("exchange item");
        Slot itemFHidden = Pair("item F");
        Slot bellItem = Pair("bell item");
        Slot exchangeCover = Pair("exchange cover");
        Slot exchangeMarker = Pair("exchange marker");

        // Nodes, in declaration order, with their presets.
        VisibilityStep itemFHiding = Visibility("item F hiding", itemFHidden);
        StateStep pairItem1Settling = State("pair item 1 settling", 1, pairItem1);
        RemoveStep shellItem1Removal = RemoveItem("shell item 1 removal", shellItem1);
        SetBoolStep pairFlag1Setter = SetBool("pair flag 1 setter", pairItem1Done);
        StateStep chainItem1Settling = State("chain item 1 settling", 1, chainItem1Settled);
        SetBoolStep pairFlag2Setter = SetBool("pair flag 2 setter", pairItem2Done);
        BranchStep pairTest1 = Branch("pair test 1", pairItem2Done);
        StateStep chainItem2Arming = State("chain item 2 arming", 2, chainItem2Armed);
        StateStep shellItem2Arming = State("shell item 2 arming", 2, shellItem2Armed);
        StateStep chainItem1Arming = State("chain item 1 arming", 2, chainItem1Armed);
        SceneAnimationStep chainAnim = SceneAnimation("chain anim", ChainClip, 1f, 0, true, true, chainPart);
        StateStep chainItem2Settling = State("chain item 2 settling", 1, chainItem2Settled);
        BranchStep pairTest2 = Branch("pair test 2", pairItem1Done);
        StateStep pairItem2Settling = State("pair item 2 settling", 1, pairItem2);
        ItemNameStep shellItem3Labelling = ItemName("shell item 3 labelling", ShellItem3Label, shellItem3);
        SceneAnimationStep shellItem4Anim = SceneAnimation("shell item 4 anim", ShellItem4Clip, 1f, 0, true, true, shellItem4Part);
        ItemNameStep labelBSetter = ItemName("item C label B setter", LabelB, itemC);
        ItemNameStep labelASetter = ItemName("item C label A setter", LabelA, itemC);
        StateStep exchangeArming = State("exchange item arming", 2, exchangeArmed);
        VisibilityStep exchangeCoverHiding = Visibility("exchange cover hiding", exchangeCover);
        PickUpStep itemFPickUp = PickUp("item F pick-up", false, itemFPicked);
        PickUpStep exchangePickUp = PickUp("exchange item pick-up", false, exchangePicked);
        VisibilityStep exchangeMarkerShowing = Visibility("exchange marker showing", exchangeMarker);
        RequestSaveStep saveRequest1 = RequestSave("save request 1");
        RequestSaveStep saveRequest2 = RequestSave("save request 2");
        CheckpointStep itemFCheckpoint = Checkpoint("item F checkpoint node", ItemFCheckpoint);
        CheckpointStep exchangeCheckpoint = Checkpoint("exchange checkpoint node", ExchangeCheckpoint);
        CheckpointStep shellItem2Checkpoint = Checkpoint("shell item 2 checkpoint node", ShellItem2Checkpoint);
        CheckpointStep shellItem4Checkpoint = Checkpoint("shell item 4 checkpoint node", ShellItem4Checkpoint);
        CheckpointStep itemCCheckpoint = Checkpoint("item C checkpoint node", CheckpointName8);
        RemoveStep bellItemRemoval = RemoveItem("bell item removal", bellItem);
        chainAnim.On("Finished", "N1");
        itemFPickUp.On("Out", "N2");

        // Flows.
        Flow("I1", R(1, itemFHiding.Hide), R(2, exchangeArming), R(3, itemFPickUp),
             R(4, RaiseGraphEvent("raise GraphEvent", DeclaredEvent)));
        Flow("I2", R(1, pairItem1Settling), R(2, pairFlag1Setter.True), R(3, pairTest1, If(Socket.True, "pair join")));
        Flow("I3", R(1, pairItem2Settling), R(2, pairFlag2Setter.True), R(3, pairTest2, If(Socket.True, "pair join")));
        Flow("pair join", R(1, chainItem1Arming), R(2, saveRequest1));
        Flow("I4", R(1, chainItem1Settling), R(2, chainItem2Arming), R(3, saveRequest1));
        Flow("I5", R(1, shellItem1Removal), R(2, shellItem2Checkpoint));
        Flow("I6", R(1, chainItem2Settling), R(2, chainAnim));
        Flow("N1", R(1, shellItem2Arming), R(2, saveRequest1));
        Flow("I7", R(1, shellItem4Anim), R(2, shellItem3Labelling), R(3, shellItem4Checkpoint));
        Flow("I8", R(1, labelASetter), R(2, itemCCheckpoint));
        Flow("I9", R(1, labelBSetter), R(2, saveRequest2));
        Flow("I10", R(1, exchangeCoverHiding.Hide), R(2, exchangePickUp), R(3, bellItemRemoval), R(4, exchangeMarkerShowing),
             R(5, exchangeCheckpoint));
        Flow("N2", R(1, itemFCheckpoint));
    }
}
