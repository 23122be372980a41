using OrdelEngine;

// UnnamedGraphE's tables: its variables, its slots in lookup order with
// their hook rows (each naming the flow it starts), its 216 nodes in
// creation order with their presets, variables and the flows their events
// start, and the component calls its flows make.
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
        o1AtShowIndicatorO1 = Head("O1");
        o1AtHideIndicatorO1 = Head("O1");
        o2AtEnableInventory = Head("O2");
        o3AtHideIndicatorO3 = Head("O3");
        o3AtShowIndicatorO3 = Head("O3");
        o4AtShowIndicatorO4 = Head("O4");
        o4AtHideIndicatorO4 = Head("O4");
        o5AtGogglesOffFirst = Head("O5");
        o6AtFollowerO6First = Head("O6");
        o6AtFollowerO6Second = Head("O6");
        o7AtKeyWatchOff = Head("O7");
        o2AtClearOptionAtLatch = Head("O2");
        o2AtSetOptionFirst = Head("O2");
        o8AtHideHudPanel = Head("O8");
        o8AtShowHudPanel = Head("O8");
        LazyHooksHere();
        Master(OneShot("Fired of master"));
        itemO9 = ComponentOf<InventoryItem>("O9");
        itemO10 = ComponentOf<InventoryItem>("O10");
        WirePairsO2ToO20();
        WirePairsO21ToO62();
    }

    // Each scene object's slots, named for the step that takes them, in the
    // order they are declared.
    private Slot o1AtShowIndicatorO1, o1AtHideIndicatorO1, o2AtEnableInventory, o3AtHideIndicatorO3, o3AtShowIndicatorO3,
        o4AtShowIndicatorO4, o4AtHideIndicatorO4, o5AtGogglesOffFirst, o6AtFollowerO6First, o6AtFollowerO6Second,
        o7AtKeyWatchOff, o2AtClearOptionAtLatch, o2AtSetOptionFirst, o8AtHideHudPanel, o8AtShowHudPanel, o2AtClearOption,
        o2AtSetOptionSecond, o5AtGogglesOffSecond, o5AtGogglesQuery, o6AtE181, o7AtE110, o7AtE111, o7AtE112, o7AtE113,
        o7AtE114, o7AtE214, o7AtE215, o7AtE216, o7AtE210, o7AtE211, o7AtGoToO13, o7AtGoToO31, o7AtGoToO62, o7AtGoToO52,
        o7AtGoToO41, o7AtGoToO43, o7AtGoToO30, o7AtGoToO59, o7AtGoToNoneAfterOverlay, o7AtGoToNoneAtClasp, o7AtGoToNoneFirst,
        o7AtGoToNoneSecond, o7AtTransitionToO60, o7AtKeyWatchOn, o9AtE48, o9AtE23, o9AtE27, o9AtE98, o10AtE165, o10AtE5,
        o10AtE6, o10AtE12, o11AtE148, o12AtE11, o12AtE14, o13AtE49, o13AtGoToO13, o14AtE24, o14AtE100, o15AtE25, o15AtE169,
        o16AtE29, o16AtE152, o17AtE28, o17AtE170, o18AtE180, o18AtFollowerO18, o19AtE171, o19AtE31, o19AtE32, o19AtE34,
        o20AtE37, o20AtE158, o21AtE35, o21AtE172, o21AtE173, o22AtE173, o23AtE85, o23AtE38, o24AtE39, o24AtE109, o24AtE116,
        o25AtE39, o25AtE109, o25AtE116, o26AtE39, o26AtE109, o26AtE116, o27AtE39, o27AtE157, o27AtE212, o28AtE177, o29AtE178,
        o29AtE201, o30AtE183, o30AtGoToO30, o31AtGoToO31, o33AtE8, o34AtE15, o35AtE19, o36AtE182, o37AtE166, o37AtE21,
        o38AtE49, o39AtE53, o39AtE167, o40AtE49, o41AtE49, o41AtGoToO41, o42AtE66, o43AtE49, o43AtGoToO43, o44AtE49, o45AtE50,
        o45AtE152, o46AtE101, o46AtE54, o46AtE208, o47AtE49, o48AtE49, o49AtE49, o50AtE54, o51AtE176, o52AtGoToO52,
        o53AtHideIndicatorO53, o53AtShowIndicatorO53, o54AtE49, o55AtShowIndicatorO55, o55AtHideIndicatorO55, o56AtE175,
        o57AtE175, o58AtE49, o59AtGoToO59, o60AtTransitionToO60, o62AtGoToO62;

    private void WirePairsO2ToO20()
    {
        Pair("O2", Examination(examinedItemVar, "ItemExamined of O2", "ExaminationEnded of O2"));
        o2AtClearOption = Pair("O2");
        o2AtSetOptionSecond = Pair("O2");
        examinedItem = Argument("O2 examined");
        Pair("O5", GogglesEvents(goggleEntry1, "SwitchedOn of O5 (first)", null, null, null));
        Pair("O5", GogglesEvents(goggleEntry2, null, "SwitchedOff of O5 (second)", null, null));
        Pair("O5", GogglesEvents(goggleEntry3, "SwitchedOn of O5 (third)", "SwitchedOff of O5 (third)", null, null));
        o5AtGogglesOffSecond = Pair("O5");
        o5AtGogglesQuery = Pair("O5");
        o6AtE181 = Pair("O6");
        o7AtE110 = Pair("O7");
        o7AtE111 = Pair("O7");
        o7AtE112 = Pair("O7");
        o7AtE113 = Pair("O7");
        o7AtE114 = Pair("O7");
        o7AtE214 = Pair("O7");
        o7AtE215 = Pair("O7");
        o7AtE216 = Pair("O7");
        o7AtE210 = Pair("O7");
        o7AtE211 = Pair("O7");
        o7AtGoToO13 = Pair("O7");
        o7AtGoToO31 = Pair("O7");
        o7AtGoToO62 = Pair("O7");
        o7AtGoToO52 = Pair("O7");
        o7AtGoToO41 = Pair("O7");
        o7AtGoToO43 = Pair("O7");
        o7AtGoToO30 = Pair("O7");
        o7AtGoToO59 = Pair("O7");
        o7AtGoToNoneAfterOverlay = Pair("O7");
        o7AtGoToNoneAtClasp = Pair("O7");
        o7AtGoToNoneFirst = Pair("O7");
        o7AtGoToNoneSecond = Pair("O7");
        o7AtTransitionToO60 = Pair("O7");
        o7AtKeyWatchOn = Pair("O7");
        o9AtE48 = Pair("O9");
        o9AtE23 = Pair("O9");
        o9AtE27 = Pair("O9");
        o9AtE98 = Pair("O9");
        o10AtE165 = Pair("O10", Triggered("Triggered of O10"));
        o10AtE5 = Pair("O10");
        o10AtE6 = Pair("O10");
        o10AtE12 = Pair("O10");
        Pair("O11", Triggered("Triggered of O11"));
        o11AtE148 = Pair("O11");
        Pair("O12", Dropped(droppedItem1, "ItemDropped of O12", droppedItem1, () => droppedOnO12));
        o12AtE11 = Pair("O12");
        o12AtE14 = Pair("O12");
        droppedOnO12 = Argument("O12 dropped");
        o13AtE49 = Pair("O13");
        o13AtGoToO13 = Pair("O13");
        Pair("O14", Dropped(droppedItem2, "ItemDropped of O14", droppedItem2, () => droppedOnO14));
        Pair("O14", Received("Received of O14"));
        o14AtE24 = Pair("O14");
        o14AtE100 = Pair("O14");
        droppedOnO14 = Argument("O14 dropped");
        Pair("O15", Triggered("Triggered of O15"));
        o15AtE25 = Pair("O15");
        o15AtE169 = Pair("O15");
        Pair("O16", Dropped(droppedItem3, "ItemDropped of O16", droppedItem3, () => droppedOnO16));
        Pair("O16", Received("Received of O16"));
        o16AtE29 = Pair("O16");
        o16AtE152 = Pair("O16");
        droppedOnO16 = Argument("O16 dropped");
        Pair("O17", Triggered("Triggered of O17"));
        o17AtE28 = Pair("O17");
        o17AtE170 = Pair("O17");
        o18AtE180 = Pair("O18");
        o18AtFollowerO18 = Pair("O18");
        o19AtE171 = Pair("O19", Triggered("Triggered of O19"));
        o19AtE31 = Pair("O19");
        o19AtE32 = Pair("O19");
        o19AtE34 = Pair("O19");
        Pair("O20", Dropped(droppedItem4, "ItemDropped of O20", droppedItem4, () => droppedOnO20));
        Pair("O20", Received("Received of O20"));
        o20AtE37 = Pair("O20");
        o20AtE158 = Pair("O20");
        droppedOnO20 = Argument("O20 dropped");
    }

    private void WirePairsO21ToO62()
    {
        Pair("O21", Triggered("Triggered of O21"));
        o21AtE35 = Pair("O21");
        o21AtE172 = Pair("O21");
        o21AtE173 = Pair("O21");
        o22AtE173 = Pair("O22");
        o23AtE85 = Pair("O23", Triggered("Triggered of O23"));
        o23AtE38 = Pair("O23");
        Pair("O24", Tapped("Tapped of a tumbler"));
        o24AtE39 = Pair("O24");
        o24AtE109 = Pair("O24");
        o24AtE116 = Pair("O24");
        Pair("O25", Tapped("Tapped of a tumbler"));
        o25AtE39 = Pair("O25");
        o25AtE109 = Pair("O25");
        o25AtE116 = Pair("O25");
        Pair("O26", Tapped("Tapped of a tumbler"));
        o26AtE39 = Pair("O26");
        o26AtE109 = Pair("O26");
        o26AtE116 = Pair("O26");
        Pair("O27", Triggered("Triggered of O27"));
        o27AtE39 = Pair("O27");
        o27AtE157 = Pair("O27");
        o27AtE212 = Pair("O27");
        o28AtE177 = Pair("O28");
        Pair("O29", Triggered("Triggered of O29"));
        o29AtE178 = Pair("O29");
        o29AtE201 = Pair("O29");
        o30AtE183 = Pair("O30");
        o30AtGoToO30 = Pair("O30");
        o31AtGoToO31 = Pair("O31");
        Pair("O32", ViewPointEvents("Entered of O32", null));
        Pair("O33", Triggered("Triggered of O33"));
        o33AtE8 = Pair("O33");
        Pair("O34", Triggered("Triggered of O34"));
        o34AtE15 = Pair("O34");
        Pair("O35", Triggered("Triggered of O35"));
        o35AtE19 = Pair("O35");
        o36AtE182 = Pair("O36");
        o37AtE166 = Pair("O37", Triggered("Triggered of O37"));
        o37AtE21 = Pair("O37");
        o38AtE49 = Pair("O38");
        Pair("O39", Triggered("Triggered of O39"));
        o39AtE53 = Pair("O39");
        o39AtE167 = Pair("O39");
        Pair("O40", ViewPointEvents("Entered of O40", null));
        o40AtE49 = Pair("O40");
        o41AtE49 = Pair("O41");
        o41AtGoToO41 = Pair("O41");
        o42AtE66 = Pair("O42", ViewPointEvents("Entered of O42", null));
        Pair("O42", ViewPointEvents(null, "Exited of O42"));
        o43AtE49 = Pair("O43");
        o43AtGoToO43 = Pair("O43");
        o44AtE49 = Pair("O44");
        Pair("O45", Triggered("Triggered of O45"));
        o45AtE50 = Pair("O45");
        o45AtE152 = Pair("O45");
        o46AtE101 = Pair("O46", Triggered("Triggered of O46"));
        o46AtE54 = Pair("O46");
        o46AtE208 = Pair("O46");
        Pair("O47", ViewPointEvents("Entered of a corner view", null));
        o47AtE49 = Pair("O47");
        Pair("O48", ViewPointEvents("Entered of a corner view", null));
        o48AtE49 = Pair("O48");
        Pair("O49", ViewPointEvents("Entered of a corner view", null));
        o49AtE49 = Pair("O49");
        Pair("O50", Triggered("Triggered of O50"));
        o50AtE54 = Pair("O50");
        o51AtE176 = Pair("O51");
        o52AtGoToO52 = Pair("O52");
        o53AtHideIndicatorO53 = Pair("O53");
        o53AtShowIndicatorO53 = Pair("O53");
        o54AtE49 = Pair("O54");
        o55AtShowIndicatorO55 = Pair("O55");
        o55AtHideIndicatorO55 = Pair("O55");
        o56AtE175 = Pair("O56");
        o57AtE175 = Pair("O57");
        o58AtE49 = Pair("O58");
        o59AtGoToO59 = Pair("O59");
        o60AtTransitionToO60 = Pair("O60");
        cameraO61 = ComponentOf<Camera>("O61");
        o62AtGoToO62 = Pair("O62");
    }

    // --- Nodes, in creation order: E1-E138, E214, E215, E139-E162, E216,
    // E163-E213 ------------------------------------------------------------

    private void WireNodesE1ToE60()
    {
        E1 = Delay("E1", 5f).After("Done of E1");
        E2 = Caption("E2", GraphText.T7);
        E3 = Caption("E3", GraphText.T8);
        SetBool("E4", unreadBool);
        E5 = State("E5", 2, o10AtE5);
        E6 = PickUp("E6", false, o10AtE6).On("Out", "Out of E6");
        E7 = State("E7", 0, o10AtE6);
        E8 = State("E8", 2, o33AtE8);
        E9 = Caption("E9", GraphText.T9);
        E10 = State("E10", 0, o33AtE8);
        E11 = State("E11", 2, o12AtE11);
        E12 = Match("E12", droppedOnO12, o10AtE12, "");
        E13 = Caption("E13", GraphText.T10);
        E14 = State("E14", 0, o12AtE14);
        E15 = State("E15", 2, o34AtE15);
        E16 = Caption("E16", GraphText.T11);
        E17 = CameraControl("E17", false);
        E18 = State("E18", 0, o34AtE15);
        E19 = State("E19", 2, o35AtE19);
        E20 = Caption("E20", GraphText.T12);
        E21 = State("E21", 2, o37AtE21);
        E22 = State("E22", 0, o37AtE21);
        E23 = Match("E23", droppedOnO14, o9AtE23, GraphText.M1);
        E24 = State("E24", 0, o14AtE24);
        E25 = State("E25", 2, o15AtE25);
        E26 = State("E26", 0, o15AtE25);
        E27 = Match("E27", droppedOnO16, o9AtE27, GraphText.M2);
        E28 = State("E28", 2, o17AtE28);
        E29 = State("E29", 0, o16AtE29);
        E30 = State("E30", 0, o17AtE28);
        E31 = State("E31", 2, o19AtE31);
        E32 = PickUp("E32", false, o19AtE32);
        E33 = State("E33", 0, o19AtE32);
        E34 = Match("E34", droppedOnO20, o19AtE34, "");
        E35 = State("E35", 2, o21AtE35);
        E36 = State("E36", 0, o21AtE35);
        E37 = State("E37", 0, o20AtE37);
        E38 = State("E38", 2, o23AtE38);
        E39 = State("E39", 2, o26AtE39, o25AtE39, o24AtE39, o27AtE39);
        E40 = Overlay("E40").On("Out", "Out of E40");
        E41 = Delay("E41", 1f).WhenStarted("Started of E41");
        E42 = Branch("E42", o32EntryArmed);
        E43 = Caption("E43", GraphText.T13);
        E44 = SetBool("E44", o32EntryArmed);
        E45 = SetBool("E45", o32EntryArmed);
        E46 = CameraControl("E46", true);
        E47 = CameraControl("E47", false);
        E48 = PickUp("E48", false, o9AtE48).On("Out", "Out of E48");
        E49 = ViewPointCall("E49", o13AtE49, o38AtE49, o40AtE49, o41AtE49, o44AtE49, o49AtE49, o47AtE49, o48AtE49, o43AtE49,
                          o54AtE49, o58AtE49);
        E50 = State("E50", 1, o45AtE50);
        E51 = SetBool("E51", o42ExitArmed);
        E52 = SetBool("E52", o42ExitArmed);
        E53 = State("E53", 2, o39AtE53);
        E54 = State("E54", 2, o45AtE50, o50AtE54, o46AtE54);
        E55 = State("E55", 0, o50AtE54);
        E56 = Caption("E56", GraphText.T14);
        E57 = State("E57", 2, o16AtE29);
        E58 = Branch("E58", o42ExitArmed);
        E59 = State("E59", 0, o39AtE53);
        E60 = Caption("E60", GraphText.T15);
    }

    private void WireNodesE61ToE138()
    {
        E61 = Branch("E61", gogglesFirstOn);
        E62 = SetBool("E62", gogglesFirstOn);
        E63 = Caption("E63", GraphText.T16);
        E64 = Branch("E64", gogglesFirstOff);
        E65 = SetBool("E65", gogglesFirstOff);
        E66 = ViewPointCall("E66", o42AtE66);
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
        E85 = State("E85", 0, o23AtE85);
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
        E98 = CompareObjects("E98", examinedItem, o9AtE98);
        E99 = ClearCaption("E99", true);
        E100 = State("E100", 2, o14AtE100);
        E101 = State("E101", 1, o46AtE101);
        E102 = CameraControl("E102", false);
        E103 = CameraControl("E103", true);
        E104 = DelayedCall("E104", GraphText.T27, 1.5f, 1);
        E105 = DelayedCall("E105", GraphText.T28, 1.5f, 1);
        E106 = DelayedCall("E106", GraphText.T29, 0.2f, 0);
        E107 = DelayedCall("E107", GraphText.T29, 0.2f, 0);
        E108 = DelayedCall("E108", GraphText.T30, 0.2f, 0);
        E109 = State("E109", 2, o25AtE109, o24AtE109, o26AtE109);
        E110 = Sound("E110", soundClip1, 1f, false, o7AtE110);
        E111 = Sound("E111", soundClip2, 1f, false, o7AtE111);
        E112 = Sound("E112", soundClip3, 1f, false, o7AtE112);
        E113 = Sound("E113", soundClip4, 1f, false, o7AtE113);
        E114 = Sound("E114", soundClip5, 1f, false, o7AtE114);
        E115 = SetBool("E115", o6AnimationPlayed);
        E116 = State("E116", 1, o26AtE116, o25AtE116, o24AtE116);
        E117 = Branch("E117", o6AnimationPlayed);
        E118 = Branch("E118", gogglesOnAnswer);
        E119 = State("E119", 1, o25AtE109, o24AtE109, o26AtE109);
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
        E214 = Sound("E214", soundClip6, 1f, false, o7AtE214);
        E215 = Sound("E215", soundClip7, 1f, false, o7AtE215);
        E139 = Delay("E139", 1f).After("Done of E139");
        E140 = SetOverlay("E140", true, itemO10, false, false);
        E141 = Caption("E141", GraphText.T23);
        E142 = SetBool("E142", o12DropFlag);
        E143 = SetBool("E143", o23Done);
        E144 = Branch("E144", o23Done);
        E145 = DelayedCall("E145", GraphText.T31, 0.5f, 0).On("Out", "Out of E145");
        E146 = DelayedCall("E146", GraphText.T32, 0.5f, 2).On("Out", "Out of E146");
        E147 = CameraControl("E147", false);
        E148 = State("E148", 2, o11AtE148);
        E149 = DelayedCall("E149", GraphText.T33, 0f, 0);
        E150 = DelayedCall("E150", GraphText.T33, 0f, 0);
        E151 = DelayedCall("E151", GraphText.T34, 0f, 0);
        E152 = Register("E152", true, o45AtE152, o14AtE100, o16AtE152);
        E153 = Branch("E153", o9Collected);
        E154 = Branch("E154", o9Collected);
        E155 = SetBool("E155", o9Collected);
        E156 = Branch("E156", o23Done);
        E157 = State("E157", 2, o27AtE157);
        E158 = Register("E158", true, o20AtE158);
        E159 = ViewReset("E159");
        E160 = Music("E160", GraphText.A1);
        E161 = Music("E161", GraphText.A2);
        E162 = RemoveItem("E162", o10AtE12);
    }

    private void WireNodesE216ToE213()
    {
        E216 = Sound("E216", soundClip8, 1f, false, o7AtE216);
        E163 = Branch("E163", introPending);
        E164 = SetBool("E164", introPending);
        E165 = Visibility("E165", o10AtE165);
        E166 = Visibility("E166", o37AtE166);
        E167 = Visibility("E167", o39AtE167);
        E168 = Visibility("E168", o34AtE15);
        E169 = Visibility("E169", o15AtE169);
        E170 = Visibility("E170", o17AtE170);
        E171 = Visibility("E171", o19AtE171);
        E172 = Visibility("E172", o21AtE172);
        E173 = Visibility("E173", o21AtE173, o22AtE173);
        E174 = Visibility("E174", o23AtE85);
        E175 = Visibility("E175", o57AtE175, o56AtE175);
        E176 = SceneAnimation("E176", GraphText.C6, 1f, 0, true, true, o51AtE176).On("Finished", "Finished of E176");
        E177 = SceneAnimation("E177", GraphText.C8, 1f, 0, true, true, o28AtE177);
        E178 = SceneAnimation("E178", GraphText.C2, 1f, 0, true, true, o29AtE178);
        E179 = SceneAnimation("E179", GraphText.C5, 1f, 0, true, true, o29AtE178).On("Finished", "Finished of E179");
        E180 = SceneAnimation("E180", GraphText.C7, 0.6f, 0, true, true, o18AtE180).On("Finished", "Finished of E180");
        E181 = SceneAnimation("E181", GraphText.C4, 1f, 0, true, true, o6AtE181).On("Finished", "Finished of E181");
        E182 = SceneAnimation("E182", GraphText.C3, 1f, 0, true, false, o36AtE182);
        E183 = ViewPointCall("E183", o30AtE183);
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
        E201 = State("E201", 2, o29AtE201);
        E202 = ClearCaption("E202", false);
        E203 = ClearCaption("E203", true);
        E204 = Delay("E204", 2.5f).After("Done of E204");
        E205 = SetBool("E205", o42ViewPending);
        E206 = Branch("E206", o42ViewPending);
        E207 = SetBool("E207", o42ViewPending);
        E208 = Register("E208", true, o46AtE208);
        E209 = RemoveItem("E209", o19AtE34);
        E210 = Sound("E210", soundClip9, 1f, false, o7AtE210);
        E211 = Sound("E211", soundClip10, 1f, false, o7AtE211);
        E212 = State("E212", 0, o27AtE212);
        E213 = Delay("E213", 0.1f).After("Done of E213");
    }

    // --- Component calls ------------------------------------------------

    private void WireCalls()
    {
        enableInventory = Call<InventoryManager>("enable the inventory", o2AtEnableInventory, m => m.SetEnabled(true));
        clearOptionAtLatch = Call<InventoryManager>("clear the inventory option", o2AtClearOptionAtLatch, m => m.examineAllowed = false);
        setOptionFirst = Call<InventoryManager>("set inventory option (first)", o2AtSetOptionFirst, m => m.examineAllowed = true);
        clearOption = Call<InventoryManager>("clear inventory option", o2AtClearOption, m => m.examineAllowed = false);
        setOptionSecond = Call<InventoryManager>("set inventory option (second)", o2AtSetOptionSecond, m => m.examineAllowed = true);
        showIndicatorO1 = Call<SpinningIndicator>("show indicator O1", o1AtShowIndicatorO1, i => i.SetShown(true));
        hideIndicatorO1 = Call<SpinningIndicator>("hide indicator O1", o1AtHideIndicatorO1, i => i.SetShown(false));
        hideIndicatorO3 = Call<SpinningIndicator>("hide indicator O3", o3AtHideIndicatorO3, i => i.SetShown(false));
        showIndicatorO3 = Call<SpinningIndicator>("show indicator O3", o3AtShowIndicatorO3, i => i.SetShown(true));
        showIndicatorO4 = Call<SpinningIndicator>("show indicator O4", o4AtShowIndicatorO4, i => i.SetShown(true));
        hideIndicatorO4 = Call<SpinningIndicator>("hide indicator O4", o4AtHideIndicatorO4, i => i.SetShown(false));
        hideIndicatorO53 = Call<SpinningIndicator>("hide indicator O53", o53AtHideIndicatorO53, i => i.SetShown(false));
        showIndicatorO53 = Call<SpinningIndicator>("show indicator O53", o53AtShowIndicatorO53, i => i.SetShown(true));
        showIndicatorO55 = Call<SpinningIndicator>("show indicator O55", o55AtShowIndicatorO55, i => i.SetShown(true));
        hideIndicatorO55 = Call<SpinningIndicator>("hide indicator O55", o55AtHideIndicatorO55, i => i.SetShown(false));
        gogglesOffFirst = Call<Goggles>("goggles off (first)", o5AtGogglesOffFirst, g => g.SwitchOff());
        gogglesOffSecond = Call<Goggles>("goggles off (second)", o5AtGogglesOffSecond, g => g.SwitchOff());
        gogglesQuery = Call<Goggles>("goggles query", o5AtGogglesQuery, g =>
        {
            string entry;
            GogglesOnAnswer = g.QueryEntry(out entry);
            GogglesEntryName = entry;
        });
        followerO6First = Call<AnimationFollower>("follower O6, index 0", o6AtFollowerO6First, f => f.ApplyNamed(0));
        followerO6Second = Call<AnimationFollower>("follower O6, index 1", o6AtFollowerO6Second, f => f.ApplyNamed(1));
        followerO18 = Call<AnimationFollower>("follower O18", o18AtFollowerO18, f => f.Apply());
        followerO28 = Call<AnimationFollower>("follower O28", o28AtE177, f => f.Apply());
        followerO29 = Call<AnimationFollower>("follower O29", o29AtE201, f => f.Apply());
        hideHudPanel = Call<HudController>("hide HUD panel", o8AtHideHudPanel, h => h.SetPanelActive(false));
        showHudPanel = Call<HudController>("show HUD panel", o8AtShowHudPanel, h => h.SetPanelActive(true));
        WireViewCalls();
    }

    private void WireViewCalls()
    {
        keyWatchOff = Call<ViewManager>("key watch off", o7AtKeyWatchOff, v => v.SetKeyWatchEnabled(false));
        goToO13 = GoToView(o7AtGoToO13, o13AtGoToO13);
        goToO31 = GoToView(o7AtGoToO31, o31AtGoToO31);
        goToO62 = GoToView(o7AtGoToO62, o62AtGoToO62);
        goToO52 = GoToView(o7AtGoToO52, o52AtGoToO52);
        goToO41 = GoToView(o7AtGoToO41, o41AtGoToO41);
        goToO43 = GoToView(o7AtGoToO43, o43AtGoToO43);
        goToO30 = GoToView(o7AtGoToO30, o30AtGoToO30);
        goToO59 = GoToView(o7AtGoToO59, o59AtGoToO59);
        goToNoneAfterOverlay = GoToView(o7AtGoToNoneAfterOverlay, null);
        goToNoneAtClasp = GoToView(o7AtGoToNoneAtClasp, null);
        goToNoneFirst = GoToView(o7AtGoToNoneFirst, null);
        goToNoneSecond = GoToView(o7AtGoToNoneSecond, null);
        transitionToO60 = TransitionToView(o7AtTransitionToO60, o60AtTransitionToO60, cameraO61, GraphText.C1);
        keyWatchOn = Call<ViewManager>("key watch on", o7AtKeyWatchOn, v => v.SetKeyWatchEnabled(true));
    }
}
