using OrdelEngine;

// UnnamedGraphF's tables: its 119 slots S1-S119 in declaration order (the
// object each looks up, 0 for the four filled from drops) with their hook
// rows, its 119 nodes in creation order with their presets, and the
// component calls of its flows.
public partial class UnnamedGraphF
{
    private static readonly int[] SlotObjects = {
        0,
        11, 10, 10, 12, 12, 0, 10, 12, 7, 7,        // S1-S10
        14, 0, 15, 15, 0, 16, 17, 17, 18, 19,       // S11-S20
        19, 20, 0, 19, 21, 21, 21, 22, 21, 20,      // S21-S30
        23, 24, 25, 26, 6, 9, 9, 27, 29, 28,        // S31-S40
        29, 7, 30, 29, 63, 64, 33, 34, 34, 35,      // S41-S50
        35, 36, 37, 37, 13, 65, 38, 39, 39, 40,     // S51-S60
        41, 9, 5, 23, 7, 41, 44, 45, 14, 46,        // S61-S70
        45, 16, 47, 48, 49, 50, 50, 51, 52, 7,      // S71-S80
        24, 25, 26, 24, 25, 26, 7, 7, 7, 7,         // S81-S90
        7, 5, 24, 26, 25, 7, 7, 7, 18, 54,          // S91-S100
        42, 43, 31, 33, 7, 2, 7, 66, 56, 7,         // S101-S110
        17, 15, 7, 31, 7, 13, 14, 16, 20            // S111-S119
    };

    private readonly Slot[] S = new Slot[120];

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
    private RequestSaveStep F82, F83, F84, F85, F86, F87, F88, F89, F90, F91, F93, F94, F95, F96, F98, F99, F100, F102, F103, F104,
        F105;
    private CameraControlStep F10, F76, F72, F77;
    private SetBoolStep F58, F62;
    private BranchStep F60, F61, F63;

    private CallStep<ViewManager> goToO64, keyWatchOff, goToO31, goToO13, goToO52, goToO41, goToO30, goToNoneAtClasp,
        goToNoneAfterOverlay, goToNoneAfterNotice, keyWatchOn;
    private CallStep<InventoryManager> enableInventory, allowExamination, enableHudControl;
    private CallStep<AnimationFollower> followerO6, followerO18, followerO28, followerO29;
    private CallStep<Goggles> gogglesOff;

    // --- Slots -------------------------------------------------------------

    private void WireSlots()
    {
        LazyHooksHere();
        Master(OneShot(Opening));
        for (int s = 1; s < SlotObjects.Length; ++s)
        {
            int number = SlotObjects[s];
            S[s] = number != 0 ? PairOf(number, HooksOf(s)) : Argument(ArgumentLabel(s));
        }
    }

    private static string ArgumentLabel(int s)
    {
        switch (s)
        {
            case 6: return "O12 dropped";
            case 12: return "O14 dropped";
            case 15: return "O16 dropped";
            default: return "O20 dropped";
        }
    }

    private Hook[] HooksOf(int s)
    {
        switch (s)
        {
            case 1: return Hooks(Triggered(TriggeredO11));
            case 2: return Hooks(Triggered(TriggeredO10));
            case 5: return Hooks(Dropped(item => DroppedItem1 = item, DroppedOnO12, item => S[6].Take(DroppedItem1 = item)));
            case 11: return Hooks(Dropped(item => DroppedItem2 = item, DroppedOnO14, item => S[12].Take(DroppedItem2 = item)));
            case 14: return Hooks(Triggered(TriggeredO15));
            case 16: return Hooks(Dropped(item => DroppedItem3 = item, DroppedOnO16, item => S[15].Take(DroppedItem3 = item)));
            case 18: return Hooks(Triggered(TriggeredO17));
            case 21: return Hooks(Triggered(TriggeredO19));
            case 22: return Hooks(Dropped(item => DroppedItem4 = item, DroppedOnO20, item => S[23].Take(DroppedItem4 = item)));
            case 26: return Hooks(Triggered(TriggeredO21));
            case 38: return Hooks(Triggered(TriggeredO27));
            case 44: return Hooks(Triggered(() => F35.Run()));
            case 47: return Hooks(Triggered(TriggeredO33));
            case 49: return Hooks(Triggered(TriggeredO34));
            case 51: return Hooks(Triggered(TriggeredO35));
            case 53: return Hooks(Triggered(TriggeredO37));
            case 58: return Hooks(Triggered(TriggeredO39));
            case 63: return Hooks(GogglesEvents(entry => GoggleEntry = entry, null, null, EntryShownO5, EntryHiddenO5));
            case 64: return Hooks(Triggered(TriggeredO23));
            case 70: return Hooks(Triggered(TriggeredO46));
            case 71: return Hooks(Triggered(TriggeredO45));
            case 77: return Hooks(Triggered(TriggeredO50));
            case 81:
            case 82:
            case 83: return Hooks(Tapped(() => F51.Run()));
            case 117: return Hooks(Received(() => F119.Run()));
            case 118: return Hooks(Received(() => F118.Run()));
            case 119: return Hooks(Received(() => F117.Run()));
            default: return null;
        }
    }

    private static Hook[] Hooks(params Hook[] hooks)
    {
        return hooks;
    }

    // --- Nodes, in creation order ---------------------------------------------

    private void WireNodesF1ToF52()
    {
        F1 = State("F1", 2, S[3]);
        F2 = PickUp("F2", S[3]).OnOut(OutF2);
        F3 = State("F3", 0, S[2]);
        F4 = State("F4", 0, S[47]);
        F5 = State("F5", 2, S[4]);
        F6 = Match("F6", S[6], S[7], "");
        F7 = State("F7", 0, S[8]);
        F8 = State("F8", 2, S[48]);
        F9 = Caption("F9", GraphText.T1);
        F10 = CameraControl("F10", false);
        F11 = State("F11", 0, S[49]);
        F12 = State("F12", 2, S[50]);
        F13 = State("F13", 2, S[54]);
        F14 = State("F14", 0, S[53]);
        F15 = Match("F15", S[12], S[36], GraphText.M1);
        F16 = State("F16", 0, S[11]);
        F17 = State("F17", 2, S[13]);
        F18 = State("F18", 0, S[14]);
        F19 = Match("F19", S[15], S[37], GraphText.M2);
        F20 = State("F20", 2, S[17]);
        F21 = State("F21", 0, S[16]);
        F22 = State("F22", 0, S[18]);
        F23 = State("F23", 2, S[20]);
        F24 = PickUp("F24", S[21]).OnOut(null);
        F25 = State("F25", 0, S[20]);
        F26 = Match("F26", S[23], S[24], "");
        F27 = State("F27", 2, S[25]);
        F28 = State("F28", 0, S[29]);
        F29 = State("F29", 0, S[30]);
        F30 = State("F30", 2, S[31]);
        F31 = State("F31", 2, S[34], S[33], S[32]);
        F32 = State("F32", 2, S[39]);
        F33 = Overlay("F33").OnOut(OutF33);
        F34 = Delay("F34", 1f).Then(StartedF34, null);
        F35 = Animation("F35", GraphText.C1, 1f, S[45]).OnFinished(FinishedF35);
        F36 = PickUp("F36", S[62]).OnOut(OutF36);
        F37 = UnlockViews("F37", S[55], S[57], S[60], S[61], S[67], S[75], S[73], S[74], S[100]);
        F38 = State("F38", 1, S[71]);
        F39 = State("F39", 2, S[59]);
        F40 = State("F40", 2, S[56], S[68], S[76], S[104]);
        F41 = State("F41", 0, S[77]);
        F42 = State("F42", 2, S[72]);
        F43 = State("F43", 0, S[58]);
        F44 = ClearCaption("F44", false);
        F45 = State("F45", 0, S[64]);
        F46 = Delay("F46", 1f).Then(null, DoneF46);
        F47 = State("F47", 2, S[69]);
        F48 = State("F48", 1, S[70]);
        F49 = DelayedCall("F49", GraphText.T2, 0.2f, 0).OnOut(null);
        F50 = DelayedCall("F50", GraphText.T2, 0.2f, 0).OnOut(null);
        F51 = DelayedCall("F51", GraphText.T3, 0.2f, 0).OnOut(null);
        F52 = State("F52", 2, S[85], S[84], S[86]);
    }

    private void WireNodesF53ToF119()
    {
        F53 = Sound("F53", S[87]).OnFinished(null);
        F54 = Sound("F54", S[88]).OnFinished(null);
        F55 = Sound("F55", S[89]).OnFinished(null);
        F56 = Sound("F56", S[90]).OnFinished(null);
        F57 = Sound("F57", S[91]).OnFinished(null);
        F58 = SetBool("F58");
        F59 = State("F59", 1, S[94], S[95], S[93]);
        F60 = Branch("F60");
        F61 = Branch("F61");
        F62 = SetBool("F62");
        F63 = Branch("F63");
        F64 = State("F64", 1, S[85], S[84], S[86]);
        F65 = GogglesWatch("F65", "").OnOut(OutF65);
        F66 = GogglesWatch("F66", GraphText.W1).OnOut(null);
        F67 = ClearOverlay("F67");
        F68 = Animation("F68", GraphText.C2, 1f, S[41]).OnFinished(FinishedF68);
        F69 = Sound("F69", S[96]).OnFinished(null);
        F70 = Sound("F70", S[97]).OnFinished(null);
        F71 = Delay("F71", 1f).Then(null, DoneF71);
        F72 = CameraControl("F72", true);
        F73 = UnlockViews("F73", S[101]);
        F74 = UnlockViews("F74", S[102]);
        F75 = UnlockViews("F75", S[103]);
        F76 = CameraControl("F76", false);
        F77 = CameraControl("F77", true);
        F78 = DelayedCall("F78", GraphText.T4, 0.5f, 2).OnOut(OutF78);
        F79 = SceneAnimation("F79", GraphText.C3, 1f, true, S[52]).OnFinished(() => SaveAs(F86));
        F80 = SceneAnimation("F80", GraphText.C4, 1f, true, S[35]).OnFinished(FinishedF80);
        F81 = SceneAnimation("F81", GraphText.C5, 1f, true, S[41]).OnFinished(FinishedF81);
        WireSavesAndAnimations();
        WireVisibility();
        F117 = DelayedCall("F117", GraphText.T5, 0f, 0).OnOut(null);
        F118 = DelayedCall("F118", GraphText.T6, 0f, 0).OnOut(null);
        F119 = DelayedCall("F119", GraphText.T6, 0f, 0).OnOut(null);
    }

    private void WireSavesAndAnimations()
    {
        F82 = RequestSaveNode("F82"); F83 = RequestSaveNode("F83"); F84 = RequestSaveNode("F84"); F85 = RequestSaveNode("F85");
        F86 = RequestSaveNode("F86"); F87 = RequestSaveNode("F87"); F88 = RequestSaveNode("F88"); F89 = RequestSaveNode("F89");
        F90 = RequestSaveNode("F90"); F91 = RequestSaveNode("F91");
        F92 = SceneAnimation("F92", GraphText.C6, 1f, true, S[78]).OnFinished(FinishedF92);
        F93 = RequestSaveNode("F93"); F94 = RequestSaveNode("F94"); F95 = RequestSaveNode("F95"); F96 = RequestSaveNode("F96");
        F97 = SceneAnimation("F97", GraphText.C7, 1f, true, S[19]).OnFinished(FinishedF97);
        F98 = RequestSaveNode("F98"); F99 = RequestSaveNode("F99"); F100 = RequestSaveNode("F100");
        F101 = SceneAnimation("F101", GraphText.C8, 1f, true, S[40]).OnFinished(() => SaveAs(F102));
        F102 = RequestSaveNode("F102"); F103 = RequestSaveNode("F103"); F104 = RequestSaveNode("F104"); F105 = RequestSaveNode("F105");
    }

    private void WireVisibility()
    {
        F106 = Visibility("F106", S[2]);
        F107 = Visibility("F107", S[48]);
        F108 = Visibility("F108", S[53]);
        F109 = Visibility("F109", S[58]);
        F110 = Visibility("F110", S[112]).OnShown(() => SaveAs(F94));
        F111 = Visibility("F111", S[111]).OnShown(() => SaveAs(F96));
        F112 = Visibility("F112", S[21]);
        F113 = Visibility("F113", S[25]);
        F114 = Visibility("F114", S[27], S[28]);
        F115 = Visibility("F115", S[64]);
        F116 = Visibility("F116", S[109], S[108]);
    }

    // --- Component calls ---------------------------------------------------

    private void WireCalls()
    {
        goToO64 = GoToView(S[9], S[46]);
        keyWatchOff = Call<ViewManager>("key watch off", S[110], v => v.SetKeyWatchEnabled(false));
        goToNoneAtClasp = GoToView(S[10], null);
        goToO30 = GoToView(S[42], S[43]);
        goToO41 = GoToView(S[65], S[66]);
        goToO52 = GoToView(S[80], S[79]);
        goToNoneAfterNotice = GoToView(S[98], null);
        goToNoneAfterOverlay = GoToView(S[105], null);
        keyWatchOn = Call<ViewManager>("key watch on", S[107], v => v.SetKeyWatchEnabled(true));
        goToO31 = GoToView(S[113], S[114]);
        goToO13 = GoToView(S[115], S[116]);
        enableInventory = Call<InventoryManager>("enable the inventory", S[106], m => m.SetEnabled(true));
        allowExamination = Call<InventoryManager>("set the inventory option", S[106], m => m.examineAllowed = true);
        enableHudControl = Call<InventoryManager>("enable the HUD control", S[106], m => m.SetHudControlEnabled(true));
        followerO6 = Call<AnimationFollower>("follower O6", S[35], f => f.Apply());
        followerO18 = Call<AnimationFollower>("follower O18", S[99], f => f.Apply());
        followerO28 = Call<AnimationFollower>("follower O28", S[40], f => f.Apply());
        followerO29 = Call<AnimationFollower>("follower O29", S[39], f => f.Apply());
        gogglesOff = Call<Goggles>("goggles off", S[92], g => g.SwitchOff());
    }
}
