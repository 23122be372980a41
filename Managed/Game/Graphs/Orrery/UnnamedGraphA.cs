using OrdelEngine;

// The orrery scene graph: the clockwork's two opening sequences (the winding
// lever, the dome, the gears and the star chart; the bell, the meridian, the
// pole star and the telescope), the sun wheel, the comet and its crank, nine
// sockets that take their items (one starts the held light beam's sequence,
// one answers a blank key with a notice and the key's examination), the
// items that register their sockets and carry the keys, five mechanisms up
// to the finale that restarts the story, and the views: the movie (or its
// picture with the goggles off), the panel's picture that arms the button
// panel once the beam has run, four notices and the flag's view. Its tables
// are in UnnamedGraphATables.cs; here are its variables, its calls and its
// flows, each named by its trigger.
public partial class UnnamedGraphA : GraphFrame
{
    public const string Stamp = "1.4.0";

    // The host's properties (the graph saver keeps them).
    public string string1 = Texts.Text1;
    public int int1;
    public bool flag1;
    public bool flag2;

    // The light beam, held as a node (the saver reaches its variables here).
    public Orrery_LightBeam orreryLightBeam1;

    private GameObject droppedItem1, droppedItem2, droppedItem3, droppedItem4, droppedItem5, droppedItem6, droppedItem7,
        droppedItem8, droppedItem9, droppedItem10, droppedItem11, droppedItem12;
    private Var<string> string1Var;
    private Var<int> int1Var;
    private Var<bool> flag1Var, flag2Var;
    private Var<GameObject> droppedItem1Var, droppedItem2Var, droppedItem3Var, droppedItem4Var, droppedItem5Var,
        droppedItem6Var, droppedItem7Var, droppedItem8Var, droppedItem9Var, droppedItem10Var, droppedItem11Var,
        droppedItem12Var;

    private CallStep<ViewManager> goToView1, goToView2, goToView3, goToView4, goToView5, goToView6, goToView7, goToView8,
        goToView9, goToView10, transitionToView1;
    private CallStep<FullScreenMoviePlayer> playMovie1;
    private CallStep<SequenceOverlay> sequenceOverlayShow1, sequenceOverlayShow2, sequenceOverlayShow3;
    private CallStep<MaterialSwitcher> setMaterial1;
    private CallStep<InventoryManager> examineItem1;
    private CallStep<VisibilityToggle> setVisible1;
    private CallStep<PuzzleItemValueAnimation> holdPose1;
    private CallStep<InventoryReceiver> raiseTriggered1, raiseTriggered2, raiseTriggered3, raiseTriggered4;
    private CallStep<PuzzleItemButtonPanel> arm1;
    private HeldInputStep startSequence1;

    public UnnamedGraphA() : base("UnnamedGraphA", LevelNames.Orrery)
    {
        WireVariables();
        WireSlots();
        WireNodes();
        WireCalls();
        WireFirstSequence();
        WireSecondSequence();
        WireFurtherChains();
        WireReceivers();
        WireItems();
        WireMechanisms();
        WireViews();

        // The light beam runs between the eleventh and the twelfth scene
        // animation; its eight mirrored flags follow the first six delays.
        UpdateOrder("playSceneAnimation1", "playSceneAnimation2", "playSceneAnimation3", "playSceneAnimation4",
                    "playSceneAnimation5", "playSceneAnimation6", "playSceneAnimation7", "playSceneAnimation8",
                    "playSceneAnimation9", "playSceneAnimation10", "playSceneAnimation11", "orreryLightBeam1",
                    "playSceneAnimation12", "playSceneAnimation13", "playSceneAnimation14", "playSceneAnimation15",
                    "playSceneAnimation16", "playSceneAnimation17", "playSceneAnimation18", "playSceneAnimation19",
                    "playSceneAnimation20", "playSceneAnimation21", "playSceneAnimation22", "playSceneAnimation23",
                    "playSceneAnimation24", "playSceneAnimation25", "playSceneAnimation26", "playSceneAnimation27",
                    "playSceneAnimation28");
        PollOrder("delay1", "delay2", "delay3", "delay4", "delay5", "delay6", "orreryLightBeam1Active1",
                  "orreryLightBeam1Active2", "orreryLightBeam1Active3", "orreryLightBeam1Active4",
                  "orreryLightBeam1Active5", "orreryLightBeam1Active6", "orreryLightBeam1Active7",
                  "orreryLightBeam1Active8", "delay7", "delay8", "delay9", "delay10", "delay11", "delay12", "delay13",
                  "delay14", "delay15", "delay16");
    }

    private void WireVariables()
    {
        string1Var = Variable("string1", () => string1, v => string1 = v);
        int1Var = Variable("int1", () => int1, v => int1 = v);
        flag1Var = Variable("flag1", () => flag1, v => flag1 = v);
        flag2Var = Variable("flag2", () => flag2, v => flag2 = v);
        droppedItem1Var = Variable("droppedItem1", () => droppedItem1, v => droppedItem1 = v);
        droppedItem2Var = Variable("droppedItem2", () => droppedItem2, v => droppedItem2 = v);
        droppedItem3Var = Variable("droppedItem3", () => droppedItem3, v => droppedItem3 = v);
        droppedItem4Var = Variable("droppedItem4", () => droppedItem4, v => droppedItem4 = v);
        droppedItem5Var = Variable("droppedItem5", () => droppedItem5, v => droppedItem5 = v);
        droppedItem6Var = Variable("droppedItem6", () => droppedItem6, v => droppedItem6 = v);
        droppedItem7Var = Variable("droppedItem7", () => droppedItem7, v => droppedItem7 = v);
        droppedItem8Var = Variable("droppedItem8", () => droppedItem8, v => droppedItem8 = v);
        droppedItem9Var = Variable("droppedItem9", () => droppedItem9, v => droppedItem9 = v);
        droppedItem10Var = Variable("droppedItem10", () => droppedItem10, v => droppedItem10 = v);
        droppedItem11Var = Variable("droppedItem11", () => droppedItem11, v => droppedItem11 = v);
        droppedItem12Var = Variable("droppedItem12", () => droppedItem12, v => droppedItem12 = v);
    }

    // The calls on the game's components, and the light beam's input.
    private void WireCalls()
    {
        goToView1 = GoToView(sceneObject5, sceneObject6);
        goToView2 = GoToView(sceneObject33, sceneObject32);
        goToView3 = GoToView(sceneObject133, sceneObject134);
        goToView4 = GoToView(sceneObject136, sceneObject137);
        goToView5 = GoToView(sceneObject159, sceneObject160);
        goToView6 = GoToView(sceneObject182, sceneObject181);
        goToView7 = GoToView(sceneObject208, sceneObject183);
        goToView8 = GoToView(sceneObject209, sceneObject188);
        goToView9 = GoToView(sceneObject211, null);
        goToView10 = GoToView(sceneObject205, sceneObject206);
        transitionToView1 = TransitionToView(sceneObject210, sceneObject190, transitionToView1Component, Texts.Text3);
        playMovie1 = Call<FullScreenMoviePlayer>("sceneObject132 PlayMovie", sceneObject132, p => p.PlayMovie(string1));
        sequenceOverlayShow1 =
            Call<SequenceOverlay>("sceneObject135 Show", sceneObject135, s => s.Show(int1, 0f, 0f, 0f, 1f, 0.5f));
        sequenceOverlayShow2 = Call<SequenceOverlay>("sceneObject161 Show 1", sceneObject161, s => s.Show(1, 0f, 0f, 0f, 1f, 0.5f));
        sequenceOverlayShow3 = Call<SequenceOverlay>("sceneObject161 Show 0", sceneObject161, s => s.Show(0, 0f, 0f, 0f, 1f, 0.5f));
        setMaterial1 = Call<MaterialSwitcher>("sceneObject138 SetMaterial", sceneObject138, m => m.SetMaterial(1));
        examineItem1 =
            Call<InventoryManager>("sceneObject213 ExamineItem", sceneObject213, m => m.ExamineItem(itemComponent1.Component));
        setVisible1 = Call<VisibilityToggle>("sceneObject212 SetVisible", sceneObject212, t => t.SetVisible(true));
        holdPose1 = Call<PuzzleItemValueAnimation>("sceneObject214 HoldPose", sceneObject214, a => a.HoldPose());
        raiseTriggered1 = Call<InventoryReceiver>("sceneObject151 RaiseTriggered", sceneObject151, r => r.RaiseTriggered());
        raiseTriggered2 = Call<InventoryReceiver>("sceneObject152 RaiseTriggered", sceneObject152, r => r.RaiseTriggered());
        raiseTriggered3 = Call<InventoryReceiver>("sceneObject153 RaiseTriggered", sceneObject153, r => r.RaiseTriggered());
        raiseTriggered4 = Call<InventoryReceiver>("sceneObject154 RaiseTriggered", sceneObject154, r => r.RaiseTriggered());
        arm1 = Call<PuzzleItemButtonPanel>("sceneObject164 Arm", sceneObject164, p => p.Arm());
        startSequence1 = EnterHeld("orreryLightBeam1 StartSequence", orreryLightBeam1, g => g.StartSequence());
    }

    // --- The first sequence: the lever, the dome, the gears, the chart ------

    private void WireFirstSequence()
    {
        Flow("Triggered of sceneObject1",
             R(1, playSceneAnimation1, Then(2)),
             R(2, setPuzzleItemState1, Then(3)),
             R(3, checkpoint1));
        Flow("Triggered of sceneObject3",
             R(1, delay1, After(2)),
             R(2, goToView1, Then(3)),
             R(3, delay2, After(4)),
             R(4, playSceneAnimation2, On("Finished", 5)),
             R(5, setPuzzleItemState2, Then(6)),
             R(6, requestSave1));
        Flow("Triggered of sceneObject8", R(1, setPuzzleItemState3, Then(2)), R(2, requestSave2));
        Flow("Triggered of sceneObject10",
             R(1, playSceneAnimation3, On("Finished", 2)),
             R(2, setPuzzleItemState4, Then(3)),
             R(3, setPuzzleItemState28, Then(4)),
             R(4, requestSave3));
        Flow("ItemDropped of sceneObject14",
             R(1, Take(gameObject1, droppedItem1Var), Then(2)),
             R(2, matchComponent1, If(Socket.Matched, 3)),
             R(3, removeItem4, Then(4)),
             R(4, setVisibility1.Show, Then(5)),
             R(5, setPuzzleItemState5, Then(6)),
             R(6, setPuzzleItemState6, Then(7)),
             R(7, requestSave4));
    }

    // --- The second sequence: the bell, the meridian, the pole star and the
    // telescope -------------------------------------------------------------

    private void WireSecondSequence()
    {
        Flow("Triggered of sceneObject19",
             R(1, playSceneAnimation4, On("Finished", 2)),
             R(2, setPuzzleItemState7, Then(3)),
             R(3, requestSave5));
        Flow("Triggered of sceneObject21",
             R(1, playSceneAnimation5, On("Finished", 2)),
             R(2, playSceneAnimation6, On("Finished", 3)),
             R(3, setPuzzleItemState8, Then(4)),
             R(4, checkpoint5));
        Flow("Triggered of sceneObject25", R(1, setPuzzleItemState9, Then(2)), R(2, checkpoint6));
        Flow("ItemDropped of sceneObject27",
             R(1, Take(gameObject2, droppedItem2Var), Then(2)),
             R(2, matchComponent2, If(Socket.Matched, 3)),
             R(3, removeItem3, Then(4)),
             R(4, setVisibility2.Show, Then(5)),
             R(5, delay4, After(6)),
             R(6, goToView2, Then(7)),
             R(7, delay3, After(8)),
             R(8, setVisibility4.Show, Then(9)),
             R(9, playSceneAnimation7, On("Finished", 10)),
             R(10, setPuzzleItemState10, Then(11)),
             R(11, setPuzzleItemState29, Then(12)),
             R(12, requestSave7));
        Flow("Triggered of sceneObject34",
             R(1, delay5, After(2)),
             R(2, playSceneAnimation8, On("Finished", 3)),
             R(3, setVisibility5.Hide, Then(4)),
             R(4, setVisibility3.Show, Then(5)),
             R(5, playSceneAnimation9, Then(6), On("Finished", 8)),
             R(6, goToView10, Then(7)),
             R(7, viewPointCall4),
             R(8, setPuzzleItemState11, Then(9)),
             R(9, checkpoint7));
    }

    // --- The sun wheel and the comet ------------------------------------------

    private void WireFurtherChains()
    {
        Flow("Triggered of sceneObject51", R(1, setPuzzleItemState13, Then(2)), R(2, requestSave10));
        Flow("ItemDropped of sceneObject52",
             R(1, Take(gameObject3, droppedItem3Var), Then(2)),
             R(2, matchComponent3, If(Socket.Matched, 3)),
             R(3, removeItem2, Then(4)),
             R(4, setVisibility6.Show, Then(5)),
             R(5, setPuzzleItemState14, Then(6)),
             R(6, setVisibility8.Show, Then(7)),
             R(7, setPuzzleItemState19, Then(8)),
             R(8, requestSave11));
        Flow("Triggered of sceneObject55",
             R(1, setPuzzleItemState15, Then(2)),
             R(2, setItemRegistered15, Then(3)),
             R(3, checkpoint10));
    }

    // --- The nine sockets -----------------------------------------------------

    private void WireReceivers()
    {
        // The moon stone's socket starts the light beam.
        Flow("ItemDropped of sceneObject67",
             R(1, Take(gameObject4, droppedItem4Var), Then(2)),
             R(2, matchComponent4, If(Socket.Matched, 3)),
             R(3, removeItem1, Then(4)),
             R(4, setVisibility11.Show, Then(5)),
             R(5, setPuzzleItemState31, Then(6)),
             R(6, startSequence1));
        Flow("ItemDropped of sceneObject74",
             R(1, Take(gameObject5, droppedItem5Var), Then(2)),
             R(2, matchComponent5, If(Socket.Matched, 3)),
             R(3, removeItem5, Then(4)),
             R(4, setVisibility12.Show, Then(5)),
             R(5, playSceneAnimation13, On("Finished", 6)),
             R(6, setPuzzleItemState21, Then(7)),
             R(7, raiseTriggered1, Then(8)),
             R(8, requestSave15));
        // The sun disc's socket: the wheel turns two seconds on, which opens
        // the sun wheel itself.
        Flow("ItemDropped of sceneObject80",
             R(1, Take(gameObject6, droppedItem6Var), Then(2)),
             R(2, matchComponent6, If(Socket.Matched, 3)),
             R(3, removeItem6, Then(4)),
             R(4, setVisibility13.Show, Then(5)),
             R(5, setPuzzleItemState30, Then(6)),
             R(6, playSceneAnimation14, Then(7)),
             R(7, audioSourceControl2, Then(8)),
             R(8, delay6, After(9)),
             R(9, playSceneAnimation10, On("Finished", 10)),
             R(10, setPuzzleItemState12, Then(11)),
             R(11, checkpoint8));
        Flow("ItemDropped of sceneObject93",
             R(1, Take(gameObject7, droppedItem7Var), Then(2)),
             R(2, matchComponent7, If(Socket.Matched, 3)),
             R(3, removeItem7, Then(4)),
             R(4, setVisibility14.Show, Then(5)),
             R(5, goToView6, Then(6)),
             R(6, delay13, After(7)),
             R(7, audioSourceControl3, Then(8)),
             R(8, playSceneAnimation16, Then(9)),
             R(9, setPuzzleItemState22, Then(10)),
             R(10, viewPointCall2, Then(11)),
             R(11, checkpoint12));
        // The orbit key's socket: with a blank key, a notice and the key's
        // examination instead.
        Flow("ItemDropped of sceneObject106",
             R(1, Take(gameObject8, droppedItem8Var), Then(2)),
             R(2, matchComponent8, If(Socket.Matched, 3), If(Socket.PartlyMatched, 11)),
             R(3, removeItem8, Then(4)),
             R(4, setVisibility15.Show, Then(5)),
             R(5, setPuzzleItemState23, Then(6)),
             R(6, delay7, After(7, 8, 9, 10)),
             R(7, playSceneAnimation17, On("Finished", 12)),
             R(8, playSceneAnimation22),
             R(9, playSceneAnimation23),
             R(10, playSceneAnimation24),
             R(11, delayedCall2, On("Out", 14)),
             R(12, setPuzzleItemState24, Then(13)),
             R(13, checkpoint13),
             R(14, examineItem1));
        Flow("ItemDropped of sceneObject111",
             R(1, Take(gameObject9, droppedItem9Var), Then(2)),
             R(2, matchComponent9, If(Socket.Matched, 3)),
             R(3, removeItem9, Then(4)),
             R(4, setVisibility16.Show, Then(5)),
             R(5, playSceneAnimation18, On("Finished", 6)),
             R(6, raiseTriggered2));
        Flow("ItemDropped of sceneObject116",
             R(1, Take(gameObject10, droppedItem10Var), Then(2)),
             R(2, matchComponent10, If(Socket.Matched, 3)),
             R(3, removeItem10, Then(4)),
             R(4, setVisibility17.Show, Then(5)),
             R(5, playSceneAnimation19, On("Finished", 6)),
             R(6, raiseTriggered3));
        Flow("ItemDropped of sceneObject119",
             R(1, Take(gameObject11, droppedItem11Var), Then(2)),
             R(2, matchComponent11, If(Socket.Matched, 3)),
             R(3, removeItem11, Then(4)),
             R(4, setVisibility18.Show, Then(5)),
             R(5, playSceneAnimation20, On("Finished", 6)),
             R(6, raiseTriggered4));
        // The moon window: its material switches with the movie.
        Flow("ItemDropped of sceneObject127",
             R(1, Take(gameObject12, droppedItem12Var), Then(2)),
             R(2, matchComponent12, If(Socket.Matched, 3)),
             R(3, removeItem12, Then(4)),
             R(4, setVisibility19.Show, Then(5)),
             R(5, setPuzzleItemState26, Then(6)),
             R(6, setItemRegistered6, Then(7)),
             R(7, viewPointCall1, Then(8)),
             R(8, checkpoint3));
        // The light beam's event: its flag for the panel's view.
        Flow("GraphEvent of orreryLightBeam1", R(1, setBool1.True, Then(2)), R(2, setItemRegistered14));
        OnGraphEvent(orreryLightBeam1, "GraphEvent of orreryLightBeam1");
    }

    // --- The items that register their sockets and carry the keys -----------

    private void WireItems()
    {
        Flow("Triggered of sceneObject64", R(1, setItemRegistered3, Then(2)), R(2, requestSave8));
        Flow("Triggered of sceneObject98", R(1, setItemRegistered4, Then(2)), R(2, requestSave14));
        Flow("Triggered of sceneObject142", R(1, setItemRegistered5, Then(2)), R(2, requestSave6));
        Flow("Triggered of sceneObject146", R(1, setItemRegistered7, Then(2)), R(2, requestSave9));
        Flow("Triggered of sceneObject156",
             R(1, removeItem13, Then(2)),
             R(2, setItemRegistered1, Then(3)),
             R(3, checkpoint2));
        Flow("Triggered of sceneObject165", R(1, setItemRegistered8, Then(2)), R(2, requestSave17));
        Flow("Triggered of sceneObject169", R(1, setItemRegistered9, Then(2)), R(2, requestSave17));
        Flow("Triggered of sceneObject170", R(1, setItemRegistered10, Then(2)), R(2, requestSave17));
        Flow("Triggered of sceneObject172", R(1, setItemRegistered11));
        Flow("Triggered of sceneObject201", R(1, setBool2.True));
        Flow("Triggered of sceneObject89",
             R(1, playSceneAnimation15, Then(2)),
             R(2, setComponentValue1, Then(3)),
             R(3, setItemRegistered12, Then(4)),
             R(4, requestSave13));
        Flow("Triggered of sceneObject99", R(1, setComponentValue2));
        Flow("Untriggered of sceneObject99", R(1, setComponentValue3));
        // The ring key: the cover slides back, then the crank holds its pose.
        Flow("Triggered of sceneObject88",
             R(1, setPuzzleItemState17, Then(2)),
             R(2, setPuzzleItemState18, Then(3)),
             R(3, playSceneAnimation11, On("Finished", 4)),
             R(4, holdPose1, Then(5)),
             R(5, setVisibility9.Hide, Then(6)),
             R(6, setItemRegistered2, Then(7)),
             R(7, requestSave12));
    }

    // --- The five mechanisms, the last of which restarts the story ----------

    private void WireMechanisms()
    {
        Flow("Triggered of sceneObject57",
             R(1, setVisibility7.Show, Then(2)),
             R(2, setPuzzleItemState16, Then(3)),
             R(3, setVisibility10.Hide, Then(4)),
             R(4, setPuzzleItemState27, Then(5)),
             R(5, checkpoint11));
        Flow("Triggered of sceneObject71",
             R(1, playSceneAnimation12, On("Finished", 2)),
             R(2, setPuzzleItemState20, Then(3)),
             R(3, checkpoint9));
        Flow("Triggered of sceneObject123",
             R(1, delay16, After(2)),
             R(2, goToView7, Then(3)),
             R(3, delay10, After(4)),
             R(4, playSceneAnimation21, On("Finished", 5)),
             R(5, setPuzzleItemState25, Then(6)),
             R(6, checkpoint14));
        Flow("Triggered of sceneObject155",
             R(1, delay11, After(2)),
             R(2, goToView8, Then(3)),
             R(3, delay12, After(4)),
             R(4, playSceneAnimation25, On("Finished", 5)),
             R(5, playSceneAnimation26, On("Finished", 6)),
             R(6, setPuzzleItemState32, Then(7)),
             R(7, viewPointCall3, Then(8)),
             R(8, requestSave16));
        // The finale: the camera's sweep and the stars, the great wheel
        // backwards; two seconds on the grand orrery turns, and two seconds
        // after it the story restarts.
        Flow("Triggered of sceneObject187",
             R(1, transitionToView1, Then(2)),
             R(2, setVisibility20.Show, Then(3)),
             R(3, setVisibility21.Hide, Then(4)),
             R(4, delay14, After(5, 6)),
             R(5, playSceneAnimation27, On("Finished", 7)),
             R(6, audioSourceControl6),
             R(7, delay15, After(8)),
             R(8, viewManagerReset1),
             R(9, playSceneAnimation28));
    }

    // --- The views: the movie, the pictures, the notices and the flag -------

    private void WireViews()
    {
        Flow("Entered of sceneObject158",
             R(1, delay8, After(2)),
             R(2, gogglesState1, If(Socket.On, 3), If(Socket.Off, 4)),
             R(3, playMovie1),
             R(4, sequenceOverlayShow1, Then(5)),
             R(5, audioSourceControl1));
        Flow("Elapsed of sceneObject132",
             R(1, goToView3, Then(2)),
             R(2, modifyString1, Then(3)),
             R(3, setInt1, Then(4)),
             R(4, setMaterial1, Then(5)),
             R(5, checkpoint4));
        Flow("Finished of sceneObject135", R(1, goToView4));
        Flow("Entered of sceneObject162",
             R(1, delay9, After(2)),
             R(2, boolBranch1, If(Socket.True, 3), If(Socket.False, 8)),
             R(3, audioSourceControl5, Then(4)),
             R(4, sequenceOverlayShow2, Then(5)),
             R(5, arm1, Then(6)),
             R(6, setItemRegistered13, Then(7)),
             R(7, checkpoint15),
             R(8, audioSourceControl4, Then(9)),
             R(9, sequenceOverlayShow3));
        Flow("Finished of sceneObject161", R(1, goToView5));
        // The four notice views share one delayed call and its answer.
        Flow("Entered of sceneObject197", R(1, delayedCall1));
        Flow("Entered of sceneObject198", R(1, delayedCall1));
        Flow("Entered of sceneObject199", R(1, delayedCall1));
        Flow("Entered of sceneObject200", R(1, delayedCall1));
        delayedCall1.On("Out", "Out of delayedCall1");
        Flow("Out of delayedCall1", R(1, goToView9));
        Flow("Entered of sceneObject207", R(1, boolBranch2, If(Socket.True, 2)), R(2, setVisible1));
    }
}

// The orrery scene graph's host, with the graph's four variables as its own
// properties.
