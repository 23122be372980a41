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
    private Slot viewManagerAtTransitionToV2, viewManagerAtGoToV1, viewManagerAtGoToW3, viewManagerAtGoQuietlyToV3;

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
    private Slot driveLink1AtDriveLink1On, driveLink1AtDriveLink1Off, viewManagerHolderAtGoToW5, viewManagerHolderAtGoToV4,
        itemCAtNode58, itemCAtNode59, itemCAtNode63, itemCAtNode195, viewPointV1AtNode193, viewPointV1AtNode194,
        bellUnitAtNode126, bellUnitAtNode186, cogPanelAtNode7, cogPanelAtNode9, cogPanelAtNode129, cogPanelAtNode130,
        mover0AtNode8, mover0AtNode154, mover0AtMoverDisabled0, mover0AtMoverRegistered0, mover0AtMoverUnregistered0,
        notchedLeverAtNode8, notchedLeverAtNode131, leverArmAtNode1, leverArmAtNode2, panelItemP1AtNode8,
        panelItemP1AtNode131, viewPointW1AtNode10, viewPointW1AtNode133, shellBodyAtNode12, shellBodyAtNode107,
        shellBodyAtNode132, leverSelectorAtSelectorLinkedToDriveLink1, leverSelectorAtSelectorLinkedToDriveLink2,
        switchS3AtNode8, switchS3AtNode15, switchS3AtNode131, viewPointX1AtNode13, viewPointX2AtNode13, switchS1AtNode14,
        switchS1AtNode15, switchS2AtNode14, switchS2AtNode178, switchS2AtNode198, switchS2AtSwitchS2Flag, switchS4AtNode8,
        switchS4AtNode15, switchS4AtNode131, switchS5AtNode14, switchS5AtNode15, switchS6AtNode15, viewPointW2AtNode10,
        viewPointW2AtNode133, itemEAtNode16, itemEAtNode93, itemEAtNode155, itemAAtNode16, itemAAtNode17, itemAAtNode19,
        receiverAAtNode8, receiverAAtNode18, receiverAAtNode131, receiverAAtReceiverADriveOn, mover1PropBAtNode68,
        looseCogAtNode21, looseCogAtNode22, looseCogAtNode23, looseCogAtNode28, looseCogAtNode30, looseCogAtNode34,
        looseCogAtNode36, looseCogAtNode40, looseCogAtNode45, looseCogAtNode138, cogSocket1AtNode8, cogSocket1AtNode24,
        cogSocket1AtNode27, cogSocket1AtNode131, cogSocket2AtNode8, cogSocket2AtNode32, cogSocket2AtNode33,
        cogSocket2AtNode131, seatedCog1AtNode25, seatedCog1AtNode26, seatedCog1AtNode27, seatedCog2AtNode29,
        seatedCog2AtNode31, seatedCog2AtNode33, cogSocket3AtNode8, cogSocket3AtNode35, cogSocket3AtNode39,
        cogSocket3AtNode131, seatedCog3AtNode37, seatedCog3AtNode38, seatedCog3AtNode39, cogSocket4AtNode8,
        cogSocket4AtNode42, cogSocket4AtNode43, cogSocket4AtNode131, seatedCog4AtNode41, seatedCog4AtNode43,
        seatedCog4AtNode44, catchCoverAtNode46, pressureItemAtNode48, pressureItemAtNode197, hatchH1AtNode49, hatchH1AtNode50,
        hatchH1AtNode100, hatchH2AtNode49, hatchH2AtNode100, hatchH3AtNode49, hatchH3AtNode100, hatchContentAtNode51,
        itemBAtNode51, itemBAtNode52, itemBAtNode53, itemBAtNode54, receiverBAtNode55, receiverBAtNode148, receiverBAtNode151,
        receiverBPropAtNode56, receiverCAtNode62, receiverCAtNode65, receiverCAtNode144, receiverCPropAtNode60,
        compartmentItemK1AtNode61, compartmentItemK2AtNode61, viewPointW3AtNode10, viewPointW3AtNode133, viewPointW3AtGoToW3,
        startBlockerAtNode66, panelItemP2AtNode8, panelItemP2AtNode131, receptacle2AtNode8, receptacle2AtNode95,
        receptacle2AtNode131, receptacle2AtReceptacle2DriveOn, receptacle5AtNode8, receptacle5AtNode131, panelItemP3AtNode8,
        panelItemP3AtNode131, mover3AtNode75, mover3AtMoverDisabled3, mover3AtMoverRegistered3, mover1AtNode67,
        mover1AtMoverDisabled1, mover1AtMoverRegistered1, mover1AtMoverUnregistered1, mover2AtNode74, mover2AtMoverDisabled2,
        mover2AtMoverRegistered2, mover1PropAAtNode20, flapItemAtNode70, mover2PropAAtNode72, receptacle1AtNode8,
        receptacle1AtNode95, receptacle1AtNode131, receptacle3AtNode8, receptacle3AtNode131, mover3PropAtNode76,
        gatePropAtNode81, receiverDAtNode8, receiverDAtNode82, receiverDAtNode106, receiverDAtNode131, receiverDAtNode149,
        receiverDAtNode153, itemDAtNode57, itemDAtNode83, itemDAtNode84, receiverDPart1AtNode85, receiverDPart2AtNode85,
        receiverEAtNode91, receiverEAtNode92, receiverEAtNode94, receiverEAtNode95, viewPointW4AtNode10, viewPointW4AtNode133,
        bellItemAtNode80, receiverFAtNode8, receiverFAtNode131, receiverFAtNode147, receiverFAtNode150, itemFAtNode96,
        itemFAtNode97, itemFAtNode146, releasedItemGAtNode98, releasedItemGAtNode101, releasedItemGAtNode102,
        releasePropAtNode99, finalePropAtNode105, mover2PropBAtNode104, exitProp2AtNode103, driveLink4AtDriveLink4Off,
        driveLink4AtDriveLink4On, mover2PropCAtNode73, mover2PropCAtNode120, receptacle4AtNode8, receptacle4AtNode131,
        exitPropAtNode121, crankAtNode8, crankAtNode125, crankAtNode131, crankAtNode145, crankAtNode152, crankPropAtNode123,
        crankPropAtNode128, viewPointW5AtNode10, viewPointW5AtNode133, viewPointW5AtGoToW5, latchItemAtNode142,
        viewPointY1AtNode177, viewV2AtTransitionToV2, viewV3AtGoQuietlyToV3, finishTriggerAtNode86,
        releasedItemGMarkerAtNode188, hintObjectAtNode189, viewPointX3AtNode13, latchPropAtNode47, viewPointV4AtNode133,
        viewPointV4AtNode196;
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

    // --- Slots --------------------------------------------------------------

    private void WireSlots()
    {
        // The fields found by name without a twin.
        driveLink1 = ComponentOf<DriveLink>("drive link 1");
        driveLink2 = ComponentOf<DriveLink>("drive link 2");
        driveLink3 = ComponentOf<DriveLink>("drive link 3");
        viewManagerAtTransitionToV2 = Head("view manager holder");
        viewManagerAtGoToV1 = Head("view manager holder");
        Slot inventoryManager = Head("inventory manager holder");
        itemCItem = ComponentOf<InventoryItem>("item C");
        viewManagerAtGoToW3 = Head("view manager holder");
        Head("view point V1");
        viewManagerAtGoQuietlyToV3 = Head("view manager holder");
        bellSource1 = ComponentOf<AudioSource>("bell unit");
        bellSource2 = ComponentOf<AudioSource>("bell unit");
        panelSource1 = ComponentOf<AudioSource>("cog panel");
        panelSource2 = ComponentOf<AudioSource>("cog panel");
        inventoryManagerHolder = inventoryManager;

        // The pairs, object by object in the table's order.
        driveLink1AtDriveLink1On = Pair("drive link 1");
        driveLink1AtDriveLink1Off = Pair("drive link 1");
        viewManagerHolderAtGoToW5 = Pair("view manager holder");
        viewManagerHolderAtGoToV4 = Pair("view manager holder");
        itemCAtNode58 = Pair("item C", Triggered("item C"));
        itemCAtNode59 = Pair("item C");
        itemCAtNode63 = Pair("item C");
        itemCAtNode195 = Pair("item C");
        Pair("item C");
        viewPointV1AtNode193 = Pair("view point V1");
        viewPointV1AtNode194 = Pair("view point V1");
        bellUnitAtNode126 = Pair("bell unit");
        bellUnitAtNode186 = Pair("bell unit");
        cogPanelAtNode7 = Pair("cog panel");
        cogPanelAtNode9 = Pair("cog panel");
        cogPanelAtNode129 = Pair("cog panel");
        cogPanelAtNode130 = Pair("cog panel");
        mover0AtNode8 = Pair("mover 0", AxisSliderEvents("mover 0", null));
        mover0AtNode154 = Pair("mover 0");
        mover0AtMoverDisabled0 = Pair("mover 0");
        mover0AtMoverRegistered0 = Pair("mover 0");
        mover0AtMoverUnregistered0 = Pair("mover 0");
        notchedLeverAtNode8 = Pair("notched lever", StoppedOnNotch(notchReceived, "notched lever"));
        notchedLeverAtNode131 = Pair("notched lever");
        Pair("notched lever");
        leverArmAtNode1 = Pair("lever arm");
        leverArmAtNode2 = Pair("lever arm");
        panelItemP1AtNode8 = Pair("panel item P1");
        panelItemP1AtNode131 = Pair("panel item P1");
        viewPointW1AtNode10 = Pair("view point W1");
        viewPointW1AtNode133 = Pair("view point W1");
        shellBodyAtNode12 = Pair("shell body");
        shellBodyAtNode107 = Pair("shell body");
        shellBodyAtNode132 = Pair("shell body");
        leverSelectorAtSelectorLinkedToDriveLink1 = Pair("lever selector");
        leverSelectorAtSelectorLinkedToDriveLink2 = Pair("lever selector");
        switchS3AtNode8 = Pair("switch S3");
        switchS3AtNode15 = Pair("switch S3");
        switchS3AtNode131 = Pair("switch S3");
        viewPointX1AtNode13 = Pair("view point X1");
        viewPointX2AtNode13 = Pair("view point X2");
        switchS1AtNode14 = Pair("switch S1", Triggered("switch S1"));
        switchS1AtNode15 = Pair("switch S1");
        Pair("switch S1");
        switchS2AtNode14 = Pair("switch S2", Triggered("switch S2"));
        switchS2AtNode178 = Pair("switch S2");
        switchS2AtNode198 = Pair("switch S2");
        switchS2AtSwitchS2Flag = Pair("switch S2");
        Pair("switch S2");
        switchS4AtNode8 = Pair("switch S4");
        switchS4AtNode15 = Pair("switch S4");
        switchS4AtNode131 = Pair("switch S4");
        switchS5AtNode14 = Pair("switch S5");
        switchS5AtNode15 = Pair("switch S5");
        switchS6AtNode15 = Pair("switch S6");
        viewPointW2AtNode10 = Pair("view point W2");
        viewPointW2AtNode133 = Pair("view point W2");
        itemEAtNode16 = Pair("item E", Triggered("item E"));
        itemEAtNode93 = Pair("item E");
        itemEAtNode155 = Pair("item E");
        Pair("item E");
        itemAAtNode16 = Pair("item A", Triggered("item A"));
        itemAAtNode17 = Pair("item A");
        itemAAtNode19 = Pair("item A");
        receiverAAtNode8 = Pair("receiver A", Dropped(EventValue("receiver A"), "receiver A dropped", EventValue("receiver A"), "receiver A dropped alt"));
        receiverAAtNode18 = Pair("receiver A");
        receiverAAtNode131 = Pair("receiver A");
        receiverAAtReceiverADriveOn = Pair("receiver A");
        droppedOn["receiver A"] = Argument("dropped on receiver A");
        mover1PropBAtNode68 = Pair("mover-1 prop B");
        looseCogAtNode21 = Pair("loose cog", Triggered("loose cog"));
        looseCogAtNode22 = Pair("loose cog");
        looseCogAtNode23 = Pair("loose cog");
        looseCogAtNode28 = Pair("loose cog");
        looseCogAtNode30 = Pair("loose cog");
        looseCogAtNode34 = Pair("loose cog");
        looseCogAtNode36 = Pair("loose cog");
        looseCogAtNode40 = Pair("loose cog");
        looseCogAtNode45 = Pair("loose cog");
        looseCogAtNode138 = Pair("loose cog");
        cogSocket1AtNode8 = Pair("cog socket 1", Dropped(EventValue("cog socket 1"), "cog socket 1 dropped", EventValue("cog socket 1"), "cog socket 1 dropped alt"));
        cogSocket1AtNode24 = Pair("cog socket 1");
        cogSocket1AtNode27 = Pair("cog socket 1");
        cogSocket1AtNode131 = Pair("cog socket 1");
        Pair("cog socket 1");
        droppedOn["cog socket 1"] = Argument("dropped on cog socket 1");
        cogSocket2AtNode8 = Pair("cog socket 2", Dropped(EventValue("cog socket 2"), "cog socket 2 dropped", EventValue("cog socket 2"), "cog socket 2 dropped alt"));
        cogSocket2AtNode32 = Pair("cog socket 2");
        cogSocket2AtNode33 = Pair("cog socket 2");
        cogSocket2AtNode131 = Pair("cog socket 2");
        Pair("cog socket 2");
        droppedOn["cog socket 2"] = Argument("dropped on cog socket 2");
        seatedCog1AtNode25 = Pair("seated cog 1", Triggered("seated cog 1"));
        seatedCog1AtNode26 = Pair("seated cog 1");
        seatedCog1AtNode27 = Pair("seated cog 1");
        seatedCog2AtNode29 = Pair("seated cog 2", Triggered("seated cog 2"));
        seatedCog2AtNode31 = Pair("seated cog 2");
        seatedCog2AtNode33 = Pair("seated cog 2");
        cogSocket3AtNode8 = Pair("cog socket 3", Dropped(EventValue("cog socket 3"), "cog socket 3 dropped", EventValue("cog socket 3"), "cog socket 3 dropped alt"));
        cogSocket3AtNode35 = Pair("cog socket 3");
        cogSocket3AtNode39 = Pair("cog socket 3");
        cogSocket3AtNode131 = Pair("cog socket 3");
        Pair("cog socket 3");
        droppedOn["cog socket 3"] = Argument("dropped on cog socket 3");
        seatedCog3AtNode37 = Pair("seated cog 3", Triggered("seated cog 3"));
        seatedCog3AtNode38 = Pair("seated cog 3");
        seatedCog3AtNode39 = Pair("seated cog 3");
        cogSocket4AtNode8 = Pair("cog socket 4", Dropped(EventValue("cog socket 4"), "cog socket 4 dropped", EventValue("cog socket 4"), "cog socket 4 dropped alt"));
        cogSocket4AtNode42 = Pair("cog socket 4");
        cogSocket4AtNode43 = Pair("cog socket 4");
        cogSocket4AtNode131 = Pair("cog socket 4");
        Pair("cog socket 4");
        droppedOn["cog socket 4"] = Argument("dropped on cog socket 4");
        seatedCog4AtNode41 = Pair("seated cog 4", Triggered("seated cog 4"));
        seatedCog4AtNode43 = Pair("seated cog 4");
        seatedCog4AtNode44 = Pair("seated cog 4");
        catchCoverAtNode46 = Pair("catch cover");
        pressureItemAtNode48 = Pair("pressure item", PuzzleItemEvents("pressure triggered", "pressure untriggered", null));
        pressureItemAtNode197 = Pair("pressure item");
        Pair("pressure item");
        hatchH1AtNode49 = Pair("hatch H1", Triggered("hatch H1"));
        hatchH1AtNode50 = Pair("hatch H1");
        hatchH1AtNode100 = Pair("hatch H1");
        Pair("hatch H1");
        hatchH2AtNode49 = Pair("hatch H2");
        hatchH2AtNode100 = Pair("hatch H2");
        hatchH3AtNode49 = Pair("hatch H3");
        hatchH3AtNode100 = Pair("hatch H3");
        hatchContentAtNode51 = Pair("hatch content");
        itemBAtNode51 = Pair("item B", Triggered("item B"));
        itemBAtNode52 = Pair("item B");
        itemBAtNode53 = Pair("item B");
        itemBAtNode54 = Pair("item B");
        receiverBAtNode55 = Pair("receiver B", Dropped(EventValue("receiver B"), "receiver B dropped", EventValue("receiver B"), "receiver B dropped alt"));
        receiverBAtNode148 = Pair("receiver B");
        receiverBAtNode151 = Pair("receiver B");
        droppedOn["receiver B"] = Argument("dropped on receiver B");
        receiverBPropAtNode56 = Pair("receiver-B prop");
        receiverCAtNode62 = Pair("receiver C", Dropped(EventValue("receiver C"), "receiver C dropped", EventValue("receiver C"), "receiver C dropped alt"));
        receiverCAtNode65 = Pair("receiver C");
        receiverCAtNode144 = Pair("receiver C");
        Pair("receiver C");
        droppedOn["receiver C"] = Argument("dropped on receiver C");
        receiverCPropAtNode60 = Pair("receiver-C prop");
        compartmentItemK1AtNode61 = Pair("compartment item K1", Triggered("compartment item K1"));
        Pair("compartment item K1");
        compartmentItemK2AtNode61 = Pair("compartment item K2");
        viewPointW3AtNode10 = Pair("view point W3");
        viewPointW3AtNode133 = Pair("view point W3");
        viewPointW3AtGoToW3 = Pair("view point W3");
        startBlockerAtNode66 = Pair("start blocker");
        panelItemP2AtNode8 = Pair("panel item P2");
        panelItemP2AtNode131 = Pair("panel item P2");
        receptacle2AtNode8 = Pair("receptacle 2", Receptacle("receptacle 2 placed", "receptacle 2 removed"));
        receptacle2AtNode95 = Pair("receptacle 2", Receptacle("receptacle hint", null));
        receptacle2AtNode131 = Pair("receptacle 2");
        receptacle2AtReceptacle2DriveOn = Pair("receptacle 2");
        Pair("receptacle 2");
        Pair("receptacle 2");
        receptacle5AtNode8 = Pair("receptacle 5", Receptacle("receptacle hint", null));
        receptacle5AtNode131 = Pair("receptacle 5");
        Pair("receptacle 5");
        panelItemP3AtNode8 = Pair("panel item P3");
        panelItemP3AtNode131 = Pair("panel item P3");
        mover3AtNode75 = Pair("mover 3", AxisSliderEvents("mover 3", null));
        mover3AtMoverDisabled3 = Pair("mover 3");
        mover3AtMoverRegistered3 = Pair("mover 3");
        mover1AtNode67 = Pair("mover 1", AxisSliderEvents("mover 1", null));
        mover1AtMoverDisabled1 = Pair("mover 1");
        mover1AtMoverRegistered1 = Pair("mover 1");
        mover1AtMoverUnregistered1 = Pair("mover 1");
        mover2AtNode74 = Pair("mover 2", AxisSliderEvents("mover 2", null));
        mover2AtMoverDisabled2 = Pair("mover 2");
        mover2AtMoverRegistered2 = Pair("mover 2");
        mover1PropAAtNode20 = Pair("mover-1 prop A");
        flapItemAtNode70 = Pair("flap item", Triggered("flap item 1"));
        Pair("flap item", Triggered("flap item 2"));
        Pair("flap item");
        mover2PropAAtNode72 = Pair("mover-2 prop A");
        receptacle1AtNode8 = Pair("receptacle 1", Receptacle("receptacle 1 placed", "receptacle 1 removed"));
        receptacle1AtNode95 = Pair("receptacle 1", Receptacle("receptacle hint", null));
        receptacle1AtNode131 = Pair("receptacle 1");
        Pair("receptacle 1");
        Pair("receptacle 1");
        receptacle3AtNode8 = Pair("receptacle 3", Receptacle("receptacle hint", null));
        receptacle3AtNode131 = Pair("receptacle 3");
        Pair("receptacle 3");
        mover3PropAtNode76 = Pair("mover-3 prop");
        gatePropAtNode81 = Pair("gate prop");
        receiverDAtNode8 = Pair("receiver D", Dropped(EventValue("receiver D"), "receiver D dropped", EventValue("receiver D"), "receiver D dropped alt"));
        receiverDAtNode82 = Pair("receiver D");
        receiverDAtNode106 = Pair("receiver D");
        receiverDAtNode131 = Pair("receiver D");
        receiverDAtNode149 = Pair("receiver D");
        receiverDAtNode153 = Pair("receiver D");
        droppedOn["receiver D"] = Argument("dropped on receiver D");
        itemDAtNode57 = Pair("item D", Triggered("item D"));
        itemDAtNode83 = Pair("item D");
        itemDAtNode84 = Pair("item D");
        Pair("item D");
        receiverDPart1AtNode85 = Pair("receiver-D part 1");
        receiverDPart2AtNode85 = Pair("receiver-D part 2");
        receiverEAtNode91 = Pair("receiver E", Dropped(EventValue("receiver E"), "receiver E dropped", EventValue("receiver E"), "receiver E dropped alt"));
        receiverEAtNode92 = Pair("receiver E");
        receiverEAtNode94 = Pair("receiver E");
        receiverEAtNode95 = Pair("receiver E");
        droppedOn["receiver E"] = Argument("dropped on receiver E");
        viewPointW4AtNode10 = Pair("view point W4");
        viewPointW4AtNode133 = Pair("view point W4");
        bellItemAtNode80 = Pair("bell item", Triggered("bell item"));
        Pair("bell item");
        receiverFAtNode8 = Pair("receiver F", Dropped(EventValue("receiver F"), "receiver F dropped", EventValue("receiver F"), "receiver F dropped alt"));
        receiverFAtNode131 = Pair("receiver F");
        receiverFAtNode147 = Pair("receiver F");
        receiverFAtNode150 = Pair("receiver F");
        Pair("receiver F");
        droppedOn["receiver F"] = Argument("dropped on receiver F");
        itemFAtNode96 = Pair("item F", Triggered("item F"));
        itemFAtNode97 = Pair("item F");
        itemFAtNode146 = Pair("item F");
        releasedItemGAtNode98 = Pair("released item G", Triggered("released item G"));
        releasedItemGAtNode101 = Pair("released item G");
        releasedItemGAtNode102 = Pair("released item G");
        Pair("released item G");
        releasePropAtNode99 = Pair("release prop");
        finalePropAtNode105 = Pair("finale prop");
        mover2PropBAtNode104 = Pair("mover-2 prop B");
        exitProp2AtNode103 = Pair("exit prop 2");
        driveLink4AtDriveLink4Off = Pair("drive link 4");
        driveLink4AtDriveLink4On = Pair("drive link 4");
        mover2PropCAtNode73 = Pair("mover-2 prop C");
        mover2PropCAtNode120 = Pair("mover-2 prop C");
        receptacle4AtNode8 = Pair("receptacle 4", Receptacle("receptacle hint", null));
        receptacle4AtNode131 = Pair("receptacle 4");
        Pair("receptacle 4");
        exitPropAtNode121 = Pair("exit prop");
        crankAtNode8 = Pair("crank", Triggered("crank"));
        crankAtNode125 = Pair("crank");
        crankAtNode131 = Pair("crank");
        crankAtNode145 = Pair("crank");
        crankAtNode152 = Pair("crank");
        Pair("crank");
        crankPropAtNode123 = Pair("crank prop");
        crankPropAtNode128 = Pair("crank prop");
        viewPointW5AtNode10 = Pair("view point W5");
        viewPointW5AtNode133 = Pair("view point W5");
        viewPointW5AtGoToW5 = Pair("view point W5");
        latchItemAtNode142 = Pair("latch item", Triggered("latch item"));
        Pair("latch item");
        viewPointY1AtNode177 = Pair("view point Y1");
        viewV2AtTransitionToV2 = Pair("view V2");
        cameraRig = ComponentOf<Camera>("camera rig");
        viewV3AtGoQuietlyToV3 = Pair("view V3");
        finishTriggerAtNode86 = Pair("finish trigger", Triggered("finish trigger"));
        Pair("finish trigger");
        releasedItemGMarkerAtNode188 = Pair("released item G marker");
        hintObjectAtNode189 = Pair("hint object");
        viewPointX3AtNode13 = Pair("view point X3");
        latchPropAtNode47 = Pair("latch prop");
        viewPointV4AtNode133 = Pair("view point V4");
        viewPointV4AtNode196 = Pair("view point V4");
    }

    private Slot inventoryManagerHolder;

    // --- Nodes --------------------------------------------------------------

    private void WireNodes()
    {
        node0 = Branch("node 0", leverUp);
        node1 = SceneAnimation("node 1", Clip1, -1f, 0, true, true, leverArmAtNode1);
        node2 = SceneAnimation("node 2", Clip1, 1f, 0, true, true, leverArmAtNode2);
        node3 = SetBool("node 3", leverUp);
        node4 = SetBool("node 4", leverUp);
        node5 = CompareInt("node 5", notchCopy, 1);
        node6 = CompareInt("node 6", notchCopy, 0);
        node7 = SceneAnimation("node 7", Clip2, 1f, 0, true, true, cogPanelAtNode7);
        node8 = State("node 8", 2, notchedLeverAtNode8, panelItemP1AtNode8, switchS3AtNode8, switchS4AtNode8, receiverAAtNode8, cogSocket4AtNode8, cogSocket1AtNode8, cogSocket2AtNode8, cogSocket3AtNode8, panelItemP2AtNode8, receptacle2AtNode8, receptacle5AtNode8, panelItemP3AtNode8, receptacle1AtNode8, receptacle3AtNode8, receiverDAtNode8, receiverFAtNode8, receptacle4AtNode8, crankAtNode8, mover0AtNode8);
        node9 = Visibility("node 9", cogPanelAtNode9);
        node10 = ViewPointCall("node 10", viewPointW1AtNode10, viewPointW2AtNode10, viewPointW3AtNode10, viewPointW4AtNode10, viewPointW5AtNode10);
        node11 = Delay("node 11", 1f);
        node12 = SceneAnimation("node 12", Clip3, 0.3f, 0, true, true, shellBodyAtNode12);
        node13 = ViewPointCall("node 13", viewPointX1AtNode13, viewPointX2AtNode13, viewPointX3AtNode13);
        node14 = State("node 14", 2, switchS1AtNode14, switchS2AtNode14, switchS5AtNode14);
        node15 = State("node 15", 0, switchS5AtNode15, switchS4AtNode15, switchS3AtNode15, switchS6AtNode15, switchS1AtNode15);
        node16 = State("node 16", 2, itemEAtNode16, itemAAtNode16);
        node17 = Match("node 17", DroppedOn("receiver A"), itemAAtNode17, "");
        node18 = Visibility("node 18", receiverAAtNode18);
        node19 = RemoveItem("node 19", itemAAtNode19);
        node20 = SceneAnimation("node 20", Clip4, 1f, 2, true, false, mover1PropAAtNode20);
        node21 = State("node 21", 2, looseCogAtNode21);
        node22 = Match("node 22", DroppedOn("cog socket 1"), looseCogAtNode22, "");
        node23 = RemoveItem("node 23", looseCogAtNode23);
        node24 = State("node 24", 0, cogSocket1AtNode24);
        node25 = State("node 25", 2, seatedCog1AtNode25);
        node26 = Visibility("node 26", seatedCog1AtNode26);
        node27 = Visibility("node 27", seatedCog1AtNode27, cogSocket1AtNode27);
        node28 = Match("node 28", DroppedOn("cog socket 2"), looseCogAtNode28, "");
        node29 = Visibility("node 29", seatedCog2AtNode29);
        node30 = RemoveItem("node 30", looseCogAtNode30);
        node31 = State("node 31", 2, seatedCog2AtNode31);
        node32 = State("node 32", 0, cogSocket2AtNode32);
        node33 = Visibility("node 33", cogSocket2AtNode33, seatedCog2AtNode33);
        node34 = RemoveItem("node 34", looseCogAtNode34);
        node35 = State("node 35", 0, cogSocket3AtNode35);
        node36 = Match("node 36", DroppedOn("cog socket 3"), looseCogAtNode36, "");
        node37 = Visibility("node 37", seatedCog3AtNode37);
        node38 = State("node 38", 2, seatedCog3AtNode38);
        node39 = Visibility("node 39", cogSocket3AtNode39, seatedCog3AtNode39);
        node40 = RemoveItem("node 40", looseCogAtNode40);
        node41 = State("node 41", 2, seatedCog4AtNode41);
        node42 = State("node 42", 0, cogSocket4AtNode42);
        node43 = Visibility("node 43", cogSocket4AtNode43, seatedCog4AtNode43);
        node44 = Visibility("node 44", seatedCog4AtNode44);
        node45 = Match("node 45", DroppedOn("cog socket 4"), looseCogAtNode45, "");
        node46 = Visibility("node 46", catchCoverAtNode46);
        node47 = SceneAnimation("node 47", Clip5, 3f, 2, true, false, latchPropAtNode47);
        node48 = State("node 48", 2, pressureItemAtNode48);
        node49 = State("node 49", 0, hatchH2AtNode49, hatchH3AtNode49, hatchH1AtNode49);
        node50 = Visibility("node 50", hatchH1AtNode50);
        node51 = Visibility("node 51", hatchContentAtNode51, itemBAtNode51);
        node52 = State("node 52", 2, itemBAtNode52);
        node53 = RemoveItem("node 53", itemBAtNode53);
        node54 = Match("node 54", DroppedOn("receiver B"), itemBAtNode54, "");
        node55 = Visibility("node 55", receiverBAtNode55);
        node56 = SceneAnimation("node 56", Clip6, 1f, 0, true, true, receiverBPropAtNode56);
        node57 = State("node 57", 2, itemDAtNode57);
        node58 = State("node 58", 2, itemCAtNode58);
        node59 = RemoveItem("node 59", itemCAtNode59);
        node60 = SceneAnimation("node 60", Clip7, 1f, 0, true, true, receiverCPropAtNode60);
        node61 = State("node 61", 2, compartmentItemK2AtNode61, compartmentItemK1AtNode61);
        node62 = Visibility("node 62", receiverCAtNode62);
        node63 = Match("node 63", DroppedOn("receiver C"), itemCAtNode63, OuterShellTexts.LabelA);
        node64 = DelayedCall("node 64", HintName1, 0f, 0);
        node65 = State("node 65", 0, receiverCAtNode65);
        node66 = State("node 66", 0, startBlockerAtNode66);
        node67 = SceneAnimation("node 67", Clip8, 1f, 2, true, false, mover1AtNode67);
        node68 = SceneAnimation("node 68", Clip9, 1f, 0, true, true, mover1PropBAtNode68);
        node69 = Delay("node 69", 0.6f);
        node70 = State("node 70", 2, flapItemAtNode70);
        node71 = Delay("node 71", 0.6f);
        node72 = SceneAnimation("node 72", Clip10, 1f, 2, true, false, mover2PropAAtNode72);
        node73 = SceneAnimation("node 73", Clip11, 1f, 0, true, true, mover2PropCAtNode73);
        node74 = SceneAnimation("node 74", Clip12, 1f, 2, true, false, mover2AtNode74);
        node75 = SceneAnimation("node 75", Clip13, 1f, 2, true, false, mover3AtNode75);
        node76 = SceneAnimation("node 76", Clip14, 1f, 2, true, false, mover3PropAtNode76);
        node77 = Delay("node 77", 0.6f);
        node78 = Delay("node 78", 0.6f);
        node79 = Delay("node 79", 0.6f);
        node80 = State("node 80", 2, bellItemAtNode80);
        node81 = SceneAnimation("node 81", Clip15, 1f, 0, true, true, gatePropAtNode81);
        node82 = Visibility("node 82", receiverDAtNode82);
        node83 = RemoveItem("node 83", itemDAtNode83);
        node84 = Match("node 84", DroppedOn("receiver D"), itemDAtNode84, "");
        node85 = Visibility("node 85", receiverDPart1AtNode85, receiverDPart2AtNode85);
        node86 = State("node 86", 2, finishTriggerAtNode86);
        node87 = SetBool("node 87", receptacleOneFilled);
        node88 = SetBool("node 88", receptacleTwoFilled);
        node89 = Branch("node 89", receptacleOneFilled);
        node90 = Branch("node 90", receptacleTwoFilled);
        node91 = State("node 91", 2, receiverEAtNode91);
        node92 = State("node 92", 0, receiverEAtNode92);
        node93 = Match("node 93", DroppedOn("receiver E"), itemEAtNode93, "");
        node94 = Visibility("node 94", receiverEAtNode94);
        node95 = State("node 95", 0, receiverEAtNode95, receptacle2AtNode95, receptacle1AtNode95);
        node96 = RemoveItem("node 96", itemFAtNode96);
        node97 = Match("node 97", DroppedOn("receiver F"), itemFAtNode97, "");
        node98 = State("node 98", 2, releasedItemGAtNode98);
        node99 = SceneAnimation("node 99", Clip16, 1f, 0, true, true, releasePropAtNode99);
        node100 = State("node 100", 2, hatchH1AtNode100, hatchH3AtNode100, hatchH2AtNode100);
        node101 = Visibility("node 101", releasedItemGAtNode101);
        node102 = Visibility("node 102", releasedItemGAtNode102);
        node103 = SceneAnimation("node 103", Clip17, 1f, 2, true, false, exitProp2AtNode103);
        node104 = SceneAnimation("node 104", Clip18, 1f, 2, true, true, mover2PropBAtNode104);
        node105 = SceneAnimation("node 105", Clip19, 1f, 2, true, true, finalePropAtNode105);
        node106 = SceneAnimation("node 106", PressClip, 1f, 8, true, false, receiverDAtNode106);
        node107 = SceneAnimation("node 107", Clip21, 1f, 0, true, true, shellBodyAtNode107);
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
        node120 = SceneAnimation("node 120", Clip11, -1f, 0, true, true, mover2PropCAtNode120);
        node121 = SceneAnimation("node 121", Clip22, 1f, 2, true, false, exitPropAtNode121);
        node122 = Delay("node 122", 0.6f);
        node123 = SceneAnimation("node 123", Clip23, 1f, 0, true, true, crankPropAtNode123);
        node124 = Branch("node 124", crankReady);
        node125 = ItemCall("node 125", crankAtNode125);
        node126 = SceneAnimation("node 126", Clip24, 1f, 2, true, false, bellUnitAtNode126);
        node127 = SetBool("node 127", crankReady);
        node128 = SceneAnimation("node 128", Clip25, 1f, 0, true, true, crankPropAtNode128);
        node129 = SceneAnimation("node 129", Clip2, -1f, 0, true, true, cogPanelAtNode129);
        node130 = Visibility("node 130", cogPanelAtNode130);
        node131 = State("node 131", 0, notchedLeverAtNode131, panelItemP1AtNode131, switchS3AtNode131, switchS4AtNode131, receiverAAtNode131, cogSocket4AtNode131, cogSocket1AtNode131, cogSocket2AtNode131, cogSocket3AtNode131, panelItemP2AtNode131, receptacle2AtNode131, receptacle5AtNode131, panelItemP3AtNode131, receptacle1AtNode131, receptacle3AtNode131, receiverDAtNode131, receiverFAtNode131, receptacle4AtNode131, crankAtNode131);
        node132 = SceneAnimation("node 132", Clip21, -1f, 0, true, true, shellBodyAtNode132);
        node133 = ViewPointDisable("node 133", viewPointW4AtNode133, viewPointW1AtNode133, viewPointW5AtNode133, viewPointW3AtNode133, viewPointW2AtNode133, viewPointV4AtNode133);
        node134 = SetBool("node 134", itemATriggered);
        node135 = SetBool("node 135", itemETriggered);
        node136 = Branch("node 136", itemETriggered);
        node137 = Branch("node 137", itemATriggered);
        node138 = PickUp("node 138", true, looseCogAtNode138);
        node139 = PickUp("node 139", true, looseCogAtNode21);
        node140 = PickUp("node 140", true, looseCogAtNode22);
        node141 = PickUp("node 141", true, looseCogAtNode23);
        node142 = State("node 142", 0, latchItemAtNode142);
        node143 = State("node 143", 2, latchItemAtNode142);
        node144 = State("node 144", 2, receiverCAtNode144);
        node145 = Register("node 145", true, crankAtNode145);
        node146 = Register("node 146", true, itemFAtNode146);
        node147 = Register("node 147", true, receiverFAtNode147);
        node148 = Register("node 148", true, receiverBAtNode148);
        node149 = Register("node 149", true, receiverDAtNode149);
        node150 = State("node 150", 0, receiverFAtNode150);
        node151 = State("node 151", 0, receiverBAtNode151);
        node152 = State("node 152", 0, crankAtNode152);
        node153 = State("node 153", 0, receiverDAtNode153);
        node154 = State("node 154", 0, mover0AtNode154);
        node155 = RemoveItem("node 155", itemEAtNode155);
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
        node177 = ViewPointDisable("node 177", viewPointY1AtNode177);
        node178 = Register("node 178", true, switchS2AtNode178);
        node179 = DelayedCall("node 179", HintName2, 0.5f, 0);
        node180 = Branch("node 180", receptacleHintShown);
        node181 = SetBool("node 181", receptacleHintShown);
        node182 = Fade("node 182", 0.3f, new Color(0f, 0f, 0f, 1f));
        node183 = Fade("node 183", 0.3f, new Color(0f, 0f, 0f, 1f));
        node184 = Delay("node 184", 1f);
        node185 = SourceControl("node 185", bellSource1);
        node186 = SceneAnimationCall("node 186", Clip24, bellUnitAtNode186);
        node187 = SourceControl("node 187", bellSource2);
        node188 = Visibility("node 188", releasedItemGMarkerAtNode188);
        node189 = Visibility("node 189", hintObjectAtNode189);
        node190 = SourceControl("node 190", panelSource1);
        node191 = SourceControl("node 191", panelSource2);
        node192 = Delay("node 192", 1f);
        node193 = ViewPointCall("node 193", viewPointV1AtNode193);
        node194 = ViewPointDisable("node 194", viewPointV1AtNode194);
        node195 = State("node 195", 0, itemCAtNode195);
        node196 = ViewPointCall("node 196", viewPointV4AtNode196);
        node197 = State("node 197", 0, pressureItemAtNode197);
        node198 = Register("node 198", false, switchS2AtNode198);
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
        receiverADriveOn = Call<DriveLink>("receiver A's drive link on", receiverAAtReceiverADriveOn, d => d.on = true);
        receiverALinkedToDriveLink3 = Call<DriveLink>("receiver A's drive link linked to drive link 3", receiverAAtNode8,
                                                      d => d.linked = driveLink3.Component);
        receptacle2DriveOn = Call<DriveLink>("receptacle 2's drive link on", receptacle2AtReceptacle2DriveOn, d => d.on = true);
        selectorLinkedToDriveLink1 = Call<DriveLink>("lever selector linked to drive link 1", leverSelectorAtSelectorLinkedToDriveLink1,
                                                     d => d.linked = driveLink1.Component);
        selectorLinkedToDriveLink2 = Call<DriveLink>("lever selector linked to drive link 2", leverSelectorAtSelectorLinkedToDriveLink2,
                                                     d => d.linked = driveLink2.Component);
        driveLink4Off = Call<DriveLink>("drive link 4 off", driveLink4AtDriveLink4Off, d => d.on = false);
        driveLink4On = Call<DriveLink>("drive link 4 on", driveLink4AtDriveLink4On, d => d.on = true);
        driveLink1On = Call<DriveLink>("drive link 1 on", driveLink1AtDriveLink1On, d => d.on = true);
        driveLink1Off = Call<DriveLink>("drive link 1 off", driveLink1AtDriveLink1Off, d => d.on = false);
        switchS2Flag = Call<DriveLink>("switch S2's flag", switchS2AtSwitchS2Flag, d => d.on = true);
        moverDisabled[0] = Call<AxisSlider>("mover 0 disabled", mover0AtMoverDisabled0, s => s.enabled = false);
        moverRegistered[0] = Call<AxisSlider>("register mover 0", mover0AtMoverRegistered0, s => ItemRegistrationHelper.SetRegistered(s, true));
        moverUnregistered[0] = Call<AxisSlider>("unregister mover 0", mover0AtMoverUnregistered0, s => ItemRegistrationHelper.SetRegistered(s, false));
        moverDisabled[1] = Call<AxisSlider>("mover 1 disabled", mover1AtMoverDisabled1, s => s.enabled = false);
        moverRegistered[1] = Call<AxisSlider>("register mover 1", mover1AtMoverRegistered1, s => ItemRegistrationHelper.SetRegistered(s, true));
        moverUnregistered[1] = Call<AxisSlider>("unregister mover 1", mover1AtMoverUnregistered1, s => ItemRegistrationHelper.SetRegistered(s, false));
        moverDisabled[2] = Call<AxisSlider>("mover 2 disabled", mover2AtMoverDisabled2, s => s.enabled = false);
        moverRegistered[2] = Call<AxisSlider>("register mover 2", mover2AtMoverRegistered2, s => ItemRegistrationHelper.SetRegistered(s, true));
        moverUnregistered[2] = Call<AxisSlider>("unregister mover 2", mover2AtNode74, s => ItemRegistrationHelper.SetRegistered(s, false));
        moverDisabled[3] = Call<AxisSlider>("mover 3 disabled", mover3AtMoverDisabled3, s => s.enabled = false);
        moverRegistered[3] = Call<AxisSlider>("register mover 3", mover3AtMoverRegistered3, s => ItemRegistrationHelper.SetRegistered(s, true));
        moverUnregistered[3] = Call<AxisSlider>("unregister mover 3", mover3AtNode75, s => ItemRegistrationHelper.SetRegistered(s, false));
        moverRegisteredAtA = moverRegistered[1];
        moverRegisteredAtE = Call<AxisSlider>("register mover 1", mover1AtNode67, s => ItemRegistrationHelper.SetRegistered(s, true));
        examineItemC = Call<InventoryManager>("examine item C", inventoryManagerHolder, m => m.ExamineItem(itemCItem.Component));
        transitionToV2 = TransitionToView(viewManagerAtTransitionToV2, viewV2AtTransitionToV2, cameraRig, TransitionName);
        goToV1 = GoToView(viewManagerAtGoToV1, viewPointV1AtNode193);
        goToW3 = GoToView(viewManagerAtGoToW3, viewPointW3AtGoToW3);
        goQuietlyToV3 = GoToViewQuiet(viewManagerAtGoQuietlyToV3, viewV3AtGoQuietlyToV3);
        goToW5 = GoToView(viewManagerHolderAtGoToW5, viewPointW5AtGoToW5);
        goToV4 = GoToView(viewManagerHolderAtGoToV4, viewPointV4AtNode133);
    }
}
