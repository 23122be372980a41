using OrdelEngine;
using System.Collections.Generic;

// UnnamedGraphE's tables: its variables, its slots in lookup order with
// their hook rows (each naming the flow it starts), its 216 nodes in
// creation order with their presets, variables and the flows their events
// start, and the component calls its flows make. Of(n, k) is the k-th slot
// of object On.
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

    // The variables, as the steps hold them.
    private Var<bool> gogglesFirstOn, gogglesFirstOff, o9Collected, introPending, o23Done, o6AnimationPlayed, o42ViewPending,
        o32EntryArmed, o42ExitArmed, gogglesPromptActive, o12DropFlag, gogglesOnAnswer, unreadBool;
    private Var<string> gogglesEntryName, goggleEntry1, goggleEntry2, goggleEntry3;
    private Var<AudioClip> soundClip1, soundClip2, soundClip3, soundClip4, soundClip5, soundClip6, soundClip7, soundClip8,
        soundClip9, soundClip10;
    private Var<GameObject> droppedItem1, droppedItem2, droppedItem3, droppedItem4, examinedItemVar;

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

    // --- Variables ---------------------------------------------------------

    private void WireVariables()
    {
        gogglesFirstOn = Variable("GogglesFirstOn", () => GogglesFirstOn, v => GogglesFirstOn = v);
        gogglesFirstOff = Variable("GogglesFirstOff", () => GogglesFirstOff, v => GogglesFirstOff = v);
        o9Collected = Variable("O9Collected", () => O9Collected, v => O9Collected = v);
        introPending = Variable("IntroPending", () => IntroPending, v => IntroPending = v);
        o23Done = Variable("O23Done", () => O23Done, v => O23Done = v);
        o6AnimationPlayed = Variable("O6AnimationPlayed", () => O6AnimationPlayed, v => O6AnimationPlayed = v);
        o42ViewPending = Variable("O42ViewPending", () => O42ViewPending, v => O42ViewPending = v);
        o32EntryArmed = Variable("O32EntryArmed", () => O32EntryArmed, v => O32EntryArmed = v);
        o42ExitArmed = Variable("O42ExitArmed", () => O42ExitArmed, v => O42ExitArmed = v);
        gogglesPromptActive = Variable("GogglesPromptActive", () => GogglesPromptActive, v => GogglesPromptActive = v);
        o12DropFlag = Variable("O12DropFlag", () => O12DropFlag, v => O12DropFlag = v);
        gogglesOnAnswer = Variable("GogglesOnAnswer", () => GogglesOnAnswer, v => GogglesOnAnswer = v);
        unreadBool = Variable("a private bool nothing reads", false);
        gogglesEntryName = Variable("GogglesEntryName", () => GogglesEntryName, v => GogglesEntryName = v);
        goggleEntry1 = Variable("GoggleEntry1", () => GoggleEntry1, v => GoggleEntry1 = v);
        goggleEntry2 = Variable("GoggleEntry2", () => GoggleEntry2, v => GoggleEntry2 = v);
        goggleEntry3 = Variable("GoggleEntry3", () => GoggleEntry3, v => GoggleEntry3 = v);
        soundClip1 = Variable("SoundClip1", () => SoundClip1, v => SoundClip1 = v);
        soundClip2 = Variable("SoundClip2", () => SoundClip2, v => SoundClip2 = v);
        soundClip3 = Variable("SoundClip3", () => SoundClip3, v => SoundClip3 = v);
        soundClip4 = Variable("SoundClip4", () => SoundClip4, v => SoundClip4 = v);
        soundClip5 = Variable("SoundClip5", () => SoundClip5, v => SoundClip5 = v);
        soundClip6 = Variable("SoundClip6", () => SoundClip6, v => SoundClip6 = v);
        soundClip7 = Variable("SoundClip7", () => SoundClip7, v => SoundClip7 = v);
        soundClip8 = Variable("SoundClip8", () => SoundClip8, v => SoundClip8 = v);
        soundClip9 = Variable("SoundClip9", () => SoundClip9, v => SoundClip9 = v);
        soundClip10 = Variable("SoundClip10", () => SoundClip10, v => SoundClip10 = v);
        droppedItem1 = Variable("DroppedItem1", () => DroppedItem1, v => DroppedItem1 = v);
        droppedItem2 = Variable("DroppedItem2", () => DroppedItem2, v => DroppedItem2 = v);
        droppedItem3 = Variable("DroppedItem3", () => DroppedItem3, v => DroppedItem3 = v);
        droppedItem4 = Variable("DroppedItem4", () => DroppedItem4, v => DroppedItem4 = v);
        examinedItemVar = Variable("ExaminedItem", () => ExaminedItem, v => ExaminedItem = v);
    }

    // --- Slots ------------------------------------------------------------

    private void WireSlots()
    {
        // The head slots, looked up first; then the lazy start signal; then
        // the two inventory items the overlay names.
        int[] heads = {1, 1, 2, 3, 3, 4, 4, 5, 6, 6, 7, 2, 2, 8, 8};
        for (int i = 0; i < heads.Length; ++i)
            HeadOf(heads[i]);
        LazyHooksHere();
        Master(OneShot("Fired of master"));
        itemO9 = ComponentOf<InventoryItem>("O9");
        itemO10 = ComponentOf<InventoryItem>("O10");
        WirePairsO2ToO20();
        WirePairsO21ToO62();
    }

    // Slots of the scene objects by their numbers ("O10"): each object's
    // slots in the order they are declared; Of(n, k) is the k-th (from 0).
    private readonly Dictionary<int, List<Slot>> slotsOfObject =
        new Dictionary<int, List<Slot>>();

    private Slot Keep(int number, Slot slot)
    {
        List<Slot> slots;
        if (!slotsOfObject.TryGetValue(number, out slots))
            slotsOfObject[number] = slots = new List<Slot>();
        slots.Add(slot);
        return slot;
    }

    private Slot HeadOf(int number)
    {
        return Keep(number, Head("O" + number));
    }

    private Slot PairOf(int number, params Hook[] hooks)
    {
        return Keep(number, Pair("O" + number, hooks));
    }

    private Slot Of(int number, int k)
    {
        return slotsOfObject[number][k];
    }

    private void PairsOf(int number, int count)
    {
        for (int i = 0; i < count; ++i)
            PairOf(number);
    }

    private void WirePairsO2ToO20()
    {
        PairOf(2, Examination(examinedItemVar, "ItemExamined of O2", "ExaminationEnded of O2"));
        PairsOf(2, 2);
        examinedItem = Argument("O2 examined");
        PairOf(5, GogglesEvents(goggleEntry1, "SwitchedOn of O5 (first)", null, null, null));
        PairOf(5, GogglesEvents(goggleEntry2, null, "SwitchedOff of O5 (second)", null, null));
        PairOf(5, GogglesEvents(goggleEntry3, "SwitchedOn of O5 (third)", "SwitchedOff of O5 (third)", null, null));
        PairsOf(5, 2);
        PairsOf(6, 1);
        PairsOf(7, 24);
        PairsOf(9, 4);
        PairOf(10, Triggered("Triggered of O10"));
        PairsOf(10, 3);
        PairOf(11, Triggered("Triggered of O11"));
        PairsOf(11, 1);
        PairOf(12, Dropped(droppedItem1, "ItemDropped of O12", droppedItem1, () => droppedOnO12));
        PairsOf(12, 2);
        droppedOnO12 = Argument("O12 dropped");
        PairsOf(13, 2);
        PairOf(14, Dropped(droppedItem2, "ItemDropped of O14", droppedItem2, () => droppedOnO14));
        PairOf(14, Received("Received of O14"));
        PairsOf(14, 2);
        droppedOnO14 = Argument("O14 dropped");
        PairOf(15, Triggered("Triggered of O15"));
        PairsOf(15, 2);
        PairOf(16, Dropped(droppedItem3, "ItemDropped of O16", droppedItem3, () => droppedOnO16));
        PairOf(16, Received("Received of O16"));
        PairsOf(16, 2);
        droppedOnO16 = Argument("O16 dropped");
        PairOf(17, Triggered("Triggered of O17"));
        PairsOf(17, 2);
        PairsOf(18, 2);
        PairOf(19, Triggered("Triggered of O19"));
        PairsOf(19, 3);
        PairOf(20, Dropped(droppedItem4, "ItemDropped of O20", droppedItem4, () => droppedOnO20));
        PairOf(20, Received("Received of O20"));
        PairsOf(20, 2);
        droppedOnO20 = Argument("O20 dropped");
    }

    private void WirePairsO21ToO62()
    {
        PairOf(21, Triggered("Triggered of O21"));
        PairsOf(21, 3);
        PairsOf(22, 1);
        PairOf(23, Triggered("Triggered of O23"));
        PairsOf(23, 1);
        for (int number = 24; number <= 26; ++number)
        {
            PairOf(number, Tapped("Tapped of a tumbler"));
            PairsOf(number, 3);
        }
        PairOf(27, Triggered("Triggered of O27"));
        PairsOf(27, 3);
        PairsOf(28, 1);
        PairOf(29, Triggered("Triggered of O29"));
        PairsOf(29, 2);
        PairsOf(30, 2);
        PairsOf(31, 1);
        PairOf(32, ViewPointEvents("Entered of O32", null));
        PairOf(33, Triggered("Triggered of O33"));
        PairsOf(33, 1);
        PairOf(34, Triggered("Triggered of O34"));
        PairsOf(34, 1);
        PairOf(35, Triggered("Triggered of O35"));
        PairsOf(35, 1);
        PairsOf(36, 1);
        PairOf(37, Triggered("Triggered of O37"));
        PairsOf(37, 1);
        PairsOf(38, 1);
        PairOf(39, Triggered("Triggered of O39"));
        PairsOf(39, 2);
        PairOf(40, ViewPointEvents("Entered of O40", null));
        PairsOf(40, 1);
        PairsOf(41, 2);
        PairOf(42, ViewPointEvents("Entered of O42", null));
        PairOf(42, ViewPointEvents(null, "Exited of O42"));
        PairsOf(43, 2);
        PairsOf(44, 1);
        PairOf(45, Triggered("Triggered of O45"));
        PairsOf(45, 2);
        PairOf(46, Triggered("Triggered of O46"));
        PairsOf(46, 2);
        for (int number = 47; number <= 49; ++number)
        {
            PairOf(number, ViewPointEvents("Entered of a corner view", null));
            PairsOf(number, 1);
        }
        PairOf(50, Triggered("Triggered of O50"));
        PairsOf(50, 1);
        PairsOf(51, 1);
        PairsOf(52, 1);
        PairsOf(53, 2);
        PairsOf(54, 1);
        PairsOf(55, 2);
        for (int number = 56; number <= 60; ++number)
            PairsOf(number, 1);
        cameraO61 = ComponentOf<Camera>("O61");
        PairsOf(62, 1);
    }

    // --- Nodes, in creation order: E1-E138, E214, E215, E139-E162, E216,
    // E163-E213 ------------------------------------------------------------

    private void WireNodesE1ToE60()
    {
        E1 = Delay("E1", 5f).After("Done of E1");
        E2 = Caption("E2", GraphText.T7);
        E3 = Caption("E3", GraphText.T8);
        SetBool("E4", unreadBool);
        E5 = State("E5", 2, Of(10, 1));
        E6 = PickUp("E6", false, Of(10, 2)).On("Out", "Out of E6");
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
        E32 = PickUp("E32", false, Of(19, 2));
        E33 = State("E33", 0, Of(19, 2));
        E34 = Match("E34", droppedOnO20, Of(19, 3), "");
        E35 = State("E35", 2, Of(21, 1));
        E36 = State("E36", 0, Of(21, 1));
        E37 = State("E37", 0, Of(20, 2));
        E38 = State("E38", 2, Of(23, 1));
        E39 = State("E39", 2, Of(26, 1), Of(25, 1), Of(24, 1), Of(27, 1));
        E40 = Overlay("E40").On("Out", "Out of E40");
        E41 = Delay("E41", 1f).WhenStarted("Started of E41");
        E42 = Branch("E42", o32EntryArmed);
        E43 = Caption("E43", GraphText.T13);
        E44 = SetBool("E44", o32EntryArmed);
        E45 = SetBool("E45", o32EntryArmed);
        E46 = CameraControl("E46", true);
        E47 = CameraControl("E47", false);
        E48 = PickUp("E48", false, Of(9, 0)).On("Out", "Out of E48");
        E49 = ViewPointCall("E49", Of(13, 0), Of(38, 0), Of(40, 1), Of(41, 0), Of(44, 0), Of(49, 1), Of(47, 1), Of(48, 1), Of(43, 0),
                          Of(54, 0), Of(58, 0));
        E50 = State("E50", 1, Of(45, 1));
        E51 = SetBool("E51", o42ExitArmed);
        E52 = SetBool("E52", o42ExitArmed);
        E53 = State("E53", 2, Of(39, 1));
        E54 = State("E54", 2, Of(45, 1), Of(50, 1), Of(46, 1));
        E55 = State("E55", 0, Of(50, 1));
        E56 = Caption("E56", GraphText.T14);
        E57 = State("E57", 2, Of(16, 2));
        E58 = Branch("E58", o42ExitArmed);
        E59 = State("E59", 0, Of(39, 1));
        E60 = Caption("E60", GraphText.T15);
    }

    private void WireNodesE61ToE138()
    {
        E61 = Branch("E61", gogglesFirstOn);
        E62 = SetBool("E62", gogglesFirstOn);
        E63 = Caption("E63", GraphText.T16);
        E64 = Branch("E64", gogglesFirstOff);
        E65 = SetBool("E65", gogglesFirstOff);
        E66 = ViewPointCall("E66", Of(42, 0));
        E67 = CameraControl("E67", true);
        E68 = Caption("E68", GraphText.T15);
        E69 = SetBool("E69", gogglesPromptActive);
        E70 = Branch("E70", gogglesPromptActive);
        E71 = SetBool("E71", gogglesPromptActive);
        E72 = Delay("E72", 1f).After("Done of E72");
        E73 = Caption("E73", GraphText.T17);
        E74 = ClearCaption("E74", false);
        E75 = ClearCaption("E75", false);
        E76 = DelayedCall("E76", GraphText.T24, 2f, 0).On("Out", "Out of E76");
        E77 = Caption("E77", GraphText.T18);
        E78 = ClearCaption("E78", true);
        E79 = Caption("E79", GraphText.T19);
        E80 = DelayedCall("E80", GraphText.T25, 0.5f, 0).On("Out", "Out of E80");
        E81 = Caption("E81", GraphText.T20, 5f);
        E82 = ClearCaption("E82", true);
        E83 = Caption("E83", GraphText.T21);
        E84 = ClearCaption("E84", true);
        E85 = State("E85", 0, Of(23, 0));
        E86 = ClearCaption("E86", true);
        E87 = ClearCaption("E87", true);
        E88 = Overlay("E88").On("Out", "Out of E88");
        E89 = Caption("E89", GraphText.T21);
        E90 = ClearCaption("E90", false);
        E91 = Overlay("E91").On("Out", "Out of E91");
        E92 = ClearCaption("E92", true);
        E93 = Delay("E93", 1f).After("Done of E93");
        E94 = DelayedCall("E94", GraphText.T26, 0.5f, 0).On("Out", "Out of E94");
        E95 = Caption("E95", GraphText.T22);
        E96 = CameraControl("E96", false);
        E97 = CameraControl("E97", true);
        E98 = CompareObjects("E98", examinedItem, Of(9, 3));
        E99 = ClearCaption("E99", true);
        E100 = State("E100", 2, Of(14, 3));
        E101 = State("E101", 1, Of(46, 0));
        E102 = CameraControl("E102", false);
        E103 = CameraControl("E103", true);
        E104 = DelayedCall("E104", GraphText.T27, 1.5f, 1);
        E105 = DelayedCall("E105", GraphText.T28, 1.5f, 1);
        E106 = DelayedCall("E106", GraphText.T29, 0.2f, 0);
        E107 = DelayedCall("E107", GraphText.T29, 0.2f, 0);
        E108 = DelayedCall("E108", GraphText.T30, 0.2f, 0);
        E109 = State("E109", 2, Of(25, 2), Of(24, 2), Of(26, 2));
        E110 = Sound("E110", soundClip1, 1f, false, Of(7, 1));
        E111 = Sound("E111", soundClip2, 1f, false, Of(7, 2));
        E112 = Sound("E112", soundClip3, 1f, false, Of(7, 3));
        E113 = Sound("E113", soundClip4, 1f, false, Of(7, 4));
        E114 = Sound("E114", soundClip5, 1f, false, Of(7, 5));
        E115 = SetBool("E115", o6AnimationPlayed);
        E116 = State("E116", 1, Of(26, 3), Of(25, 3), Of(24, 3));
        E117 = Branch("E117", o6AnimationPlayed);
        E118 = Branch("E118", gogglesOnAnswer);
        E119 = State("E119", 1, Of(25, 2), Of(24, 2), Of(26, 2));
        E120 = GogglesWatch("E120", "").On("Out", "Out of E120");
        E121 = GogglesWatch("E121", GraphText.W1).On("Out", "Out of E121");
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
        E214 = Sound("E214", soundClip6, 1f, false, Of(7, 6));
        E215 = Sound("E215", soundClip7, 1f, false, Of(7, 7));
        E139 = Delay("E139", 1f).After("Done of E139");
        E140 = SetOverlay("E140", true, itemO10, false, false);
        E141 = Caption("E141", GraphText.T23);
        E142 = SetBool("E142", o12DropFlag);
        E143 = SetBool("E143", o23Done);
        E144 = Branch("E144", o23Done);
        E145 = DelayedCall("E145", GraphText.T31, 0.5f, 0).On("Out", "Out of E145");
        E146 = DelayedCall("E146", GraphText.T32, 0.5f, 2).On("Out", "Out of E146");
        E147 = CameraControl("E147", false);
        E148 = State("E148", 2, Of(11, 1));
        E149 = DelayedCall("E149", GraphText.T33, 0f, 0);
        E150 = DelayedCall("E150", GraphText.T33, 0f, 0);
        E151 = DelayedCall("E151", GraphText.T34, 0f, 0);
        E152 = Register("E152", true, Of(45, 2), Of(14, 3), Of(16, 3));
        E153 = Branch("E153", o9Collected);
        E154 = Branch("E154", o9Collected);
        E155 = SetBool("E155", o9Collected);
        E156 = Branch("E156", o23Done);
        E157 = State("E157", 2, Of(27, 2));
        E158 = Register("E158", true, Of(20, 3));
        E159 = ViewReset("E159");
        E160 = Music("E160", GraphText.A1);
        E161 = Music("E161", GraphText.A2);
        E162 = RemoveItem("E162", Of(10, 3));
    }

    private void WireNodesE216ToE213()
    {
        E216 = Sound("E216", soundClip8, 1f, false, Of(7, 8));
        E163 = Branch("E163", introPending);
        E164 = SetBool("E164", introPending);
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
        E176 = SceneAnimation("E176", GraphText.C6, 1f, 0, true, true, Of(51, 0)).On("Finished", "Finished of E176");
        E177 = SceneAnimation("E177", GraphText.C8, 1f, 0, true, true, Of(28, 0));
        E178 = SceneAnimation("E178", GraphText.C2, 1f, 0, true, true, Of(29, 1));
        E179 = SceneAnimation("E179", GraphText.C5, 1f, 0, true, true, Of(29, 1)).On("Finished", "Finished of E179");
        E180 = SceneAnimation("E180", GraphText.C7, 0.6f, 0, true, true, Of(18, 0)).On("Finished", "Finished of E180");
        E181 = SceneAnimation("E181", GraphText.C4, 1f, 0, true, true, Of(6, 2)).On("Finished", "Finished of E181");
        E182 = SceneAnimation("E182", GraphText.C3, 1f, 0, true, false, Of(36, 0));
        E183 = ViewPointCall("E183", Of(30, 0));
        E184 = Checkpoint("E184", GraphText.P1);
        E185 = Checkpoint("E185", GraphText.P2);
        E186 = Checkpoint("E186", GraphText.P3);
        E187 = Checkpoint("E187", GraphText.P4);
        E188 = Checkpoint("E188", GraphText.P5);
        E189 = Checkpoint("E189", GraphText.P6);
        E190 = Checkpoint("E190", GraphText.P7);
        E191 = Checkpoint("E191", GraphText.P8);
        E192 = Checkpoint("E192", GraphText.P9);
        E193 = Checkpoint("E193", GraphText.P10);
        E194 = Checkpoint("E194", GraphText.P11);
        E195 = Checkpoint("E195", GraphText.P12);
        E196 = Checkpoint("E196", GraphText.P13);
        E197 = Checkpoint("E197", GraphText.P14);
        E198 = Branch("E198", o23Done);
        E199 = Branch("E199", o6AnimationPlayed);
        E200 = CompareText("E200", gogglesEntryName, GraphText.W1);
        E201 = State("E201", 2, Of(29, 2));
        E202 = ClearCaption("E202", false);
        E203 = ClearCaption("E203", true);
        E204 = Delay("E204", 2.5f).After("Done of E204");
        E205 = SetBool("E205", o42ViewPending);
        E206 = Branch("E206", o42ViewPending);
        E207 = SetBool("E207", o42ViewPending);
        E208 = Register("E208", true, Of(46, 2));
        E209 = RemoveItem("E209", Of(19, 3));
        E210 = Sound("E210", soundClip9, 1f, false, Of(7, 9));
        E211 = Sound("E211", soundClip10, 1f, false, Of(7, 10));
        E212 = State("E212", 0, Of(27, 3));
        E213 = Delay("E213", 0.1f).After("Done of E213");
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
        gogglesQuery = Call<Goggles>("goggles query", Of(5, 5), g =>
        {
            string entry;
            GogglesOnAnswer = g.QueryEntry(out entry);
            GogglesEntryName = entry;
        });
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
}
