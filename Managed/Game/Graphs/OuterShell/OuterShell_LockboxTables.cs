using OrdelEngine;

// OuterShell_Lockbox's tables: its texts, its pairs (the bound ones in the
// order of its bindings table, then every object topped up to its count),
// its 110 nodes in creation order with their presets, and the component
// calls its flows make.
public partial class OuterShell_Lockbox
{
    // Game data: clips, messages, checkpoints.
    public const string ShellOpeningClip = "Shell Open Lockbox";
    public const string LockboxPresentingClip = "Lockbox Rise";
    public const string CompartmentOpeningClip = "Compartment Open";
    public const string MechanismAClip = "Wheel A Turn";
    public const string MechanismBClip = "Wheel B Turn";
    public const string TrayOpeningClip = "Tray Open";
    public const string InnerLidOpeningClip = "Inner Lid Open";
    public const string InnerLidSecondClip = "Inner Lid Lift";
    public const string CompartmentTurningClip = "Compartment Turn";
    public const string TrayMechanismClip = "Tray Mechanism Turn";
    public const string TrayTurningClip = "Tray Turn";
    public const string LatchOpeningClip = "Latch Open";
    public const string PressClip = "Press";
    public const string Receiver1Message = "The piece sits in the compartment";
    public const string Receiver3Message = "The lid gives a little";
    public const string WrongLabelMessage = "The piece does not fit as it is";
    public const string HintReceiverMessage = "This piece belongs inside the lockbox";
    public const string Checkpoint1 = "lockbox presented";
    public const string Checkpoint2 = "lockbox latch open";
    public const string Checkpoint3 = "compartment open";
    public const string Checkpoint4 = "compartment tapped";
    public const string Checkpoint5 = "lockbox piece 2 taken";
    public const string Checkpoint6 = "lockbox piece 3 taken";
    public const string Checkpoint7 = "inner lid open";
    public const string Checkpoint8 = "crown key taken";

    private Var<GameObject> receivedObject1, receivedObject2, receivedObject3, receivedObject4, receivedHintObject;
    private Slot droppedOnReceiver1, droppedOnReceiver2, droppedOnReceiver3, droppedOnReceiver4, droppedOnHintReceiver;
    private ComponentSlot<InventoryItem> collectable4Item;
    private ComponentSlot<AudioSource> trayAudioSource1, trayAudioSource2;

    private SceneAnimationStep shellOpeningAnim, lockboxPresentingAnim, compartmentOpeningAnim, mechanismAAnim, mechanismBAnim,
        trayOpeningAnim, innerLidOpeningAnim, compartmentTurningAnim, innerLidSecondAnim, trayClosingAnim1, trayMechanismAnim,
        trayTurningAnim, lockboxWithdrawingAnim, shellClosingAnim, latchOpeningAnim, button2PressAnim, button4PressAnim,
        button1PressAnim, button3PressAnim, trayClosingAnim2;
    private StateStep presentActivation, latchActivation, compartmentActivation, receiver1Activation, collectable2Activation,
        placedPiece2Activation, trayPickupActivation, placedPiece3Activation, receiver3Deactivation, placedPiece1Activation,
        receiver1Deactivation, innerItemsActivation, collectable4Activation, receiver4Activation, placedPiece4Activation,
        finalPickupActivation, receiver2Deactivation, buttonPanelDeactivation, receiver4Deactivation;
    private VisibilityStep compartmentCoverVisibility, compartmentInsertVisibility, placedPiece1Visibility, placedPiece2Visibility,
        placedPiece3Visibility, placedPiece2Hiding, placedPiece4Visibility, placedPiece4Hiding, finalObjectsVisibility,
        lockboxVisibility, trayPickupVisibility, stowVisibility, placedPiece1Hiding, labelHintVisibility;
    private ViewPointStep lockboxViewPointsOn, compartmentViewPointOn, innerViewPointOn, shellViewPointOn;
    private ViewPointOffStep compartmentViewPointOff, lockboxViewPoint3Off, stowViewPointsOff, shellViewPointOff;
    private RegisterStep dialRegistration, receiver2Registration, releasedObject2Registration, receiver3Registration,
        releasedObject1Registration, releasedObject3Registration, dialUnregistration;
    private MatchStep receiver1Match, receiver2Match, receiver3Match, receiver4Match, hintReceiverMatch;
    private DelayedCallStep receiver3MessageCall, receiver1MessageCall, wrongLabelMessageCall, hintReceiverMessageCall;
    private DelayStep presentWait, innerLidWait, compartmentWait2, compartmentWait1;
    private RemoveStep collectable2Removal, collectable3Removal, collectable1Removal, collectable4Removal;
    private ItemNameStep labelASetter, labelBSetter;
    private SourceControlStep traySoundControl1, traySoundControl2;
    private Slot compartmentTriggerAtLatchActivation, compartmentAtCompartmentOpeningAnim, compartmentAtCompartmentActivation,
        receiver2AtPresentActivation, receiver2AtReceiver2Deactivation, placedPiece2AtPlacedPiece2Visibility,
        placedPiece2AtPlacedPiece2Hiding, dialAtPresentActivation, dialAtDialRegistration, trayPickupAtTrayPickupActivation,
        receiver3AtPresentActivation, receiver3AtReceiver3Deactivation, placedPiece3AtPlacedPiece3Activation,
        placedPiece3AtPlacedPiece3Visibility, receiver1AtReceiver1Activation, receiver1AtReceiver1Deactivation,
        placedPiece1AtPlacedPiece1Visibility, placedPiece1AtPlacedPiece1Activation, receiver3AtReceiver3Registration,
        innerItem4AtInnerItemsActivation, receiver4AtReceiver4Activation, receiver4AtReceiver4Deactivation,
        placedPiece4AtPlacedPiece4Visibility, placedPiece4AtPlacedPiece4Activation, latchAtPresentActivation,
        button1AtLatchActivation, button4AtLatchActivation, button2AtLatchActivation, button3AtLatchActivation,
        collectable2AtCollectable2Activation, collectable2AtReceiver2Match, collectable2AtCollectable2Removal,
        collectable4AtCollectable4Activation, collectable4AtReceiver4Match, collectable4AtCollectable4Removal,
        collectable4AtLabelASetter, collectable3AtCollectable3Removal, collectable3AtReceiver3Match,
        finalPickupAtFinalPickupActivation, finalPickupAtFinalObjectsVisibility, hintReceiverAtPresentActivation,
        hintReceiverAtReceiver1Deactivation, lockboxAtLockboxPresentingAnim, lockboxAtLockboxVisibility,
        lockboxAtLockboxWithdrawingAnim, lockboxAtStowVisibility, lockboxAtLatchOpeningAnim,
        lockboxViewPoint1AtLockboxViewPointsOn, lockboxViewPoint1AtStowViewPointsOff, lockboxViewPoint2AtLockboxViewPointsOn,
        lockboxViewPoint2AtStowViewPointsOff, lockboxViewPoint4AtLockboxViewPointsOn, lockboxViewPoint4AtStowViewPointsOff,
        lockboxViewPoint5AtLockboxViewPointsOn, lockboxViewPoint5AtStowViewPointsOff, lockboxViewPoint6AtLockboxViewPointsOn,
        lockboxViewPoint6AtStowViewPointsOff, lockboxViewPoint7AtLockboxViewPointsOn, lockboxViewPoint7AtStowViewPointsOff,
        lockboxViewPoint3AtLockboxViewPointsOn, lockboxViewPoint3AtLockboxViewPoint3Off, lockboxViewPoint3AtStowViewPointsOff,
        lockboxViewPoint8AtStowViewPointsOff, shellViewPointAtShellViewPointOff, shellViewPointAtShellViewPointOn,
        innerViewPointAtInnerViewPointOn, innerViewPointAtStowViewPointsOff, innerViewPointAtGoToInnerView,
        compartmentViewPointAtCompartmentViewPointOn, compartmentViewPointAtCompartmentViewPointOff,
        compartmentViewPointAtGoToCompartmentView, closeUpViewAtGoToCloseUp1, closeUpViewAtGoToCloseUp2,
        viewManagerHolderAtGoToCloseUp1, viewManagerHolderAtGoToInnerView, viewManagerHolderAtGoToCloseUp2,
        viewManagerHolderAtGoToCompartmentView, gogglesHolderAtGogglesOff, inventoryManagerHolderAtExamineCollectable4,
        shellBodyAtShellOpeningAnim, shellBodyAtShellClosingAnim, buttonPanelAtLatchActivation,
        buttonPanelAtButtonPanelDeactivation, buttonPart1AtButton1PressAnim, buttonPart2AtButton2PressAnim,
        buttonPart3AtButton3PressAnim, buttonPart4AtButton4PressAnim, compartmentAtCompartmentTurningAnim,
        compartmentCoverAtCompartmentCoverVisibility, compartmentInsertAtCompartmentInsertVisibility,
        collectable1AtReceiver1Match, collectable1AtCollectable1Removal, placedPiece1AtPlacedPiece1Hiding,
        placedPiece3AtStowVisibility, placedPiece4AtStowVisibility, mechanismPartAAtMechanismAAnim,
        mechanismPartBAtMechanismBAnim, dialAtDialUnregistration, dialAtDialTurnFlag, trayAtTrayOpeningAnim,
        trayAtTrayClosingAnim1, trayAtTrayTurningAnim, trayAtTrayClosingAnim2, trayPickupAtTrayPickupVisibility,
        trayInsertAtPlacedPiece4Hiding, trayInsertAtTrayPickupVisibility, trayMechanismAtTrayMechanismAnim,
        innerLidAtInnerLidOpeningAnim, innerLidAtInnerLidSecondAnim, innerItem1AtInnerItemsActivation,
        innerItem2AtInnerItemsActivation, innerItem3AtInnerItemsActivation, finalPieceAtFinalObjectsVisibility,
        finalPieceAtStowVisibility, finalInsertAtFinalObjectsVisibility, labelHintAtLabelHintVisibility,
        lockboxItemAtPresentActivation, releasedObject1AtReleasedObject1Registration,
        releasedObject2AtReleasedObject2Registration, releasedObject3AtReleasedObject3Registration;
    private RequestSaveStep saveRequest1, saveRequest2, saveRequest3, saveRequest4, saveRequest5, saveRequest6, saveRequest7,
        saveRequest8, saveRequest9, saveRequest10, saveRequest11, saveRequest12, saveRequest13;
    private CheckpointStep checkpoint1, checkpoint2, checkpoint3, checkpoint4, checkpoint5, checkpoint6, checkpoint7, checkpoint8;
    private CallStep<ViewManager> goToCloseUp1, goToInnerView, goToCloseUp2, goToCompartmentView;
    private CallStep<Goggles> gogglesOff;
    private CallStep<InventoryManager> examineCollectable4;
    private CallStep<DialPuzzleItem> dialTurnFlag;

    // --- Slots --------------------------------------------------------------

    private void WireSlots()
    {
        receivedObject1 = Variable("received object 1", () => ReceivedObject1, v => ReceivedObject1 = v);
        receivedObject2 = Variable("received object 2", () => ReceivedObject2, v => ReceivedObject2 = v);
        receivedObject3 = Variable("received object 3", () => ReceivedObject3, v => ReceivedObject3 = v);
        receivedObject4 = Variable("received object 4", () => ReceivedObject4, v => ReceivedObject4 = v);
        receivedHintObject = Variable("received hint object", () => ReceivedHintObject, v => ReceivedHintObject = v);

        // Found first: collectable 4's inventory item.
        collectable4Item = ComponentOf<InventoryItem>("collectable 4");

        // The bound pairs, in the order of the bindings table.
        compartmentTriggerAtLatchActivation = Pair("compartment trigger", Triggered("compartment trigger"));
        compartmentAtCompartmentOpeningAnim = Pair("compartment");
        compartmentAtCompartmentActivation = Pair("compartment", Triggered("compartment tap"));
        receiver2AtPresentActivation = Pair("receiver 2");
        receiver2AtReceiver2Deactivation = Pair("receiver 2", Dropped(receivedObject2, "receiver 2 dropped", receivedObject2, "receiver 2 dropped alt"));
        droppedOnReceiver2 = Argument("dropped on receiver 2");
        placedPiece2AtPlacedPiece2Visibility = Pair("placed piece 2");
        placedPiece2AtPlacedPiece2Hiding = Pair("placed piece 2", Triggered("placed piece 2"));
        dialAtPresentActivation = Pair("dial");
        dialAtDialRegistration = Pair("dial", Triggered("dial"));
        trayPickupAtTrayPickupActivation = Pair("tray pickup", ExtraEvent("tray pickup"), PuzzleItemEvents(null, null, null));
        receiver3AtPresentActivation = Pair("receiver 3");
        receiver3AtReceiver3Deactivation = Pair("receiver 3", Dropped(receivedObject3, "receiver 3 dropped", receivedObject3, "receiver 3 dropped alt"));
        droppedOnReceiver3 = Argument("dropped on receiver 3");
        placedPiece3AtPlacedPiece3Activation = Pair("placed piece 3");
        placedPiece3AtPlacedPiece3Visibility = Pair("placed piece 3", Triggered("placed piece 3"));
        receiver1AtReceiver1Activation = Pair("receiver 1");
        receiver1AtReceiver1Deactivation = Pair("receiver 1", Dropped(receivedObject1, "receiver 1 dropped", receivedObject1, "receiver 1 dropped alt"));
        droppedOnReceiver1 = Argument("dropped on receiver 1");
        placedPiece1AtPlacedPiece1Visibility = Pair("placed piece 1");
        placedPiece1AtPlacedPiece1Activation = Pair("placed piece 1", Triggered("placed piece 1"));
        receiver3AtReceiver3Registration = Pair("receiver 3");
        Pair("receiver 3", Received("receiver 3 received"));
        Pair("receiver 1");
        Pair("receiver 1", Received("receiver 1 received"));
        innerItem4AtInnerItemsActivation = Pair("inner item 4", Triggered("inner item 4"));
        receiver4AtReceiver4Activation = Pair("receiver 4");
        receiver4AtReceiver4Deactivation = Pair("receiver 4", Dropped(receivedObject4, "receiver 4 dropped", receivedObject4, "receiver 4 dropped alt"));
        droppedOnReceiver4 = Argument("dropped on receiver 4");
        placedPiece4AtPlacedPiece4Visibility = Pair("placed piece 4");
        placedPiece4AtPlacedPiece4Activation = Pair("placed piece 4", Triggered("placed piece 4"));
        Pair("label switch", PuzzleItemEvents("label A", "label B", null));
        latchAtPresentActivation = Pair("latch");
        Pair("latch", Triggered("latch"));
        button1AtLatchActivation = Pair("button 1");
        Pair("button 1", Triggered("button 1"));
        button4AtLatchActivation = Pair("button 4");
        Pair("button 4", Triggered("button 4"));
        button2AtLatchActivation = Pair("button 2");
        Pair("button 2", Triggered("button 2"));
        button3AtLatchActivation = Pair("button 3");
        Pair("button 3", Triggered("button 3"));
        collectable2AtCollectable2Activation = Pair("collectable 2");
        collectable2AtReceiver2Match = Pair("collectable 2");
        collectable2AtCollectable2Removal = Pair("collectable 2", Triggered("collectable 2"));
        collectable4AtCollectable4Activation = Pair("collectable 4");
        collectable4AtReceiver4Match = Pair("collectable 4");
        collectable4AtCollectable4Removal = Pair("collectable 4");
        collectable4AtLabelASetter = Pair("collectable 4", Triggered("collectable 4"));
        collectable3AtCollectable3Removal = Pair("collectable 3");
        collectable3AtReceiver3Match = Pair("collectable 3", Triggered("collectable 3"));
        finalPickupAtFinalPickupActivation = Pair("final pickup");
        finalPickupAtFinalObjectsVisibility = Pair("final pickup");
        Pair("final pickup", ExtraEvent("final pickup"), PuzzleItemEvents(null, null, null));
        hintReceiverAtPresentActivation = Pair("hint receiver");
        hintReceiverAtReceiver1Deactivation = Pair("hint receiver", Dropped(receivedHintObject, "hint receiver dropped", receivedHintObject, "hint receiver dropped alt"));
        droppedOnHintReceiver = Argument("dropped on hint receiver");

        // Every object topped up to its count; the tray's two sources right
        // after the shell body's second pair.
        lockboxAtLockboxPresentingAnim = Pair("lockbox");
        lockboxAtLockboxVisibility = Pair("lockbox");
        lockboxAtLockboxWithdrawingAnim = Pair("lockbox");
        lockboxAtStowVisibility = Pair("lockbox");
        lockboxAtLatchOpeningAnim = Pair("lockbox");
        lockboxViewPoint1AtLockboxViewPointsOn = Pair("lockbox view point 1");
        lockboxViewPoint1AtStowViewPointsOff = Pair("lockbox view point 1");
        lockboxViewPoint2AtLockboxViewPointsOn = Pair("lockbox view point 2");
        lockboxViewPoint2AtStowViewPointsOff = Pair("lockbox view point 2");
        lockboxViewPoint4AtLockboxViewPointsOn = Pair("lockbox view point 4");
        lockboxViewPoint4AtStowViewPointsOff = Pair("lockbox view point 4");
        lockboxViewPoint5AtLockboxViewPointsOn = Pair("lockbox view point 5");
        lockboxViewPoint5AtStowViewPointsOff = Pair("lockbox view point 5");
        lockboxViewPoint6AtLockboxViewPointsOn = Pair("lockbox view point 6");
        lockboxViewPoint6AtStowViewPointsOff = Pair("lockbox view point 6");
        lockboxViewPoint7AtLockboxViewPointsOn = Pair("lockbox view point 7");
        lockboxViewPoint7AtStowViewPointsOff = Pair("lockbox view point 7");
        lockboxViewPoint3AtLockboxViewPointsOn = Pair("lockbox view point 3");
        lockboxViewPoint3AtLockboxViewPoint3Off = Pair("lockbox view point 3");
        lockboxViewPoint3AtStowViewPointsOff = Pair("lockbox view point 3");
        lockboxViewPoint8AtStowViewPointsOff = Pair("lockbox view point 8");
        shellViewPointAtShellViewPointOff = Pair("shell view point");
        shellViewPointAtShellViewPointOn = Pair("shell view point");
        innerViewPointAtInnerViewPointOn = Pair("inner view point");
        innerViewPointAtStowViewPointsOff = Pair("inner view point");
        innerViewPointAtGoToInnerView = Pair("inner view point");
        compartmentViewPointAtCompartmentViewPointOn = Pair("compartment view point");
        compartmentViewPointAtCompartmentViewPointOff = Pair("compartment view point");
        compartmentViewPointAtGoToCompartmentView = Pair("compartment view point");
        closeUpViewAtGoToCloseUp1 = Pair("close-up view");
        closeUpViewAtGoToCloseUp2 = Pair("close-up view");
        viewManagerHolderAtGoToCloseUp1 = Pair("view manager holder");
        viewManagerHolderAtGoToInnerView = Pair("view manager holder");
        viewManagerHolderAtGoToCloseUp2 = Pair("view manager holder");
        viewManagerHolderAtGoToCompartmentView = Pair("view manager holder");
        gogglesHolderAtGogglesOff = Pair("goggles holder");
        inventoryManagerHolderAtExamineCollectable4 = Pair("inventory manager holder");
        shellBodyAtShellOpeningAnim = Pair("shell body");
        shellBodyAtShellClosingAnim = Pair("shell body");
        trayAudioSource1 = CallParameter<AudioSource>("tray");
        trayAudioSource2 = CallParameter<AudioSource>("tray");
        buttonPanelAtLatchActivation = Pair("button panel");
        buttonPanelAtButtonPanelDeactivation = Pair("button panel");
        buttonPart1AtButton1PressAnim = Pair("button part 1");
        buttonPart2AtButton2PressAnim = Pair("button part 2");
        buttonPart3AtButton3PressAnim = Pair("button part 3");
        buttonPart4AtButton4PressAnim = Pair("button part 4");
        Pair("compartment trigger");
        compartmentAtCompartmentTurningAnim = Pair("compartment");
        Pair("compartment");
        compartmentCoverAtCompartmentCoverVisibility = Pair("compartment cover");
        compartmentInsertAtCompartmentInsertVisibility = Pair("compartment insert");
        Pair("receiver 2");
        Pair("receiver 3");
        Pair("receiver 4");
        Pair("hint receiver");
        collectable1AtReceiver1Match = Pair("collectable 1");
        collectable1AtCollectable1Removal = Pair("collectable 1");
        placedPiece1AtPlacedPiece1Hiding = Pair("placed piece 1");
        placedPiece3AtStowVisibility = Pair("placed piece 3");
        placedPiece4AtStowVisibility = Pair("placed piece 4");
        mechanismPartAAtMechanismAAnim = Pair("mechanism part A");
        mechanismPartBAtMechanismBAnim = Pair("mechanism part B");
        dialAtDialUnregistration = Pair("dial");
        dialAtDialTurnFlag = Pair("dial");
        trayAtTrayOpeningAnim = Pair("tray");
        trayAtTrayClosingAnim1 = Pair("tray");
        trayAtTrayTurningAnim = Pair("tray");
        trayAtTrayClosingAnim2 = Pair("tray");
        trayPickupAtTrayPickupVisibility = Pair("tray pickup");
        Pair("tray pickup");
        trayInsertAtPlacedPiece4Hiding = Pair("tray insert");
        trayInsertAtTrayPickupVisibility = Pair("tray insert");
        trayMechanismAtTrayMechanismAnim = Pair("tray mechanism");
        innerLidAtInnerLidOpeningAnim = Pair("inner lid");
        innerLidAtInnerLidSecondAnim = Pair("inner lid");
        innerItem1AtInnerItemsActivation = Pair("inner item 1");
        innerItem2AtInnerItemsActivation = Pair("inner item 2");
        innerItem3AtInnerItemsActivation = Pair("inner item 3");
        Pair("inner item 4");
        finalPieceAtFinalObjectsVisibility = Pair("final piece");
        finalPieceAtStowVisibility = Pair("final piece");
        finalInsertAtFinalObjectsVisibility = Pair("final insert");
        labelHintAtLabelHintVisibility = Pair("label hint");
        lockboxItemAtPresentActivation = Pair("lockbox item");
        releasedObject1AtReleasedObject1Registration = Pair("released object 1");
        releasedObject2AtReleasedObject2Registration = Pair("released object 2");
        releasedObject3AtReleasedObject3Registration = Pair("released object 3");
    }

    // --- Nodes --------------------------------------------------------------

    private void WireNodes()
    {
        shellOpeningAnim = SceneAnimation("shell opening anim", ShellOpeningClip, 1f, 0, true, true, shellBodyAtShellOpeningAnim);
        lockboxPresentingAnim = SceneAnimation("lockbox presenting anim", LockboxPresentingClip, 1f, 0, true, true, lockboxAtLockboxPresentingAnim);
        lockboxViewPointsOn = ViewPointCall("lockbox view points on", lockboxViewPoint1AtLockboxViewPointsOn, lockboxViewPoint2AtLockboxViewPointsOn, lockboxViewPoint3AtLockboxViewPointsOn, lockboxViewPoint4AtLockboxViewPointsOn, lockboxViewPoint5AtLockboxViewPointsOn, lockboxViewPoint6AtLockboxViewPointsOn, lockboxViewPoint7AtLockboxViewPointsOn);
        presentActivation = State("present activation", 2, receiver2AtPresentActivation, dialAtPresentActivation, receiver3AtPresentActivation, latchAtPresentActivation, lockboxItemAtPresentActivation, hintReceiverAtPresentActivation);
        latchActivation = State("latch activation", 2, buttonPanelAtLatchActivation, button1AtLatchActivation, button2AtLatchActivation, button3AtLatchActivation, button4AtLatchActivation, compartmentTriggerAtLatchActivation);
        compartmentOpeningAnim = SceneAnimation("compartment opening anim", CompartmentOpeningClip, 1f, 0, true, true,
                                                compartmentAtCompartmentOpeningAnim);
        compartmentViewPointOn = ViewPointCall("compartment view point on", compartmentViewPointAtCompartmentViewPointOn);
        compartmentCoverVisibility = Visibility("compartment cover visibility", compartmentCoverAtCompartmentCoverVisibility);
        compartmentInsertVisibility = Visibility("compartment insert visibility", compartmentInsertAtCompartmentInsertVisibility);
        compartmentActivation = State("compartment activation", 2, compartmentAtCompartmentActivation);
        receiver1Activation = State("receiver 1 activation", 2, receiver1AtReceiver1Activation);
        placedPiece1Visibility = Visibility("placed piece 1 visibility", placedPiece1AtPlacedPiece1Visibility);
        receiver1Match = Match("receiver 1 match", droppedOnReceiver1, collectable1AtReceiver1Match, "");
        mechanismAAnim = SceneAnimation("mechanism A anim", MechanismAClip, 1f, 0, true, true, mechanismPartAAtMechanismAAnim);
        mechanismBAnim = SceneAnimation("mechanism B anim", MechanismBClip, 1f, 0, true, true, mechanismPartBAtMechanismBAnim);
        collectable2Activation = State("collectable 2 activation", 2, collectable2AtCollectable2Activation);
        receiver2Match = Match("receiver 2 match", droppedOnReceiver2, collectable2AtReceiver2Match, "");
        placedPiece2Visibility = Visibility("placed piece 2 visibility", placedPiece2AtPlacedPiece2Visibility);
        placedPiece2Activation = State("placed piece 2 activation", 2, placedPiece2AtPlacedPiece2Visibility);
        collectable2Removal = RemoveItem("collectable 2 removal", collectable2AtCollectable2Removal);
        trayOpeningAnim = SceneAnimation("tray opening anim", TrayOpeningClip, 1f, 0, true, true, trayAtTrayOpeningAnim);
        trayPickupActivation = State("tray pickup activation", 2, trayPickupAtTrayPickupActivation);
        placedPiece3Activation = State("placed piece 3 activation", 2, placedPiece3AtPlacedPiece3Activation);
        collectable3Removal = RemoveItem("collectable 3 removal", collectable3AtCollectable3Removal);
        placedPiece3Visibility = Visibility("placed piece 3 visibility", placedPiece3AtPlacedPiece3Visibility);
        receiver3Match = Match("receiver 3 match", droppedOnReceiver3, collectable3AtReceiver3Match, "");
        receiver3MessageCall = DelayedCall("receiver 3 message call", Receiver3Message, 0.5f, 0);
        innerLidOpeningAnim = SceneAnimation("inner lid opening anim", InnerLidOpeningClip, 1f, 0, true, true, innerLidAtInnerLidOpeningAnim);
        collectable1Removal = RemoveItem("collectable 1 removal", collectable1AtCollectable1Removal);
        receiver3Deactivation = State("receiver 3 deactivation", 0, receiver3AtReceiver3Deactivation);
        presentWait = Delay("present wait", 1f);
        placedPiece1Activation = State("placed piece 1 activation", 2, placedPiece1AtPlacedPiece1Activation);
        compartmentTurningAnim = SceneAnimation("compartment turning anim", CompartmentTurningClip, 1f, 0, true, true,
                                                compartmentAtCompartmentTurningAnim);
        compartmentViewPointOff = ViewPointDisable("compartment view point off", compartmentViewPointAtCompartmentViewPointOff);
        receiver1Deactivation = State("receiver 1 deactivation", 0, receiver1AtReceiver1Deactivation, hintReceiverAtReceiver1Deactivation);
        receiver1MessageCall = DelayedCall("receiver 1 message call", Receiver1Message, 0f, 0);
        innerViewPointOn = ViewPointCall("inner view point on", innerViewPointAtInnerViewPointOn);
        lockboxViewPoint3Off = ViewPointDisable("lockbox view point 3 off", lockboxViewPoint3AtLockboxViewPoint3Off);
        innerLidWait = Delay("inner lid wait", 0.5f);
        innerItemsActivation = State("inner items activation", 2, innerItem1AtInnerItemsActivation, innerItem2AtInnerItemsActivation, innerItem3AtInnerItemsActivation, innerItem4AtInnerItemsActivation);
        innerLidSecondAnim = SceneAnimation("inner lid second anim", InnerLidSecondClip, 1f, 0, true, true, innerLidAtInnerLidSecondAnim);
        collectable4Activation = State("collectable 4 activation", 2, collectable4AtCollectable4Activation);
        trayClosingAnim1 = SceneAnimation("tray closing anim 1", TrayOpeningClip, -1f, 0, true, true, trayAtTrayClosingAnim1);
        placedPiece2Hiding = Visibility("placed piece 2 hiding", placedPiece2AtPlacedPiece2Hiding);
        trayMechanismAnim = SceneAnimation("tray mechanism anim", TrayMechanismClip, 1f, 0, true, true, trayMechanismAtTrayMechanismAnim);
        receiver4Activation = State("receiver 4 activation", 2, receiver4AtReceiver4Activation);
        placedPiece4Visibility = Visibility("placed piece 4 visibility", placedPiece4AtPlacedPiece4Visibility);
        receiver4Match = Match("receiver 4 match", droppedOnReceiver4, collectable4AtReceiver4Match, OuterShellTexts.LabelA);
        placedPiece4Activation = State("placed piece 4 activation", 2, placedPiece4AtPlacedPiece4Activation);
        collectable4Removal = RemoveItem("collectable 4 removal", collectable4AtCollectable4Removal);
        finalPickupActivation = State("final pickup activation", 2, finalPickupAtFinalPickupActivation);
        placedPiece4Hiding = Visibility("placed piece 4 hiding", placedPiece4AtPlacedPiece4Activation, trayInsertAtPlacedPiece4Hiding);
        trayTurningAnim = SceneAnimation("tray turning anim", TrayTurningClip, 1f, 0, true, true, trayAtTrayTurningAnim);
        finalObjectsVisibility = Visibility("final objects visibility", finalPieceAtFinalObjectsVisibility, finalPickupAtFinalObjectsVisibility, finalInsertAtFinalObjectsVisibility);
        receiver2Deactivation = State("receiver 2 deactivation", 0, receiver2AtReceiver2Deactivation);
        lockboxVisibility = Visibility("lockbox visibility", lockboxAtLockboxVisibility);
        trayPickupVisibility = Visibility("tray pickup visibility", trayInsertAtTrayPickupVisibility, trayPickupAtTrayPickupVisibility);
        lockboxWithdrawingAnim = SceneAnimation("lockbox withdrawing anim", LockboxPresentingClip, -1f, 0, true, true, lockboxAtLockboxWithdrawingAnim);
        shellClosingAnim = SceneAnimation("shell closing anim", ShellOpeningClip, -1f, 0, true, true, shellBodyAtShellClosingAnim);
        stowVisibility = Visibility("stow visibility", lockboxAtStowVisibility, finalPieceAtStowVisibility, placedPiece4AtStowVisibility, placedPiece3AtStowVisibility);
        stowViewPointsOff = ViewPointDisable("stow view points off", lockboxViewPoint4AtStowViewPointsOff, lockboxViewPoint1AtStowViewPointsOff, lockboxViewPoint3AtStowViewPointsOff, lockboxViewPoint5AtStowViewPointsOff, lockboxViewPoint2AtStowViewPointsOff, lockboxViewPoint8AtStowViewPointsOff, lockboxViewPoint7AtStowViewPointsOff, innerViewPointAtStowViewPointsOff, lockboxViewPoint6AtStowViewPointsOff);
        wrongLabelMessageCall = DelayedCall("wrong label message call", WrongLabelMessage, 0f, 0);
        labelASetter = ItemName("label A setter", OuterShellTexts.LabelA, collectable4AtLabelASetter);
        labelBSetter = ItemName("label B setter", OuterShellTexts.LabelB, collectable4AtCollectable4Activation);
        buttonPanelDeactivation = State("button panel deactivation", 0, buttonPanelAtButtonPanelDeactivation);
        latchOpeningAnim = SceneAnimation("latch opening anim", LatchOpeningClip, 1f, 0, true, true, lockboxAtLatchOpeningAnim);
        compartmentWait2 = Delay("compartment wait 2", 1f);
        button2PressAnim = SceneAnimation("button 2 press anim", PressClip, 1f, 1, true, false, buttonPart2AtButton2PressAnim);
        button4PressAnim = SceneAnimation("button 4 press anim", PressClip, 1f, 1, true, false, buttonPart4AtButton4PressAnim);
        button1PressAnim = SceneAnimation("button 1 press anim", PressClip, 1f, 1, true, false, buttonPart1AtButton1PressAnim);
        button3PressAnim = SceneAnimation("button 3 press anim", PressClip, 1f, 1, true, false, buttonPart3AtButton3PressAnim);
        placedPiece1Hiding = Visibility("placed piece 1 hiding", placedPiece1AtPlacedPiece1Hiding);
        compartmentWait1 = Delay("compartment wait 1", 1f);
        dialRegistration = Register("dial registration", true, dialAtDialRegistration);
        receiver2Registration = Register("receiver 2 registration", true, receiver2AtReceiver2Deactivation);
        releasedObject2Registration = Register("released object 2 registration", true, releasedObject2AtReleasedObject2Registration);
        receiver3Registration = Register("receiver 3 registration", true, receiver3AtReceiver3Registration);
        releasedObject1Registration = Register("released object 1 registration", true, releasedObject1AtReleasedObject1Registration);
        receiver4Deactivation = State("receiver 4 deactivation", 0, receiver4AtReceiver4Deactivation);
        trayClosingAnim2 = SceneAnimation("tray closing anim 2", TrayOpeningClip, -1f, 0, true, true, trayAtTrayClosingAnim2);
        releasedObject3Registration = Register("released object 3 registration", true, releasedObject3AtReleasedObject3Registration);
        saveRequest1 = RequestSave("save request 1");
        saveRequest2 = RequestSave("save request 2");
        saveRequest3 = RequestSave("save request 3");
        saveRequest4 = RequestSave("save request 4");
        saveRequest5 = RequestSave("save request 5");
        saveRequest6 = RequestSave("save request 6");
        saveRequest7 = RequestSave("save request 7");
        saveRequest8 = RequestSave("save request 8");
        saveRequest9 = RequestSave("save request 9");
        saveRequest10 = RequestSave("save request 10");
        saveRequest11 = RequestSave("save request 11");
        saveRequest12 = RequestSave("save request 12");
        saveRequest13 = RequestSave("save request 13");
        checkpoint1 = Checkpoint("checkpoint 1", Checkpoint1);
        checkpoint2 = Checkpoint("checkpoint 2", Checkpoint2);
        checkpoint3 = Checkpoint("checkpoint 3", Checkpoint3);
        checkpoint4 = Checkpoint("checkpoint 4", Checkpoint4);
        checkpoint5 = Checkpoint("checkpoint 5", Checkpoint5);
        checkpoint6 = Checkpoint("checkpoint 6", Checkpoint6);
        checkpoint7 = Checkpoint("checkpoint 7", Checkpoint7);
        checkpoint8 = Checkpoint("checkpoint 8", Checkpoint8);
        traySoundControl1 = SourceControl("tray sound control 1", trayAudioSource1);
        traySoundControl2 = SourceControl("tray sound control 2", trayAudioSource2);
        shellViewPointOff = ViewPointDisable("shell view point off", shellViewPointAtShellViewPointOff);
        shellViewPointOn = ViewPointCall("shell view point on", shellViewPointAtShellViewPointOn);
        labelHintVisibility = Visibility("label hint visibility", labelHintAtLabelHintVisibility);
        hintReceiverMatch = Match("hint receiver match", droppedOnHintReceiver, collectable1AtReceiver1Match, "");
        hintReceiverMessageCall = DelayedCall("hint receiver message call", HintReceiverMessage, 0f, 0);
        dialUnregistration = Register("dial unregistration", false, dialAtDialUnregistration);
    }

    // --- Component calls ----------------------------------------------------

    private void WireCalls()
    {
        goToCloseUp1 = GoToView(viewManagerHolderAtGoToCloseUp1, closeUpViewAtGoToCloseUp1);
        goToInnerView = GoToView(viewManagerHolderAtGoToInnerView, innerViewPointAtGoToInnerView);
        goToCloseUp2 = GoToView(viewManagerHolderAtGoToCloseUp2, closeUpViewAtGoToCloseUp2);
        goToCompartmentView = GoToView(viewManagerHolderAtGoToCompartmentView, compartmentViewPointAtGoToCompartmentView);
        gogglesOff = Call<Goggles>("switch the goggles off", gogglesHolderAtGogglesOff, g => g.SwitchOff());
        examineCollectable4 = Call<InventoryManager>("examine collectable 4", inventoryManagerHolderAtExamineCollectable4,
                                                     m => m.ExamineItem(collectable4Item.Component));
        dialTurnFlag = Call<DialPuzzleItem>("let the dial turn", dialAtDialTurnFlag, d => d.SetTurnFlag(true));
    }
}
