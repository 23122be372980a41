using OrdelEngine;

// UnnamedGraphE's tables: its slots in lookup order with their hook rows,
// its 216 nodes in creation order with their presets, and the component
// calls its flows make. Of(n, k) is the k-th slot of object On.
public partial class UnnamedGraphE
{
    // The nodes, by their classes.
    private StateStep E5, E7, E8, E10, E11, E14, E15, E18, E19, E21, E22, E24, E25, E26, E28, E29, E30, E31, E33, E35, E36,
        E37, E38, E39, E50, E53, E54, E55, E57, E59, E85, E100, E101, E109, E116, E119, E148, E157, E201, E212;
    private CycleStep E2, E3, E9, E13, E16, E20, E43, E56, E60, E63, E68, E73, E77, E79, E83, E89, E95, E141, E81, E78,
        E82, E84, E86, E87, E92, E99, E203, E74, E75, E90, E202;
    private DelayStep E1, E41, E72, E93, E139, E204, E213;
    private DelayedCallStep E76, E80, E94, E104, E105, E106, E107, E108, E145, E146, E149, E150, E151;
    private SceneAnimationStep E176, E177, E178, E179, E180, E181, E182;
    private SoundStep E110, E111, E112, E113, E114, E214, E215, E216, E210, E211;
    private MusicStep E160, E161;
    private ClearOverlayStep E122, E124, E126, E128, E130, E132, E134, E136, E138;
    private SetOverlayStep E123, E125, E127, E129, E131, E133, E135, E137, E140;
    private OverlayStep E40, E88, E91;
    private GogglesWatchStep E120, E121;
    private ViewPointStep E49, E66, E183;
    private ViewResetStep E159;
    private PickUpStep E6, E32, E48;
    private RemoveStep E162, E209;
    private RegisterStep E152, E158, E208;
    private VisibilityStep E165, E166, E167, E168, E169, E170, E171, E172, E173, E174, E175;
    private MatchStep E12, E23, E27, E34;
    private CompareObjectsStep E98;
    private CompareTextStep E200;
    private CheckpointStep E184, E185, E186, E187, E188, E189, E190, E191, E192, E193, E194, E195, E196, E197;
    private CameraControlStep E17, E47, E96, E102, E147, E46, E67, E97, E103;
    private SetBoolStep E44, E45, E51, E52, E62, E65, E69, E71, E115, E142, E143, E155, E164, E205, E207;
    private BranchStep E42, E58, E61, E64, E70, E117, E118, E144, E153, E154, E156, E163, E198, E199, E206;

    // The slots filled from events, and the component slots.
    private Slot droppedOnO12, droppedOnO14, droppedOnO16, droppedOnO20, examinedItem;
    private ComponentSlot<InventoryItem> itemO9, itemO10;
    private ComponentSlot<Camera> cameraO61;

    // The component calls.
    private CallStep<InventoryManager> enableInventory, clearOptionAtLatch, setOptionFirst, clearOption, setOptionSecond;
    private CallStep<SpinningIndicator> showIndicatorO1, hideIndicatorO1, hideIndicatorO3, showIndicatorO3, showIndicatorO4,
        hideIndicatorO4, hideIndicatorO53, showIndicatorO53, showIndicatorO55, hideIndicatorO55;
    private CallStep<Goggles> gogglesOffFirst, gogglesOffSecond, gogglesQuery;
    private CallStep<AnimationFollower> followerO6First, followerO6Second, followerO18, followerO28, followerO29;
    private CallStep<HudController> hideHudPanel, showHudPanel;
    private CallStep<ViewManager> keyWatchOff, keyWatchOn, goToO13, goToO31, goToO62, goToO52, goToO41, goToO43, goToO30, goToO59,
        goToNoneAfterOverlay, goToNoneAtClasp, goToNoneFirst, goToNoneSecond, transitionToO60;

    // --- Slots ------------------------------------------------------------

    private void WireSlots()
    {
        // The head slots, looked up first; then the lazy start signal; then
        // the two inventory items the overlay names.
        int[] heads = {1, 1, 2, 3, 3, 4, 4, 5, 6, 6, 7, 2, 2, 8, 8};
        for (int i = 0; i < heads.Length; ++i)
            HeadOf(heads[i]);
        LazyHooksHere();
        Master(OneShot(Opening));
        itemO9 = ComponentOf<InventoryItem>(9);
        itemO10 = ComponentOf<InventoryItem>(10);
        WirePairsO2ToO20();
        WirePairsO21ToO62();
    }

    private void PairsOf(int number, int count)
    {
        for (int i = 0; i < count; ++i)
            PairOf(number);
    }

    private void WirePairsO2ToO20()
    {
        PairOf(2, Examination(item => ExaminedItem = item, ExaminedO2, ExaminationEndedO2));
        PairsOf(2, 2);
        examinedItem = Argument("O2 examined");
        PairOf(5, GogglesEvents(entry => GoggleEntry1 = entry, SwitchedOnFirst, null, null, null));
        PairOf(5, GogglesEvents(entry => GoggleEntry2 = entry, null, SwitchedOffSecond, null, null));
        PairOf(5, GogglesEvents(entry => GoggleEntry3 = entry, SwitchedOnThird, SwitchedOffThird, null, null));
        PairsOf(5, 2);
        PairsOf(6, 1);
        PairsOf(7, 24);
        PairsOf(9, 4);
        PairOf(10, Triggered(TriggeredO10));
        PairsOf(10, 3);
        PairOf(11, Triggered(TriggeredO11));
        PairsOf(11, 1);
        PairOf(12, Dropped(item => DroppedItem1 = item, DroppedOnO12, item => droppedOnO12.Take(DroppedItem1 = item)));
        PairsOf(12, 2);
        droppedOnO12 = Argument("O12 dropped");
        PairsOf(13, 2);
        PairOf(14, Dropped(item => DroppedItem2 = item, DroppedOnO14, item => droppedOnO14.Take(DroppedItem2 = item)));
        PairOf(14, Received(() => E149.Run()));
        PairsOf(14, 2);
        droppedOnO14 = Argument("O14 dropped");
        PairOf(15, Triggered(TriggeredO15));
        PairsOf(15, 2);
        PairOf(16, Dropped(item => DroppedItem3 = item, DroppedOnO16, item => droppedOnO16.Take(DroppedItem3 = item)));
        PairOf(16, Received(() => E150.Run()));
        PairsOf(16, 2);
        droppedOnO16 = Argument("O16 dropped");
        PairOf(17, Triggered(TriggeredO17));
        PairsOf(17, 2);
        PairsOf(18, 2);
        PairOf(19, Triggered(TriggeredO19));
        PairsOf(19, 3);
        PairOf(20, Dropped(item => DroppedItem4 = item, DroppedOnO20, item => droppedOnO20.Take(DroppedItem4 = item)));
        PairOf(20, Received(() => E151.Run()));
        PairsOf(20, 2);
        droppedOnO20 = Argument("O20 dropped");
    }

    private void WirePairsO21ToO62()
    {
        PairOf(21, Triggered(TriggeredO21));
        PairsOf(21, 3);
        PairsOf(22, 1);
        PairOf(23, Triggered(TriggeredO23));
        PairsOf(23, 1);
        for (int number = 24; number <= 26; ++number)
        {
            PairOf(number, Tapped(() => E108.Run()));
            PairsOf(number, 3);
        }
        PairOf(27, Triggered(TriggeredO27));
        PairsOf(27, 3);
        PairsOf(28, 1);
        PairOf(29, Triggered(TriggeredO29));
        PairsOf(29, 2);
        PairsOf(30, 2);
        PairsOf(31, 1);
        PairOf(32, ViewPointEvents(EnteredO32, null));
        PairOf(33, Triggered(TriggeredO33));
        PairsOf(33, 1);
        PairOf(34, Triggered(TriggeredO34));
        PairsOf(34, 1);
        PairOf(35, Triggered(TriggeredO35));
        PairsOf(35, 1);
        PairsOf(36, 1);
        PairOf(37, Triggered(TriggeredO37));
        PairsOf(37, 1);
        PairsOf(38, 1);
        PairOf(39, Triggered(TriggeredO39));
        PairsOf(39, 2);
        PairOf(40, ViewPointEvents(EnteredO40, null));
        PairsOf(40, 1);
        PairsOf(41, 2);
        PairOf(42, ViewPointEvents(EnteredO42, null));
        PairOf(42, ViewPointEvents(null, ExitedO42));
        PairsOf(43, 2);
        PairsOf(44, 1);
        PairOf(45, Triggered(TriggeredO45));
        PairsOf(45, 2);
        PairOf(46, Triggered(TriggeredO46));
        PairsOf(46, 2);
        for (int number = 47; number <= 49; ++number)
        {
            PairOf(number, ViewPointEvents(EnteredCorner, null));
            PairsOf(number, 1);
        }
        PairOf(50, Triggered(TriggeredO50));
        PairsOf(50, 1);
        PairsOf(51, 1);
        PairsOf(52, 1);
        PairsOf(53, 2);
        PairsOf(54, 1);
        PairsOf(55, 2);
        for (int number = 56; number <= 60; ++number)
            PairsOf(number, 1);
        cameraO61 = ComponentOf<Camera>(61);
        PairsOf(62, 1);
    }

    // --- Nodes, in creation order: E1-E138, E214, E215, E139-E162, E216,
    // E163-E213 ------------------------------------------------------------

    private void WireNodesE1ToE60()
    {
        E1 = Delay("E1", 5f).Then(null, DoneE1);
        E2 = Caption("E2", GraphText.T7);
        E3 = Caption("E3", GraphText.T8);
        SetBool("E4"); // its bool is read by nothing
        E5 = State("E5", 2, Of(10, 1));
        E6 = PickUp("E6", Of(10, 2)).OnOut(OutE6);
        E7 = State("E7", 0, Of(10, 2));
        E8 = State("E8", 2, Of(33, 1));
        E9 = Caption("E9", GraphText.T9);
        E10 = State("E10", 0, Of(33, 1));
        E11 = State("E11", 2, Of(12, 1));
        E12 = Match("E12", droppedOnO12, Of(10, 3), "");
        E13 = Caption("E13", GraphText.T10);
        E14 = State("E14", 0, Of(12, 2));
        E15 = State("E15", 2, Of(34, 1));
        E16 = Caption("E16", GraphText.T11);
        E17 = CameraControl("E17", false);
        E18 = State("E18", 0, Of(34, 1));
        E19 = State("E19", 2, Of(35, 1));
        E20 = Caption("E20", GraphText.T12);
        E21 = State("E21", 2, Of(37, 1));
        E22 = State("E22", 0, Of(37, 1));
        E23 = Match("E23", droppedOnO14, Of(9, 1), GraphText.M1);
        E24 = State("E24", 0, Of(14, 2));
        E25 = State("E25", 2, Of(15, 1));
        E26 = State("E26", 0, Of(15, 1));
        E27 = Match("E27", droppedOnO16, Of(9, 2), GraphText.M2);
        E28 = State("E28", 2, Of(17, 1));
        E29 = State("E29", 0, Of(16, 2));
        E30 = State("E30", 0, Of(17, 1));
        E31 = State("E31", 2, Of(19, 1));
        E32 = PickUp("E32", Of(19, 2)).OnOut(null);
        E33 = State("E33", 0, Of(19, 2));
        E34 = Match("E34", droppedOnO20, Of(19, 3), "");
        E35 = State("E35", 2, Of(21, 1));
        E36 = State("E36", 0, Of(21, 1));
        E37 = State("E37", 0, Of(20, 2));
        E38 = State("E38", 2, Of(23, 1));
        E39 = State("E39", 2, Of(26, 1), Of(25, 1), Of(24, 1), Of(27, 1));
        E40 = Overlay("E40").OnOut(OutE40);
        E41 = Delay("E41", 1f).Then(StartedE41, null);
        E42 = Branch("E42");
        E43 = Caption("E43", GraphText.T13);
        E44 = SetBool("E44");
        E45 = SetBool("E45");
        E46 = CameraControl("E46", true);
        E47 = CameraControl("E47", false);
        E48 = PickUp("E48", Of(9, 0)).OnOut(OutE48);
        E49 = UnlockViews("E49", Of(13, 0), Of(38, 0), Of(40, 1), Of(41, 0), Of(44, 0), Of(49, 1), Of(47, 1), Of(48, 1), Of(43, 0),
                          Of(54, 0), Of(58, 0));
        E50 = State("E50", 1, Of(45, 1));
        E51 = SetBool("E51");
        E52 = SetBool("E52");
        E53 = State("E53", 2, Of(39, 1));
        E54 = State("E54", 2, Of(45, 1), Of(50, 1), Of(46, 1));
        E55 = State("E55", 0, Of(50, 1));
        E56 = Caption("E56", GraphText.T14);
        E57 = State("E57", 2, Of(16, 2));
        E58 = Branch("E58");
        E59 = State("E59", 0, Of(39, 1));
        E60 = Caption("E60", GraphText.T15);
    }

    private void WireNodesE61ToE138()
    {
        E61 = Branch("E61");
        E62 = SetBool("E62");
        E63 = Caption("E63", GraphText.T16);
        E64 = Branch("E64");
        E65 = SetBool("E65");
        E66 = UnlockViews("E66", Of(42, 0));
        E67 = CameraControl("E67", true);
        E68 = Caption("E68", GraphText.T15);
        E69 = SetBool("E69");
        E70 = Branch("E70");
        E71 = SetBool("E71");
        E72 = Delay("E72", 1f).Then(null, DoneE72);
        E73 = Caption("E73", GraphText.T17);
        E74 = ClearCaption("E74", false);
        E75 = ClearCaption("E75", false);
        E76 = DelayedCall("E76", GraphText.T24, 2f, 0).OnOut(OutE76);
        E77 = Caption("E77", GraphText.T18);
        E78 = ClearCaption("E78", true);
        E79 = Caption("E79", GraphText.T19);
        E80 = DelayedCall("E80", GraphText.T25, 0.5f, 0).OnOut(OutE80);
        E81 = Caption("E81", GraphText.T20, 5f);
        E82 = ClearCaption("E82", true);
        E83 = Caption("E83", GraphText.T21);
        E84 = ClearCaption("E84", true);
        E85 = State("E85", 0, Of(23, 0));
        E86 = ClearCaption("E86", true);
        E87 = ClearCaption("E87", true);
        E88 = Overlay("E88").OnOut(OutE88);
        E89 = Caption("E89", GraphText.T21);
        E90 = ClearCaption("E90", false);
        E91 = Overlay("E91").OnOut(OutE91);
        E92 = ClearCaption("E92", true);
        E93 = Delay("E93", 1f).Then(null, DoneE93);
        E94 = DelayedCall("E94", GraphText.T26, 0.5f, 0).OnOut(OutE94);
        E95 = Caption("E95", GraphText.T22);
        E96 = CameraControl("E96", false);
        E97 = CameraControl("E97", true);
        E98 = CompareObjects("E98", examinedItem, Of(9, 3));
        E99 = ClearCaption("E99", true);
        E100 = State("E100", 2, Of(14, 3));
        E101 = State("E101", 1, Of(46, 0));
        E102 = CameraControl("E102", false);
        E103 = CameraControl("E103", true);
        E104 = DelayedCall("E104", GraphText.T27, 1.5f, 1).OnOut(null);
        E105 = DelayedCall("E105", GraphText.T28, 1.5f, 1).OnOut(null);
        E106 = DelayedCall("E106", GraphText.T29, 0.2f, 0).OnOut(null);
        E107 = DelayedCall("E107", GraphText.T29, 0.2f, 0).OnOut(null);
        E108 = DelayedCall("E108", GraphText.T30, 0.2f, 0).OnOut(null);
        E109 = State("E109", 2, Of(25, 2), Of(24, 2), Of(26, 2));
        E110 = Sound("E110", Of(7, 1)).OnFinished(null);
        E111 = Sound("E111", Of(7, 2)).OnFinished(null);
        E112 = Sound("E112", Of(7, 3)).OnFinished(null);
        E113 = Sound("E113", Of(7, 4)).OnFinished(null);
        E114 = Sound("E114", Of(7, 5)).OnFinished(null);
        E115 = SetBool("E115");
        E116 = State("E116", 1, Of(26, 3), Of(25, 3), Of(24, 3));
        E117 = Branch("E117");
        E118 = Branch("E118");
        E119 = State("E119", 1, Of(25, 2), Of(24, 2), Of(26, 2));
        E120 = GogglesWatch("E120", "").OnOut(OutE120);
        E121 = GogglesWatch("E121", GraphText.W1).OnOut(OutE121);
        WireOverlaysE122ToE138();
    }

    private void WireOverlaysE122ToE138()
    {
        E122 = ClearOverlay("E122");
        E123 = SetOverlay("E123", true, null, false, false);
        E124 = ClearOverlay("E124");
        E125 = SetOverlay("E125", true, null, false, false);
        E126 = ClearOverlay("E126");
        E127 = SetOverlay("E127", true, null, false, false);
        E128 = ClearOverlay("E128");
        E129 = SetOverlay("E129", true, null, false, false);
        E130 = ClearOverlay("E130");
        E131 = SetOverlay("E131", false, null, false, true);
        E132 = ClearOverlay("E132");
        E133 = SetOverlay("E133", false, null, false, true);
        E134 = ClearOverlay("E134");
        E135 = SetOverlay("E135", true, itemO9, false, false);
        E136 = ClearOverlay("E136");
        E137 = SetOverlay("E137", false, null, false, true);
        E138 = ClearOverlay("E138");
    }

    private void WireNodesE214ToE162()
    {
        E214 = Sound("E214", Of(7, 6)).OnFinished(null);
        E215 = Sound("E215", Of(7, 7)).OnFinished(null);
        E139 = Delay("E139", 1f).Then(null, DoneE139);
        E140 = SetOverlay("E140", true, itemO10, false, false);
        E141 = Caption("E141", GraphText.T23);
        E142 = SetBool("E142");
        E143 = SetBool("E143");
        E144 = Branch("E144");
        E145 = DelayedCall("E145", GraphText.T31, 0.5f, 0).OnOut(OutE145);
        E146 = DelayedCall("E146", GraphText.T32, 0.5f, 2).OnOut(OutE146);
        E147 = CameraControl("E147", false);
        E148 = State("E148", 2, Of(11, 1));
        E149 = DelayedCall("E149", GraphText.T33, 0f, 0).OnOut(null);
        E150 = DelayedCall("E150", GraphText.T33, 0f, 0).OnOut(null);
        E151 = DelayedCall("E151", GraphText.T34, 0f, 0).OnOut(null);
        E152 = Register("E152", Of(45, 2), Of(14, 3), Of(16, 3));
        E153 = Branch("E153");
        E154 = Branch("E154");
        E155 = SetBool("E155");
        E156 = Branch("E156");
        E157 = State("E157", 2, Of(27, 2));
        E158 = Register("E158", Of(20, 3));
        E159 = ViewReset("E159");
        E160 = Music("E160", GraphText.A1);
        E161 = Music("E161", GraphText.A2);
        E162 = RemoveItem("E162", Of(10, 3));
    }

    private void WireNodesE216ToE213()
    {
        E216 = Sound("E216", Of(7, 8)).OnFinished(null);
        E163 = Branch("E163");
        E164 = SetBool("E164");
        E165 = Visibility("E165", Of(10, 0));
        E166 = Visibility("E166", Of(37, 0));
        E167 = Visibility("E167", Of(39, 2));
        E168 = Visibility("E168", Of(34, 1));
        E169 = Visibility("E169", Of(15, 2));
        E170 = Visibility("E170", Of(17, 2));
        E171 = Visibility("E171", Of(19, 0));
        E172 = Visibility("E172", Of(21, 2));
        E173 = Visibility("E173", Of(21, 3), Of(22, 0));
        E174 = Visibility("E174", Of(23, 0));
        E175 = Visibility("E175", Of(57, 0), Of(56, 0));
        E176 = SceneAnimation("E176", GraphText.C6, 1f, true, Of(51, 0)).OnFinished(FinishedE176);
        E177 = SceneAnimation("E177", GraphText.C8, 1f, true, Of(28, 0)).OnFinished(null);
        E178 = SceneAnimation("E178", GraphText.C2, 1f, true, Of(29, 1)).OnFinished(null);
        E179 = SceneAnimation("E179", GraphText.C5, 1f, true, Of(29, 1)).OnFinished(FinishedE179);
        E180 = SceneAnimation("E180", GraphText.C7, 0.6f, true, Of(18, 0)).OnFinished(FinishedE180);
        E181 = SceneAnimation("E181", GraphText.C4, 1f, true, Of(6, 2)).OnFinished(FinishedE181);
        E182 = SceneAnimation("E182", GraphText.C3, 1f, false, Of(36, 0)).OnFinished(null);
        E183 = UnlockViews("E183", Of(30, 0));
        string[] checkpoints = {GraphText.P1, GraphText.P2, GraphText.P3, GraphText.P4, GraphText.P5, GraphText.P6, GraphText.P7,
                                GraphText.P8, GraphText.P9, GraphText.P10, GraphText.P11, GraphText.P12, GraphText.P13, GraphText.P14};
        CheckpointStep[] made = new CheckpointStep[checkpoints.Length];
        for (int i = 0; i < checkpoints.Length; ++i)
            made[i] = Checkpoint("E" + (184 + i), checkpoints[i]);
        E184 = made[0]; E185 = made[1]; E186 = made[2]; E187 = made[3]; E188 = made[4]; E189 = made[5]; E190 = made[6];
        E191 = made[7]; E192 = made[8]; E193 = made[9]; E194 = made[10]; E195 = made[11]; E196 = made[12]; E197 = made[13];
        E198 = Branch("E198");
        E199 = Branch("E199");
        E200 = CompareText("E200", GraphText.W1);
        E201 = State("E201", 2, Of(29, 2));
        E202 = ClearCaption("E202", false);
        E203 = ClearCaption("E203", true);
        E204 = Delay("E204", 2.5f).Then(null, () => E146.Run());
        E205 = SetBool("E205");
        E206 = Branch("E206");
        E207 = SetBool("E207");
        E208 = Register("E208", Of(46, 2));
        E209 = RemoveItem("E209", Of(19, 3));
        E210 = Sound("E210", Of(7, 9)).OnFinished(null);
        E211 = Sound("E211", Of(7, 10)).OnFinished(null);
        E212 = State("E212", 0, Of(27, 3));
        E213 = Delay("E213", 0.1f).Then(null, () => showHudPanel.Run());
    }

    // --- Component calls ------------------------------------------------

    private void WireCalls()
    {
        enableInventory = Call<InventoryManager>("enable the inventory", Of(2, 0), m => m.SetEnabled(true));
        clearOptionAtLatch = Call<InventoryManager>("clear the inventory option", Of(2, 1), m => m.examineAllowed = false);
        setOptionFirst = Call<InventoryManager>("set inventory option (first)", Of(2, 2), m => m.examineAllowed = true);
        clearOption = Call<InventoryManager>("clear inventory option", Of(2, 4), m => m.examineAllowed = false);
        setOptionSecond = Call<InventoryManager>("set inventory option (second)", Of(2, 5), m => m.examineAllowed = true);
        showIndicatorO1 = Call<SpinningIndicator>("show indicator O1", Of(1, 0), i => i.SetShown(true));
        hideIndicatorO1 = Call<SpinningIndicator>("hide indicator O1", Of(1, 1), i => i.SetShown(false));
        hideIndicatorO3 = Call<SpinningIndicator>("hide indicator O3", Of(3, 0), i => i.SetShown(false));
        showIndicatorO3 = Call<SpinningIndicator>("show indicator O3", Of(3, 1), i => i.SetShown(true));
        showIndicatorO4 = Call<SpinningIndicator>("show indicator O4", Of(4, 0), i => i.SetShown(true));
        hideIndicatorO4 = Call<SpinningIndicator>("hide indicator O4", Of(4, 1), i => i.SetShown(false));
        hideIndicatorO53 = Call<SpinningIndicator>("hide indicator O53", Of(53, 0), i => i.SetShown(false));
        showIndicatorO53 = Call<SpinningIndicator>("show indicator O53", Of(53, 1), i => i.SetShown(true));
        showIndicatorO55 = Call<SpinningIndicator>("show indicator O55", Of(55, 0), i => i.SetShown(true));
        hideIndicatorO55 = Call<SpinningIndicator>("hide indicator O55", Of(55, 1), i => i.SetShown(false));
        gogglesOffFirst = Call<Goggles>("goggles off (first)", Of(5, 0), g => g.SwitchOff());
        gogglesOffSecond = Call<Goggles>("goggles off (second)", Of(5, 4), g => g.SwitchOff());
        gogglesQuery = Call<Goggles>("goggles query", Of(5, 5), QueryGoggles);
        followerO6First = Call<AnimationFollower>("follower O6, index 0", Of(6, 0), f => f.ApplyNamed(0));
        followerO6Second = Call<AnimationFollower>("follower O6, index 1", Of(6, 1), f => f.ApplyNamed(1));
        followerO18 = Call<AnimationFollower>("follower O18", Of(18, 1), f => f.Apply());
        followerO28 = Call<AnimationFollower>("follower O28", Of(28, 0), f => f.Apply());
        followerO29 = Call<AnimationFollower>("follower O29", Of(29, 2), f => f.Apply());
        hideHudPanel = Call<HudController>("hide HUD panel", Of(8, 0), h => h.SetPanelActive(false));
        showHudPanel = Call<HudController>("show HUD panel", Of(8, 1), h => h.SetPanelActive(true));
        WireViewCalls();
    }

    private void WireViewCalls()
    {
        keyWatchOff = Call<ViewManager>("key watch off", Of(7, 0), v => v.SetKeyWatchEnabled(false));
        goToO13 = GoToView(Of(7, 11), Of(13, 1));
        goToO31 = GoToView(Of(7, 12), Of(31, 0));
        goToO62 = GoToView(Of(7, 13), Of(62, 0));
        goToO52 = GoToView(Of(7, 14), Of(52, 0));
        goToO41 = GoToView(Of(7, 15), Of(41, 1));
        goToO43 = GoToView(Of(7, 16), Of(43, 1));
        goToO30 = GoToView(Of(7, 17), Of(30, 1));
        goToO59 = GoToView(Of(7, 18), Of(59, 0));
        goToNoneAfterOverlay = GoToView(Of(7, 19), null);
        goToNoneAtClasp = GoToView(Of(7, 20), null);
        goToNoneFirst = GoToView(Of(7, 21), null);
        goToNoneSecond = GoToView(Of(7, 22), null);
        transitionToO60 = TransitionToView(Of(7, 23), Of(60, 0), cameraO61, GraphText.C1);
        keyWatchOn = Call<ViewManager>("key watch on", Of(7, 24), v => v.SetKeyWatchEnabled(true));
    }

    private void QueryGoggles(Goggles goggles)
    {
        string entry;
        GogglesOnAnswer = goggles.QueryEntry(out entry);
        GogglesEntryName = entry;
    }
}
