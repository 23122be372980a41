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

    private readonly Slot lens, examined, comparedLens, hudOn, hudOff, hintHide, hintShow;
    private readonly ItemNameStep G1, G3, G5;
    private readonly CaptionStep G2, G9;
    private readonly DelayedCallStep G4;
    private readonly BranchStep G6, G10, G12;
    private readonly CompareObjectsStep G7;
    private readonly SetBoolStep G8, G11;
    private readonly SetOverlayStep G13;
    private readonly ClearOverlayStep G14, G15;
    private readonly CallStep<InventoryManager> enableHudControl, disableHudControl;
    private readonly CallStep<SpinningIndicator> hideIndicator, showIndicator;

    public UnnamedGraphG() : base("UnnamedGraphG", "G")
    {
        // Slots.
        Pair("O67", SceneNames.O67, DialEvents(Enter1, Enter2, Leave, Leave),
                    PuzzleItemEvents(null, null, null));
        Pair("O2", SceneNames.O2, Examination(item => ExaminedItem = item, Examine, End));
        lens = Pair("O9", SceneNames.O9);
        examined = Argument("examined item");
        comparedLens = Pair("O9", SceneNames.O9);
        hudOn = Pair("O2", SceneNames.O2);
        hudOff = Pair("O2", SceneNames.O2);
        hintHide = Pair("O68", SceneNames.O68);
        hintShow = Pair("O68", SceneNames.O68);

        // Nodes, in creation order.
        G1 = ItemName(1, GraphText.M2, lens);
        G2 = Caption(2, GraphText.T35);
        G3 = ItemName(3, GraphText.M1, lens);
        G4 = DelayedCall(4, GraphText.T36, 0.5f, 0).OnOut(DelayDone);
        G5 = ItemName(5, GraphText.M3, lens);
        G6 = Branch(6);
        G7 = CompareObjects(7, examined, comparedLens);
        G8 = SetBool(8);
        G9 = Caption(9, GraphText.T37);
        G10 = Branch(10);
        G11 = SetBool(11);
        G12 = Branch(12);
        G13 = SetOverlay(13, false, null, true, false);
        G14 = ClearOverlay(14);
        G15 = ClearOverlay(15);

        // Component calls.
        enableHudControl = Call<InventoryManager>("enable the HUD control", hudOn, m => m.SetHudControlEnabled(true));
        disableHudControl = Call<InventoryManager>("disable the HUD control", hudOff, m => m.SetHudControlEnabled(false));
        hideIndicator = Call<SpinningIndicator>("hide indicator O68", hintHide, i => i.SetShown(false));
        showIndicator = Call<SpinningIndicator>("show indicator O68", hintShow, i => i.SetShown(true));
    }

    private void Enter1()
    {
        G1.Run();
        DialHint();
    }

    private void Enter2()
    {
        G3.Run();
        DialHint();
    }

    private void Leave()
    {
        G5.Run();
    }

    private void DialHint()
    {
        G10.In(DialHintDone);
        if (!G10.False)
            return;
        G4.Run();
        G11.True(ref DialHintDone);
        hideIndicator.Run();
    }

    private void DelayDone()
    {
        G9.Run();
        enableHudControl.Run();
        G15.Run();
        G13.Run();
    }

    private void Examine()
    {
        examined.Take(ExaminedItem);
        G7.Run();
        if (!G7.Same || !G6.In(ExamineHintPending))
            return;
        disableHudControl.Run();
        G2.Run();
        if (G12.In(ExamineHintPending))
            showIndicator.Run();
    }

    private void End()
    {
        examined.Take(ExaminedItem);
        G8.False(ref ExamineHintPending);
        G14.Run();
    }
}

public class UnnamedGraphGComponent : GraphHost<UnnamedGraphG>
{
    protected override string CompiledVersion
    {
        get { return UnnamedGraphG.Stamp; }
    }

    public bool DialHintDone
    {
        get { return Graph != null && Graph.DialHintDone; }
        set { if (Graph != null) Graph.DialHintDone = value; }
    }

    public bool ExamineHintPending
    {
        get { return Graph != null && Graph.ExamineHintPending; }
        set { if (Graph != null) Graph.ExamineHintPending = value; }
    }
}
