using OrdelEngine;

// The station's mechanism, driven from the release item on: the release
// sequence (cut camera 1 while the first moving part's layered clip plays;
// the first key item and the stage item come into play, view point 3 is
// unlocked), the stage sequence (cut camera 2 while clip 1 plays; the slider
// item comes into play and loops clip 4, view point 2 is unlocked), the
// second stage (the second moving part's layered clip, view point 1, the
// five panel items in play), the two key items taken into the inventory when
// they trigger, the first receiver (the first key item loops clip 6 on the
// slider, lights the receiver and drives the slider back to its start), the
// slider's triggers (the first brings the first receiver into play, the next
// ones play clip 5, flip flag 2 and put the exposed material into the final
// switch's second slot), the final switch (locked until flag 2: its hints,
// re-armed; then clip 3, after which the second receiver is in play) and the
// second receiver (the second key item plays the receiver's layered clip
// and clip 2 under cut camera 3). Wrong taps and drops show hint pictures.
//
// The game is saved where a step of the station is done: a sequence over
// (the release, the stage, the second stage, the bolt home, the drum
// forward), a key taken, the key plate brought into play. Its clips are
// recorded on the parts that keep records, and what the graph alone holds
// (its two flags, the closed hint gate) the station's keeper saves beside
// it (StationKeeper), which reaches the steps below.
public class Station_Mechanism : GraphFrame
{
    public const string Stamp = "1.4.0";

    // The material the final switch's second slot takes: the host's setting.
    public Material ExposedMaterial;

    internal readonly Var<bool> Flag1;
    internal readonly Var<bool> Flag2;
    internal readonly CountedGateStep HintGate;
    internal readonly Step LightFirstReceiver;
    internal readonly Step SetSwitchMaterial;

    public Station_Mechanism() : base("Station_Mechanism", LevelNames.Station)
    {
        // Variables.
        Settings.RecordsPlayedClips = true;
        Var<bool> flag1 = Flag1 = Variable("flag 1", false);
        Var<bool> flag2 = Flag2 = Variable("flag 2", false);
        Var<bool> gateOpen = Variable("gate open", false);
        Var<Material> exposedMaterial = Variable("exposed material", () => ExposedMaterial, v => ExposedMaterial = v);
        Var<GameObject> droppedOnFirst = Variable<GameObject>("item dropped on the first receiver", null);
        Var<GameObject> droppedOnSecond = Variable<GameObject>("item dropped on the second receiver", null);

        // Slots: the hook pass, the two layered targets without twins, the
        // six pairs with event bindings, then one pair a node input, in the
        // nodes' order, and the two dropped objects.
        LazyHooksHere();
        Slot layered1Target = Head("mechanism");
        Slot layered2Target = Head("mechanism");
        Slot secondKey = Pair("second key item", Triggered("second key item Triggered"));
        Slot firstKey = Pair("first key item", Triggered("first key item Triggered"));
        Pair("first receiver", Dropped(droppedOnFirst, "first receiver ItemDropped", droppedOnFirst, "first receiver ItemDroppedAlt"));
        Slot slider = Pair("slider item", Triggered("slider item Triggered"), Tapped("slider item Tapped"));
        Slot finalSwitch = Pair("final switch item", Triggered("final switch Triggered"));
        Pair("second receiver", Dropped(droppedOnSecond, "second receiver ItemDropped", droppedOnSecond,
                                        "second receiver ItemDroppedAlt"));
        Slot firstMovingPart = Pair("first moving part");
        Slot secondMovingPart = Pair("second moving part");
        Slot layered3Target = Pair("mechanism");
        Slot layered3Receiver = Pair("second receiver");
        Slot layered3Inner = Pair("second receiver's inner part");
        Slot clip1Target = Pair("mechanism");
        Slot clip2Target = Pair("mechanism");
        Slot clip3Target = Pair("mechanism");
        Slot clip5Target = Pair("mechanism");
        Slot clip6Target = Pair("slider item");
        Slot cameraHolder1 = Pair("camera holder 1");
        Slot cameraHolder2 = Pair("camera holder 2");
        Slot cameraHolder3 = Pair("camera holder 3");
        Slot innerPart = Pair("second receiver's inner part");
        Slot firstReceiverPart = Pair("first receiver");
        Slot viewPoint1 = Pair("view point 1");
        Slot viewPoint2 = Pair("view point 2");
        Slot viewPoint3 = Pair("view point 3");
        Slot expectedFirstKey = Pair("first key item");
        Slot expectedSecondKey = Pair("second key item");
        Slot panel1 = Pair("panel item 1");
        Slot panel2 = Pair("panel item 2");
        Slot panel3 = Pair("panel item 3");
        Slot panel4 = Pair("panel item 4");
        Slot panel5 = Pair("panel item 5");
        Slot secondReceiverState = Pair("second receiver");
        Slot firstKeyState = Pair("first key item");
        Slot stageItemState = Pair("stage item");
        Slot sliderState4 = Pair("slider item");
        Slot firstReceiverState5 = Pair("first receiver");
        Slot sliderState6 = Pair("slider item");
        Slot firstReceiverState6 = Pair("first receiver");
        Slot sliderTarget = Pair("slider item");
        Slot sliderMover = Pair("slider item");
        Slot switchMaterial = Pair("final switch item");
        Slot droppedFirst = Argument("item dropped on the first receiver");
        Slot droppedSecond = Argument("item dropped on the second receiver");
        Lazy("second-stage item", Triggered("second-stage item Triggered"));
        Lazy("release item", Triggered("release item Triggered"));
        Lazy("stage item", Triggered("stage item Triggered"));
        Lazy("second receiver", Tapped("second receiver Tapped"));
        Lazy("first moving part", Tapped("first moving part Tapped"));

        // Nodes, those with events in the order their events are subscribed,
        // with their presets.
        LayeredAnimationStep layered1 = LayeredAnimation("layered animation 1", layered1Target, MechanismText.LayeredClip1, 1f, 1f,
                                                         0f, 0f, 2, 0, firstMovingPart);
        LayeredAnimationStep layered2 = LayeredAnimation("layered animation 2", layered2Target, MechanismText.LayeredClip2, 1f, 1f,
                                                         0f, 0f, 2, 0, secondMovingPart);
        LayeredAnimationStep layered3 = LayeredAnimation("layered animation 3", layered3Target, MechanismText.LayeredClip3, 1f, 1f,
                                                         0f, 0f, 2, 0, layered3Receiver, layered3Inner);
        PickUpStep pickUp1 = PickUp("pick-up 1", false, secondKey);
        PickUpStep pickUp2 = PickUp("pick-up 2", false, firstKey);
        RendererVisibilityStep cameraSwitch1 = RendererVisibility("camera switch 1", MechanismText.CameraComponents, cameraHolder1);
        RendererVisibilityStep cameraSwitch2 = RendererVisibility("camera switch 2", MechanismText.CameraComponents, cameraHolder2);
        RendererVisibilityStep cameraSwitch3 = RendererVisibility("camera switch 3", MechanismText.CameraComponents, cameraHolder3);
        RendererVisibilityStep partSwitch1 = RendererVisibility("part switch 1", MechanismText.PartComponents, innerPart);
        RendererVisibilityStep partSwitch2 = RendererVisibility("part switch 2", MechanismText.PartComponents, firstReceiverPart);
        AnimationStep clipPlayer1 = Animation("clip player 1", MechanismText.Clip1, 1f, 0, true, clip1Target);
        AnimationStep clipPlayer2 = Animation("clip player 2", MechanismText.Clip2, 1f, 0, true, clip2Target);
        AnimationStep clipPlayer3 = Animation("clip player 3", MechanismText.Clip3, 1f, 0, false, clip3Target);
        AnimationStep clipPlayer4 = Animation("clip player 4", MechanismText.Clip4, 1f, 2, true, slider);
        AnimationStep clipPlayer5 = Animation("clip player 5", MechanismText.Clip5, 1f, 0, true, clip5Target);
        AnimationStep clipPlayer6 = Animation("clip player 6", MechanismText.Clip6, 1f, 2, true, clip6Target);
        CountedGateStep hintGate = CountedGate("hint gate", true, 0, gateOpen);
        DelayStep delay1 = Delay("delay 1", 0.5f);
        DelayStep delay2 = Delay("delay 2", 0.5f);
        DelayStep delay3 = Delay("delay 3", 0.5f);
        DelayStep delay4 = Delay("delay 4", 0.5f);
        ViewPointStep viewPointCall1 = ViewPointCall("view-point call 1", viewPoint1);
        ViewPointStep viewPointCall2 = ViewPointCall("view-point call 2", viewPoint2);
        ViewPointStep viewPointCall3 = ViewPointCall("view-point call 3", viewPoint3);
        MatchStep match1 = Match("match 1", droppedFirst, expectedFirstKey, "");
        MatchStep match2 = Match("match 2", droppedSecond, expectedSecondKey, "");
        StateStep stateSetter1 = State("state setter 1", 2, panel1, panel2, panel3, panel4, panel5);
        StateStep stateSetter2 = State("state setter 2", 2, secondReceiverState);
        StateStep stateSetter3 = State("state setter 3", 2, firstKeyState, stageItemState);
        StateStep stateSetter4 = State("state setter 4", 2, sliderState4);
        StateStep stateSetter5 = State("state setter 5", 2, firstReceiverState5);
        StateStep stateSetter6 = State("state setter 6", 0, sliderState6, firstReceiverState6);
        SliderTargetStep sliderTargetSetter = SliderTarget("slider target setter", 0f, sliderTarget);
        MoveSliderStep sliderMoverStep = MoveSlider("slider mover", 0f, sliderMover);
        ItemCallStep latchRearm = ItemCall("latch re-arm", finalSwitch);
        MaterialSlotStep materialSetter = MaterialSlot("material setter", exposedMaterial, 1, switchMaterial);
        BranchStep branch1 = Branch("branch 1", flag1);
        BranchStep branch2 = Branch("branch 2", flag2);
        InvertBoolStep inverter1 = InvertBool("inverter 1", flag1);
        InvertBoolStep inverter2 = InvertBool("inverter 2", flag2);
        PictureCycleStep lockedSwitchHints = PictureCycle("locked-switch hints", MechanismText.LockedSwitchHints, false);
        PictureCycleStep sliderHints = PictureCycle("slider hints", MechanismText.SliderHints, true);
        PictureCycleStep secondReceiverHints = PictureCycle("second-receiver hints", MechanismText.SecondReceiverHints, false);
        PictureCycleStep firstPartHints = PictureCycle("first-part hints", MechanismText.FirstPartHints, false);
        PictureCycleStep wrongAtFirst = PictureCycle("wrong item at the first receiver", MechanismText.WrongItemAtFirst, false);
        PictureCycleStep wrongAtSecond = PictureCycle("wrong item at the second receiver", MechanismText.WrongItemAtSecond, false);
        PictureCycleStep secondInactive = PictureCycle("second receiver inactive", MechanismText.SecondReceiverInactive, false);
        HintGate = hintGate;
        LightFirstReceiver = partSwitch2.Show;
        SetSwitchMaterial = materialSetter;

        // Release sequence (first moving part, camera holder 1).
        Flow("release item Triggered",
             R(1, delay1, After("delay 1 done")),
             R(2, cameraSwitch1.Show),
             R(3, hintGate.Close));
        Flow("delay 1 done",
             R(1, layered1, On("Finished", "layered animation 1 Finished")),
             R(2, stateSetter3));
        Flow("layered animation 1 Finished", R(1, delay2, After("delay 2 done")));
        Flow("delay 2 done", R(1, cameraSwitch1.Hide), R(2, viewPointCall3), R(3, SaveRequest("save the release")));

        // Stage sequence (camera holder 2).
        Flow("stage item Triggered",
             R(1, cameraSwitch2.Show),
             R(2, viewPointCall2),
             R(3, stateSetter4),
             R(4, delay3, After("delay 3 done")));
        Flow("delay 3 done",
             R(1, clipPlayer1, On("Finished", "clip player 1 Finished")),
             R(2, clipPlayer4));
        Flow("clip player 1 Finished", R(1, delay4, After("delay 4 done")));
        Flow("delay 4 done", R(1, cameraSwitch2.Hide), R(2, viewPointCall2), R(3, stateSetter4),
             R(4, SaveRequest("save the stage")));

        // Second stage.
        Flow("second-stage item Triggered", R(1, layered2), R(2, viewPointCall1), R(3, stateSetter1),
             R(4, SaveRequest("save the second stage")));

        // Key items.
        Flow("second key item Triggered", R(1, pickUp1), R(2, SaveRequest("save the second key")));
        Flow("first key item Triggered", R(1, pickUp2), R(2, SaveRequest("save the first key")));

        // First receiver.
        Flow("first receiver ItemDropped",
             R(1, Take(droppedFirst, droppedOnFirst)),
             R(2, match1, If(Socket.Matched, "match 1 matched"), If(Socket.NotMatched, 3)),
             R(3, wrongAtFirst));
        Flow("match 1 matched",
             R(1, clipPlayer6),
             R(2, partSwitch2.Show),
             R(3, sliderTargetSetter),
             R(4, sliderMoverStep));
        Flow("first receiver ItemDroppedAlt", R(1, Take(droppedFirst, droppedOnFirst)));

        // Second receiver.
        Flow("second receiver ItemDropped",
             R(1, Take(droppedSecond, droppedOnSecond)),
             R(2, match2, If(Socket.Matched, "match 2 matched"), If(Socket.NotMatched, 3)),
             R(3, wrongAtSecond));
        Flow("match 2 matched",
             R(1, layered3, On("Finished", "layered animation 3 Finished")),
             R(2, partSwitch1.Show));
        Flow("layered animation 3 Finished",
             R(1, partSwitch1.Hide),
             R(2, clipPlayer2, On("Finished", "clip player 2 Finished")),
             R(3, cameraSwitch3.Show));
        Flow("clip player 2 Finished", R(1, cameraSwitch3.Hide));
        Flow("second receiver ItemDroppedAlt", R(1, Take(droppedSecond, droppedOnSecond)), R(2, secondInactive));

        // Slider item and final switch.
        Flow("slider item Triggered",
             R(1, branch1, If(Socket.False, 2, 3, 4, 8), If(Socket.True, 5, 6, 7)),
             R(2, stateSetter5),
             R(3, inverter1),
             R(4, sliderHints),
             R(5, clipPlayer5, On("Finished", "clip player 5 Finished")),
             R(6, inverter2),
             R(7, materialSetter),
             R(8, SaveRequest("save the first receiver")));
        Flow("clip player 5 Finished", R(1, stateSetter6), R(2, SaveRequest("save the bolt home")));
        Flow("slider item Tapped", R(1, sliderHints));
        Flow("final switch Triggered",
             R(1, branch2, If(Socket.True, 2), If(Socket.False, 3, 4)),
             R(2, clipPlayer3, On("Finished", "clip player 3 Finished")),
             R(3, latchRearm),
             R(4, lockedSwitchHints));
        Flow("clip player 3 Finished", R(1, stateSetter2), R(2, SaveRequest("save the drum")));

        // Taps.
        Flow("first moving part Tapped", R(1, hintGate, On("Out", 2)), R(2, firstPartHints));
        Flow("second receiver Tapped", R(1, secondReceiverHints));
    }
}

// The mechanism's texts, the level's own: its clips, the components its
// switches turn on and off, and its hint pictures (sprites of the level's
// hint atlas).
public static class MechanismText
{
    public const string LayeredClip1 = "Crown Turn";
    // The second moving part's own name.
    public const string LayeredClip2 = "Side Arm";
    public const string LayeredClip3 = "Lock Turn";
    public const string Clip1 = "Tray Out";
    public const string Clip2 = "Beacon Rise";
    public const string Clip3 = "Drum Out";
    public const string Clip4 = "Bolt Glow";
    public const string Clip5 = "Gear Turn";
    public const string Clip6 = "Bolt Spin";
    public const string CameraComponent = "Camera";
    public const string PartComponent = "Light";
    public static readonly string[] CameraComponents = {CameraComponent};
    public static readonly string[] PartComponents = {PartComponent};

    public const string P1 = "Hint1";
    public const string P2 = "Hint2";
    public const string P3 = "Hint3";
    public const string P4 = "Hint4";
    public const string P5 = "Hint5";
    public const string P6 = "Hint6";
    public const string P7 = "Hint7";
    public const string P8 = "Hint8";
    public const string P9 = "Hint9";
    public const string P10 = "Hint10";
    public const string P11 = "Hint11";
    public const string P12 = "Hint12";
    public const string P13 = "Hint13";
    public const string P14 = "Hint14";
    public const string P15 = "Hint15";
    public const string P16 = "Hint16";
    public const string P17 = "Hint17";
    public const string P18 = "Hint18";
    public const string P19 = "Hint19";
    public const string P20 = "Hint20";
    public const string P21 = "Hint21";
    public const string P22 = "Hint22";

    public static readonly string[] LockedSwitchHints = {P1, P2, P3, P4, P5, P6, P7};
    public static readonly string[] SliderHints = {P8, P9, P2, P10, P11};
    public static readonly string[] SecondReceiverHints = {P3, P12, P5, P13, P14, P2, P15};
    public static readonly string[] FirstPartHints = {P16, P17, P18, P2, P4, P1, P19};
    public static readonly string[] WrongItemAtFirst = {P20};
    public static readonly string[] WrongItemAtSecond = {P21};
    public static readonly string[] SecondReceiverInactive = {P22};
}

// The mechanism's host: its exposed material, and the level's setting for
// it, handed to the graph when the host is first enabled (before the start).
public partial class Station_MechanismComponent
{
    public Material exposedMaterial;
    private bool handedOver;

    void OnEnable()
    {
        if (handedOver)
            return;
        handedOver = true;
        if (Graph != null)
            Graph.ExposedMaterial = exposedMaterial;
    }
}
