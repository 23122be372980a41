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
        for (int s = 1; s < SlotObjects.Length; ++s)
        {
            int number = SlotObjects[s];
            S[s] = number != 0 ? Pair("O" + number, HooksOf(s)) : Argument(ArgumentLabel(s));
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
            case 1: return Hooks(Triggered("Triggered of O11"));
            case 2: return Hooks(Triggered("Triggered of O10"));
            case 5: return Hooks(Dropped(droppedItem1, "ItemDropped of O12", droppedItem1, () => S[6]));
            case 11: return Hooks(Dropped(droppedItem2, "ItemDropped of O14", droppedItem2, () => S[12]));
            case 14: return Hooks(Triggered("Triggered of O15"));
            case 16: return Hooks(Dropped(droppedItem3, "ItemDropped of O16", droppedItem3, () => S[15]));
            case 18: return Hooks(Triggered("Triggered of O17"));
            case 21: return Hooks(Triggered("Triggered of O19"));
            case 22: return Hooks(Dropped(droppedItem4, "ItemDropped of O20", droppedItem4, () => S[23]));
            case 26: return Hooks(Triggered("Triggered of O21"));
            case 38: return Hooks(Triggered("Triggered of O27"));
            case 44: return Hooks(Triggered("Triggered of O29"));
            case 47: return Hooks(Triggered("Triggered of O33"));
            case 49: return Hooks(Triggered("Triggered of O34"));
            case 51: return Hooks(Triggered("Triggered of O35"));
            case 53: return Hooks(Triggered("Triggered of O37"));
            case 58: return Hooks(Triggered("Triggered of O39"));
            case 63: return Hooks(GogglesEvents(goggleEntry, null, null, "EntryShown of O5", "EntryHidden of O5"));
            case 64: return Hooks(Triggered("Triggered of O23"));
            case 70: return Hooks(Triggered("Triggered of O46"));
            case 71: return Hooks(Triggered("Triggered of O45"));
            case 77: return Hooks(Triggered("Triggered of O50"));
            case 81:
            case 82:
            case 83: return Hooks(Tapped("Tapped of a tumbler"));
            case 117: return Hooks(Received("Received of O14"));
            case 118: return Hooks(Received("Received of O16"));
            case 119: return Hooks(Received("Received of O20"));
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
        F2 = PickUp("F2", false, S[3]).On("Out", "Out of F2");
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
        F24 = PickUp("F24", false, S[21]);
        F25 = State("F25", 0, S[20]);
        F26 = Match("F26", S[23], S[24], "");
        F27 = State("F27", 2, S[25]);
        F28 = State("F28", 0, S[29]);
        F29 = State("F29", 0, S[30]);
        F30 = State("F30", 2, S[31]);
        F31 = State("F31", 2, S[34], S[33], S[32]);
        F32 = State("F32", 2, S[39]);
        F33 = Overlay("F33").On("Out", "Out of F33");
        F34 = Delay("F34", 1f).WhenStarted("Started of F34");
        F35 = Animation("F35", GraphText.C1, 1f, 0, true, S[45]).On("Finished", "Finished of F35");
        F36 = PickUp("F36", false, S[62]).On("Out", "Out of F36");
        F37 = ViewPointCall("F37", S[55], S[57], S[60], S[61], S[67], S[75], S[73], S[74], S[100]);
        F38 = State("F38", 1, S[71]);
        F39 = State("F39", 2, S[59]);
        F40 = State("F40", 2, S[56], S[68], S[76], S[104]);
        F41 = State("F41", 0, S[77]);
        F42 = State("F42", 2, S[72]);
        F43 = State("F43", 0, S[58]);
        F44 = ClearCaption("F44", false);
        F45 = State("F45", 0, S[64]);
        F46 = Delay("F46", 1f).After("Done of F46");
        F47 = State("F47", 2, S[69]);
        F48 = State("F48", 1, S[70]);
        F49 = DelayedCall("F49", GraphText.T2, 0.2f, 0);
        F50 = DelayedCall("F50", GraphText.T2, 0.2f, 0);
        F51 = DelayedCall("F51", GraphText.T3, 0.2f, 0);
        F52 = State("F52", 2, S[85], S[84], S[86]);
    }

    private void WireNodesF53ToF119()
    {
        F53 = Sound("F53", soundClip1, 1f, false, S[87]);
        F54 = Sound("F54", soundClip2, 1f, false, S[88]);
        F55 = Sound("F55", soundClip3, 1f, false, S[89]);
        F56 = Sound("F56", soundClip4, 1f, false, S[90]);
        F57 = Sound("F57", soundClip5, 1f, false, S[91]);
        F58 = SetBool("F58", flag1);
        F59 = State("F59", 1, S[94], S[95], S[93]);
        F60 = Branch("F60", flag1);
        F61 = Branch("F61", flag1);
        F62 = SetBool("F62", flag2);
        F63 = Branch("F63", flag2);
        F64 = State("F64", 1, S[85], S[84], S[86]);
        F65 = GogglesWatch("F65", "").On("Out", "Out of F65");
        F66 = GogglesWatch("F66", GraphText.W1);
        F67 = ClearOverlay("F67");
        F68 = Animation("F68", GraphText.C2, 1f, 0, true, S[41]).On("Finished", "Finished of F68");
        F69 = Sound("F69", soundClip6, 1f, false, S[96]);
        F70 = Sound("F70", soundClip7, 1f, false, S[97]);
        F71 = Delay("F71", 1f).After("Done of F71");
        F72 = CameraControl("F72", true);
        F73 = ViewPointCall("F73", S[101]);
        F74 = ViewPointCall("F74", S[102]);
        F75 = ViewPointCall("F75", S[103]);
        F76 = CameraControl("F76", false);
        F77 = CameraControl("F77", true);
        F78 = DelayedCall("F78", GraphText.T4, 0.5f, 2).On("Out", "Out of F78");
        F79 = SceneAnimation("F79", GraphText.C3, 1f, 0, true, true, S[52]).On("Finished", "Finished of F79");
        F80 = SceneAnimation("F80", GraphText.C4, 1f, 0, true, true, S[35]).On("Finished", "Finished of F80");
        F81 = SceneAnimation("F81", GraphText.C5, 1f, 0, true, true, S[41]).On("Finished", "Finished of F81");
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
        F92 = SceneAnimation("F92", GraphText.C6, 1f, 0, true, true, S[78]).On("Finished", "Finished of F92");
        RequestSave("F93"); RequestSave("F94"); RequestSave("F95"); RequestSave("F96");
        F97 = SceneAnimation("F97", GraphText.C7, 1f, 0, true, true, S[19]).On("Finished", "Finished of F97");
        RequestSave("F98"); RequestSave("F99"); RequestSave("F100");
        F101 = SceneAnimation("F101", GraphText.C8, 1f, 0, true, true, S[40]).On("Finished", "Finished of F101");
        RequestSave("F102"); RequestSave("F103"); RequestSave("F104"); RequestSave("F105");
    }

    private void WireVisibility()
    {
        F106 = Visibility("F106", S[2]);
        F107 = Visibility("F107", S[48]);
        F108 = Visibility("F108", S[53]);
        F109 = Visibility("F109", S[58]);
        F110 = Visibility("F110", S[112]).On("Event1", "Shown of F110");
        F111 = Visibility("F111", S[111]).On("Event1", "Shown of F111");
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
