using System;
using OrdelEngine;

// The orrery scene graph's tables: its texts, its slots in the order the
// hook pass takes them, and its nodes with their presets, in creation order.
public partial class UnnamedGraphA
{
    public static class Texts
    {
        public const string ClipName1 = "Lever Throw";
        public const string ClipName2 = "Shutter Open";
        public const string ClipName3 = "Gears Turn";
        public const string ClipName4 = "Bell Ring";
        public const string ClipName5 = "Meridian Swing";
        public const string ClipName6 = "Meridian Turn";
        public const string ClipName7 = "Telescope Raise";
        public const string ClipName8 = "Telescope Extend";
        public const string ClipName9 = "Sun Turn";
        public const string ClipName10 = "Cover Slide";
        public const string ClipName11 = "Moon Swing";
        public const string ClipName12 = "Phase Turn";
        public const string ClipName13 = "Socket Close";
        public const string ClipName14 = "Ring Dial Turn";
        public const string ClipName15 = "Great Wheel Turn";
        public const string ClipName16 = "Orbit Gate Open";
        public const string ClipName17 = "Saturn Swing";
        public const string ClipName18 = "Jupiter Swing";
        public const string ClipName19 = "Uranus Swing";
        public const string ClipName20 = "Panel Door Open";
        public const string ClipName21 = "Orbit Gear Turn";
        public const string ClipName22 = "Orbit Gear Spin";
        public const string ClipName23 = "Orbit Gear Roll";
        public const string ClipName24 = "Crown Wheel Turn";
        public const string ClipName25 = "Crown Gear Turn";
        public const string ClipName26 = "Grand Orrery Turn";
        public const string CheckpointName1 = "orrery wound";
        public const string CheckpointName2 = "star chart";
        public const string CheckpointName3 = "movie watched";
        public const string CheckpointName4 = "meridian turned";
        public const string CheckpointName5 = "mercury cradled";
        public const string CheckpointName6 = "telescope raised";
        public const string CheckpointName7 = "sun wheel turned";
        public const string CheckpointName8 = "moon risen";
        public const string CheckpointName9 = "comet wound";
        public const string CheckpointName10 = "ring key freed";
        public const string CheckpointName11 = "ring locked";
        public const string CheckpointName12 = "orbit opened";
        public const string CheckpointName13 = "panel solved";
        public const string CheckpointName14 = "panel armed";
        public const string ItemName1 = "orbit notch";
        public const string ItemName2 = "blank";
        public const string CallName1 = "notice orrery view";
        public const string CallName2 = "notice orbit key blank";
        public const string Text1 = "Movies/OrreryDawn.ogv";
        public const string Text2 = "Movies/OrreryDusk.ogv";
        public const string Text3 = "Finale Sweep";
    }

    private Slot sceneObject1, sceneObject2, sceneObject4, sceneObject5, sceneObject6, sceneObject7, sceneObject9,
        sceneObject11, sceneObject12, sceneObject13, sceneObject15, sceneObject16, sceneObject17, sceneObject18,
        sceneObject20, sceneObject22, sceneObject23, sceneObject24, sceneObject26, sceneObject28, sceneObject29,
        sceneObject30, sceneObject31, sceneObject32, sceneObject33, sceneObject35, sceneObject36, sceneObject37,
        sceneObject38, sceneObject39, sceneObject40, sceneObject41, sceneObject42, sceneObject43, sceneObject44,
        sceneObject45, sceneObject46, sceneObject47, sceneObject48, sceneObject49, sceneObject50, sceneObject53,
        sceneObject54, sceneObject56, sceneObject58, sceneObject59, sceneObject60, sceneObject61, sceneObject62,
        sceneObject63, sceneObject65, sceneObject66, sceneObject68, sceneObject69, sceneObject70, sceneObject72,
        sceneObject73, sceneObject75, sceneObject76, sceneObject77, sceneObject78, sceneObject79, sceneObject81,
        sceneObject82, sceneObject83, sceneObject84, sceneObject85, sceneObject86, sceneObject87, sceneObject88,
        sceneObject90, sceneObject91, sceneObject92, sceneObject94, sceneObject95, sceneObject96, sceneObject97,
        sceneObject100, sceneObject101, sceneObject102, sceneObject103, sceneObject104, sceneObject105,
        sceneObject107, sceneObject108, sceneObject109, sceneObject110, sceneObject112, sceneObject113,
        sceneObject114, sceneObject115, sceneObject117, sceneObject118, sceneObject120, sceneObject121,
        sceneObject122, sceneObject124, sceneObject125, sceneObject126, sceneObject128, sceneObject129,
        sceneObject130, sceneObject131, sceneObject132, sceneObject133, sceneObject134, sceneObject135,
        sceneObject136, sceneObject137, sceneObject138, sceneObject139, sceneObject140, sceneObject141,
        sceneObject143, sceneObject144, sceneObject145, sceneObject147, sceneObject148, sceneObject149,
        sceneObject150, sceneObject151, sceneObject152, sceneObject153, sceneObject154, sceneObject157,
        sceneObject159, sceneObject160, sceneObject161, sceneObject163, sceneObject164, sceneObject166,
        sceneObject167, sceneObject168, sceneObject171, sceneObject173, sceneObject174, sceneObject175,
        sceneObject176, sceneObject177, sceneObject178, sceneObject179, sceneObject180, sceneObject181,
        sceneObject182, sceneObject183, sceneObject184, sceneObject185, sceneObject186, sceneObject188,
        sceneObject189, sceneObject190, sceneObject191, sceneObject192, sceneObject193, sceneObject194,
        sceneObject195, sceneObject196, sceneObject202, sceneObject203, sceneObject204, sceneObject205,
        sceneObject206;
    private Slot sceneObject208, sceneObject209, sceneObject210, sceneObject211, sceneObject212, sceneObject213,
        sceneObject214;
    private Slot gameObject1, gameObject2, gameObject3, gameObject4, gameObject5, gameObject6, gameObject7,
        gameObject8, gameObject9, gameObject10, gameObject11, gameObject12;
    private ComponentSlot<AudioSource> audioSource1, audioSource2, audioSource3, audioSource4, audioSource5,
        audioSource6;
    private ComponentSlot<InventoryItem> itemComponent1;
    private ComponentSlot<Camera> transitionToView1Component;
    private SceneAnimationStep playSceneAnimation1, playSceneAnimation2, playSceneAnimation3, playSceneAnimation4,
        playSceneAnimation5, playSceneAnimation6, playSceneAnimation7, playSceneAnimation8, playSceneAnimation9,
        playSceneAnimation10, playSceneAnimation11, playSceneAnimation12, playSceneAnimation13, playSceneAnimation14,
        playSceneAnimation15, playSceneAnimation16, playSceneAnimation17, playSceneAnimation18, playSceneAnimation19,
        playSceneAnimation20, playSceneAnimation21, playSceneAnimation22, playSceneAnimation23, playSceneAnimation24,
        playSceneAnimation25, playSceneAnimation26, playSceneAnimation27, playSceneAnimation28;
    private StateStep setPuzzleItemState1, setPuzzleItemState2, setPuzzleItemState3, setPuzzleItemState4,
        setPuzzleItemState5, setPuzzleItemState6, setPuzzleItemState7, setPuzzleItemState8, setPuzzleItemState9,
        setPuzzleItemState10, setPuzzleItemState11, setPuzzleItemState12, setPuzzleItemState13, setPuzzleItemState14,
        setPuzzleItemState15, setPuzzleItemState16, setPuzzleItemState17, setPuzzleItemState18, setPuzzleItemState19,
        setPuzzleItemState20, setPuzzleItemState21, setPuzzleItemState22, setPuzzleItemState23, setPuzzleItemState24,
        setPuzzleItemState25, setPuzzleItemState26, setPuzzleItemState27, setPuzzleItemState28, setPuzzleItemState29,
        setPuzzleItemState30, setPuzzleItemState31, setPuzzleItemState32;
    private VisibilityStep setVisibility1, setVisibility2, setVisibility3, setVisibility4, setVisibility5,
        setVisibility6, setVisibility7, setVisibility8, setVisibility9, setVisibility10, setVisibility11,
        setVisibility12, setVisibility13, setVisibility14, setVisibility15, setVisibility16, setVisibility17,
        setVisibility18, setVisibility19, setVisibility20, setVisibility21;
    private RequestSaveStep requestSave1, requestSave2, requestSave3, requestSave4, requestSave5, requestSave6,
        requestSave7, requestSave8, requestSave9, requestSave10, requestSave11, requestSave12, requestSave13,
        requestSave14, requestSave15, requestSave16, requestSave17;
    private DelayStep delay1, delay2, delay3, delay4, delay5, delay6, delay7, delay8, delay9, delay10, delay11,
        delay12, delay13, delay14, delay15, delay16;
    private RegisterStep setItemRegistered1, setItemRegistered2, setItemRegistered3, setItemRegistered4,
        setItemRegistered5, setItemRegistered6, setItemRegistered7, setItemRegistered8, setItemRegistered9,
        setItemRegistered10, setItemRegistered11, setItemRegistered12, setItemRegistered13, setItemRegistered14,
        setItemRegistered15;
    private CheckpointStep checkpoint1, checkpoint2, checkpoint3, checkpoint4, checkpoint5, checkpoint6, checkpoint7,
        checkpoint8, checkpoint9, checkpoint10, checkpoint11, checkpoint12, checkpoint13, checkpoint14, checkpoint15;
    private RemoveStep removeItem1, removeItem2, removeItem3, removeItem4, removeItem5, removeItem6, removeItem7,
        removeItem8, removeItem9, removeItem10, removeItem11, removeItem12, removeItem13;
    private MatchStep matchComponent1, matchComponent2, matchComponent3, matchComponent4, matchComponent5,
        matchComponent6, matchComponent7, matchComponent8, matchComponent9, matchComponent10, matchComponent11,
        matchComponent12;
    private SourceControlStep audioSourceControl1, audioSourceControl2, audioSourceControl3, audioSourceControl4,
        audioSourceControl5, audioSourceControl6;
    private ViewPointStep viewPointCall1, viewPointCall2, viewPointCall3, viewPointCall4;
    private ItemNameStep setComponentValue1, setComponentValue2, setComponentValue3;
    private DelayedCallStep delayedCall1, delayedCall2;
    private SetBoolStep setBool1, setBool2;
    private BranchStep boolBranch1, boolBranch2;
    private SetIntStep setInt1;
    private ModifyStringStep modifyString1;
    private GogglesStateStep gogglesState1;
    private ViewManagerResetStep viewManagerReset1;

    private void WireSlots()
    {
        // The view-manager holders of the later view changes, the
        // transition's camera, the switched object, the inventory and the
        // value animation; then the lazily hooked flag view, the audio
        // sources, and every pair before the nodes in its order.
        sceneObject208 = Head("objectName4");
        sceneObject209 = Head("objectName4");
        sceneObject210 = Head("objectName4");
        transitionToView1Component = ComponentOf<Camera>("objectName103");
        sceneObject211 = Head("objectName4");
        sceneObject212 = Head("objectName104");
        sceneObject213 = Head("objectName105");
        sceneObject214 = Head("objectName31");
        LazyHooksHere();
        audioSource2 = ComponentOf<AudioSource>("objectName43");
        audioSource3 = ComponentOf<AudioSource>("objectName50");
        audioSource4 = ComponentOf<AudioSource>("objectName100");
        audioSource5 = ComponentOf<AudioSource>("objectName101");
        audioSource6 = ComponentOf<AudioSource>("objectName91");
        sceneObject1 = Pair("objectName1", Triggered("Triggered of sceneObject1"));
        sceneObject2 = Pair("objectName2");
        Pair("objectName2", Triggered("Triggered of sceneObject3"));
        sceneObject4 = Pair("objectName3");
        sceneObject5 = Pair("objectName4");
        sceneObject6 = Pair("objectName5");
        sceneObject7 = Pair("objectName6");
        Pair("objectName6", Triggered("Triggered of sceneObject8"));
        sceneObject9 = Pair("objectName7");
        Pair("objectName7", Triggered("Triggered of sceneObject10"));
        sceneObject11 = Pair("objectName8");
        sceneObject12 = Pair("objectName9");
        sceneObject13 = Pair("objectName10");
        Pair("objectName10", DroppedOn(14, droppedItem1Var, () => gameObject1));
        gameObject1 = Argument("gameObject1");
        sceneObject15 = Pair("objectName11");
        sceneObject16 = Pair("objectName9");
        sceneObject17 = Pair("objectName11");
        sceneObject18 = Pair("objectName10");
        Pair("objectName11", Triggered("Triggered of sceneObject19"));
        sceneObject20 = Pair("objectName12");
        Pair("objectName12", Triggered("Triggered of sceneObject21"));
        sceneObject22 = Pair("objectName13");
        sceneObject23 = Pair("objectName14");
        sceneObject24 = Pair("objectName15");
        Pair("objectName16", Triggered("Triggered of sceneObject25"));
        sceneObject26 = Pair("objectName17");
        Pair("objectName17", DroppedOn(27, droppedItem2Var, () => gameObject2));
        gameObject2 = Argument("gameObject2");
        sceneObject28 = Pair("objectName15");
        sceneObject29 = Pair("objectName17");
        sceneObject30 = Pair("objectName18");
        sceneObject31 = Pair("objectName19");
        sceneObject32 = Pair("objectName20");
        sceneObject33 = Pair("objectName4");
        Pair("objectName19", Triggered("Triggered of sceneObject34"));
        sceneObject35 = Pair("objectName18");
        sceneObject36 = Pair("objectName21");
        sceneObject37 = Pair("objectName22");
        sceneObject38 = Pair("objectName22");
        sceneObject39 = Pair("objectName23");
        sceneObject40 = Pair("objectName24");
        sceneObject41 = Pair("objectName25");
        sceneObject42 = Pair("objectName26");
        sceneObject43 = Pair("objectName27");
        sceneObject44 = Pair("objectName24");
        sceneObject45 = Pair("objectName23");
        sceneObject46 = Pair("objectName25");
        sceneObject47 = Pair("objectName27");
        sceneObject48 = Pair("objectName26");
        sceneObject49 = Pair("objectName28");
        sceneObject50 = Pair("objectName28");
        Pair("objectName28", Triggered("Triggered of sceneObject51"));
        Pair("objectName29", DroppedOn(52, droppedItem3Var, () => gameObject3));
        gameObject3 = Argument("gameObject3");
        sceneObject53 = Pair("objectName30");
        sceneObject54 = Pair("objectName31");
        Pair("objectName31", Triggered("Triggered of sceneObject55"));
        sceneObject56 = Pair("objectName32");
        Pair("objectName32", Triggered("Triggered of sceneObject57"));
        sceneObject58 = Pair("objectName32");
        sceneObject59 = Pair("objectName31");
        sceneObject60 = Pair("objectName32");
        sceneObject61 = Pair("objectName33");
        sceneObject62 = Pair("objectName33");
        sceneObject63 = Pair("objectName34");
        Pair("objectName22", Triggered("Triggered of sceneObject64"));
        sceneObject65 = Pair("objectName35");
        sceneObject66 = Pair("objectName29");
        Pair("objectName35", DroppedOn(67, droppedItem4Var, () => gameObject4));
        gameObject4 = Argument("gameObject4");
        sceneObject68 = Pair("objectName22");
        sceneObject69 = Pair("objectName35");
        sceneObject70 = Pair("objectName36");
        Pair("objectName36", Triggered("Triggered of sceneObject71"));
        sceneObject72 = Pair("objectName37");
        sceneObject73 = Pair("objectName38");
        Pair("objectName39", DroppedOn(74, droppedItem5Var, () => gameObject5));
        gameObject5 = Argument("gameObject5");
        sceneObject75 = Pair("objectName39");
        sceneObject76 = Pair("objectName38");
        sceneObject77 = Pair("objectName40");
        sceneObject78 = Pair("objectName41");
        audioSource1 = ComponentOf<AudioSource>("objectName41");
        sceneObject79 = Pair("objectName42");
        Pair("objectName43", DroppedOn(80, droppedItem6Var, () => gameObject6));
        gameObject6 = Argument("gameObject6");
        sceneObject81 = Pair("objectName44");
        sceneObject82 = Pair("objectName43");
        sceneObject83 = Pair("objectName43");
        sceneObject84 = Pair("objectName30");
        sceneObject85 = Pair("objectName45");
        sceneObject86 = Pair("objectName46");
        sceneObject87 = Pair("objectName47");
        sceneObject88 = Pair("objectName45", Triggered("Triggered of sceneObject88"));
        Pair("objectName47", Triggered("Triggered of sceneObject89"));
        sceneObject90 = Pair("objectName45");
        sceneObject91 = Pair("objectName48");
        sceneObject92 = Pair("objectName49");
        Pair("objectName48", DroppedOn(93, droppedItem7Var, () => gameObject7));
        gameObject7 = Argument("gameObject7");
        sceneObject94 = Pair("objectName45");
        sceneObject95 = Pair("objectName48");
        sceneObject96 = Pair("objectName50");
        sceneObject97 = Pair("objectName48");
        Pair("objectName51", Triggered("Triggered of sceneObject98"));
        Pair("objectName52",
                             PuzzleItemEvents("Triggered of sceneObject99", "Untriggered of sceneObject99", null));
        sceneObject100 = Pair("objectName51");
        sceneObject101 = Pair("objectName53");
        sceneObject102 = Pair("objectName54");
        sceneObject103 = Pair("objectName55");
        sceneObject104 = Pair("objectName56");
        sceneObject105 = Pair("objectName55");
        Pair("objectName55", DroppedOn(106, droppedItem8Var, () => gameObject8));
        gameObject8 = Argument("gameObject8");
        sceneObject107 = Pair("objectName51");
        itemComponent1 = ComponentOf<InventoryItem>("objectName51");
        sceneObject108 = Pair("objectName55");
        sceneObject109 = Pair("objectName57");
        sceneObject110 = Pair("objectName57");
        Pair("objectName58", DroppedOn(111, droppedItem9Var, () => gameObject9));
        gameObject9 = Argument("gameObject9");
        sceneObject112 = Pair("objectName59");
        sceneObject113 = Pair("objectName58");
        sceneObject114 = Pair("objectName60");
        sceneObject115 = Pair("objectName61");
        Pair("objectName62", DroppedOn(116, droppedItem10Var, () => gameObject10));
        gameObject10 = Argument("gameObject10");
        sceneObject117 = Pair("objectName62");
        sceneObject118 = Pair("objectName63");
        Pair("objectName64", DroppedOn(119, droppedItem11Var, () => gameObject11));
        gameObject11 = Argument("gameObject11");
        sceneObject120 = Pair("objectName65");
        sceneObject121 = Pair("objectName64");
        sceneObject122 = Pair("objectName66");
        Pair("objectName67", Triggered("Triggered of sceneObject123"));
        sceneObject124 = Pair("objectName68");
        sceneObject125 = Pair("objectName59");
        sceneObject126 = Pair("objectName69");
        Pair("objectName69", DroppedOn(127, droppedItem12Var, () => gameObject12));
        gameObject12 = Argument("gameObject12");
        sceneObject128 = Pair("objectName69");
        sceneObject129 = Pair("objectName70");
        sceneObject130 = Pair("objectName69");
        sceneObject131 = Pair("objectName71");
        sceneObject132 = Pair("objectName71", MovieElapsed("Elapsed of sceneObject132"));
        sceneObject133 = Pair("objectName4");
        sceneObject134 = Pair("objectName72");
        sceneObject135 = Pair("objectName71", SequenceFinished("Finished of sceneObject135"));
        sceneObject136 = Pair("objectName4");
        sceneObject137 = Pair("objectName72");
        sceneObject138 = Pair("objectName69");
        sceneObject139 = Pair("objectName73");
        sceneObject140 = Pair("objectName73");
        sceneObject141 = Pair("objectName7");
        Pair("objectName15", Triggered("Triggered of sceneObject142"));
        sceneObject143 = Pair("objectName16");
        sceneObject144 = Pair("objectName17");
        sceneObject145 = Pair("objectName19");
        Pair("objectName44", Triggered("Triggered of sceneObject146"));
        sceneObject147 = Pair("objectName43");
        sceneObject148 = Pair("objectName17");
        sceneObject149 = Pair("objectName43");
        sceneObject150 = Pair("objectName35");
        sceneObject151 = Pair("objectName39");
        sceneObject152 = Pair("objectName58");
        sceneObject153 = Pair("objectName62");
        sceneObject154 = Pair("objectName64");
        Pair("objectName74", Triggered("Triggered of sceneObject155"));
        Pair("objectName9", Triggered("Triggered of sceneObject156"));
        sceneObject157 = Pair("objectName6");
        Pair("objectName71", ViewPointEvents("Entered of sceneObject158", null));
        sceneObject159 = Pair("objectName4");
        sceneObject160 = Pair("objectName75");
        sceneObject161 = Pair("objectName76", SequenceFinished("Finished of sceneObject161"));
        Pair("objectName76", ViewPointEvents("Entered of sceneObject162", null));
        sceneObject163 = Pair("objectName76");
        sceneObject164 = Pair("objectName67");
        Pair("objectName38", Triggered("Triggered of sceneObject165"));
        sceneObject166 = Pair("objectName39");
        sceneObject167 = Pair("objectName58");
        sceneObject168 = Pair("objectName62");
        Pair("objectName61", Triggered("Triggered of sceneObject169"));
        Pair("objectName59", Triggered("Triggered of sceneObject170"));
        sceneObject171 = Pair("objectName30");
        Pair("objectName30", Triggered("Triggered of sceneObject172"));
        sceneObject173 = Pair("objectName29");
        sceneObject174 = Pair("objectName67");
        sceneObject175 = Pair("objectName76");
        sceneObject176 = Pair("objectName31");
        sceneObject177 = Pair("objectName77");
        sceneObject178 = Pair("objectName78");
        sceneObject179 = Pair("objectName79");
        sceneObject180 = Pair("objectName80");
        sceneObject181 = Pair("objectName75");
        sceneObject182 = Pair("objectName4");
        sceneObject183 = Pair("objectName81");
        sceneObject184 = Pair("objectName82");
        sceneObject185 = Pair("objectName83");
        sceneObject186 = Pair("objectName84");
        Pair("objectName84", Triggered("Triggered of sceneObject187"));
        sceneObject188 = Pair("objectName85");
        sceneObject189 = Pair("objectName85");
        sceneObject190 = Pair("objectName86");
        sceneObject191 = Pair("objectName87");
        sceneObject192 = Pair("objectName88");
        sceneObject193 = Pair("objectName89");
        sceneObject194 = Pair("objectName90");
        sceneObject195 = Pair("objectName91");
        sceneObject196 = Pair("objectName50");
        Pair("objectName92", ViewPointEvents("Entered of sceneObject197", null));
        Pair("objectName93", ViewPointEvents("Entered of sceneObject198", null));
        Pair("objectName94", ViewPointEvents("Entered of sceneObject199", null));
        Pair("objectName95", ViewPointEvents("Entered of sceneObject200", null));
        Pair("objectName51", Triggered("Triggered of sceneObject201"));
        sceneObject202 = Pair("objectName96");
        sceneObject203 = Pair("objectName97");
        sceneObject204 = Pair("objectName98");
        sceneObject205 = Pair("objectName4");
        sceneObject206 = Pair("objectName99");
        Lazy("objectName102", ViewPointEvents("Entered of sceneObject207", null));
    }

    // A receiver's two drop events: each keeps the dropped object; the
    // second also hands it to the receiver's game-object slot, no more.
    private Hook DroppedOn(int sceneObject, Var<GameObject> dropped, Func<Slot> gameObject)
    {
        return Dropped(dropped, "ItemDropped of sceneObject" + sceneObject, dropped, gameObject);
    }

    // The nodes in creation order, each with its presets; the light beam
    // is held between the item-name nodes and the delayed calls.
    private void WireNodes()
    {
        playSceneAnimation1 = SceneAnimation("playSceneAnimation1", Texts.ClipName1, 1f, 0, true, false, sceneObject1);
        playSceneAnimation2 = SceneAnimation("playSceneAnimation2", Texts.ClipName2, 1f, 0, true, true, sceneObject4);
        playSceneAnimation3 = SceneAnimation("playSceneAnimation3", Texts.ClipName3, 1f, 0, true, true, sceneObject11);
        playSceneAnimation4 = SceneAnimation("playSceneAnimation4", Texts.ClipName4, 1f, 0, true, true, sceneObject78);
        playSceneAnimation5 = SceneAnimation("playSceneAnimation5", Texts.ClipName5, 1f, 0, true, true, sceneObject22);
        playSceneAnimation6 = SceneAnimation("playSceneAnimation6", Texts.ClipName6, 1f, 0, true, true, sceneObject23);
        playSceneAnimation7 = SceneAnimation("playSceneAnimation7", Texts.ClipName7, 1f, 0, true, true, sceneObject30);
        playSceneAnimation8 = SceneAnimation("playSceneAnimation8", Texts.ClipName7, -1f, 0, true, true, sceneObject35);
        playSceneAnimation9 = SceneAnimation("playSceneAnimation9", Texts.ClipName8, 1f, 0, true, true, sceneObject36);
        playSceneAnimation10 = SceneAnimation("playSceneAnimation10",
                                              Texts.ClipName9, 1f, 0, true, true, sceneObject49);
        playSceneAnimation11 = SceneAnimation("playSceneAnimation11",
                                              Texts.ClipName10, -1f, 0, true, true, sceneObject86);
        playSceneAnimation12 = SceneAnimation("playSceneAnimation12",
                                              Texts.ClipName11, 1f, 0, true, true, sceneObject72);
        playSceneAnimation13 = SceneAnimation("playSceneAnimation13",
                                              Texts.ClipName12, 1f, 0, true, true, sceneObject77);
        playSceneAnimation14 = SceneAnimation("playSceneAnimation14",
                                              Texts.ClipName13, -1f, 0, true, true, sceneObject83);
        playSceneAnimation15 = SceneAnimation("playSceneAnimation15",
                                              Texts.ClipName14, 1f, 0, true, true, sceneObject92);
        playSceneAnimation16 = SceneAnimation("playSceneAnimation16",
                                              Texts.ClipName15, 1f, 0, true, true, sceneObject96);
        playSceneAnimation17 = SceneAnimation("playSceneAnimation17",
                                              Texts.ClipName16, 1f, 0, true, true, sceneObject180);
        playSceneAnimation18 = SceneAnimation("playSceneAnimation18",
                                              Texts.ClipName17, 1f, 0, true, true, sceneObject114);
        playSceneAnimation19 = SceneAnimation("playSceneAnimation19",
                                              Texts.ClipName18, 1f, 0, true, true, sceneObject118);
        playSceneAnimation20 = SceneAnimation("playSceneAnimation20",
                                              Texts.ClipName19, 1f, 0, true, true, sceneObject122);
        playSceneAnimation21 = SceneAnimation("playSceneAnimation21",
                                              Texts.ClipName20, 1f, 0, true, true, sceneObject124);
        playSceneAnimation22 = SceneAnimation("playSceneAnimation22",
                                              Texts.ClipName21, 1f, 0, true, true, sceneObject177);
        playSceneAnimation23 = SceneAnimation("playSceneAnimation23",
                                              Texts.ClipName22, 1f, 0, true, true, sceneObject178);
        playSceneAnimation24 = SceneAnimation("playSceneAnimation24",
                                              Texts.ClipName23, 1f, 0, true, true, sceneObject179);
        playSceneAnimation25 = SceneAnimation("playSceneAnimation25",
                                              Texts.ClipName24, 1f, 0, true, true, sceneObject184);
        playSceneAnimation26 = SceneAnimation("playSceneAnimation26",
                                              Texts.ClipName25, 1f, 0, true, true, sceneObject185);
        playSceneAnimation27 = SceneAnimation("playSceneAnimation27",
                                              Texts.ClipName26, 0.5f, 0, true, true, sceneObject195);
        playSceneAnimation28 = SceneAnimation("playSceneAnimation28",
                                              Texts.ClipName15, -10f, 0, true, true, sceneObject196);
        setPuzzleItemState1 = State("setPuzzleItemState1", 2, sceneObject2);
        setPuzzleItemState2 = State("setPuzzleItemState2", 2, sceneObject7, sceneObject202);
        setPuzzleItemState3 = State("setPuzzleItemState3", 2, sceneObject9);
        setPuzzleItemState4 = State("setPuzzleItemState4", 2, sceneObject12);
        setPuzzleItemState5 = State("setPuzzleItemState5", 2, sceneObject17);
        setPuzzleItemState6 = State("setPuzzleItemState6", 0, sceneObject18);
        setPuzzleItemState7 = State("setPuzzleItemState7", 2, sceneObject20);
        setPuzzleItemState8 = State("setPuzzleItemState8", 2, sceneObject24, sceneObject126);
        setPuzzleItemState9 = State("setPuzzleItemState9", 2, sceneObject26);
        setPuzzleItemState10 = State("setPuzzleItemState10", 2, sceneObject31);
        setPuzzleItemState11 = State("setPuzzleItemState11", 2, sceneObject37, sceneObject204);
        setPuzzleItemState12 = State("setPuzzleItemState12", 2, sceneObject50);
        setPuzzleItemState13 = State("setPuzzleItemState13", 2, sceneObject70, sceneObject79);
        setPuzzleItemState14 = State("setPuzzleItemState14", 2, sceneObject54);
        setPuzzleItemState15 = State("setPuzzleItemState15", 2, sceneObject56, sceneObject139);
        setPuzzleItemState16 = State("setPuzzleItemState16", 2, sceneObject85);
        setPuzzleItemState17 = State("setPuzzleItemState17", 0, sceneObject88);
        setPuzzleItemState18 = State("setPuzzleItemState18", 1, sceneObject59);
        setPuzzleItemState19 = State("setPuzzleItemState19", 0, sceneObject66);
        setPuzzleItemState20 = State("setPuzzleItemState20", 2, sceneObject73);
        setPuzzleItemState21 = State("setPuzzleItemState21", 2, sceneObject84);
        setPuzzleItemState22 = State("setPuzzleItemState22", 0, sceneObject97);
        setPuzzleItemState23 = State("setPuzzleItemState23", 0, sceneObject108);
        setPuzzleItemState24 = State("setPuzzleItemState24", 2, sceneObject110);
        setPuzzleItemState25 = State("setPuzzleItemState25", 2, sceneObject125, sceneObject203);
        setPuzzleItemState26 = State("setPuzzleItemState26", 0, sceneObject130);
        setPuzzleItemState27 = State("setPuzzleItemState27", 0, sceneObject140);
        setPuzzleItemState28 = State("setPuzzleItemState28", 0, sceneObject141);
        setPuzzleItemState29 = State("setPuzzleItemState29", 0, sceneObject148);
        setPuzzleItemState30 = State("setPuzzleItemState30", 0, sceneObject149);
        setPuzzleItemState31 = State("setPuzzleItemState31", 0, sceneObject150);
        setPuzzleItemState32 = State("setPuzzleItemState32", 2, sceneObject186);
        setVisibility1 = Visibility("setVisibility1", sceneObject15);
        setVisibility2 = Visibility("setVisibility2", sceneObject29);
        setVisibility3 = Visibility("setVisibility3", sceneObject38);
        setVisibility4 = Visibility("setVisibility4",
                                    sceneObject39, sceneObject40, sceneObject41, sceneObject43, sceneObject42);
        setVisibility5 = Visibility("setVisibility5",
                                    sceneObject45, sceneObject44, sceneObject46, sceneObject47, sceneObject48);
        setVisibility6 = Visibility("setVisibility6", sceneObject54);
        setVisibility7 = Visibility("setVisibility7", sceneObject62, sceneObject85);
        setVisibility8 = Visibility("setVisibility8", sceneObject58);
        setVisibility9 = Visibility("setVisibility9", sceneObject61, sceneObject60);
        setVisibility10 = Visibility("setVisibility10", sceneObject63);
        setVisibility11 = Visibility("setVisibility11", sceneObject69);
        setVisibility12 = Visibility("setVisibility12", sceneObject75, sceneObject171);
        setVisibility13 = Visibility("setVisibility13", sceneObject82);
        setVisibility14 = Visibility("setVisibility14", sceneObject95);
        setVisibility15 = Visibility("setVisibility15",
                                     sceneObject101, sceneObject102, sceneObject104, sceneObject103, sceneObject109);
        setVisibility16 = Visibility("setVisibility16", sceneObject113);
        setVisibility17 = Visibility("setVisibility17", sceneObject117);
        setVisibility18 = Visibility("setVisibility18", sceneObject121);
        setVisibility19 = Visibility("setVisibility19", sceneObject128);
        setVisibility20 = Visibility("setVisibility20", sceneObject191, sceneObject192);
        setVisibility21 = Visibility("setVisibility21", sceneObject193, sceneObject194);
        requestSave1 = RequestSave("requestSave1");
        requestSave2 = RequestSave("requestSave2");
        requestSave3 = RequestSave("requestSave3");
        requestSave4 = RequestSave("requestSave4");
        requestSave5 = RequestSave("requestSave5");
        requestSave6 = RequestSave("requestSave6");
        requestSave7 = RequestSave("requestSave7");
        requestSave8 = RequestSave("requestSave8");
        requestSave9 = RequestSave("requestSave9");
        requestSave10 = RequestSave("requestSave10");
        requestSave11 = RequestSave("requestSave11");
        requestSave12 = RequestSave("requestSave12");
        requestSave13 = RequestSave("requestSave13");
        requestSave14 = RequestSave("requestSave14");
        requestSave15 = RequestSave("requestSave15");
        requestSave16 = RequestSave("requestSave16");
        requestSave17 = RequestSave("requestSave17");
        delay1 = Delay("delay1", 0.3f);
        delay2 = Delay("delay2", 1f);
        delay3 = Delay("delay3", 0.8f);
        delay4 = Delay("delay4", 0.5f);
        delay5 = Delay("delay5", 0.5f);
        delay6 = Delay("delay6", 2f);
        delay7 = Delay("delay7", 0.5f);
        delay8 = Delay("delay8", 0.2f);
        delay9 = Delay("delay9", 0.2f);
        delay10 = Delay("delay10", 0.5f);
        delay11 = Delay("delay11", 0.5f);
        delay12 = Delay("delay12", 0.5f);
        delay13 = Delay("delay13", 2f);
        delay14 = Delay("delay14", 2f);
        delay15 = Delay("delay15", 2f);
        delay16 = Delay("delay16", 1f);
        setItemRegistered1 = Register("setItemRegistered1", true, sceneObject13);
        setItemRegistered2 = Register("setItemRegistered2", true, sceneObject87);
        setItemRegistered3 = Register("setItemRegistered3", true, sceneObject65);
        setItemRegistered4 = Register("setItemRegistered4", true, sceneObject105);
        setItemRegistered5 = Register("setItemRegistered5", true, sceneObject143, sceneObject144);
        setItemRegistered6 = Register("setItemRegistered6", true, sceneObject145);
        setItemRegistered7 = Register("setItemRegistered7", true, sceneObject147);
        setItemRegistered8 = Register("setItemRegistered8", true, sceneObject166);
        setItemRegistered9 = Register("setItemRegistered9", true, sceneObject168);
        setItemRegistered10 = Register("setItemRegistered10", true, sceneObject167);
        setItemRegistered11 = Register("setItemRegistered11", true, sceneObject173);
        setItemRegistered12 = Register("setItemRegistered12", true, sceneObject91);
        setItemRegistered13 = Register("setItemRegistered13", true, sceneObject174);
        setItemRegistered14 = Register("setItemRegistered14", true, sceneObject175);
        setItemRegistered15 = Register("setItemRegistered15", false, sceneObject176);
        checkpoint1 = Checkpoint("checkpoint1", Texts.CheckpointName1);
        checkpoint2 = Checkpoint("checkpoint2", Texts.CheckpointName2);
        checkpoint3 = Checkpoint("checkpoint3", Texts.CheckpointName2);
        checkpoint4 = Checkpoint("checkpoint4", Texts.CheckpointName3);
        checkpoint5 = Checkpoint("checkpoint5", Texts.CheckpointName4);
        checkpoint6 = Checkpoint("checkpoint6", Texts.CheckpointName5);
        checkpoint7 = Checkpoint("checkpoint7", Texts.CheckpointName6);
        checkpoint8 = Checkpoint("checkpoint8", Texts.CheckpointName7);
        checkpoint9 = Checkpoint("checkpoint9", Texts.CheckpointName8);
        checkpoint10 = Checkpoint("checkpoint10", Texts.CheckpointName9);
        checkpoint11 = Checkpoint("checkpoint11", Texts.CheckpointName10);
        checkpoint12 = Checkpoint("checkpoint12", Texts.CheckpointName11);
        checkpoint13 = Checkpoint("checkpoint13", Texts.CheckpointName12);
        checkpoint14 = Checkpoint("checkpoint14", Texts.CheckpointName13);
        checkpoint15 = Checkpoint("checkpoint15", Texts.CheckpointName14);
        removeItem1 = RemoveItem("removeItem1", sceneObject68);
        removeItem2 = RemoveItem("removeItem2", sceneObject53);
        removeItem3 = RemoveItem("removeItem3", sceneObject28);
        removeItem4 = RemoveItem("removeItem4", sceneObject16);
        removeItem5 = RemoveItem("removeItem5", sceneObject76);
        removeItem6 = RemoveItem("removeItem6", sceneObject81);
        removeItem7 = RemoveItem("removeItem7", sceneObject94);
        removeItem8 = RemoveItem("removeItem8", sceneObject107);
        removeItem9 = RemoveItem("removeItem9", sceneObject112);
        removeItem10 = RemoveItem("removeItem10", sceneObject115);
        removeItem11 = RemoveItem("removeItem11", sceneObject120);
        removeItem12 = RemoveItem("removeItem12", sceneObject129);
        removeItem13 = RemoveItem("removeItem13", sceneObject157);
        matchComponent1 = Match("matchComponent1", gameObject1, sceneObject16, "");
        matchComponent2 = Match("matchComponent2", gameObject2, sceneObject28, "");
        matchComponent3 = Match("matchComponent3", gameObject3, sceneObject53, "");
        matchComponent4 = Match("matchComponent4", gameObject4, sceneObject68, "");
        matchComponent5 = Match("matchComponent5", gameObject5, sceneObject76, "");
        matchComponent6 = Match("matchComponent6", gameObject6, sceneObject81, "");
        matchComponent7 = Match("matchComponent7", gameObject7, sceneObject94, Texts.ItemName1);
        matchComponent8 = Match("matchComponent8", gameObject8, sceneObject107, Texts.ItemName1);
        matchComponent9 = Match("matchComponent9", gameObject9, sceneObject112, "");
        matchComponent10 = Match("matchComponent10", gameObject10, sceneObject115, "");
        matchComponent11 = Match("matchComponent11", gameObject11, sceneObject120, "");
        matchComponent12 = Match("matchComponent12", gameObject12, sceneObject129, "");
        audioSourceControl1 = SourceControl("audioSourceControl1", audioSource1);
        audioSourceControl2 = SourceControl("audioSourceControl2", audioSource2);
        audioSourceControl3 = SourceControl("audioSourceControl3", audioSource3);
        audioSourceControl4 = SourceControl("audioSourceControl4", audioSource4);
        audioSourceControl5 = SourceControl("audioSourceControl5", audioSource5);
        audioSourceControl6 = SourceControl("audioSourceControl6", audioSource6);
        viewPointCall1 = ViewPointCall("viewPointCall1", sceneObject131);
        viewPointCall2 = ViewPointCall("viewPointCall2", sceneObject163);
        viewPointCall3 = ViewPointCall("viewPointCall3", sceneObject189);
        viewPointCall4 = ViewPointCall("viewPointCall4", sceneObject206);
        setComponentValue1 = ItemName("setComponentValue1", Texts.ItemName1, sceneObject90);
        setComponentValue2 = ItemName("setComponentValue2", Texts.ItemName1, sceneObject100);
        setComponentValue3 = ItemName("setComponentValue3", Texts.ItemName2, sceneObject100);
        orreryLightBeam1 = Hold("orreryLightBeam1", new Orrery_LightBeam(), true);
        Mirror("orreryLightBeam1Active1", orreryLightBeam1, 0);
        Mirror("orreryLightBeam1Active2", orreryLightBeam1, 1);
        Mirror("orreryLightBeam1Active3", orreryLightBeam1, 2);
        Mirror("orreryLightBeam1Active4", orreryLightBeam1, 3);
        Mirror("orreryLightBeam1Active5", orreryLightBeam1, 4);
        Mirror("orreryLightBeam1Active6", orreryLightBeam1, 5);
        Mirror("orreryLightBeam1Active7", orreryLightBeam1, 6);
        Mirror("orreryLightBeam1Active8", orreryLightBeam1, 7);
        delayedCall1 = DelayedCall("delayedCall1", Texts.CallName1, 0.5f, 0);
        delayedCall2 = DelayedCall("delayedCall2", Texts.CallName2, 0.2f, 0);
        setBool1 = SetBool("setBool1", flag1Var);
        setBool2 = SetBool("setBool2", flag2Var);
        boolBranch1 = Branch("boolBranch1", flag1Var);
        boolBranch2 = Branch("boolBranch2", flag2Var);
        setInt1 = SetInt("setInt1", 1, int1Var);
        modifyString1 = ModifyString("modifyString1", Texts.Text2, null, false, false, false, string1Var);
        gogglesState1 = GogglesState("gogglesState1");
        viewManagerReset1 = ViewManagerReset("viewManagerReset1");
    }
}
