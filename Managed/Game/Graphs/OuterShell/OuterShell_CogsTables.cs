using System.Collections.Generic;
using OrdelEngine;

// OuterShell_Cogs's tables: its texts, its fields found by name and its
// pairs in the order its scene-object table reaches them (each object's
// bound pairs first, with their hook rows), its 199 nodes numbered 0 to 198
// in creation order with their presets, and the component calls its flows
// make.
public partial class OuterShell_Cogs
{
    // Game data: clips 1 to 25 (clip 20 is the press clip), the transition,
    // checkpoints 1 to 13 (8 is shared), hints 1 and 2.
    public const string Clip1 = "Lever Swing";
    public const string Clip2 = "Panel Unfold";
    public const string Clip3 = "Shell Quarter Turn";
    public const string Clip4 = "Rack Wheel Spin";
    public const string Clip5 = "Latch Spring Loop";
    public const string Clip6 = "Token Slot Close";
    public const string Clip7 = "Plate Frame Close";
    public const string Clip8 = "Cog Rack Hum";
    public const string Clip9 = "Cog Rack Door Open";
    public const string Clip10 = "Flap Wheel Spin";
    public const string Clip11 = "Shutter Lift";
    public const string Clip12 = "Flap Rack Hum";
    public const string Clip13 = "Bell Rack Hum";
    public const string Clip14 = "Bell Wheel Spin";
    public const string Clip15 = "Gate Open";
    public const string Clip16 = "Release Spring Snap";
    public const string Clip17 = "Exit Bolt Spin";
    public const string Clip18 = "Flap Arm Swing";
    public const string Clip19 = "Bell Frame Swing";
    public const string PressClip = "Press";
    public const string Clip21 = "Shell Open Panel";
    // The exit prop's name is the same text.
    public const string Clip22 = "Exit Gate";
    public const string Clip23 = "Crank Stuck";
    public const string Clip24 = "Bell Ring";
    public const string Clip25 = "Crank Turn";
    public const string TransitionName = "Sweep Shell Turn";
    public const string CheckpointName1 = "cog panel open";
    public const string CheckpointName2 = "shell turned";
    public const string CheckpointName3 = "switch bank set";
    public const string CheckpointName4 = "loose cog freed";
    public const string CheckpointName5 = "clapper mounted";
    public const string CheckpointName6 = "hatch open";
    public const string CheckpointName7 = "token placed";
    public const string CheckpointName9 = "bell freed";
    public const string CheckpointName10 = "weight pressed";
    public const string CheckpointName11 = "key wound";
    public const string CheckpointName12 = "flap lowered";
    public const string CheckpointName13 = "panel latch open";
    public const string HintName1 = "The plate wants its engraving";
    public const string HintName2 = "Something settles into place";

    private Var<bool> leverUp, receptacleOneFilled, receptacleTwoFilled, crankReady, itemATriggered, itemETriggered,
        receptacleHintShown;
    private Var<int> notchReceived, notchCopy;
    private readonly Dictionary<string, Var<GameObject>> eventValues = new Dictionary<string, Var<GameObject>>();
    private readonly Dictionary<string, Slot> droppedOn = new Dictionary<string, Slot>();
    private readonly Dictionary<string, MatchStep> matchOf = new Dictionary<string, MatchStep>();
    private ComponentSlot<DriveLink> driveLink1, driveLink2, driveLink3;
    private ComponentSlot<InventoryItem> itemCItem;
    private ComponentSlot<AudioSource> bellSource1, bellSource2, panelSource1, panelSource2;
    private ComponentSlot<Camera> cameraRig;
    private Slot[] viewManager;

    private BranchStep node0, node89, node90, node124, node136, node137, node180;
    private SceneAnimationStep node1, node2, node7, node12, node20, node47, node56, node60, node67, node68, node72,
        node73, node74, node75, node76, node81, node99, node103, node104, node105, node106, node107, node120, node121,
        node123, node126, node128, node129, node132;
    private SetBoolStep node3, node4, node87, node88, node127, node134, node135, node181;
    private CompareIntStep node5, node6;
    private StateStep node8, node14, node15, node16, node21, node24, node25, node31, node32, node35, node38, node41,
        node42, node48, node49, node52, node57, node58, node61, node65, node66, node70, node80, node86, node91, node92,
        node95, node98, node100, node131, node142, node143, node144, node150, node151, node152, node153, node154, node195,
        node197;
    private VisibilityStep node9, node18, node26, node27, node29, node33, node37, node39, node43, node44, node46, node50,
        node51, node55, node62, node82, node85, node94, node101, node102, node130, node188, node189;
    private ViewPointStep node10, node13, node193, node196;
    private DelayStep node11, node69, node71, node77, node78, node79, node108, node122, node176, node184, node192;
    private MatchStep node17, node22, node28, node36, node45, node54, node63, node84, node93, node97;
    private RemoveStep node19, node23, node30, node34, node40, node53, node59, node83, node96, node155;
    private DelayedCallStep node64, node179;
    private RequestSaveStep node109, node110, node111, node112, node113, node114, node115, node116, node117, node118,
        node119, node159, node160, node161, node163, node166, node168, node171;
    private ItemCallStep node125;
    private ViewPointOffStep node133, node177, node194;
    private PickUpStep node138, node139, node140, node141;
    private RegisterStep node145, node146, node147, node148, node149, node178, node198;
    private CheckpointStep node156, node157, node158, node162, node164, node165, node167, node169, node170, node172,
        node173, node174, node175;
    private FadeStep node182, node183;
    private SourceControlStep node185, node187, node190, node191;
    private SceneAnimationCallStep node186;

    private RemoveStep[] socketRemoves;
    private StateStep[] socketOff, seatedOn;
    private VisibilityStep[] seatedShow, seatedHide;
    private PickUpStep[] seatedPickUps;
    private readonly RequestSaveStep[] saves = new RequestSaveStep[18];
    private int nextSave;
    private CallStep<DriveLink> receiverADriveOn, receiverALinkedToDriveLink3, receptacle2DriveOn, selectorLinkedToDriveLink1,
        selectorLinkedToDriveLink2, driveLink4Off, driveLink4On, driveLink1On, driveLink1Off, switchS2Flag;
    private readonly CallStep<AxisSlider>[] moverDisabled = new CallStep<AxisSlider>[4];
    private readonly CallStep<AxisSlider>[] moverRegistered = new CallStep<AxisSlider>[4];
    private readonly CallStep<AxisSlider>[] moverUnregistered = new CallStep<AxisSlider>[4];
    private CallStep<AxisSlider> moverRegisteredAtA, moverRegisteredAtE;
    private CallStep<InventoryManager> examineItemC;
    private CallStep<ViewManager> transitionToV2, goToV1, goToW3, goQuietlyToV3, goToW5, goToV4;

    private Var<GameObject> EventValue(string target)
    {
        return eventValues[target];
    }

    private Slot DroppedOn(string target)
    {
        return droppedOn[target];
    }

    private MatchStep MatchOf(string target)
    {
        return matchOf[target];
    }

    private RequestSaveStep NextSave()
    {
        return saves[nextSave++ % saves.Length];
    }

    private void WireVariables()
    {
        leverUp = Variable("LeverUp", () => LeverUp, v => LeverUp = v);
        receptacleOneFilled = Variable("ReceptacleOneFilled", () => ReceptacleOneFilled, v => ReceptacleOneFilled = v);
        receptacleTwoFilled = Variable("ReceptacleTwoFilled", () => ReceptacleTwoFilled, v => ReceptacleTwoFilled = v);
        crankReady = Variable("CrankReady", () => CrankReady, v => CrankReady = v);
        itemATriggered = Variable("ItemATriggered", () => ItemATriggered, v => ItemATriggered = v);
        itemETriggered = Variable("ItemETriggered", () => ItemETriggered, v => ItemETriggered = v);
        receptacleHintShown = Variable("ReceptacleHintShown", () => ReceptacleHintShown, v => ReceptacleHintShown = v);
        notchReceived = Variable("notch received", () => NotchReceived, v => NotchReceived = v);
        notchCopy = Variable("notch copy", () => NotchCopy, v => NotchCopy = v);
        foreach (string target in DropTargets)
            eventValues[target] = Variable<GameObject>("event value of " + target, null);
    }

    private static readonly string[] DropTargets = {"receiver A", "cog socket 1", "cog socket 2", "cog socket 3", "cog socket 4",
                                                    "receiver B", "receiver C", "receiver D", "receiver E", "receiver F"};

    // A drop target's pairs, the bound one first, then its dropped-object pair.
    private void DropTarget(string target, int pairs)
    {
        PairOf(target, Dropped(EventValue(target), target + " dropped", EventValue(target), target + " dropped alt"));
        PairsOf(target, pairs);
        droppedOn[target] = Argument("dropped on " + target);
    }

    private void BoundPairs(string label, int pairs, params Hook[] hooks)
    {
        PairOf(label, hooks);
        PairsOf(label, pairs);
    }

    // --- Slots --------------------------------------------------------------

    private void WireSlots()
    {
        // The fields found by name without a twin.
        driveLink1 = ComponentOf<DriveLink>("drive link 1");
        driveLink2 = ComponentOf<DriveLink>("drive link 2");
        driveLink3 = ComponentOf<DriveLink>("drive link 3");
        viewManager = new Slot[4];
        viewManager[0] = Head("view manager holder");
        viewManager[1] = Head("view manager holder");
        Slot inventoryManager = Head("inventory manager holder");
        itemCItem = ComponentOf<InventoryItem>("item C");
        viewManager[2] = Head("view manager holder");
        Head("view point V1");
        viewManager[3] = Head("view manager holder");
        bellSource1 = ComponentOf<AudioSource>("bell unit");
        bellSource2 = ComponentOf<AudioSource>("bell unit");
        panelSource1 = ComponentOf<AudioSource>("cog panel");
        panelSource2 = ComponentOf<AudioSource>("cog panel");
        inventoryManagerHolder = inventoryManager;

        // The pairs, object by object in the table's order.
        PairsOf("drive link 1", 2);
        PairsOf("view manager holder", 2);
        BoundPairs("item C", 5, Triggered("item C"));
        PairsOf("view point V1", 2);
        PairsOf("bell unit", 2);
        PairsOf("cog panel", 4);
        BoundPairs("mover 0", 5, AxisSliderEvents("mover 0", null));
        BoundPairs("notched lever", 3, StoppedOnNotch(notchReceived, "notched lever"));
        PairsOf("lever arm", 2);
        PairsOf("panel item P1", 2);
        PairsOf("view point W1", 2);
        PairsOf("shell body", 3);
        PairsOf("lever selector", 2);
        PairsOf("switch S3", 3);
        PairsOf("view point X1", 1);
        PairsOf("view point X2", 1);
        BoundPairs("switch S1", 3, Triggered("switch S1"));
        BoundPairs("switch S2", 5, Triggered("switch S2"));
        PairsOf("switch S4", 3);
        PairsOf("switch S5", 2);
        PairsOf("switch S6", 1);
        PairsOf("view point W2", 2);
        BoundPairs("item E", 4, Triggered("item E"));
        BoundPairs("item A", 3, Triggered("item A"));
        DropTarget("receiver A", 4);
        PairsOf("mover-1 prop B", 1);
        BoundPairs("loose cog", 10, Triggered("loose cog"));
        DropTarget("cog socket 1", 5);
        DropTarget("cog socket 2", 5);
        BoundPairs("seated cog 1", 3, Triggered("seated cog 1"));
        BoundPairs("seated cog 2", 3, Triggered("seated cog 2"));
        DropTarget("cog socket 3", 5);
        BoundPairs("seated cog 3", 3, Triggered("seated cog 3"));
        DropTarget("cog socket 4", 5);
        BoundPairs("seated cog 4", 3, Triggered("seated cog 4"));
        PairsOf("catch cover", 1);
        BoundPairs("pressure item", 3, PuzzleItemEvents("pressure triggered", "pressure untriggered", null));
        BoundPairs("hatch H1", 4, Triggered("hatch H1"));
        PairsOf("hatch H2", 2);
        PairsOf("hatch H3", 2);
        PairsOf("hatch content", 1);
        BoundPairs("item B", 4, Triggered("item B"));
        DropTarget("receiver B", 3);
        PairsOf("receiver-B prop", 1);
        DropTarget("receiver C", 4);
        PairsOf("receiver-C prop", 1);
        BoundPairs("compartment item K1", 2, Triggered("compartment item K1"));
        PairsOf("compartment item K2", 1);
        PairsOf("view point W3", 3);
        PairsOf("start blocker", 1);
        PairsOf("panel item P2", 2);
        PairOf("receptacle 2", Receptacle("receptacle 2 placed", "receptacle 2 removed"));
        BoundPairs("receptacle 2", 6, Receptacle("receptacle hint", null));
        BoundPairs("receptacle 5", 3, Receptacle("receptacle hint", null));
        PairsOf("panel item P3", 2);
        BoundPairs("mover 3", 3, AxisSliderEvents("mover 3", null));
        BoundPairs("mover 1", 4, AxisSliderEvents("mover 1", null));
        BoundPairs("mover 2", 3, AxisSliderEvents("mover 2", null));
        PairsOf("mover-1 prop A", 1);
        PairOf("flap item", Triggered("flap item 1"));
        BoundPairs("flap item", 3, Triggered("flap item 2"));
        PairsOf("mover-2 prop A", 1);
        PairOf("receptacle 1", Receptacle("receptacle 1 placed", "receptacle 1 removed"));
        BoundPairs("receptacle 1", 5, Receptacle("receptacle hint", null));
        BoundPairs("receptacle 3", 3, Receptacle("receptacle hint", null));
        PairsOf("mover-3 prop", 1);
        PairsOf("gate prop", 1);
        DropTarget("receiver D", 6);
        BoundPairs("item D", 4, Triggered("item D"));
        PairsOf("receiver-D part 1", 1);
        PairsOf("receiver-D part 2", 1);
        DropTarget("receiver E", 4);
        PairsOf("view point W4", 2);
        BoundPairs("bell item", 2, Triggered("bell item"));
        DropTarget("receiver F", 5);
        BoundPairs("item F", 3, Triggered("item F"));
        BoundPairs("released item G", 4, Triggered("released item G"));
        PairsOf("release prop", 1);
        PairsOf("finale prop", 1);
        PairsOf("mover-2 prop B", 1);
        PairsOf("exit prop 2", 1);
        PairsOf("drive link 4", 2);
        PairsOf("mover-2 prop C", 2);
        BoundPairs("receptacle 4", 3, Receptacle("receptacle hint", null));
        PairsOf("exit prop", 1);
        BoundPairs("crank", 6, Triggered("crank"));
        PairsOf("crank prop", 2);
        PairsOf("view point W5", 3);
        BoundPairs("latch item", 2, Triggered("latch item"));
        PairsOf("view point Y1", 1);
        PairsOf("view V2", 1);
        cameraRig = ComponentOf<Camera>("camera rig");
        PairsOf("view V3", 1);
        BoundPairs("finish trigger", 2, Triggered("finish trigger"));
        PairsOf("released item G marker", 1);
        PairsOf("hint object", 1);
        PairsOf("view point X3", 1);
        PairsOf("latch prop", 1);
        PairsOf("view point V4", 2);
    }

    private Slot inventoryManagerHolder;

    // --- Nodes --------------------------------------------------------------

    private void WireNodes()
    {
        node0 = Branch("node 0", leverUp);
        node1 = SceneAnimation("node 1", Clip1, -1f, 0, true, true, Use("lever arm"));
        node2 = SceneAnimation("node 2", Clip1, 1f, 0, true, true, Use("lever arm"));
        node3 = SetBool("node 3", leverUp);
        node4 = SetBool("node 4", leverUp);
        node5 = CompareInt("node 5", notchCopy, 1);
        node6 = CompareInt("node 6", notchCopy, 0);
        node7 = SceneAnimation("node 7", Clip2, 1f, 0, true, true, Use("cog panel"));
        node8 = State("node 8", 2, Use("notched lever"), Use("panel item P1"), Use("switch S3"), Use("switch S4"), Use("receiver A"), Use("cog socket 4"), Use("cog socket 1"), Use("cog socket 2"), Use("cog socket 3"), Use("panel item P2"), Use("receptacle 2"), Use("receptacle 5"), Use("panel item P3"), Use("receptacle 1"), Use("receptacle 3"), Use("receiver D"), Use("receiver F"), Use("receptacle 4"), Use("crank"), Use("mover 0"));
        node9 = Visibility("node 9", Use("cog panel"));
        node10 = ViewPointCall("node 10", Use("view point W1"), Use("view point W2"), Use("view point W3"), Use("view point W4"), Use("view point W5"));
        node11 = Delay("node 11", 1f);
        node12 = SceneAnimation("node 12", Clip3, 0.3f, 0, true, true, Use("shell body"));
        node13 = ViewPointCall("node 13", Use("view point X1"), Use("view point X2"), Use("view point X3"));
        node14 = State("node 14", 2, Use("switch S1"), Use("switch S2"), Use("switch S5"));
        node15 = State("node 15", 0, Use("switch S5"), Use("switch S4"), Use("switch S3"), Use("switch S6"), Use("switch S1"));
        node16 = State("node 16", 2, Use("item E"), Use("item A"));
        node17 = Match("node 17", DroppedOn("receiver A"), Use("item A"), "");
        node18 = Visibility("node 18", Use("receiver A"));
        node19 = RemoveItem("node 19", Use("item A"));
        node20 = SceneAnimation("node 20", Clip4, 1f, 2, true, false, Use("mover-1 prop A"));
        node21 = State("node 21", 2, Use("loose cog"));
        node22 = Match("node 22", DroppedOn("cog socket 1"), Use("loose cog"), "");
        node23 = RemoveItem("node 23", Use("loose cog"));
        node24 = State("node 24", 0, Use("cog socket 1"));
        node25 = State("node 25", 2, Use("seated cog 1"));
        node26 = Visibility("node 26", Use("seated cog 1"));
        node27 = Visibility("node 27", Use("seated cog 1"), Use("cog socket 1"));
        node28 = Match("node 28", DroppedOn("cog socket 2"), Use("loose cog"), "");
        node29 = Visibility("node 29", Use("seated cog 2"));
        node30 = RemoveItem("node 30", Use("loose cog"));
        node31 = State("node 31", 2, Use("seated cog 2"));
        node32 = State("node 32", 0, Use("cog socket 2"));
        node33 = Visibility("node 33", Use("cog socket 2"), Use("seated cog 2"));
        node34 = RemoveItem("node 34", Use("loose cog"));
        node35 = State("node 35", 0, Use("cog socket 3"));
        node36 = Match("node 36", DroppedOn("cog socket 3"), Use("loose cog"), "");
        node37 = Visibility("node 37", Use("seated cog 3"));
        node38 = State("node 38", 2, Use("seated cog 3"));
        node39 = Visibility("node 39", Use("cog socket 3"), Use("seated cog 3"));
        node40 = RemoveItem("node 40", Use("loose cog"));
        node41 = State("node 41", 2, Use("seated cog 4"));
        node42 = State("node 42", 0, Use("cog socket 4"));
        node43 = Visibility("node 43", Use("cog socket 4"), Use("seated cog 4"));
        node44 = Visibility("node 44", Use("seated cog 4"));
        node45 = Match("node 45", DroppedOn("cog socket 4"), Use("loose cog"), "");
        node46 = Visibility("node 46", Use("catch cover"));
        node47 = SceneAnimation("node 47", Clip5, 3f, 2, true, false, Use("latch prop"));
        node48 = State("node 48", 2, Use("pressure item"));
        node49 = State("node 49", 0, Use("hatch H2"), Use("hatch H3"), Use("hatch H1"));
        node50 = Visibility("node 50", Use("hatch H1"));
        node51 = Visibility("node 51", Use("hatch content"), Use("item B"));
        node52 = State("node 52", 2, Use("item B"));
        node53 = RemoveItem("node 53", Use("item B"));
        node54 = Match("node 54", DroppedOn("receiver B"), Use("item B"), "");
        node55 = Visibility("node 55", Use("receiver B"));
        node56 = SceneAnimation("node 56", Clip6, 1f, 0, true, true, Use("receiver-B prop"));
        node57 = State("node 57", 2, Use("item D"));
        node58 = State("node 58", 2, Use("item C"));
        node59 = RemoveItem("node 59", Use("item C"));
        node60 = SceneAnimation("node 60", Clip7, 1f, 0, true, true, Use("receiver-C prop"));
        node61 = State("node 61", 2, Use("compartment item K2"), Use("compartment item K1"));
        node62 = Visibility("node 62", Use("receiver C"));
        node63 = Match("node 63", DroppedOn("receiver C"), Use("item C"), OuterShellTexts.LabelA);
        node64 = DelayedCall("node 64", HintName1, 0f, 0);
        node65 = State("node 65", 0, Use("receiver C"));
        node66 = State("node 66", 0, Use("start blocker"));
        node67 = SceneAnimation("node 67", Clip8, 1f, 2, true, false, Use("mover 1"));
        node68 = SceneAnimation("node 68", Clip9, 1f, 0, true, true, Use("mover-1 prop B"));
        node69 = Delay("node 69", 0.6f);
        node70 = State("node 70", 2, Use("flap item"));
        node71 = Delay("node 71", 0.6f);
        node72 = SceneAnimation("node 72", Clip10, 1f, 2, true, false, Use("mover-2 prop A"));
        node73 = SceneAnimation("node 73", Clip11, 1f, 0, true, true, Use("mover-2 prop C"));
        node74 = SceneAnimation("node 74", Clip12, 1f, 2, true, false, Use("mover 2"));
        node75 = SceneAnimation("node 75", Clip13, 1f, 2, true, false, Use("mover 3"));
        node76 = SceneAnimation("node 76", Clip14, 1f, 2, true, false, Use("mover-3 prop"));
        node77 = Delay("node 77", 0.6f);
        node78 = Delay("node 78", 0.6f);
        node79 = Delay("node 79", 0.6f);
        node80 = State("node 80", 2, Use("bell item"));
        node81 = SceneAnimation("node 81", Clip15, 1f, 0, true, true, Use("gate prop"));
        node82 = Visibility("node 82", Use("receiver D"));
        node83 = RemoveItem("node 83", Use("item D"));
        node84 = Match("node 84", DroppedOn("receiver D"), Use("item D"), "");
        node85 = Visibility("node 85", Use("receiver-D part 1"), Use("receiver-D part 2"));
        node86 = State("node 86", 2, Use("finish trigger"));
        node87 = SetBool("node 87", receptacleOneFilled);
        node88 = SetBool("node 88", receptacleTwoFilled);
        node89 = Branch("node 89", receptacleOneFilled);
        node90 = Branch("node 90", receptacleTwoFilled);
        node91 = State("node 91", 2, Use("receiver E"));
        node92 = State("node 92", 0, Use("receiver E"));
        node93 = Match("node 93", DroppedOn("receiver E"), Use("item E"), "");
        node94 = Visibility("node 94", Use("receiver E"));
        node95 = State("node 95", 0, Use("receiver E"), Use("receptacle 2"), Use("receptacle 1"));
        node96 = RemoveItem("node 96", Use("item F"));
        node97 = Match("node 97", DroppedOn("receiver F"), Use("item F"), "");
        node98 = State("node 98", 2, Use("released item G"));
        node99 = SceneAnimation("node 99", Clip16, 1f, 0, true, true, Use("release prop"));
        node100 = State("node 100", 2, Use("hatch H1"), Use("hatch H3"), Use("hatch H2"));
        node101 = Visibility("node 101", Use("released item G"));
        node102 = Visibility("node 102", Use("released item G"));
        node103 = SceneAnimation("node 103", Clip17, 1f, 2, true, false, Use("exit prop 2"));
        node104 = SceneAnimation("node 104", Clip18, 1f, 2, true, true, Use("mover-2 prop B"));
        node105 = SceneAnimation("node 105", Clip19, 1f, 2, true, true, Use("finale prop"));
        node106 = SceneAnimation("node 106", PressClip, 1f, 8, true, false, Use("receiver D"));
        node107 = SceneAnimation("node 107", Clip21, 1f, 0, true, true, Use("shell body"));
        node108 = Delay("node 108", 0f);
        node109 = RequestSave("node 109");
        node110 = RequestSave("node 110");
        node111 = RequestSave("node 111");
        node112 = RequestSave("node 112");
        node113 = RequestSave("node 113");
        node114 = RequestSave("node 114");
        node115 = RequestSave("node 115");
        node116 = RequestSave("node 116");
        node117 = RequestSave("node 117");
        node118 = RequestSave("node 118");
        node119 = RequestSave("node 119");
        node120 = SceneAnimation("node 120", Clip11, -1f, 0, true, true, Use("mover-2 prop C"));
        node121 = SceneAnimation("node 121", Clip22, 1f, 2, true, false, Use("exit prop"));
        node122 = Delay("node 122", 0.6f);
        node123 = SceneAnimation("node 123", Clip23, 1f, 0, true, true, Use("crank prop"));
        node124 = Branch("node 124", crankReady);
        node125 = ItemCall("node 125", Use("crank"));
        node126 = SceneAnimation("node 126", Clip24, 1f, 2, true, false, Use("bell unit"));
        node127 = SetBool("node 127", crankReady);
        node128 = SceneAnimation("node 128", Clip25, 1f, 0, true, true, Use("crank prop"));
        node129 = SceneAnimation("node 129", Clip2, -1f, 0, true, true, Use("cog panel"));
        node130 = Visibility("node 130", Use("cog panel"));
        node131 = State("node 131", 0, Use("notched lever"), Use("panel item P1"), Use("switch S3"), Use("switch S4"), Use("receiver A"), Use("cog socket 4"), Use("cog socket 1"), Use("cog socket 2"), Use("cog socket 3"), Use("panel item P2"), Use("receptacle 2"), Use("receptacle 5"), Use("panel item P3"), Use("receptacle 1"), Use("receptacle 3"), Use("receiver D"), Use("receiver F"), Use("receptacle 4"), Use("crank"));
        node132 = SceneAnimation("node 132", Clip21, -1f, 0, true, true, Use("shell body"));
        node133 = ViewPointDisable("node 133", Use("view point W4"), Use("view point W1"), Use("view point W5"), Use("view point W3"), Use("view point W2"), Use("view point V4"));
        node134 = SetBool("node 134", itemATriggered);
        node135 = SetBool("node 135", itemETriggered);
        node136 = Branch("node 136", itemETriggered);
        node137 = Branch("node 137", itemATriggered);
        node138 = PickUp("node 138", true, Use("loose cog"));
        node139 = PickUp("node 139", true, Use("loose cog"));
        node140 = PickUp("node 140", true, Use("loose cog"));
        node141 = PickUp("node 141", true, Use("loose cog"));
        node142 = State("node 142", 0, PairNumber("latch item", 1));
        node143 = State("node 143", 2, Use("latch item"));
        node144 = State("node 144", 2, Use("receiver C"));
        node145 = Register("node 145", true, Use("crank"));
        node146 = Register("node 146", true, Use("item F"));
        node147 = Register("node 147", true, Use("receiver F"));
        node148 = Register("node 148", true, Use("receiver B"));
        node149 = Register("node 149", true, Use("receiver D"));
        node150 = State("node 150", 0, Use("receiver F"));
        node151 = State("node 151", 0, Use("receiver B"));
        node152 = State("node 152", 0, Use("crank"));
        node153 = State("node 153", 0, Use("receiver D"));
        node154 = State("node 154", 0, Use("mover 0"));
        node155 = RemoveItem("node 155", Use("item E"));
        node156 = Checkpoint("node 156", CheckpointName1);
        node157 = Checkpoint("node 157", CheckpointName2);
        node158 = Checkpoint("node 158", CheckpointName3);
        node159 = RequestSave("node 159");
        node160 = RequestSave("node 160");
        node161 = RequestSave("node 161");
        node162 = Checkpoint("node 162", CheckpointName4);
        node163 = RequestSave("node 163");
        node164 = Checkpoint("node 164", CheckpointName5);
        node165 = Checkpoint("node 165", CheckpointName6);
        node166 = RequestSave("node 166");
        node167 = Checkpoint("node 167", CheckpointName7);
        node168 = RequestSave("node 168");
        node169 = Checkpoint("node 169", OuterShellTexts.CheckpointName8);
        node170 = Checkpoint("node 170", CheckpointName9);
        node171 = RequestSave("node 171");
        node172 = Checkpoint("node 172", CheckpointName10);
        node173 = Checkpoint("node 173", CheckpointName11);
        node174 = Checkpoint("node 174", CheckpointName12);
        node175 = Checkpoint("node 175", CheckpointName13);
        node176 = Delay("node 176", 0.5f);
        node177 = ViewPointDisable("node 177", Use("view point Y1"));
        node178 = Register("node 178", true, Use("switch S2"));
        node179 = DelayedCall("node 179", HintName2, 0.5f, 0);
        node180 = Branch("node 180", receptacleHintShown);
        node181 = SetBool("node 181", receptacleHintShown);
        node182 = Fade("node 182", 0.3f, new Color(0f, 0f, 0f, 1f));
        node183 = Fade("node 183", 0.3f, new Color(0f, 0f, 0f, 1f));
        node184 = Delay("node 184", 1f);
        node185 = SourceControl("node 185", bellSource1);
        node186 = SceneAnimationCall("node 186", Clip24, Use("bell unit"));
        node187 = SourceControl("node 187", bellSource2);
        node188 = Visibility("node 188", Use("released item G marker"));
        node189 = Visibility("node 189", Use("hint object"));
        node190 = SourceControl("node 190", panelSource1);
        node191 = SourceControl("node 191", panelSource2);
        node192 = Delay("node 192", 1f);
        node193 = ViewPointCall("node 193", Use("view point V1"));
        node194 = ViewPointDisable("node 194", Use("view point V1"));
        node195 = State("node 195", 0, Use("item C"));
        node196 = ViewPointCall("node 196", Use("view point V4"));
        node197 = State("node 197", 0, Use("pressure item"));
        node198 = Register("node 198", false, Use("switch S2"));
        saves[0] = node109; saves[1] = node110; saves[2] = node111; saves[3] = node112; saves[4] = node113; saves[5] = node114;
        saves[6] = node115; saves[7] = node116; saves[8] = node117; saves[9] = node118; saves[10] = node119; saves[11] = node159;
        saves[12] = node160; saves[13] = node161; saves[14] = node163; saves[15] = node166; saves[16] = node168; saves[17] = node171;
        matchOf["receiver A"] = node17; matchOf["cog socket 1"] = node22; matchOf["cog socket 2"] = node28;
        matchOf["cog socket 3"] = node36; matchOf["cog socket 4"] = node45; matchOf["receiver B"] = node54;
        matchOf["receiver C"] = node63; matchOf["receiver D"] = node84; matchOf["receiver E"] = node93; matchOf["receiver F"] = node97;
        socketRemoves = new[] {node23, node30, node34, node40};
        socketOff = new[] {node24, node32, node35, node42};
        seatedOn = new[] {node25, node31, node38, node41};
        seatedShow = new[] {node26, node29, node37, node44};
        seatedHide = new[] {node27, node33, node39, node43};
        seatedPickUps = new[] {node138, node139, node140, node141};
    }

    // --- Component calls ----------------------------------------------------

    private void WireCalls()
    {
        receiverADriveOn = Call<DriveLink>("receiver A's drive link on", Use("receiver A"), d => d.on = true);
        receiverALinkedToDriveLink3 = Call<DriveLink>("receiver A's drive link linked to drive link 3", Use("receiver A"),
                                                      d => d.linked = driveLink3.Component);
        receptacle2DriveOn = Call<DriveLink>("receptacle 2's drive link on", Use("receptacle 2"), d => d.on = true);
        selectorLinkedToDriveLink1 = Call<DriveLink>("lever selector linked to drive link 1", Use("lever selector"),
                                                     d => d.linked = driveLink1.Component);
        selectorLinkedToDriveLink2 = Call<DriveLink>("lever selector linked to drive link 2", Use("lever selector"),
                                                     d => d.linked = driveLink2.Component);
        driveLink4Off = Call<DriveLink>("drive link 4 off", Use("drive link 4"), d => d.on = false);
        driveLink4On = Call<DriveLink>("drive link 4 on", Use("drive link 4"), d => d.on = true);
        driveLink1On = Call<DriveLink>("drive link 1 on", Use("drive link 1"), d => d.on = true);
        driveLink1Off = Call<DriveLink>("drive link 1 off", Use("drive link 1"), d => d.on = false);
        switchS2Flag = Call<DriveLink>("switch S2's flag", Use("switch S2"), d => d.on = true);
        string[] movers = {"mover 0", "mover 1", "mover 2", "mover 3"};
        for (int k = 0; k < movers.Length; ++k)
        {
            moverDisabled[k] = Call<AxisSlider>(movers[k] + " disabled", Use(movers[k]), s => s.enabled = false);
            moverRegistered[k] = Call<AxisSlider>("register " + movers[k], Use(movers[k]), s => ItemRegistrationHelper.SetRegistered(s, true));
            moverUnregistered[k] = Call<AxisSlider>("unregister " + movers[k], Use(movers[k]),
                                                    s => ItemRegistrationHelper.SetRegistered(s, false));
        }
        moverRegisteredAtA = moverRegistered[1];
        moverRegisteredAtE = Call<AxisSlider>("register mover 1", Use("mover 1"), s => ItemRegistrationHelper.SetRegistered(s, true));
        examineItemC = Call<InventoryManager>("examine item C", inventoryManagerHolder, m => m.ExamineItem(itemCItem.Component));
        transitionToV2 = TransitionToView(viewManager[0], Use("view V2"), cameraRig, TransitionName);
        goToV1 = GoToView(viewManager[1], Use("view point V1"));
        goToW3 = GoToView(viewManager[2], Use("view point W3"));
        goQuietlyToV3 = GoToViewQuiet(viewManager[3], Use("view V3"));
        goToW5 = GoToView(Use("view manager holder"), Use("view point W5"));
        goToV4 = GoToView(Use("view manager holder"), Use("view point V4"));
    }
}
