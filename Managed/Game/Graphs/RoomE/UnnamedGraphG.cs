using OrdelEngine;

// The lens dial's graph with its two one-time hints: the dial's targets
// name the lens (far at the target, near at the start, blurred between);
// examining the lens first shows a caption and the dial's indicator with the
// HUD's examine control off; the dial's first target hides the indicator and,
// after a timed notice, shows a second caption, gives the control back and
// sets the overlay's first option.
public class UnnamedGraphG : GraphFrame
{
    public const string Stamp = "1.4.0";

    public bool DialHintDone;
    public bool ExamineHintPending = true;
    private GameObject ExaminedItem;

    public UnnamedGraphG() : base("UnnamedGraphG", LevelNames.RoomE)
    {
        // Variables.
        Var<bool> dialHintDone = Variable("DialHintDone", () => DialHintDone, v => DialHintDone = v);
        Var<bool> examineHintPending = Variable("ExamineHintPending", () => ExamineHintPending, v => ExamineHintPending = v);
        Var<GameObject> examinedItem = Variable("ExaminedItem", () => ExaminedItem, v => ExaminedItem = v);

        // Slots, in declaration order, with their hook rows.
        Pair("O67", DialEvents("Enter 1", "Enter 2", "Leave", "Leave"), PuzzleItemEvents(null, null, null));
        Pair("O2", Examination(examinedItem, "Examine", "End"));
        Slot lens = Pair("O9");
        Slot examined = Argument("examined item");
        Slot comparedLens = Pair("O9");
        Slot hudOn = Pair("O2");
        Slot hudOff = Pair("O2");
        Slot hintHide = Pair("O68");
        Slot hintShow = Pair("O68");

        // Nodes, in creation order, with their presets.
        ItemNameStep G1 = ItemName("G1", GraphText.M2, lens);
        CycleStep G2 = Caption("G2", GraphText.T35);
        ItemNameStep G3 = ItemName("G3", GraphText.M1, lens);
        DelayedCallStep G4 = DelayedCall("G4", GraphText.T36, 0.5f, 0);
        ItemNameStep G5 = ItemName("G5", GraphText.M3, lens);
        BranchStep G6 = Branch("G6", examineHintPending);
        CompareObjectsStep G7 = CompareObjects("G7", examined, comparedLens);
        SetBoolStep G8 = SetBool("G8", examineHintPending);
        CycleStep G9 = Caption("G9", GraphText.T37);
        BranchStep G10 = Branch("G10", dialHintDone);
        SetBoolStep G11 = SetBool("G11", dialHintDone);
        BranchStep G12 = Branch("G12", examineHintPending);
        SetOverlayStep G13 = SetOverlay("G13", false, null, true, false);
        ClearOverlayStep G14 = ClearOverlay("G14");
        ClearOverlayStep G15 = ClearOverlay("G15");
        G4.On("Out", "Delay done");

        // Component calls.
        CallStep<InventoryManager> enableHudControl =
            Call<InventoryManager>("SetHudControlEnabled true", hudOn, m => m.SetHudControlEnabled(true));
        CallStep<InventoryManager> disableHudControl =
            Call<InventoryManager>("SetHudControlEnabled false", hudOff, m => m.SetHudControlEnabled(false));
        CallStep<SpinningIndicator> hideIndicator = Call<SpinningIndicator>("SetShown false", hintHide, i => i.SetShown(false));
        CallStep<SpinningIndicator> showIndicator = Call<SpinningIndicator>("SetShown true", hintShow, i => i.SetShown(true));

        // Flows.
        Flow("Enter 1", R(1, G1, Then("Dial hint")));
        Flow("Enter 2", R(1, G3, Then("Dial hint")));
        Flow("Leave", R(1, G5));
        Flow("Dial hint",
             R(1, G10, If(Socket.False, 2, 3, 4)),
             R(2, G4),
             R(3, G11.True),
             R(4, hideIndicator));
        Flow("Delay done", R(1, G9), R(2, enableHudControl), R(3, G15), R(4, G13));
        Flow("Examine",
             R(1, Take(examined, examinedItem)),
             R(2, G7, If(Socket.Same, 3)),
             R(3, G6, If(Socket.True, 4, 5, 6)),
             R(4, disableHudControl),
             R(5, G2),
             R(6, G12, If(Socket.True, 7)),
             R(7, showIndicator));
        Flow("End", R(1, Take(examined, examinedItem)), R(2, G8.False), R(3, G14));
    }
}
