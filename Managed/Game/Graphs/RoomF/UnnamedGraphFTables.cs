using OrdelEngine;

// UnnamedGraphF's tables: its 119 slots S1-S119 in declaration order (the
// four filled from drops are arguments) with their hook rows, its 119 nodes
// in creation order with their presets, and the component calls of its
// flows.
public partial class UnnamedGraphF
{
    // The slots the steps take (those that carry only hook rows stand
    // unnamed at their places).
    private Slot S2, S3, S4, S6, S7, S8, S9, S10, S11, S12, S13, S14, S15, S16, S17, S18, S19, S20, S21, S23, S24, S25, S27,
        S28, S29, S30, S31, S32, S33, S34, S35, S36, S37, S39, S40, S41, S42, S43, S45, S46, S47, S48, S49, S50, S52, S53,
        S54, S55, S56, S57, S58, S59, S60, S61, S62, S64, S65, S66, S67, S68, S69, S70, S71, S72, S73, S74, S75, S76, S77,
        S78, S79, S80, S84, S85, S86, S87, S88, S89, S90, S91, S92, S93, S94, S95, S96, S97, S98, S99, S100, S101, S102, S103,
        S104, S105, S106, S107, S108, S109, S110, S111, S112, S113, S114, S115, S116;

    // The variables, as the steps hold them.
    private Var<bool> flag1, flag2;
    private Var<string> goggleEntry;
    private Var<AudioClip> soundClip1, soundClip2, soundClip3, soundClip4, soundClip5, soundClip6, soundClip7;
    private Var<GameObject> droppedItem1, droppedItem2, droppedItem3, droppedItem4;

    private StateStep F1, F3, F4, F5, F7, F8, F11, F12, F13, F14, F16, F17, F18, F20, F21, F22, F23, F25, F27, F28, F29, F30, F31,
        F32, F38, F39, F40, F41, F42, F43, F45, F47, F48, F52, F59, F64;
    private AnimationStep F35, F68;
    private SceneAnimationStep F79, F80, F81, F92, F97, F101;
    private SoundStep F53, F54, F55, F56, F57, F69, F70;
    private DelayStep F34, F46, F71;
    private DelayedCallStep F49, F50, F51, F78, F117, F118, F119;
    private CycleStep F9, F44;
    private OverlayStep F33;
    private ClearOverlayStep F67;
    private GogglesWatchStep F65, F66;
    private PickUpStep F2, F24, F36;
    private MatchStep F6, F15, F19, F26;
    private ViewPointStep F37, F73, F74, F75;
    private VisibilityStep F106, F107, F108, F109, F110, F111, F112, F113, F114, F115, F116;
    // The request-save nodes (F82-F91, F93-F96, F98-F100, F102-F105): no
    // flow calls them; the flows ask for their saves in place.
    private CameraControlStep F10, F76, F72, F77;
    private SetBoolStep F58, F62;
    private BranchStep F60, F61, F63;

    private CallStep<ViewManager> goToO64, keyWatchOff, goToO31, goToO13, goToO52, goToO41, goToO30, goToNoneAtClasp,
        goToNoneAfterOverlay, goToNoneAfterNotice, keyWatchOn;
    private CallStep<InventoryManager> enableInventory, allowExamination, enableHudControl;
    private CallStep<AnimationFollower> followerO6, followerO18, followerO28, followerO29;
    private CallStep<Goggles> gogglesOff;

    // --- Variables -----------------------------------------------------------

    private void WireVariables()
    {
        flag1 = Variable("Flag1", () => Flag1, v => Flag1 = v);
        flag2 = Variable("Flag2", () => Flag2, v => Flag2 = v);
        goggleEntry = Variable("GoggleEntry", () => GoggleEntry, v => GoggleEntry = v);
        soundClip1 = Variable("SoundClip1", () => SoundClip1, v => SoundClip1 = v);
        soundClip2 = Variable("SoundClip2", () => SoundClip2, v => SoundClip2 = v);
        soundClip3 = Variable("SoundClip3", () => SoundClip3, v => SoundClip3 = v);
        soundClip4 = Variable("SoundClip4", () => SoundClip4, v => SoundClip4 = v);
        soundClip5 = Variable("SoundClip5", () => SoundClip5, v => SoundClip5 = v);
        soundClip6 = Variable("SoundClip6", () => SoundClip6, v => SoundClip6 = v);
        soundClip7 = Variable("SoundClip7", () => SoundClip7, v => SoundClip7 = v);
        droppedItem1 = Variable("DroppedItem1", () => DroppedItem1, v => DroppedItem1 = v);
        droppedItem2 = Variable("DroppedItem2", () => DroppedItem2, v => DroppedItem2 = v);
        droppedItem3 = Variable("DroppedItem3", () => DroppedItem3, v => DroppedItem3 = v);
        droppedItem4 = Variable("DroppedItem4", () => DroppedItem4, v => DroppedItem4 = v);
    }

    // --- Slots -------------------------------------------------------------

    private void WireSlots()
    {
        LazyHooksHere();
        Master(OneShot("Fired of master"));
        Pair("O11", Triggered("Triggered of O11")); // S1
        S2 = Pair("O10", Triggered("Triggered of O10"));
        S3 = Pair("O10");
        S4 = Pair("O12");
        Pair("O12", Dropped(droppedItem1, "ItemDropped of O12", droppedItem1, () => S6)); // S5
        S6 = Argument("O12 dropped");
        S7 = Pair("O10");
        S8 = Pair("O12");
        S9 = Pair("O7");
        S10 = Pair("O7");
        S11 = Pair("O14", Dropped(droppedItem2, "ItemDropped of O14", droppedItem2, () => S12));
        S12 = Argument("O14 dropped");
        S13 = Pair("O15");
        S14 = Pair("O15", Triggered("Triggered of O15"));
        S15 = Argument("O16 dropped");
        S16 = Pair("O16", Dropped(droppedItem3, "ItemDropped of O16", droppedItem3, () => S15));
        S17 = Pair("O17");
        S18 = Pair("O17", Triggered("Triggered of O17"));
        S19 = Pair("O18");
        S20 = Pair("O19");
        S21 = Pair("O19", Triggered("Triggered of O19"));
        Pair("O20", Dropped(droppedItem4, "ItemDropped of O20", droppedItem4, () => S23)); // S22
        S23 = Argument("O20 dropped");
        S24 = Pair("O19");
        S25 = Pair("O21");
        Pair("O21", Triggered("Triggered of O21")); // S26
        S27 = Pair("O21");
        S28 = Pair("O22");
        S29 = Pair("O21");
        S30 = Pair("O20");
        S31 = Pair("O23");
        S32 = Pair("O24");
        S33 = Pair("O25");
        S34 = Pair("O26");
        S35 = Pair("O6");
        S36 = Pair("O9");
        S37 = Pair("O9");
        Pair("O27", Triggered("Triggered of O27")); // S38
        S39 = Pair("O29");
        S40 = Pair("O28");
        S41 = Pair("O29");
        S42 = Pair("O7");
        S43 = Pair("O30");
        Pair("O29", Triggered("Triggered of O29")); // S44
        S45 = Pair("O63");
        S46 = Pair("O64");
        S47 = Pair("O33", Triggered("Triggered of O33"));
        S48 = Pair("O34");
        S49 = Pair("O34", Triggered("Triggered of O34"));
        S50 = Pair("O35");
        Pair("O35", Triggered("Triggered of O35")); // S51
        S52 = Pair("O36");
        S53 = Pair("O37", Triggered("Triggered of O37"));
        S54 = Pair("O37");
        S55 = Pair("O13");
        S56 = Pair("O65");
        S57 = Pair("O38");
        S58 = Pair("O39", Triggered("Triggered of O39"));
        S59 = Pair("O39");
        S60 = Pair("O40");
        S61 = Pair("O41");
        S62 = Pair("O9");
        Pair("O5", GogglesEvents(goggleEntry, null, null, "EntryShown of O5", "EntryHidden of O5")); // S63
        S64 = Pair("O23", Triggered("Triggered of O23"));
        S65 = Pair("O7");
        S66 = Pair("O41");
        S67 = Pair("O44");
        S68 = Pair("O45");
        S69 = Pair("O14");
        S70 = Pair("O46", Triggered("Triggered of O46"));
        S71 = Pair("O45", Triggered("Triggered of O45"));
        S72 = Pair("O16");
        S73 = Pair("O47");
        S74 = Pair("O48");
        S75 = Pair("O49");
        S76 = Pair("O50");
        S77 = Pair("O50", Triggered("Triggered of O50"));
        S78 = Pair("O51");
        S79 = Pair("O52");
        S80 = Pair("O7");
        Pair("O24", Tapped("Tapped of a tumbler")); // S81
        Pair("O25", Tapped("Tapped of a tumbler")); // S82
        Pair("O26", Tapped("Tapped of a tumbler")); // S83
        S84 = Pair("O24");
        S85 = Pair("O25");
        S86 = Pair("O26");
        S87 = Pair("O7");
        S88 = Pair("O7");
        S89 = Pair("O7");
        S90 = Pair("O7");
        S91 = Pair("O7");
        S92 = Pair("O5");
        S93 = Pair("O24");
        S94 = Pair("O26");
        S95 = Pair("O25");
        S96 = Pair("O7");
        S97 = Pair("O7");
        S98 = Pair("O7");
        S99 = Pair("O18");
        S100 = Pair("O54");
        S101 = Pair("O42");
        S102 = Pair("O43");
        S103 = Pair("O31");
        S104 = Pair("O33");
        S105 = Pair("O7");
        S106 = Pair("O2");
        S107 = Pair("O7");
        S108 = Pair("O66");
        S109 = Pair("O56");
        S110 = Pair("O7");
        S111 = Pair("O17");
        S112 = Pair("O15");
        S113 = Pair("O7");
        S114 = Pair("O31");
        S115 = Pair("O7");
        S116 = Pair("O13");
        Pair("O14", Received("Received of O14")); // S117
        Pair("O16", Received("Received of O16")); // S118
        Pair("O20", Received("Received of O20")); // S119
    }

    // --- Nodes, in creation order ---------------------------------------------

    private void WireNodesF1ToF52()
    {
        F1 = State("F1", 2, S3);
        F2 = PickUp("F2", false, S3).On("Out", "Out of F2");
        F3 = State("F3", 0, S2);
        F4 = State("F4", 0, S47);
        F5 = State("F5", 2, S4);
        F6 = Match("F6", S6, S7, "");
        F7 = State("F7", 0, S8);
        F8 = State("F8", 2, S48);
        F9 = Caption("F9", GraphText.T1);
        F10 = CameraControl("F10", false);
        F11 = State("F11", 0, S49);
        F12 = State("F12", 2, S50);
        F13 = State("F13", 2, S54);
        F14 = State("F14", 0, S53);
        F15 = Match("F15", S12, S36, GraphText.M1);
        F16 = State("F16", 0, S11);
        F17 = State("F17", 2, S13);
        F18 = State("F18", 0, S14);
        F19 = Match("F19", S15, S37, GraphText.M2);
        F20 = State("F20", 2, S17);
        F21 = State("F21", 0, S16);
        F22 = State("F22", 0, S18);
        F23 = State("F23", 2, S20);
        F24 = PickUp("F24", false, S21);
        F25 = State("F25", 0, S20);
        F26 = Match("F26", S23, S24, "");
        F27 = State("F27", 2, S25);
        F28 = State("F28", 0, S29);
        F29 = State("F29", 0, S30);
        F30 = State("F30", 2, S31);
        F31 = State("F31", 2, S34, S33, S32);
        F32 = State("F32", 2, S39);
        F33 = Overlay("F33").On("Out", "Out of F33");
        F34 = Delay("F34", 1f).WhenStarted("Started of F34");
        F35 = Animation("F35", GraphText.C1, 1f, 0, true, S45).On("Finished", "Finished of F35");
        F36 = PickUp("F36", false, S62).On("Out", "Out of F36");
        F37 = ViewPointCall("F37", S55, S57, S60, S61, S67, S75, S73, S74, S100);
        F38 = State("F38", 1, S71);
        F39 = State("F39", 2, S59);
        F40 = State("F40", 2, S56, S68, S76, S104);
        F41 = State("F41", 0, S77);
        F42 = State("F42", 2, S72);
        F43 = State("F43", 0, S58);
        F44 = ClearCaption("F44", false);
        F45 = State("F45", 0, S64);
        F46 = Delay("F46", 1f).After("Done of F46");
        F47 = State("F47", 2, S69);
        F48 = State("F48", 1, S70);
        F49 = DelayedCall("F49", GraphText.T2, 0.2f, 0);
        F50 = DelayedCall("F50", GraphText.T2, 0.2f, 0);
        F51 = DelayedCall("F51", GraphText.T3, 0.2f, 0);
        F52 = State("F52", 2, S85, S84, S86);
    }

    private void WireNodesF53ToF119()
    {
        F53 = Sound("F53", soundClip1, 1f, false, S87);
        F54 = Sound("F54", soundClip2, 1f, false, S88);
        F55 = Sound("F55", soundClip3, 1f, false, S89);
        F56 = Sound("F56", soundClip4, 1f, false, S90);
        F57 = Sound("F57", soundClip5, 1f, false, S91);
        F58 = SetBool("F58", flag1);
        F59 = State("F59", 1, S94, S95, S93);
        F60 = Branch("F60", flag1);
        F61 = Branch("F61", flag1);
        F62 = SetBool("F62", flag2);
        F63 = Branch("F63", flag2);
        F64 = State("F64", 1, S85, S84, S86);
        F65 = GogglesWatch("F65", "").On("Out", "Out of F65");
        F66 = GogglesWatch("F66", GraphText.W1);
        F67 = ClearOverlay("F67");
        F68 = Animation("F68", GraphText.C2, 1f, 0, true, S41).On("Finished", "Finished of F68");
        F69 = Sound("F69", soundClip6, 1f, false, S96);
        F70 = Sound("F70", soundClip7, 1f, false, S97);
        F71 = Delay("F71", 1f).After("Done of F71");
        F72 = CameraControl("F72", true);
        F73 = ViewPointCall("F73", S101);
        F74 = ViewPointCall("F74", S102);
        F75 = ViewPointCall("F75", S103);
        F76 = CameraControl("F76", false);
        F77 = CameraControl("F77", true);
        F78 = DelayedCall("F78", GraphText.T4, 0.5f, 2).On("Out", "Out of F78");
        F79 = SceneAnimation("F79", GraphText.C3, 1f, 0, true, true, S52).On("Finished", "Finished of F79");
        F80 = SceneAnimation("F80", GraphText.C4, 1f, 0, true, true, S35).On("Finished", "Finished of F80");
        F81 = SceneAnimation("F81", GraphText.C5, 1f, 0, true, true, S41).On("Finished", "Finished of F81");
        WireSavesAndAnimations();
        WireVisibility();
        F117 = DelayedCall("F117", GraphText.T5, 0f, 0);
        F118 = DelayedCall("F118", GraphText.T6, 0f, 0);
        F119 = DelayedCall("F119", GraphText.T6, 0f, 0);
    }

    private void WireSavesAndAnimations()
    {
        RequestSave("F82"); RequestSave("F83"); RequestSave("F84"); RequestSave("F85");
        RequestSave("F86"); RequestSave("F87"); RequestSave("F88"); RequestSave("F89");
        RequestSave("F90"); RequestSave("F91");
        F92 = SceneAnimation("F92", GraphText.C6, 1f, 0, true, true, S78).On("Finished", "Finished of F92");
        RequestSave("F93"); RequestSave("F94"); RequestSave("F95"); RequestSave("F96");
        F97 = SceneAnimation("F97", GraphText.C7, 1f, 0, true, true, S19).On("Finished", "Finished of F97");
        RequestSave("F98"); RequestSave("F99"); RequestSave("F100");
        F101 = SceneAnimation("F101", GraphText.C8, 1f, 0, true, true, S40).On("Finished", "Finished of F101");
        RequestSave("F102"); RequestSave("F103"); RequestSave("F104"); RequestSave("F105");
    }

    private void WireVisibility()
    {
        F106 = Visibility("F106", S2);
        F107 = Visibility("F107", S48);
        F108 = Visibility("F108", S53);
        F109 = Visibility("F109", S58);
        F110 = Visibility("F110", S112).On("Event1", "Shown of F110");
        F111 = Visibility("F111", S111).On("Event1", "Shown of F111");
        F112 = Visibility("F112", S21);
        F113 = Visibility("F113", S25);
        F114 = Visibility("F114", S27, S28);
        F115 = Visibility("F115", S64);
        F116 = Visibility("F116", S109, S108);
    }

    // --- Component calls ---------------------------------------------------

    private void WireCalls()
    {
        goToO64 = GoToView(S9, S46);
        keyWatchOff = Call<ViewManager>("key watch off", S110, v => v.SetKeyWatchEnabled(false));
        goToNoneAtClasp = GoToView(S10, null);
        goToO30 = GoToView(S42, S43);
        goToO41 = GoToView(S65, S66);
        goToO52 = GoToView(S80, S79);
        goToNoneAfterNotice = GoToView(S98, null);
        goToNoneAfterOverlay = GoToView(S105, null);
        keyWatchOn = Call<ViewManager>("key watch on", S107, v => v.SetKeyWatchEnabled(true));
        goToO31 = GoToView(S113, S114);
        goToO13 = GoToView(S115, S116);
        enableInventory = Call<InventoryManager>("enable the inventory", S106, m => m.SetEnabled(true));
        allowExamination = Call<InventoryManager>("set the inventory option", S106, m => m.examineAllowed = true);
        enableHudControl = Call<InventoryManager>("enable the HUD control", S106, m => m.SetHudControlEnabled(true));
        followerO6 = Call<AnimationFollower>("follower O6", S35, f => f.Apply());
        followerO18 = Call<AnimationFollower>("follower O18", S99, f => f.Apply());
        followerO28 = Call<AnimationFollower>("follower O28", S40, f => f.Apply());
        followerO29 = Call<AnimationFollower>("follower O29", S39, f => f.Apply());
        gogglesOff = Call<Goggles>("goggles off", S92, g => g.SwitchOff());
    }
}
