using OrdelEngine;

// OuterShell_Zoetrope's tables: its texts, its variables (the component
// holders first, then every object's pairs in the order its table lists
// the objects, the bound ones first), its 128 nodes in creation order with
// their presets, and the component calls its flows make.
public partial class OuterShell_Zoetrope
{
    // Game data: clips, transitions, messages, overlays, checkpoints.
    public const string ClipZ1 = "Shell Open Zoetrope";
    public const string ClipZ2 = "Housing Rise";
    public const string ClipZ3 = "Shell Tilt";
    public const string ClipZ4 = "Housing Tilt";
    public const string ClipZ5 = "Button Open";
    public const string ClipZ6 = "Drum Spin";
    public const string ClipZ7 = "Housing Turn";
    public const string ClipZ8 = "Drum Reveal";
    public const string ClipZ9 = "Part P1 Open";
    public const string ClipZ10 = "Housing Hum";
    public const string ClipZ11 = "Socket Glow";
    public const string ClipZ12 = "Part P2 Spin";
    public const string ClipZ13 = "Part P3 Drop";
    public const string ClipZ14 = "Mechanism Spin";
    public const string ClipZ15 = "Strip Scroll";
    public const string TransitionName1 = "Sweep Zoetrope";
    public const string TransitionName2 = "Sweep Drum";
    public const string MessageNameZ1 = "The cover can be worked now";
    public const string MessageNameZ2 = "The figure stands on the drum";
    public const string MessageNameZ3 = "Nothing moves in the zoetrope yet";
    public const string MessageNameZ4 = "Perhaps the goggles show more";
    public const string OverlayText1 = "Zoetrope/Seen.ogv";
    public const string OverlayText2 = "Zoetrope/Goggles.ogv";
    public const string OverlayText3 = "Zoetrope/Plain.ogv";
    public const string OverlayText4 = "Zoetrope/Again.ogv";
    public const string CheckpointZ1 = "zoetrope presented";
    public const string CheckpointZ2 = "shell token 1 taken";
    public const string CheckpointZ3 = "zoetrope figure taken";
    public const string CheckpointZ4 = "shell token 3 taken";
    public const string CheckpointZ5 = "zoetrope mechanism running";
    public const string CheckpointZ6 = "zoetrope socket Z2 open";
    public const string CheckpointZ7 = "zoetrope emitter stopped";
    public const string CheckpointZ8 = "zoetrope socket Z3 filled";
    public const string CheckpointZ9 = "zoetrope key freed";
    public const string CheckpointZ10 = "zoetrope slots revealed";
    public const float FadeVolume = 0.2f;
    public const float FadeTime = 15f;
    private static readonly string[] RendererNames = {"Renderer"};

    private Var<bool> zoetropeItemPlaced, emitterStopped, shellItem3Placed, drumRunning, zoetropeReady, moverSequenceDone, slotsActive,
        gogglesMessageSeen;
    private Var<AudioClip> drumLoopClip1, drumLoopClip2, drumLoopClip3;
    private Var<GameObject> droppedItemZ1, droppedItemZ2, droppedItemZ3;
    private Slot itemDroppedOnZ1, itemDroppedOnZ2, itemDroppedOnZ3;
    private Slot zoetropeTrigger1AtRegZ1, shellItem1AtStateZ1, zoetropeTrigger2AtStateZ17, shellItem3AtStateZ2,
        shellItem3AtMatchZ3, shellItem3AtRemoveZ3, receiverZ3AtAnimZ13, receiverZ3AtStateZ3, receiverZ3AtStateZ11,
        receiverZ3AtRegZ5, receiverZ3AtVisZ4, receiverZ3AtVisZ5, receiverZ3AtRaiseReceiverZ3, zoetropeMoverAtStateZ3,
        zoetropeMoverAtStateZ11, zoetropeMoverAtRegZ4, zoetropeMoverAtRegZ9, zoetropeMoverAtRegZ10, zoetropeItemAtRegZ2,
        zoetropeItemAtMatchZ1, zoetropeItemAtRemoveZ1, receiverZ1AtStateZ3, receiverZ1AtStateZ4, receiverZ1AtStateZ11,
        receiverZ1AtRegZ3, receiverZ1AtVisZ2, receiverZ1AtVisZ5, zoetropeTrigger3AtStateZ3, zoetropeTrigger3AtStateZ11,
        zoetropeTrigger3AtRegZ8, zoetropeButtonPartAtAnimZ5, receiverZ2AtStateZ5, receiverZ2AtStateZ7, receiverZ2AtRegZ6,
        shellItem2AtMatchZ2, shellItem2AtRemoveZ2, zoetropeCoverAtStateZ6, zoetropeCoverAtVisZ3, zoetropeCoverAtVisZ5,
        zoetropeDrumAtAnimZ6, zoetropeDrumAtAnimZ8, zoetropeDrumAtLoopZ1, zoetropeDrumAtLoopZ2, zoetropeDrumAtLoopZ3,
        zoetropeDrumAtVisZ1, zoetropeDrumAtVisZ5, zoetropeTrigger4AtStateZ8, zoetropeEmitterAtEmitterZ1,
        zoetropeViewPoint1AtViewpointZ1, zoetropeViewPoint1AtVpdisableZ1, zoetropeViewPoint2AtViewpointZ1,
        zoetropeViewPoint2AtVpdisableZ1, zoetropeViewPoint3AtViewpointZ1, zoetropeViewPoint3AtVpdisableZ1,
        zoetropeViewPoint3AtGoToViewPoint3, zoetropeViewPoint4AtViewpointZ1, zoetropeViewPoint4AtVpdisableZ1,
        zoetropeViewPoint5AtViewpointZ1, zoetropeViewPoint5AtVpdisableZ1, zoetropeViewPoint5AtGoToViewPoint5,
        zoetropeViewPoint6AtViewpointZ1, zoetropeViewPoint6AtVpdisableZ1, zoetropeViewPoint7AtViewpointZ1,
        zoetropeViewPoint7AtVpdisableZ1, zoetropeViewPoint7AtGoToViewPoint7, zoetropeViewPoint9AtViewpointZ1,
        zoetropeViewPoint9AtVpdisableZ1, zoetropeViewPoint8AtViewpointZ2, zoetropeViewPoint8AtVpdisableZ2,
        zoetropeViewPointAtRegZ11, zoetropeViewPointAtVpdisableZ1, zoetropeViewPointAtViewpointZ3, zoetropeTrigger5AtStateZ9,
        animatedPartP1AtAnimZ9, animatedPartP2AtAnimZ14, animatedPartP3AtAnimZ15, keyItemAAtStateZ10,
        viewManagerHolderAtTransition1, viewManagerHolderAtTransition2, viewManagerHolderAtGoToViewPoint5,
        viewManagerHolderAtGoToViewPoint3, viewManagerHolderAtGoToNoView, viewManagerHolderAtGoToViewPoint7,
        gogglesHolderAtGogglesOffAtKey, slotItem1AtStateZ9, slotItem1AtStateZ12, slotItem2AtStateZ9, slotItem2AtStateZ12,
        slotItem3AtStateZ9, slotItem3AtStateZ12, zoetropeHousingAtAnimZ2, zoetropeHousingAtAnimZ4, zoetropeHousingAtAnimZ7,
        zoetropeHousingAtAnimZ10, zoetropeHousingAtAnimZ12, transitionViewTargetAtTransition1,
        transitionViewTargetAtTransition2, zoetropeTrigger6AtStateZ16, zoetropeTrigger6AtRegZ1, zoetropePartQAtStateZ13,
        shellItem4AtStateZ14, keyReceiverAAtStateZ15, keyReceiverAAtRegZ7, drumMechanismAtAnimZ16, pictureStripAtAnimZ17,
        pictureStripAtVisZ6, rendererObjectAtRvisZ1, rendererObjectAtRvisZ2, shellBodyAtAnimZ1, shellBodyAtAnimZ3,
        shellBodyAtAnimZ11, hiddenPartAtVisZ5, zoetropePartRAtStateZ3, zoetropePartRAtStateZ11;
    private ComponentSlot<ScreenOverlay> overlayForText1, overlayForText2, overlayForText3, overlayForText4;
    private ComponentSlot<Goggles> gogglesForPresent, gogglesForReveal;
    private ComponentSlot<AudioVolumeFader> drumFader;
    private ComponentSlot<AudioSource> mechanismSource1, mechanismSource2, drumSource1, drumSource2;
    private ComponentSlot<Camera> rig1, rig2;

    private SceneAnimationStep animZ1, animZ2, animZ3, animZ4, animZ5, animZ6, animZ7, animZ8, animZ9, animZ10, animZ11, animZ12,
        animZ13, animZ14, animZ15, animZ16, animZ17;
    private SoundStep loopZ1, loopZ2, loopZ3;
    private StateStep stateZ1, stateZ2, stateZ3, stateZ4, stateZ5, stateZ6, stateZ7, stateZ8, stateZ9, stateZ10, stateZ11, stateZ12,
        stateZ13, stateZ14, stateZ15, stateZ16, stateZ17;
    private RegisterStep regZ1, regZ2, regZ3, regZ4, regZ5, regZ6, regZ7, regZ8, regZ9, regZ10, regZ11;
    private VisibilityStep visZ1, visZ2, visZ3, visZ4, visZ5, visZ6;
    private RendererVisibilityStep rvisZ1, rvisZ2;
    private MatchStep matchZ1, matchZ2, matchZ3;
    private RemoveStep removeZ1, removeZ2, removeZ3;
    private DelayStep delayZ1, delayZ2, delayZ3, delayZ4, delayZ5, delayZ6, delayZ7, delayZ8, delayZ9;
    private DelayedCallStep messageZ1, messageZ2, messageZ3, messageZ4;
    private SourceControlStep sourceZ1, sourceZ2, sourceZ3, sourceZ4;
    private ViewPointStep viewpointZ1, viewpointZ2, viewpointZ3;
    private ViewPointOffStep vpdisableZ1, vpdisableZ2;
    private SceneAnimationCallStep stopanimZ1;
    private EmitterStep emitterZ1;
    private CheckpointStep checkpointZ1, checkpointZ2, checkpointZ3, checkpointZ4, checkpointZ5, checkpointZ6, checkpointZ7,
        checkpointZ8, checkpointZ9, checkpointZ10;
    private RequestSaveStep saveZ1, saveZ2, saveZ3, saveZ4, saveZ5, saveZ6, saveZ7, saveZ8, saveZ9;
    private BranchStep branchZ1, branchZ2, branchZ3, branchZ4, branchZ5, branchZ6, branchZ7, branchZ8, branchZ9, branchZ10, branchZ11,
        branchZ12, branchZ13;
    private SetBoolStep setboolZ1, setboolZ2, setboolZ3, setboolZ4, setboolZ5, setboolZ6, setboolZ7, setboolZ8;
    private GogglesStateStep gogglesZ1, gogglesZ2;
    private CallStep<ViewManager> transition1, transition2, goToViewPoint5, goToViewPoint3, goToNoView, goToViewPoint7;
    private CallStep<Goggles> gogglesOffAtPresent, gogglesOffAtReveal, gogglesOffAtKey;
    private CallStep<ScreenOverlay> openOverlay1, openOverlay2, openOverlay3, openOverlay4;
    private CallStep<InventoryReceiver> raiseReceiverZ3;
    private CallStep<AudioVolumeFader> drumFade;

    private void WireVariables()
    {
        zoetropeItemPlaced = Variable("ZoetropeItemPlaced", () => ZoetropeItemPlaced, v => ZoetropeItemPlaced = v);
        emitterStopped = Variable("EmitterStopped", () => EmitterStopped, v => EmitterStopped = v);
        shellItem3Placed = Variable("ShellItem3Placed", () => ShellItem3Placed, v => ShellItem3Placed = v);
        drumRunning = Variable("DrumRunning", () => DrumRunning, v => DrumRunning = v);
        zoetropeReady = Variable("ZoetropeReady", () => ZoetropeReady, v => ZoetropeReady = v);
        moverSequenceDone = Variable("MoverSequenceDone", () => MoverSequenceDone, v => MoverSequenceDone = v);
        slotsActive = Variable("SlotsActive", () => SlotsActive, v => SlotsActive = v);
        gogglesMessageSeen = Variable("GogglesMessageSeen", () => GogglesMessageSeen, v => GogglesMessageSeen = v);
        drumLoopClip1 = Variable("DrumLoopClip1", () => DrumLoopClip1, v => DrumLoopClip1 = v);
        drumLoopClip2 = Variable("DrumLoopClip2", () => DrumLoopClip2, v => DrumLoopClip2 = v);
        drumLoopClip3 = Variable("DrumLoopClip3", () => DrumLoopClip3, v => DrumLoopClip3 = v);
        droppedItemZ1 = Variable("dropped item Z1", () => DroppedItemZ1, v => DroppedItemZ1 = v);
        droppedItemZ2 = Variable("dropped item Z2", () => DroppedItemZ2, v => DroppedItemZ2 = v);
        droppedItemZ3 = Variable("dropped item Z3", () => DroppedItemZ3, v => DroppedItemZ3 = v);
    }

    // --- Slots --------------------------------------------------------------

    private void WireSlots()
    {
        // The component holders first.
        overlayForText1 = ComponentOf<ScreenOverlay>("overlay holder");
        overlayForText2 = ComponentOf<ScreenOverlay>("overlay holder");
        overlayForText3 = ComponentOf<ScreenOverlay>("overlay holder");
        overlayForText4 = ComponentOf<ScreenOverlay>("overlay holder");
        gogglesForPresent = ComponentOf<Goggles>("goggles holder");
        gogglesForReveal = ComponentOf<Goggles>("goggles holder");
        drumFader = ComponentOf<AudioVolumeFader>("zoetrope drum");
        mechanismSource1 = ComponentOf<AudioSource>("drum mechanism");
        mechanismSource2 = ComponentOf<AudioSource>("drum mechanism");

        // Then every object's pairs in its table's order, the bound first.
        zoetropeTrigger1AtRegZ1 = Pair("zoetrope trigger 1", Triggered("trigger 1"));
        Pair("zoetrope trigger 1");
        shellItem1AtStateZ1 = Pair("shell item 1", Triggered("shell item 1"));
        Pair("shell item 1");
        zoetropeTrigger2AtStateZ17 = Pair("zoetrope trigger 2", Triggered("trigger 2"));
        Pair("zoetrope trigger 2");
        shellItem3AtStateZ2 = Pair("shell item 3", Triggered("shell item 3"));
        shellItem3AtMatchZ3 = Pair("shell item 3");
        shellItem3AtRemoveZ3 = Pair("shell item 3");
        receiverZ3AtAnimZ13 = Pair("receiver Z3", Dropped(droppedItemZ3, "receiver Z3 dropped", droppedItemZ3, "receiver Z3 dropped alt"));
        receiverZ3AtStateZ3 = Pair("receiver Z3");
        receiverZ3AtStateZ11 = Pair("receiver Z3");
        receiverZ3AtRegZ5 = Pair("receiver Z3");
        receiverZ3AtVisZ4 = Pair("receiver Z3");
        receiverZ3AtVisZ5 = Pair("receiver Z3");
        receiverZ3AtRaiseReceiverZ3 = Pair("receiver Z3");
        zoetropeMoverAtStateZ3 = Pair("zoetrope mover", Moved("mover"), PuzzleItemEvents(null, null, null));
        zoetropeMoverAtStateZ11 = Pair("zoetrope mover");
        zoetropeMoverAtRegZ4 = Pair("zoetrope mover");
        zoetropeMoverAtRegZ9 = Pair("zoetrope mover");
        zoetropeMoverAtRegZ10 = Pair("zoetrope mover");
        Pair("zoetrope mover");
        zoetropeItemAtRegZ2 = Pair("zoetrope item", Triggered("zoetrope item 1"));
        zoetropeItemAtMatchZ1 = Pair("zoetrope item", Triggered("zoetrope item 2"));
        zoetropeItemAtRemoveZ1 = Pair("zoetrope item");
        Pair("zoetrope item");
        Pair("zoetrope item");
        receiverZ1AtStateZ3 = Pair("receiver Z1", Dropped(droppedItemZ1, "receiver Z1 dropped", droppedItemZ1, "receiver Z1 dropped alt"));
        receiverZ1AtStateZ4 = Pair("receiver Z1", Received("receiver Z1 received"));
        receiverZ1AtStateZ11 = Pair("receiver Z1", Triggered("receiver Z1 triggered"));
        receiverZ1AtRegZ3 = Pair("receiver Z1");
        receiverZ1AtVisZ2 = Pair("receiver Z1");
        receiverZ1AtVisZ5 = Pair("receiver Z1");
        Pair("receiver Z1");
        Pair("receiver Z1");
        Pair("receiver Z1");
        zoetropeTrigger3AtStateZ3 = Pair("zoetrope trigger 3", Triggered("trigger 3"));
        zoetropeTrigger3AtStateZ11 = Pair("zoetrope trigger 3");
        zoetropeTrigger3AtRegZ8 = Pair("zoetrope trigger 3");
        Pair("zoetrope trigger 3");
        zoetropeButtonPartAtAnimZ5 = Pair("zoetrope button part");
        receiverZ2AtStateZ5 = Pair("receiver Z2", Dropped(droppedItemZ2, "receiver Z2 dropped", droppedItemZ2, "receiver Z2 dropped alt"));
        receiverZ2AtStateZ7 = Pair("receiver Z2", Received("receiver Z2 received"));
        receiverZ2AtRegZ6 = Pair("receiver Z2");
        Pair("receiver Z2");
        Pair("receiver Z2");
        shellItem2AtMatchZ2 = Pair("shell item 2", Triggered("shell item 2"));
        shellItem2AtRemoveZ2 = Pair("shell item 2");
        Pair("shell item 2");
        zoetropeCoverAtStateZ6 = Pair("zoetrope cover", Triggered("cover"));
        zoetropeCoverAtVisZ3 = Pair("zoetrope cover");
        zoetropeCoverAtVisZ5 = Pair("zoetrope cover");
        drumSource1 = ComponentOf<AudioSource>("zoetrope drum");
        drumSource2 = ComponentOf<AudioSource>("zoetrope drum");
        zoetropeDrumAtAnimZ6 = Pair("zoetrope drum");
        zoetropeDrumAtAnimZ8 = Pair("zoetrope drum");
        zoetropeDrumAtLoopZ1 = Pair("zoetrope drum");
        zoetropeDrumAtLoopZ2 = Pair("zoetrope drum");
        zoetropeDrumAtLoopZ3 = Pair("zoetrope drum");
        zoetropeDrumAtVisZ1 = Pair("zoetrope drum");
        zoetropeDrumAtVisZ5 = Pair("zoetrope drum");
        zoetropeTrigger4AtStateZ8 = Pair("zoetrope trigger 4", Triggered("stop switch"));
        Pair("zoetrope trigger 4");
        zoetropeEmitterAtEmitterZ1 = Pair("zoetrope emitter");
        zoetropeViewPoint1AtViewpointZ1 = Pair("zoetrope view point 1");
        zoetropeViewPoint1AtVpdisableZ1 = Pair("zoetrope view point 1");
        zoetropeViewPoint2AtViewpointZ1 = Pair("zoetrope view point 2");
        zoetropeViewPoint2AtVpdisableZ1 = Pair("zoetrope view point 2");
        zoetropeViewPoint3AtViewpointZ1 = Pair("zoetrope view point 3");
        zoetropeViewPoint3AtVpdisableZ1 = Pair("zoetrope view point 3");
        zoetropeViewPoint3AtGoToViewPoint3 = Pair("zoetrope view point 3");
        zoetropeViewPoint4AtViewpointZ1 = Pair("zoetrope view point 4");
        zoetropeViewPoint4AtVpdisableZ1 = Pair("zoetrope view point 4");
        zoetropeViewPoint5AtViewpointZ1 = Pair("zoetrope view point 5");
        zoetropeViewPoint5AtVpdisableZ1 = Pair("zoetrope view point 5");
        zoetropeViewPoint5AtGoToViewPoint5 = Pair("zoetrope view point 5");
        zoetropeViewPoint6AtViewpointZ1 = Pair("zoetrope view point 6");
        zoetropeViewPoint6AtVpdisableZ1 = Pair("zoetrope view point 6");
        zoetropeViewPoint7AtViewpointZ1 = Pair("zoetrope view point 7");
        zoetropeViewPoint7AtVpdisableZ1 = Pair("zoetrope view point 7");
        zoetropeViewPoint7AtGoToViewPoint7 = Pair("zoetrope view point 7");
        zoetropeViewPoint9AtViewpointZ1 = Pair("zoetrope view point 9");
        zoetropeViewPoint9AtVpdisableZ1 = Pair("zoetrope view point 9");
        zoetropeViewPoint8AtViewpointZ2 = Pair("zoetrope view point 8");
        zoetropeViewPoint8AtVpdisableZ2 = Pair("zoetrope view point 8");
        zoetropeViewPointAtRegZ11 = Pair("zoetrope view point", ViewPointEvents("hint view", null));
        zoetropeViewPointAtVpdisableZ1 = Pair("zoetrope view point");
        zoetropeViewPointAtViewpointZ3 = Pair("zoetrope view point");
        Pair("zoetrope view point");
        zoetropeTrigger5AtStateZ9 = Pair("zoetrope trigger 5", Triggered("trigger 5"));
        Pair("zoetrope trigger 5");
        animatedPartP1AtAnimZ9 = Pair("animated part P1");
        animatedPartP2AtAnimZ14 = Pair("animated part P2");
        animatedPartP3AtAnimZ15 = Pair("animated part P3");
        keyItemAAtStateZ10 = Pair("key item A", Triggered("key item 1"));
        Pair("key item A", Triggered("key item 2"));
        Pair("key item A");
        viewManagerHolderAtTransition1 = Pair("view manager holder");
        viewManagerHolderAtTransition2 = Pair("view manager holder");
        viewManagerHolderAtGoToViewPoint5 = Pair("view manager holder");
        viewManagerHolderAtGoToViewPoint3 = Pair("view manager holder");
        viewManagerHolderAtGoToNoView = Pair("view manager holder");
        viewManagerHolderAtGoToViewPoint7 = Pair("view manager holder");
        gogglesHolderAtGogglesOffAtKey = Pair("goggles holder");
        Pair("overlay holder", OverlayClosed("overlay closed"));
        slotItem1AtStateZ9 = Pair("slot item 1");
        slotItem1AtStateZ12 = Pair("slot item 1");
        slotItem2AtStateZ9 = Pair("slot item 2");
        slotItem2AtStateZ12 = Pair("slot item 2");
        slotItem3AtStateZ9 = Pair("slot item 3");
        slotItem3AtStateZ12 = Pair("slot item 3");
        zoetropeHousingAtAnimZ2 = Pair("zoetrope housing");
        zoetropeHousingAtAnimZ4 = Pair("zoetrope housing");
        zoetropeHousingAtAnimZ7 = Pair("zoetrope housing");
        zoetropeHousingAtAnimZ10 = Pair("zoetrope housing");
        zoetropeHousingAtAnimZ12 = Pair("zoetrope housing");
        transitionViewTargetAtTransition1 = Pair("transition view target");
        transitionViewTargetAtTransition2 = Pair("transition view target");
        rig1 = ComponentOf<Camera>("camera rig");
        rig2 = ComponentOf<Camera>("camera rig");
        zoetropeTrigger6AtStateZ16 = Pair("zoetrope trigger 6", Triggered("trigger 6"));
        zoetropeTrigger6AtRegZ1 = Pair("zoetrope trigger 6");
        Pair("zoetrope trigger 6");
        zoetropePartQAtStateZ13 = Pair("zoetrope part Q");
        shellItem4AtStateZ14 = Pair("shell item 4", Triggered("shell item 4"));
        Pair("shell item 4");
        keyReceiverAAtStateZ15 = Pair("key receiver A");
        keyReceiverAAtRegZ7 = Pair("key receiver A");
        drumMechanismAtAnimZ16 = Pair("drum mechanism");
        pictureStripAtAnimZ17 = Pair("picture strip");
        pictureStripAtVisZ6 = Pair("picture strip");
        rendererObjectAtRvisZ1 = Pair("renderer object");
        rendererObjectAtRvisZ2 = Pair("renderer object");
        shellBodyAtAnimZ1 = Pair("shell body");
        shellBodyAtAnimZ3 = Pair("shell body");
        shellBodyAtAnimZ11 = Pair("shell body");
        hiddenPartAtVisZ5 = Pair("hidden part");
        zoetropePartRAtStateZ3 = Pair("zoetrope part R");
        zoetropePartRAtStateZ11 = Pair("zoetrope part R");

        // The items dropped on the three receivers, with their twins.
        itemDroppedOnZ1 = Argument("item dropped on receiver Z1");
        itemDroppedOnZ2 = Argument("item dropped on receiver Z2");
        itemDroppedOnZ3 = Argument("item dropped on receiver Z3");
    }

    // --- Nodes --------------------------------------------------------------

    private SceneAnimationStep Anim(string label, string clip, float speed, int wrap, bool stopOthers, bool lockInput, Slot target)
    {
        return SceneAnimation(label, clip, speed, wrap, stopOthers, lockInput, target);
    }

    private void WireNodes()
    {
        animZ1 = Anim("anim Z1", ClipZ1, 1f, 0, true, true, shellBodyAtAnimZ1);
        animZ2 = Anim("anim Z2", ClipZ2, 1f, 0, true, true, zoetropeHousingAtAnimZ2);
        animZ3 = Anim("anim Z3", ClipZ3, 1f, 0, true, true, shellBodyAtAnimZ3);
        animZ4 = Anim("anim Z4", ClipZ4, 1f, 0, true, true, zoetropeHousingAtAnimZ4);
        animZ5 = Anim("anim Z5", ClipZ5, 1f, 0, true, true, zoetropeButtonPartAtAnimZ5);
        animZ6 = Anim("anim Z6", ClipZ6, 1f, 2, false, false, zoetropeDrumAtAnimZ6);
        animZ7 = Anim("anim Z7", ClipZ7, 1f, 0, true, true, zoetropeHousingAtAnimZ7);
        animZ8 = Anim("anim Z8", ClipZ8, 1f, 1, false, false, zoetropeDrumAtAnimZ8);
        animZ9 = Anim("anim Z9", ClipZ9, 1f, 1, true, false, animatedPartP1AtAnimZ9);
        animZ10 = Anim("anim Z10", ClipZ10, 1f, 2, true, false, zoetropeHousingAtAnimZ10);
        loopZ1 = Sound("loop Z1", drumLoopClip1, 1f, true, zoetropeDrumAtLoopZ1);
        loopZ2 = Sound("loop Z2", drumLoopClip2, 1f, false, zoetropeDrumAtLoopZ2);
        animZ11 = Anim("anim Z11", ClipZ1, -1f, 0, true, true, shellBodyAtAnimZ11);
        animZ12 = Anim("anim Z12", ClipZ2, -1f, 0, true, true, zoetropeHousingAtAnimZ12);
        loopZ3 = Sound("loop Z3", drumLoopClip3, 1f, false, zoetropeDrumAtLoopZ3);
        animZ13 = Anim("anim Z13", ClipZ11, 1f, 2, true, false, receiverZ3AtAnimZ13);
        animZ14 = Anim("anim Z14", ClipZ12, 1f, 2, true, false, animatedPartP2AtAnimZ14);
        animZ15 = Anim("anim Z15", ClipZ13, 1f, 0, true, false, animatedPartP3AtAnimZ15);
        animZ16 = Anim("anim Z16", ClipZ14, 1f, 2, false, false, drumMechanismAtAnimZ16);
        animZ17 = Anim("anim Z17", ClipZ15, 1f, 2, false, false, pictureStripAtAnimZ17);

        stateZ1 = State("state Z1", 2, shellItem1AtStateZ1);
        stateZ2 = State("state Z2", 2, shellItem3AtStateZ2);
        stateZ3 = State("state Z3", 2, receiverZ3AtStateZ3, receiverZ1AtStateZ3, zoetropeMoverAtStateZ3, zoetropeTrigger3AtStateZ3, zoetropePartRAtStateZ3);
        stateZ4 = State("state Z4", 0, receiverZ1AtStateZ4);
        stateZ5 = State("state Z5", 0, receiverZ2AtStateZ5);
        stateZ6 = State("state Z6", 2, zoetropeCoverAtStateZ6);
        stateZ7 = State("state Z7", 2, receiverZ2AtStateZ7);
        stateZ8 = State("state Z8", 2, zoetropeTrigger4AtStateZ8);
        stateZ9 = State("state Z9", 2, slotItem1AtStateZ9, slotItem2AtStateZ9, slotItem3AtStateZ9, zoetropeTrigger5AtStateZ9);
        stateZ10 = State("state Z10", 2, keyItemAAtStateZ10);
        stateZ11 = State("state Z11", 0, receiverZ3AtStateZ11, receiverZ1AtStateZ11, zoetropeMoverAtStateZ11, zoetropeTrigger3AtStateZ11, zoetropePartRAtStateZ11);
        stateZ12 = State("state Z12", 0, slotItem1AtStateZ12, slotItem3AtStateZ12, slotItem2AtStateZ12);
        stateZ13 = State("state Z13", 2, zoetropePartQAtStateZ13);
        stateZ14 = State("state Z14", 2, shellItem4AtStateZ14);
        stateZ15 = State("state Z15", 2, keyReceiverAAtStateZ15);
        stateZ16 = State("state Z16", 0, zoetropeTrigger6AtStateZ16);
        // Its target is the pair whose Triggered starts its flow.
        stateZ17 = State("state Z17", 1, zoetropeTrigger2AtStateZ17);

        regZ1 = Register("reg Z1", true, zoetropeTrigger6AtRegZ1, zoetropeTrigger2AtStateZ17, zoetropeTrigger1AtRegZ1);
        regZ2 = Register("reg Z2", true, zoetropeItemAtRegZ2);
        regZ3 = Register("reg Z3", true, receiverZ1AtRegZ3);
        regZ4 = Register("reg Z4", true, zoetropeMoverAtRegZ4);
        regZ5 = Register("reg Z5", true, receiverZ3AtRegZ5);
        regZ6 = Register("reg Z6", true, receiverZ2AtRegZ6);
        regZ7 = Register("reg Z7", true, keyReceiverAAtRegZ7);
        regZ8 = Register("reg Z8", false, zoetropeTrigger3AtRegZ8);
        regZ9 = Register("reg Z9", true, zoetropeMoverAtRegZ9);
        regZ10 = Register("reg Z10", false, zoetropeMoverAtRegZ10);
        regZ11 = Register("reg Z11", true, zoetropeViewPointAtRegZ11);

        visZ1 = Visibility("vis Z1", zoetropeDrumAtVisZ1);
        visZ2 = Visibility("vis Z2", receiverZ1AtVisZ2);
        visZ3 = Visibility("vis Z3", zoetropeCoverAtVisZ3);
        visZ4 = Visibility("vis Z4", receiverZ3AtVisZ4);
        visZ5 = Visibility("vis Z5", zoetropeDrumAtVisZ5, receiverZ3AtVisZ5, receiverZ1AtVisZ5, zoetropeCoverAtVisZ5, hiddenPartAtVisZ5);
        visZ6 = Visibility("vis Z6", pictureStripAtVisZ6);
        rvisZ1 = RendererVisibility("rvis Z1", RendererNames, rendererObjectAtRvisZ1);
        rvisZ2 = RendererVisibility("rvis Z2", RendererNames, rendererObjectAtRvisZ2);

        matchZ1 = Match("match Z1", itemDroppedOnZ1, zoetropeItemAtMatchZ1, "");
        matchZ2 = Match("match Z2", itemDroppedOnZ2, shellItem2AtMatchZ2, "");
        matchZ3 = Match("match Z3", itemDroppedOnZ3, shellItem3AtMatchZ3, OuterShellTexts.ShellItem3Label);
        removeZ1 = RemoveItem("remove Z1", zoetropeItemAtRemoveZ1);
        removeZ2 = RemoveItem("remove Z2", shellItem2AtRemoveZ2);
        removeZ3 = RemoveItem("remove Z3", shellItem3AtRemoveZ3);

        delayZ1 = Delay("delay Z1", 1f);
        delayZ2 = Delay("delay Z2", 1f);
        delayZ3 = Delay("delay Z3", 1f);
        delayZ4 = Delay("delay Z4", 1f);
        delayZ5 = Delay("delay Z5", 0.5f);
        delayZ6 = Delay("delay Z6", 1.5f);
        delayZ7 = Delay("delay Z7", 0.5f);
        delayZ8 = Delay("delay Z8", 1f);
        delayZ9 = Delay("delay Z9", 1f);
        messageZ1 = DelayedCall("message Z1", MessageNameZ1, 0f, 0);
        messageZ2 = DelayedCall("message Z2", MessageNameZ2, 0f, 0);
        messageZ3 = DelayedCall("message Z3", MessageNameZ3, 1f, 0);
        messageZ4 = DelayedCall("message Z4", MessageNameZ4, 0.5f, 0);

        sourceZ1 = SourceControl("source Z1", mechanismSource1);
        sourceZ2 = SourceControl("source Z2", mechanismSource2);
        sourceZ3 = SourceControl("source Z3", drumSource1);
        sourceZ4 = SourceControl("source Z4", drumSource2);

        viewpointZ1 = ViewPointCall("viewpoint Z1", zoetropeViewPoint1AtViewpointZ1, zoetropeViewPoint2AtViewpointZ1, zoetropeViewPoint3AtViewpointZ1, zoetropeViewPoint4AtViewpointZ1, zoetropeViewPoint5AtViewpointZ1, zoetropeViewPoint6AtViewpointZ1, zoetropeViewPoint7AtViewpointZ1, zoetropeViewPoint9AtViewpointZ1);
        vpdisableZ1 = ViewPointDisable("vpdisable Z1", zoetropeViewPoint1AtVpdisableZ1, zoetropeViewPoint2AtVpdisableZ1, zoetropeViewPoint3AtVpdisableZ1, zoetropeViewPoint4AtVpdisableZ1, zoetropeViewPoint5AtVpdisableZ1, zoetropeViewPointAtVpdisableZ1, zoetropeViewPoint6AtVpdisableZ1, zoetropeViewPoint7AtVpdisableZ1, zoetropeViewPoint9AtVpdisableZ1);
        viewpointZ2 = ViewPointCall("viewpoint Z2", zoetropeViewPoint8AtViewpointZ2);
        vpdisableZ2 = ViewPointDisable("vpdisable Z2", zoetropeViewPoint8AtVpdisableZ2);
        viewpointZ3 = ViewPointCall("viewpoint Z3", zoetropeViewPointAtViewpointZ3);

        stopanimZ1 = SceneAnimationCall("stopanim Z1", ClipZ6, zoetropeDrumAtAnimZ6);
        emitterZ1 = Emitter("emitter Z1", false, zoetropeEmitterAtEmitterZ1);
        checkpointZ1 = Checkpoint("checkpoint Z1", CheckpointZ1);
        checkpointZ2 = Checkpoint("checkpoint Z2", CheckpointZ2);
        checkpointZ3 = Checkpoint("checkpoint Z3", CheckpointZ3);
        checkpointZ4 = Checkpoint("checkpoint Z4", CheckpointZ4);
        checkpointZ5 = Checkpoint("checkpoint Z5", CheckpointZ5);
        checkpointZ6 = Checkpoint("checkpoint Z6", CheckpointZ6);
        checkpointZ7 = Checkpoint("checkpoint Z7", CheckpointZ7);
        checkpointZ8 = Checkpoint("checkpoint Z8", CheckpointZ8);
        checkpointZ9 = Checkpoint("checkpoint Z9", CheckpointZ9);
        checkpointZ10 = Checkpoint("checkpoint Z10", CheckpointZ10);
        saveZ1 = RequestSave("save Z1");
        saveZ2 = RequestSave("save Z2");
        saveZ3 = RequestSave("save Z3");
        saveZ4 = RequestSave("save Z4");
        saveZ5 = RequestSave("save Z5");
        saveZ6 = RequestSave("save Z6");
        saveZ7 = RequestSave("save Z7");
        saveZ8 = RequestSave("save Z8");
        saveZ9 = RequestSave("save Z9");

        branchZ1 = Branch("branch Z1", zoetropeItemPlaced);
        branchZ2 = Branch("branch Z2", drumRunning);
        branchZ3 = Branch("branch Z3", emitterStopped);
        branchZ4 = Branch("branch Z4", shellItem3Placed);
        branchZ5 = Branch("branch Z5", shellItem3Placed);
        branchZ6 = Branch("branch Z6", emitterStopped);
        branchZ7 = Branch("branch Z7", drumRunning);
        branchZ8 = Branch("branch Z8", zoetropeReady);
        branchZ9 = Branch("branch Z9", slotsActive);
        branchZ10 = Branch("branch Z10", moverSequenceDone);
        branchZ11 = Branch("branch Z11", slotsActive);
        branchZ12 = Branch("branch Z12", gogglesMessageSeen);
        branchZ13 = Branch("branch Z13", gogglesMessageSeen);
        setboolZ1 = SetBool("setbool Z1", zoetropeItemPlaced);
        setboolZ2 = SetBool("setbool Z2", drumRunning);
        setboolZ3 = SetBool("setbool Z3", emitterStopped);
        setboolZ4 = SetBool("setbool Z4", shellItem3Placed);
        setboolZ5 = SetBool("setbool Z5", zoetropeReady);
        setboolZ6 = SetBool("setbool Z6", slotsActive);
        setboolZ7 = SetBool("setbool Z7", moverSequenceDone);
        setboolZ8 = SetBool("setbool Z8", gogglesMessageSeen);
        gogglesZ1 = GogglesState("goggles Z1");
        gogglesZ2 = GogglesState("goggles Z2");
    }

    // --- Component calls ----------------------------------------------------

    private void WireCalls()
    {
        transition1 = TransitionToView(viewManagerHolderAtTransition1, transitionViewTargetAtTransition1, rig1, TransitionName1);
        transition2 = TransitionToView(viewManagerHolderAtTransition2, transitionViewTargetAtTransition2, rig2, TransitionName2);
        goToViewPoint5 = GoToView(viewManagerHolderAtGoToViewPoint5, zoetropeViewPoint5AtGoToViewPoint5);
        goToViewPoint3 = GoToView(viewManagerHolderAtGoToViewPoint3, zoetropeViewPoint3AtGoToViewPoint3);
        goToNoView = GoToView(viewManagerHolderAtGoToNoView, null);
        goToViewPoint7 = GoToView(viewManagerHolderAtGoToViewPoint7, zoetropeViewPoint7AtGoToViewPoint7);
        gogglesOffAtPresent = Call<Goggles>("switch the goggles off at present", gogglesForPresent, g => g.SwitchOff());
        gogglesOffAtReveal = Call<Goggles>("switch the goggles off at reveal", gogglesForReveal, g => g.SwitchOff());
        gogglesOffAtKey = Call<Goggles>("switch the goggles off for the key", gogglesHolderAtGogglesOffAtKey, g => g.SwitchOff());
        openOverlay1 = Call<ScreenOverlay>("open overlay text 1", overlayForText1, o => o.Open(OverlayText1));
        openOverlay2 = Call<ScreenOverlay>("open overlay text 2", overlayForText2, o => o.Open(OverlayText2));
        openOverlay3 = Call<ScreenOverlay>("open overlay text 3", overlayForText3, o => o.Open(OverlayText3));
        openOverlay4 = Call<ScreenOverlay>("open overlay text 4", overlayForText4, o => o.Open(OverlayText4));
        raiseReceiverZ3 = Call<InventoryReceiver>("raise receiver Z3's Triggered", receiverZ3AtRaiseReceiverZ3, r => r.RaiseTriggered());
        drumFade = Call<AudioVolumeFader>("fade the drum", drumFader, f => f.FadeTo(FadeVolume, FadeTime));
    }
}
