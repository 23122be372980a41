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
    private ComponentSlot<ScreenOverlay>[] overlays;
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
    private readonly RequestSaveStep[] saves = new RequestSaveStep[9];
    private int nextSave;
    private BranchStep branchZ1, branchZ2, branchZ3, branchZ4, branchZ5, branchZ6, branchZ7, branchZ8, branchZ9, branchZ10, branchZ11,
        branchZ12, branchZ13;
    private SetBoolStep setboolZ1, setboolZ2, setboolZ3, setboolZ4, setboolZ5, setboolZ6, setboolZ7, setboolZ8;
    private GogglesStateStep gogglesZ1, gogglesZ2;
    private CallStep<ViewManager> transition1, transition2, goToViewPoint5, goToViewPoint3, goToNoView, goToViewPoint7;
    private CallStep<Goggles> gogglesOffAtPresent, gogglesOffAtReveal, gogglesOffAtKey;
    private CallStep<ScreenOverlay> openOverlay1, openOverlay2, openOverlay3, openOverlay4;
    private CallStep<InventoryReceiver> raiseReceiverZ3;
    private CallStep<AudioVolumeFader> drumFade;

    private RequestSaveStep NextSave()
    {
        return saves[nextSave++ % saves.Length];
    }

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
        overlays = new ComponentSlot<ScreenOverlay>[4];
        for (int k = 0; k < overlays.Length; ++k)
            overlays[k] = ComponentOf<ScreenOverlay>("overlay holder");
        gogglesForPresent = ComponentOf<Goggles>("goggles holder");
        gogglesForReveal = ComponentOf<Goggles>("goggles holder");
        drumFader = ComponentOf<AudioVolumeFader>("zoetrope drum");
        mechanismSource1 = ComponentOf<AudioSource>("drum mechanism");
        mechanismSource2 = ComponentOf<AudioSource>("drum mechanism");

        // Then every object's pairs in its table's order, the bound first.
        PairOf("zoetrope trigger 1", Triggered("trigger 1"));
        PairsOf("zoetrope trigger 1", 2);
        PairOf("shell item 1", Triggered("shell item 1"));
        PairsOf("shell item 1", 2);
        PairOf("zoetrope trigger 2", Triggered("trigger 2"));
        PairsOf("zoetrope trigger 2", 2);
        PairOf("shell item 3", Triggered("shell item 3"));
        PairsOf("shell item 3", 3);
        PairOf("receiver Z3", Dropped(droppedItemZ3, "receiver Z3 dropped", droppedItemZ3, "receiver Z3 dropped alt"));
        PairsOf("receiver Z3", 7);
        PairOf("zoetrope mover", Moved("mover"), PuzzleItemEvents(null, null, null));
        PairsOf("zoetrope mover", 6);
        PairOf("zoetrope item", Triggered("zoetrope item 1"));
        PairOf("zoetrope item", Triggered("zoetrope item 2"));
        PairsOf("zoetrope item", 5);
        PairOf("receiver Z1", Dropped(droppedItemZ1, "receiver Z1 dropped", droppedItemZ1, "receiver Z1 dropped alt"));
        PairOf("receiver Z1", Received("receiver Z1 received"));
        PairOf("receiver Z1", Triggered("receiver Z1 triggered"));
        PairsOf("receiver Z1", 9);
        PairOf("zoetrope trigger 3", Triggered("trigger 3"));
        PairsOf("zoetrope trigger 3", 4);
        PairsOf("zoetrope button part", 1);
        PairOf("receiver Z2", Dropped(droppedItemZ2, "receiver Z2 dropped", droppedItemZ2, "receiver Z2 dropped alt"));
        PairOf("receiver Z2", Received("receiver Z2 received"));
        PairsOf("receiver Z2", 5);
        PairOf("shell item 2", Triggered("shell item 2"));
        PairsOf("shell item 2", 3);
        PairOf("zoetrope cover", Triggered("cover"));
        PairsOf("zoetrope cover", 3);
        drumSource1 = ComponentOf<AudioSource>("zoetrope drum");
        drumSource2 = ComponentOf<AudioSource>("zoetrope drum");
        PairsOf("zoetrope drum", 7);
        PairOf("zoetrope trigger 4", Triggered("stop switch"));
        PairsOf("zoetrope trigger 4", 2);
        PairsOf("zoetrope emitter", 1);
        foreach (int k in new[] {1, 2, 3, 4, 5, 6, 7, 9})
            PairsOf("zoetrope view point " + k, k == 3 || k == 5 || k == 7 ? 3 : 2);
        PairsOf("zoetrope view point 8", 2);
        PairOf("zoetrope view point", ViewPointEvents("hint view", null));
        PairsOf("zoetrope view point", 4);
        PairOf("zoetrope trigger 5", Triggered("trigger 5"));
        PairsOf("zoetrope trigger 5", 2);
        PairsOf("animated part P1", 1);
        PairsOf("animated part P2", 1);
        PairsOf("animated part P3", 1);
        PairOf("key item A", Triggered("key item 1"));
        PairOf("key item A", Triggered("key item 2"));
        PairsOf("key item A", 3);
        PairsOf("view manager holder", 6);
        PairsOf("goggles holder", 1);
        PairOf("overlay holder", OverlayClosed("overlay closed"));
        for (int k = 1; k <= 3; ++k)
            PairsOf("slot item " + k, 2);
        PairsOf("zoetrope housing", 5);
        PairsOf("transition view target", 2);
        rig1 = ComponentOf<Camera>("camera rig");
        rig2 = ComponentOf<Camera>("camera rig");
        PairOf("zoetrope trigger 6", Triggered("trigger 6"));
        PairsOf("zoetrope trigger 6", 3);
        PairsOf("zoetrope part Q", 1);
        PairOf("shell item 4", Triggered("shell item 4"));
        PairsOf("shell item 4", 2);
        PairsOf("key receiver A", 2);
        PairsOf("drum mechanism", 1);
        PairsOf("picture strip", 2);
        PairsOf("renderer object", 2);
        PairsOf("shell body", 3);
        PairsOf("hidden part", 1);
        PairsOf("zoetrope part R", 2);

        // The items dropped on the three receivers, with their twins.
        itemDroppedOnZ1 = Argument("item dropped on receiver Z1");
        itemDroppedOnZ2 = Argument("item dropped on receiver Z2");
        itemDroppedOnZ3 = Argument("item dropped on receiver Z3");
    }

    // --- Nodes --------------------------------------------------------------

    private SceneAnimationStep Anim(string label, string clip, float speed, int wrap, bool stopOthers, bool lockInput, string target)
    {
        return SceneAnimation(label, clip, speed, wrap, stopOthers, lockInput, Use(target));
    }

    private void WireNodes()
    {
        animZ1 = Anim("anim Z1", ClipZ1, 1f, 0, true, true, "shell body");
        animZ2 = Anim("anim Z2", ClipZ2, 1f, 0, true, true, "zoetrope housing");
        animZ3 = Anim("anim Z3", ClipZ3, 1f, 0, true, true, "shell body");
        animZ4 = Anim("anim Z4", ClipZ4, 1f, 0, true, true, "zoetrope housing");
        animZ5 = Anim("anim Z5", ClipZ5, 1f, 0, true, true, "zoetrope button part");
        animZ6 = Anim("anim Z6", ClipZ6, 1f, 2, false, false, "zoetrope drum");
        animZ7 = Anim("anim Z7", ClipZ7, 1f, 0, true, true, "zoetrope housing");
        animZ8 = Anim("anim Z8", ClipZ8, 1f, 1, false, false, "zoetrope drum");
        animZ9 = Anim("anim Z9", ClipZ9, 1f, 1, true, false, "animated part P1");
        animZ10 = Anim("anim Z10", ClipZ10, 1f, 2, true, false, "zoetrope housing");
        loopZ1 = Sound("loop Z1", drumLoopClip1, 1f, true, Use("zoetrope drum"));
        loopZ2 = Sound("loop Z2", drumLoopClip2, 1f, false, Use("zoetrope drum"));
        animZ11 = Anim("anim Z11", ClipZ1, -1f, 0, true, true, "shell body");
        animZ12 = Anim("anim Z12", ClipZ2, -1f, 0, true, true, "zoetrope housing");
        loopZ3 = Sound("loop Z3", drumLoopClip3, 1f, false, Use("zoetrope drum"));
        animZ13 = Anim("anim Z13", ClipZ11, 1f, 2, true, false, "receiver Z3");
        animZ14 = Anim("anim Z14", ClipZ12, 1f, 2, true, false, "animated part P2");
        animZ15 = Anim("anim Z15", ClipZ13, 1f, 0, true, false, "animated part P3");
        animZ16 = Anim("anim Z16", ClipZ14, 1f, 2, false, false, "drum mechanism");
        animZ17 = Anim("anim Z17", ClipZ15, 1f, 2, false, false, "picture strip");

        stateZ1 = State("state Z1", 2, Use("shell item 1"));
        stateZ2 = State("state Z2", 2, Use("shell item 3"));
        stateZ3 = State("state Z3", 2, Use("receiver Z3", "receiver Z1", "zoetrope mover", "zoetrope trigger 3", "zoetrope part R"));
        stateZ4 = State("state Z4", 0, Use("receiver Z1"));
        stateZ5 = State("state Z5", 0, Use("receiver Z2"));
        stateZ6 = State("state Z6", 2, Use("zoetrope cover"));
        stateZ7 = State("state Z7", 2, Use("receiver Z2"));
        stateZ8 = State("state Z8", 2, Use("zoetrope trigger 4"));
        stateZ9 = State("state Z9", 2, Use("slot item 1", "slot item 2", "slot item 3", "zoetrope trigger 5"));
        stateZ10 = State("state Z10", 2, Use("key item A"));
        stateZ11 = State("state Z11", 0, Use("receiver Z3", "receiver Z1", "zoetrope mover", "zoetrope trigger 3", "zoetrope part R"));
        stateZ12 = State("state Z12", 0, Use("slot item 1", "slot item 3", "slot item 2"));
        stateZ13 = State("state Z13", 2, Use("zoetrope part Q"));
        stateZ14 = State("state Z14", 2, Use("shell item 4"));
        stateZ15 = State("state Z15", 2, Use("key receiver A"));
        stateZ16 = State("state Z16", 0, Use("zoetrope trigger 6"));
        // Its target is the pair whose Triggered starts its flow.
        stateZ17 = State("state Z17", 1, PairNumber("zoetrope trigger 2", 1));

        regZ1 = Register("reg Z1", true, Use("zoetrope trigger 6", "zoetrope trigger 2", "zoetrope trigger 1"));
        regZ2 = Register("reg Z2", true, Use("zoetrope item"));
        regZ3 = Register("reg Z3", true, Use("receiver Z1"));
        regZ4 = Register("reg Z4", true, Use("zoetrope mover"));
        regZ5 = Register("reg Z5", true, Use("receiver Z3"));
        regZ6 = Register("reg Z6", true, Use("receiver Z2"));
        regZ7 = Register("reg Z7", true, Use("key receiver A"));
        regZ8 = Register("reg Z8", false, Use("zoetrope trigger 3"));
        regZ9 = Register("reg Z9", true, Use("zoetrope mover"));
        regZ10 = Register("reg Z10", false, Use("zoetrope mover"));
        regZ11 = Register("reg Z11", true, Use("zoetrope view point"));

        visZ1 = Visibility("vis Z1", Use("zoetrope drum"));
        visZ2 = Visibility("vis Z2", Use("receiver Z1"));
        visZ3 = Visibility("vis Z3", Use("zoetrope cover"));
        visZ4 = Visibility("vis Z4", Use("receiver Z3"));
        visZ5 = Visibility("vis Z5", Use("zoetrope drum", "receiver Z3", "receiver Z1", "zoetrope cover", "hidden part"));
        visZ6 = Visibility("vis Z6", Use("picture strip"));
        rvisZ1 = RendererVisibility("rvis Z1", RendererNames, Use("renderer object"));
        rvisZ2 = RendererVisibility("rvis Z2", RendererNames, Use("renderer object"));

        matchZ1 = Match("match Z1", itemDroppedOnZ1, Use("zoetrope item"), "");
        matchZ2 = Match("match Z2", itemDroppedOnZ2, Use("shell item 2"), "");
        matchZ3 = Match("match Z3", itemDroppedOnZ3, Use("shell item 3"), OuterShellTexts.ShellItem3Label);
        removeZ1 = RemoveItem("remove Z1", Use("zoetrope item"));
        removeZ2 = RemoveItem("remove Z2", Use("shell item 2"));
        removeZ3 = RemoveItem("remove Z3", Use("shell item 3"));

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

        viewpointZ1 = ViewPointCall("viewpoint Z1", Use("zoetrope view point 1", "zoetrope view point 2", "zoetrope view point 3",
                                    "zoetrope view point 4", "zoetrope view point 5", "zoetrope view point 6",
                                    "zoetrope view point 7", "zoetrope view point 9"));
        vpdisableZ1 = ViewPointDisable("vpdisable Z1", Use("zoetrope view point 1", "zoetrope view point 2", "zoetrope view point 3",
                                       "zoetrope view point 4", "zoetrope view point 5", "zoetrope view point",
                                       "zoetrope view point 6", "zoetrope view point 7", "zoetrope view point 9"));
        viewpointZ2 = ViewPointCall("viewpoint Z2", Use("zoetrope view point 8"));
        vpdisableZ2 = ViewPointDisable("vpdisable Z2", Use("zoetrope view point 8"));
        viewpointZ3 = ViewPointCall("viewpoint Z3", Use("zoetrope view point"));

        stopanimZ1 = SceneAnimationCall("stopanim Z1", ClipZ6, Use("zoetrope drum"));
        emitterZ1 = Emitter("emitter Z1", false, Use("zoetrope emitter"));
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
        for (int k = 0; k < saves.Length; ++k)
            saves[k] = RequestSave("save Z" + (k + 1));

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
        transition1 = TransitionToView(Use("view manager holder"), Use("transition view target"), rig1, TransitionName1);
        transition2 = TransitionToView(Use("view manager holder"), Use("transition view target"), rig2, TransitionName2);
        goToViewPoint5 = GoToView(Use("view manager holder"), Use("zoetrope view point 5"));
        goToViewPoint3 = GoToView(Use("view manager holder"), Use("zoetrope view point 3"));
        goToNoView = GoToView(Use("view manager holder"), null);
        goToViewPoint7 = GoToView(Use("view manager holder"), Use("zoetrope view point 7"));
        gogglesOffAtPresent = Call<Goggles>("switch the goggles off at present", gogglesForPresent, g => g.SwitchOff());
        gogglesOffAtReveal = Call<Goggles>("switch the goggles off at reveal", gogglesForReveal, g => g.SwitchOff());
        gogglesOffAtKey = Call<Goggles>("switch the goggles off for the key", Use("goggles holder"), g => g.SwitchOff());
        openOverlay1 = Call<ScreenOverlay>("open overlay text 1", overlays[0], o => o.Open(OverlayText1));
        openOverlay2 = Call<ScreenOverlay>("open overlay text 2", overlays[1], o => o.Open(OverlayText2));
        openOverlay3 = Call<ScreenOverlay>("open overlay text 3", overlays[2], o => o.Open(OverlayText3));
        openOverlay4 = Call<ScreenOverlay>("open overlay text 4", overlays[3], o => o.Open(OverlayText4));
        raiseReceiverZ3 = Call<InventoryReceiver>("raise receiver Z3's Triggered", Use("receiver Z3"), r => r.RaiseTriggered());
        drumFade = Call<AudioVolumeFader>("fade the drum", drumFader, f => f.FadeTo(FadeVolume, FadeTime));
    }
}
