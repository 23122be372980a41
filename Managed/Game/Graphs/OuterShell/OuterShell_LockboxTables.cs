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
    private readonly RequestSaveStep[] saveRequests = new RequestSaveStep[13];
    private int nextSave;
    private CheckpointStep checkpoint1, checkpoint2, checkpoint3, checkpoint4, checkpoint5, checkpoint6, checkpoint7, checkpoint8;
    private CallStep<ViewManager> goToCloseUp1, goToInnerView, goToCloseUp2, goToCompartmentView;
    private CallStep<Goggles> gogglesOff;
    private CallStep<InventoryManager> examineCollectable4;
    private CallStep<DialPuzzleItem> dialTurnFlag;

    // The save requests, handed out in turn to the steps that ask for one.
    private RequestSaveStep NextSave()
    {
        return saveRequests[nextSave++ % saveRequests.Length];
    }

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
        Bound("compartment trigger", 1, Triggered("compartment trigger"));
        Bound("compartment", 2, Triggered("compartment tap"));
        Bound("receiver 2", 2, Dropped(receivedObject2, "receiver 2 dropped", receivedObject2, "receiver 2 dropped alt"));
        droppedOnReceiver2 = Argument("dropped on receiver 2");
        Bound("placed piece 2", 2, Triggered("placed piece 2"));
        Bound("dial", 2, Triggered("dial"));
        Bound("tray pickup", 1, ExtraEvent("tray pickup"), PuzzleItemEvents(null, null, null));
        Bound("receiver 3", 2, Dropped(receivedObject3, "receiver 3 dropped", receivedObject3, "receiver 3 dropped alt"));
        droppedOnReceiver3 = Argument("dropped on receiver 3");
        Bound("placed piece 3", 2, Triggered("placed piece 3"));
        Bound("receiver 1", 2, Dropped(receivedObject1, "receiver 1 dropped", receivedObject1, "receiver 1 dropped alt"));
        droppedOnReceiver1 = Argument("dropped on receiver 1");
        Bound("placed piece 1", 2, Triggered("placed piece 1"));
        Bound("receiver 3", 4, Received("receiver 3 received"));
        Bound("receiver 1", 4, Received("receiver 1 received"));
        Bound("inner item 4", 1, Triggered("inner item 4"));
        Bound("receiver 4", 2, Dropped(receivedObject4, "receiver 4 dropped", receivedObject4, "receiver 4 dropped alt"));
        droppedOnReceiver4 = Argument("dropped on receiver 4");
        Bound("placed piece 4", 2, Triggered("placed piece 4"));
        Bound("label switch", 1, PuzzleItemEvents("label A", "label B", null));
        Bound("latch", 2, Triggered("latch"));
        Bound("button 1", 2, Triggered("button 1"));
        Bound("button 4", 2, Triggered("button 4"));
        Bound("button 2", 2, Triggered("button 2"));
        Bound("button 3", 2, Triggered("button 3"));
        Bound("collectable 2", 3, Triggered("collectable 2"));
        Bound("collectable 4", 4, Triggered("collectable 4"));
        Bound("collectable 3", 2, Triggered("collectable 3"));
        Bound("final pickup", 3, ExtraEvent("final pickup"), PuzzleItemEvents(null, null, null));
        Bound("hint receiver", 2, Dropped(receivedHintObject, "hint receiver dropped", receivedHintObject, "hint receiver dropped alt"));
        droppedOnHintReceiver = Argument("dropped on hint receiver");

        // Every object topped up to its count; the tray's two sources right
        // after the shell body's second pair.
        PairsOf("lockbox", 5);
        foreach (int k in new[] {1, 2, 4, 5, 6, 7})
            PairsOf("lockbox view point " + k, 2);
        PairsOf("lockbox view point 3", 3);
        PairsOf("lockbox view point 8", 1);
        PairsOf("shell view point", 2);
        PairsOf("inner view point", 3);
        PairsOf("compartment view point", 3);
        PairsOf("close-up view", 2);
        PairsOf("view manager holder", 4);
        PairsOf("goggles holder", 1);
        PairsOf("inventory manager holder", 1);
        PairsOf("shell body", 2);
        trayAudioSource1 = CallParameter<AudioSource>("tray");
        trayAudioSource2 = CallParameter<AudioSource>("tray");
        PairsOf("latch", 2);
        PairsOf("button panel", 2);
        for (int k = 1; k <= 4; ++k)
            PairsOf("button " + k, 2);
        for (int k = 1; k <= 4; ++k)
            PairsOf("button part " + k, 1);
        PairsOf("compartment trigger", 2);
        PairsOf("compartment", 4);
        PairsOf("compartment cover", 1);
        PairsOf("compartment insert", 1);
        PairsOf("receiver 1", 4);
        PairsOf("receiver 2", 3);
        PairsOf("receiver 3", 5);
        PairsOf("receiver 4", 3);
        PairsOf("hint receiver", 3);
        PairsOf("collectable 1", 2);
        PairsOf("collectable 2", 3);
        PairsOf("collectable 3", 2);
        PairsOf("collectable 4", 4);
        PairsOf("placed piece 1", 3);
        PairsOf("placed piece 2", 2);
        PairsOf("placed piece 3", 3);
        PairsOf("placed piece 4", 3);
        PairsOf("mechanism part A", 1);
        PairsOf("mechanism part B", 1);
        PairsOf("dial", 4);
        PairsOf("tray", 4);
        PairsOf("tray pickup", 3);
        PairsOf("tray insert", 2);
        PairsOf("tray mechanism", 1);
        PairsOf("inner lid", 2);
        for (int k = 1; k <= 3; ++k)
            PairsOf("inner item " + k, 1);
        PairsOf("inner item 4", 2);
        PairsOf("final piece", 2);
        PairsOf("final pickup", 3);
        PairsOf("final insert", 1);
        PairsOf("label switch", 1);
        PairsOf("label hint", 1);
        PairsOf("lockbox item", 1);
        for (int k = 1; k <= 3; ++k)
            PairsOf("released object " + k, 1);
    }

    // The k-th pair of the object, with its hook rows (the pairs before it
    // declared first, unhooked).
    private void Bound(string label, int k, params Hook[] hooks)
    {
        PairsOf(label, k - 1);
        PairOf(label, hooks);
    }

    // --- Nodes --------------------------------------------------------------

    private void WireNodes()
    {
        shellOpeningAnim = SceneAnimation("shell opening anim", ShellOpeningClip, 1f, 0, true, true, Use("shell body"));
        lockboxPresentingAnim = SceneAnimation("lockbox presenting anim", LockboxPresentingClip, 1f, 0, true, true, Use("lockbox"));
        lockboxViewPointsOn = ViewPointCall("lockbox view points on", Use("lockbox view point 1", "lockbox view point 2",
                                            "lockbox view point 3", "lockbox view point 4", "lockbox view point 5",
                                            "lockbox view point 6", "lockbox view point 7"));
        presentActivation = State("present activation", 2, Use("receiver 2", "dial", "receiver 3", "latch", "lockbox item",
                                                                "hint receiver"));
        latchActivation = State("latch activation", 2, Use("button panel", "button 1", "button 2", "button 3", "button 4",
                                                            "compartment trigger"));
        compartmentOpeningAnim = SceneAnimation("compartment opening anim", CompartmentOpeningClip, 1f, 0, true, true,
                                                Use("compartment"));
        compartmentViewPointOn = ViewPointCall("compartment view point on", Use("compartment view point"));
        compartmentCoverVisibility = Visibility("compartment cover visibility", Use("compartment cover"));
        compartmentInsertVisibility = Visibility("compartment insert visibility", Use("compartment insert"));
        compartmentActivation = State("compartment activation", 2, Use("compartment"));
        receiver1Activation = State("receiver 1 activation", 2, Use("receiver 1"));
        placedPiece1Visibility = Visibility("placed piece 1 visibility", Use("placed piece 1"));
        receiver1Match = Match("receiver 1 match", droppedOnReceiver1, Use("collectable 1"), "");
        mechanismAAnim = SceneAnimation("mechanism A anim", MechanismAClip, 1f, 0, true, true, Use("mechanism part A"));
        mechanismBAnim = SceneAnimation("mechanism B anim", MechanismBClip, 1f, 0, true, true, Use("mechanism part B"));
        collectable2Activation = State("collectable 2 activation", 2, Use("collectable 2"));
        receiver2Match = Match("receiver 2 match", droppedOnReceiver2, Use("collectable 2"), "");
        placedPiece2Visibility = Visibility("placed piece 2 visibility", Use("placed piece 2"));
        placedPiece2Activation = State("placed piece 2 activation", 2, PairNumber("placed piece 2", 1));
        collectable2Removal = RemoveItem("collectable 2 removal", Use("collectable 2"));
        trayOpeningAnim = SceneAnimation("tray opening anim", TrayOpeningClip, 1f, 0, true, true, Use("tray"));
        trayPickupActivation = State("tray pickup activation", 2, Use("tray pickup"));
        placedPiece3Activation = State("placed piece 3 activation", 2, Use("placed piece 3"));
        collectable3Removal = RemoveItem("collectable 3 removal", Use("collectable 3"));
        placedPiece3Visibility = Visibility("placed piece 3 visibility", Use("placed piece 3"));
        receiver3Match = Match("receiver 3 match", droppedOnReceiver3, Use("collectable 3"), "");
        receiver3MessageCall = DelayedCall("receiver 3 message call", Receiver3Message, 0.5f, 0);
        innerLidOpeningAnim = SceneAnimation("inner lid opening anim", InnerLidOpeningClip, 1f, 0, true, true, Use("inner lid"));
        collectable1Removal = RemoveItem("collectable 1 removal", Use("collectable 1"));
        receiver3Deactivation = State("receiver 3 deactivation", 0, Use("receiver 3"));
        presentWait = Delay("present wait", 1f);
        placedPiece1Activation = State("placed piece 1 activation", 2, Use("placed piece 1"));
        compartmentTurningAnim = SceneAnimation("compartment turning anim", CompartmentTurningClip, 1f, 0, true, true,
                                                Use("compartment"));
        compartmentViewPointOff = ViewPointDisable("compartment view point off", Use("compartment view point"));
        receiver1Deactivation = State("receiver 1 deactivation", 0, Use("receiver 1", "hint receiver"));
        receiver1MessageCall = DelayedCall("receiver 1 message call", Receiver1Message, 0f, 0);
        innerViewPointOn = ViewPointCall("inner view point on", Use("inner view point"));
        lockboxViewPoint3Off = ViewPointDisable("lockbox view point 3 off", Use("lockbox view point 3"));
        innerLidWait = Delay("inner lid wait", 0.5f);
        innerItemsActivation = State("inner items activation", 2, Use("inner item 1", "inner item 2", "inner item 3", "inner item 4"));
        innerLidSecondAnim = SceneAnimation("inner lid second anim", InnerLidSecondClip, 1f, 0, true, true, Use("inner lid"));
        collectable4Activation = State("collectable 4 activation", 2, Use("collectable 4"));
        trayClosingAnim1 = SceneAnimation("tray closing anim 1", TrayOpeningClip, -1f, 0, true, true, Use("tray"));
        placedPiece2Hiding = Visibility("placed piece 2 hiding", PairNumber("placed piece 2", 2));
        trayMechanismAnim = SceneAnimation("tray mechanism anim", TrayMechanismClip, 1f, 0, true, true, Use("tray mechanism"));
        receiver4Activation = State("receiver 4 activation", 2, Use("receiver 4"));
        placedPiece4Visibility = Visibility("placed piece 4 visibility", Use("placed piece 4"));
        receiver4Match = Match("receiver 4 match", droppedOnReceiver4, Use("collectable 4"), OuterShellTexts.LabelA);
        placedPiece4Activation = State("placed piece 4 activation", 2, Use("placed piece 4"));
        collectable4Removal = RemoveItem("collectable 4 removal", Use("collectable 4"));
        finalPickupActivation = State("final pickup activation", 2, Use("final pickup"));
        placedPiece4Hiding = Visibility("placed piece 4 hiding", PairNumber("placed piece 4", 2), Use("tray insert"));
        trayTurningAnim = SceneAnimation("tray turning anim", TrayTurningClip, 1f, 0, true, true, Use("tray"));
        finalObjectsVisibility = Visibility("final objects visibility", Use("final piece", "final pickup", "final insert"));
        receiver2Deactivation = State("receiver 2 deactivation", 0, PairNumber("receiver 2", 2));
        lockboxVisibility = Visibility("lockbox visibility", Use("lockbox"));
        trayPickupVisibility = Visibility("tray pickup visibility", Use("tray insert", "tray pickup"));
        lockboxWithdrawingAnim = SceneAnimation("lockbox withdrawing anim", LockboxPresentingClip, -1f, 0, true, true, Use("lockbox"));
        shellClosingAnim = SceneAnimation("shell closing anim", ShellOpeningClip, -1f, 0, true, true, Use("shell body"));
        stowVisibility = Visibility("stow visibility", Use("lockbox", "final piece", "placed piece 4", "placed piece 3"));
        stowViewPointsOff = ViewPointDisable("stow view points off", Use("lockbox view point 4", "lockbox view point 1",
                                             "lockbox view point 3", "lockbox view point 5", "lockbox view point 2",
                                             "lockbox view point 8", "lockbox view point 7", "inner view point",
                                             "lockbox view point 6"));
        wrongLabelMessageCall = DelayedCall("wrong label message call", WrongLabelMessage, 0f, 0);
        labelASetter = ItemName("label A setter", OuterShellTexts.LabelA, Use("collectable 4"));
        labelBSetter = ItemName("label B setter", OuterShellTexts.LabelB, Use("collectable 4"));
        buttonPanelDeactivation = State("button panel deactivation", 0, Use("button panel"));
        latchOpeningAnim = SceneAnimation("latch opening anim", LatchOpeningClip, 1f, 0, true, true, Use("lockbox"));
        compartmentWait2 = Delay("compartment wait 2", 1f);
        button2PressAnim = SceneAnimation("button 2 press anim", PressClip, 1f, 1, true, false, Use("button part 2"));
        button4PressAnim = SceneAnimation("button 4 press anim", PressClip, 1f, 1, true, false, Use("button part 4"));
        button1PressAnim = SceneAnimation("button 1 press anim", PressClip, 1f, 1, true, false, Use("button part 1"));
        button3PressAnim = SceneAnimation("button 3 press anim", PressClip, 1f, 1, true, false, Use("button part 3"));
        placedPiece1Hiding = Visibility("placed piece 1 hiding", Use("placed piece 1"));
        compartmentWait1 = Delay("compartment wait 1", 1f);
        dialRegistration = Register("dial registration", true, Use("dial"));
        receiver2Registration = Register("receiver 2 registration", true, Use("receiver 2"));
        releasedObject2Registration = Register("released object 2 registration", true, Use("released object 2"));
        receiver3Registration = Register("receiver 3 registration", true, Use("receiver 3"));
        releasedObject1Registration = Register("released object 1 registration", true, Use("released object 1"));
        receiver4Deactivation = State("receiver 4 deactivation", 0, Use("receiver 4"));
        trayClosingAnim2 = SceneAnimation("tray closing anim 2", TrayOpeningClip, -1f, 0, true, true, Use("tray"));
        releasedObject3Registration = Register("released object 3 registration", true, Use("released object 3"));
        for (int k = 0; k < saveRequests.Length; ++k)
            saveRequests[k] = RequestSave("save request " + (k + 1));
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
        shellViewPointOff = ViewPointDisable("shell view point off", Use("shell view point"));
        shellViewPointOn = ViewPointCall("shell view point on", Use("shell view point"));
        labelHintVisibility = Visibility("label hint visibility", Use("label hint"));
        hintReceiverMatch = Match("hint receiver match", droppedOnHintReceiver, Use("collectable 1"), "");
        hintReceiverMessageCall = DelayedCall("hint receiver message call", HintReceiverMessage, 0f, 0);
        dialUnregistration = Register("dial unregistration", false, Use("dial"));
    }

    // --- Component calls ----------------------------------------------------

    private void WireCalls()
    {
        goToCloseUp1 = GoToView(Use("view manager holder"), Use("close-up view"));
        goToInnerView = GoToView(Use("view manager holder"), Use("inner view point"));
        goToCloseUp2 = GoToView(Use("view manager holder"), Use("close-up view"));
        goToCompartmentView = GoToView(Use("view manager holder"), Use("compartment view point"));
        gogglesOff = Call<Goggles>("switch the goggles off", Use("goggles holder"), g => g.SwitchOff());
        examineCollectable4 = Call<InventoryManager>("examine collectable 4", Use("inventory manager holder"),
                                                     m => m.ExamineItem(collectable4Item.Component));
        dialTurnFlag = Call<DialPuzzleItem>("let the dial turn", Use("dial"), d => d.SetTurnFlag(true));
    }
}
