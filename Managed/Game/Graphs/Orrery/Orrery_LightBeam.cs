using System;
using OrdelEngine;

// The orrery's light beam: its input StartSequence raises the beam (post,
// lantern, post back, the camera to the beam, the spindle, the filament and
// the ray) and opens its shutter; the shutter opens the iris and its catch;
// the prism and the focus crystal go into their holders (the focus turns the
// drum, tilts the mirror and shows the release); the release switches the
// goggles off, winds the spring and sweeps the camera, raising the graph's
// event. Seven named custom events reach it through two listeners on the
// registry's object: cascades of wheels, the timer's start, the lamp's arm
// and halo, the hatch, and the horn that brings out Mars's pin (which shuts
// the hatch again). It holds the timer and never registers its node events.
// Its texts are in Orrery_LightBeamTables.cs.
public partial class Orrery_LightBeam : GraphFrame
{
    public const string Stamp = "1.4.0";

    public class LogicEventArgs : EventArgs
    {
    }

    public bool flag1;
    public readonly Orrery_Timer timer;
    private string customEventName1 = "";
    private string customEventName2 = "";
    private GameObject customEventSender1;
    private GameObject customEventSender2;
    private GameObject dropped1;
    private GameObject dropped2;

    public Orrery_LightBeam() : base("Orrery_LightBeam", LevelNames.Orrery)
    {
        // Only the node events that continue a chain are subscribed.
        Settings.SubscribesEveryNodeEvent = false;

        // Variables.
        Var<bool> flag = Variable("flag1", () => flag1, v => flag1 = v);
        Var<string> eventName1 = Variable("customEventName1", () => customEventName1, v => customEventName1 = v);
        Var<string> eventName2 = Variable("customEventName2", () => customEventName2, v => customEventName2 = v);
        Var<GameObject> sender1 = Variable("customEventSender1", () => customEventSender1, v => customEventSender1 = v);
        Var<GameObject> sender2 = Variable("customEventSender2", () => customEventSender2, v => customEventSender2 = v);
        Var<GameObject> droppedOn1 = Variable("droppedOnReceiver1", () => dropped1, v => dropped1 = v);
        Var<GameObject> droppedOn2 = Variable("droppedOnReceiver2", () => dropped2, v => dropped2 = v);

        // Slots: each object's variables in the order of the object table,
        // then the registry's two listeners, the cameras, the audio source
        // and the dropped objects.
        Pair("puzzleItem1", Triggered("OnPuzzleItem1Triggered"));
        Slot puzzleItem1 = Pair("puzzleItem1");
        Slot sceneObject1 = Pair("sceneObject1");
        Pair("receiver1", Dropped(droppedOn1, "OnReceiver1ItemDropped", droppedOn1, "OnReceiver1ItemDroppedAlt"));
        Slot receiver1a = Pair("receiver1");
        Slot receiver1b = Pair("receiver1");
        Slot receiver1c = Pair("receiver1");
        Slot sceneObject2a = Pair("sceneObject2");
        Slot sceneObject2b = Pair("sceneObject2");
        Slot sceneObject3a = Pair("sceneObject3");
        Slot sceneObject3b = Pair("sceneObject3");
        Pair("puzzleItem2", Triggered("OnPuzzleItem2Triggered"));
        Slot puzzleItem2a = Pair("puzzleItem2");
        Slot puzzleItem2b = Pair("puzzleItem2");
        Slot puzzleItem2c = Pair("puzzleItem2");
        Slot sceneObject4a = Pair("sceneObject4");
        Slot sceneObject4b = Pair("sceneObject4");
        Pair("puzzleItem3", Triggered("OnPuzzleItem3Triggered"));
        Slot puzzleItem3 = Pair("puzzleItem3");
        Slot sceneObject5a = Pair("sceneObject5");
        Slot sceneObject5b = Pair("sceneObject5");
        Pair("keyItem1", Triggered("OnKeyItem1Triggered"));
        Slot keyItem1 = Pair("keyItem1");
        Pair("keyItem2", Triggered("OnKeyItem2Triggered"));
        Slot keyItem2 = Pair("keyItem2");
        Pair("receiver2", Dropped(droppedOn2, "OnReceiver2ItemDropped", droppedOn2, "OnReceiver2ItemDroppedAlt"));
        Slot receiver2a = Pair("receiver2");
        Slot receiver2b = Pair("receiver2");
        Slot receiver2c = Pair("receiver2");
        Slot gogglesHolder = Pair("gogglesHolder");
        Slot viewManagerHolder1 = Pair("viewManagerHolder");
        Slot viewManagerHolder2 = Pair("viewManagerHolder");
        Slot viewManagerHolder3 = Pair("viewManagerHolder");
        Slot viewManagerHolder4 = Pair("viewManagerHolder");
        Slot viewManagerHolder5 = Pair("viewManagerHolder");
        Slot view1a = Pair("view1");
        Slot view1b = Pair("view1");
        Slot view1c = Pair("view1");
        Slot view2 = Pair("view2");
        Slot hingedPart1a = Pair("hingedPart1");
        Slot hingedPart1b = Pair("hingedPart1");
        Pair("puzzleItem4", Triggered("OnPuzzleItem4Triggered"));
        Slot puzzleItem4 = Pair("puzzleItem4");
        Slot sceneObject6a = Pair("sceneObject6");
        Slot sceneObject6b = Pair("sceneObject6");
        Slot view3 = Pair("view3");
        Slot puzzleItem5 = Pair("puzzleItem5");
        Slot sceneObject7 = Pair("sceneObject7");
        Slot sceneObject8a = Pair("sceneObject8");
        Slot sceneObject8b = Pair("sceneObject8");
        Slot sceneObject9a = Pair("sceneObject9");
        Slot sceneObject9b = Pair("sceneObject9");
        Slot sceneObject10 = Pair("sceneObject10");
        Slot sceneObject11 = Pair("sceneObject11");
        Slot sceneObject12 = Pair("sceneObject12");
        Slot sceneObject13 = Pair("sceneObject13");
        Slot sceneObject14a = Pair("sceneObject14");
        Slot sceneObject14b = Pair("sceneObject14");
        Slot sceneObject15 = Pair("sceneObject15");
        Slot sceneObject16 = Pair("sceneObject16");
        Slot sceneObject17 = Pair("sceneObject17");
        Slot sceneObject18 = Pair("sceneObject18");
        Slot sceneObject19 = Pair("sceneObject19");
        Slot sceneObject20 = Pair("sceneObject20");
        Slot sceneObject21 = Pair("sceneObject21");
        Slot sceneObject22 = Pair("sceneObject22");
        Slot sceneObject23 = Pair("sceneObject23");
        Slot view4 = Pair("view4");
        Slot sceneObject24 = Pair("sceneObject24");
        Slot sceneObject25a = Pair("sceneObject25");
        Slot sceneObject25b = Pair("sceneObject25");
        Slot sceneObject26 = Pair("sceneObject26");
        Slot sceneObject27 = Pair("sceneObject27");
        Slot sceneObject28 = Pair("sceneObject28");
        Slot sceneObject29 = Pair("sceneObject29");
        Slot view5 = Pair("view5");
        Slot sceneObject30 = Pair("sceneObject30");
        MasterPair("registryObject", CustomEvent(eventName1, sender1, "CustomEvent1"));
        MasterPair("registryObject", CustomEvent(eventName2, sender2, "CustomEvent2"));
        ComponentSlot<Camera> transitionCamera1 = ComponentOf<Camera>("cameraHolder");
        ComponentSlot<Camera> transitionCamera2 = ComponentOf<Camera>("cameraHolder");
        ComponentSlot<AudioSource> audioSource1 = ComponentOf<AudioSource>("sceneObject6");
        Slot droppedObject1 = Argument("droppedObject1");
        Slot droppedObject2 = Argument("droppedObject2");

        // Nodes, in creation order, with their presets.
        SetBoolStep setBool1 = SetBool("setBool1", flag);
        VisibilityStep setVisibility1 = Visibility("setVisibility1", sceneObject1);
        RemoveStep removeItem1 = RemoveItem("removeItem1", keyItem1);
        StateStep setPuzzleItemState1 = State("setPuzzleItemState1", 2, puzzleItem1);
        MatchStep matchComponent1 = Match("matchComponent1", droppedObject1, keyItem1, "");
        VisibilityStep setVisibility2 = Visibility("setVisibility2", sceneObject2a);
        VisibilityStep setVisibility3 = Visibility("setVisibility3", receiver1a, sceneObject7);
        SceneAnimationStep playSceneAnimation1 = Play("playSceneAnimation1", Texts.ClipName1, 1f, sceneObject3a);
        StateStep setPuzzleItemState2 = State("setPuzzleItemState2", 2, puzzleItem2a);
        SceneAnimationStep playSceneAnimation2 = Play("playSceneAnimation2", Texts.ClipName1, -1f, sceneObject3b);
        VisibilityStep setVisibility4 = Visibility("setVisibility4", puzzleItem2b);
        SceneAnimationStep playSceneAnimation3 = Play("playSceneAnimation3", Texts.ClipName2, 1f, sceneObject4a);
        VisibilityStep setVisibility5 = Visibility("setVisibility5", puzzleItem3);
        StateStep setPuzzleItemState3 = State("setPuzzleItemState3", 2, puzzleItem3);
        timer = Hold("timer", new Orrery_Timer(), false);
        Mirror("timerRunning", timer, 0);
        StateStep setPuzzleItemState4 = State("setPuzzleItemState4", 2, receiver2a);
        DelayStep delay1 = Delay("delay1", 0.5f);
        DelayStep delay2 = Delay("delay2", 1.5f);
        ViewPointStep viewPointCall1 = ViewPointCall("viewPointCall1", view1b);
        DelayStep delay3 = Delay("delay3", 0.3f);
        SceneAnimationStep playSceneAnimation4 = Play("playSceneAnimation4", Texts.ClipName2, -1f, sceneObject4b);
        ViewPointOffStep viewPointSuppress1 = ViewPointSuppress("viewPointSuppress1", view1c);
        CompareTextStep compareString1 = CompareText("compareString1", eventName1, Texts.EventName1);
        CompareTextStep compareString2 = CompareText("compareString2", eventName1, Texts.EventName2);
        VisibilityStep setVisibility6 = Visibility("setVisibility6", sceneObject5a);
        CompareTextStep compareString3 = CompareText("compareString3", eventName1, Texts.EventName3);
        CompareTextStep compareString4 = CompareText("compareString4", eventName2, Texts.EventName4);
        CompareTextStep compareString5 = CompareText("compareString5", eventName2, Texts.EventName5);
        CompareTextStep compareString6 = CompareText("compareString6", eventName2, Texts.EventName6);
        StateStep setPuzzleItemState5 = State("setPuzzleItemState5", 2, puzzleItem4);
        CompareTextStep compareString7 = CompareText("compareString7", eventName2, Texts.EventName7);
        VisibilityStep setVisibility7 = Visibility("setVisibility7", sceneObject6a);
        RegisterStep setItemRegistered1 = Register("setItemRegistered1", true, receiver1b);
        StateStep setPuzzleItemState6 = State("setPuzzleItemState6", 0, receiver1c);
        CheckpointStep checkpoint1 = Checkpoint("checkpoint1", Texts.CheckpointName1);
        RequestSaveStep requestSave1 = RequestSave("requestSave1");
        CheckpointStep checkpoint2 = Checkpoint("checkpoint2", Texts.CheckpointName2);
        RequestSaveStep requestSave2 = RequestSave("requestSave2");
        RequestSaveStep requestSave3 = RequestSave("requestSave3");
        CheckpointStep checkpoint3 = Checkpoint("checkpoint3", Texts.CheckpointName3);
        RequestSaveStep requestSave4 = RequestSave("requestSave4");
        CheckpointStep checkpoint4 = Checkpoint("checkpoint4", Texts.CheckpointName4);
        StateStep setPuzzleItemState7 = State("setPuzzleItemState7", 0, receiver2b);
        StateStep setPuzzleItemState8 = State("setPuzzleItemState8", 2, puzzleItem5);
        SceneAnimationStep playSceneAnimation5 = Play("playSceneAnimation5", Texts.ClipName3, 1f, sceneObject9a);
        SceneAnimationStep playSceneAnimation6 = Play("playSceneAnimation6", Texts.ClipName4, 1f, sceneObject8a);
        VisibilityStep setVisibility8 = Visibility("setVisibility8", sceneObject5b, sceneObject10, sceneObject11);
        VisibilityStep setVisibility9 = Visibility("setVisibility9", sceneObject12, sceneObject13);
        SceneAnimationStep playSceneAnimation7 = Play("playSceneAnimation7", Texts.ClipName5, 1f, sceneObject14a);
        SceneAnimationStep playSceneAnimation8 = Play("playSceneAnimation8", Texts.ClipName5, -1f, sceneObject14b);
        SceneAnimationStep playSceneAnimation9 = Play("playSceneAnimation9", Texts.ClipName6, 1f, sceneObject15);
        SceneAnimationStep playSceneAnimation10 = Play("playSceneAnimation10", Texts.ClipName7, 1f, sceneObject16);
        SceneAnimationStep playSceneAnimation11 = Play("playSceneAnimation11", Texts.ClipName7, 1f, sceneObject17);
        SceneAnimationStep playSceneAnimation12 = Play("playSceneAnimation12", Texts.ClipName7, 1f, sceneObject18);
        SceneAnimationStep playSceneAnimation13 = Play("playSceneAnimation13", Texts.ClipName7, 1f, sceneObject19);
        SceneAnimationStep playSceneAnimation14 = Play("playSceneAnimation14", Texts.ClipName7, 1f, sceneObject20);
        SceneAnimationStep playSceneAnimation15 = Play("playSceneAnimation15", Texts.ClipName7, 1f, sceneObject21);
        VisibilityStep setVisibility10 = Visibility("setVisibility10", sceneObject22, sceneObject23, receiver2c, puzzleItem2c);
        MatchStep matchComponent2 = Match("matchComponent2", droppedObject2, keyItem2, "");
        RemoveStep removeItem2 = RemoveItem("removeItem2", keyItem2);
        DelayStep delay4 = Delay("delay4", 0.5f);
        DelayStep delay5 = Delay("delay5", 0.5f);
        SourceControlStep audioSourceControl1 = SourceControl("audioSourceControl1", audioSource1);
        SceneAnimationStep playSceneAnimation16 = Play("playSceneAnimation16", Texts.ClipName7, 1f, sceneObject24);
        string[] renderers = {Texts.ComponentTypeName1};
        RendererVisibilityStep setRendererVisibility1 = RendererVisibility("setRendererVisibility1", renderers, sceneObject25a);
        RendererVisibilityStep setRendererVisibility2 = RendererVisibility("setRendererVisibility2", renderers, sceneObject25b);
        SceneAnimationStep playSceneAnimation17 = Play("playSceneAnimation17", Texts.ClipName8, 1f, sceneObject2b);
        SceneAnimationStep playSceneAnimation18 = Play("playSceneAnimation18", Texts.ClipName7, 1f, sceneObject26);
        SceneAnimationStep playSceneAnimation19 = Play("playSceneAnimation19", Texts.ClipName7, 1f, sceneObject28);
        SceneAnimationStep playSceneAnimation20 = Play("playSceneAnimation20", Texts.ClipName7, 1f, sceneObject27);
        SceneAnimationStep playSceneAnimation21 = Play("playSceneAnimation21", Texts.ClipName7, 1f, sceneObject29);
        SceneAnimationStep playSceneAnimation22 =
            SceneAnimation("playSceneAnimation22", Texts.ClipName9, 1f, 0, true, false, sceneObject6b);
        DelayStep delay6 = Delay("delay6", 0.01f);
        SceneAnimationStep playSceneAnimation23 = Play("playSceneAnimation23", Texts.ClipName10, 1f, sceneObject8b);
        SceneAnimationStep playSceneAnimation24 = Play("playSceneAnimation24", Texts.ClipName10, 1f, sceneObject9b);
        DelayStep delay7 = Delay("delay7", 1.0f);
        SceneAnimationStep playSceneAnimation25 = Play("playSceneAnimation25", Texts.ClipName7, 1f, sceneObject30);
        GraphEventStep raise = RaiseGraphEvent("graph event", DeclaredEvent);

        // The calls on the game's components, and the timer's input.
        CallStep<ViewManager> goToView1 = GoToView(viewManagerHolder1, view1a);
        CallStep<ViewManager> transitionToView2 =
            TransitionToView(viewManagerHolder2, view2, transitionCamera1, Texts.TransitionClip1);
        CallStep<ViewManager> transitionToView3 =
            TransitionToView(viewManagerHolder3, view3, transitionCamera2, Texts.TransitionClip2);
        CallStep<ViewManager> goToView4 = GoToView(viewManagerHolder4, view4);
        CallStep<ViewManager> goToView5 = GoToView(viewManagerHolder5, view5);
        CallStep<Goggles> switchGogglesOff = Call<Goggles>("gogglesHolder SwitchOff", gogglesHolder, g => g.SwitchOff());
        CallStep<HingedPart> returnHinge = Call<HingedPart>("hingedPart1 Return", hingedPart1a, h => h.Return());
        CallStep<HingedPart> beginHinge = Call<HingedPart>("hingedPart1 Begin", hingedPart1b, h => h.Begin());
        HeldInputStep startTimer = EnterHeld("timer StartTimer", timer, t => t.StartTimer());

        // Flows: the puzzle items' and the receivers' chains.
        Flow("OnPuzzleItem1Triggered",
             R(1, setRendererVisibility2.Hide),
             R(2, setVisibility1.Show),
             R(3, goToView1),
             R(4, delay2, After(5)),
             R(5, playSceneAnimation3, Then(6, 7, 8, 9)),
             R(6, setVisibility5.Show),
             R(7, setPuzzleItemState3),
             R(8, viewPointCall1),
             R(9, checkpoint2));
        Flow("OnReceiver1ItemDropped",
             R(1, Take(droppedObject1, droppedOn1)),
             R(2, matchComponent1, If(Socket.Matched, 3, 4, 5, 6, 7)),
             R(3, removeItem1),
             R(4, setVisibility3.Show),
             R(5, transitionToView2),
             R(6, setPuzzleItemState6),
             R(7, setPuzzleItemState8));
        Flow("OnReceiver1ItemDroppedAlt", R(1, Take(droppedObject1, droppedOn1)));
        Flow("OnPuzzleItem2Triggered",
             R(1, delay1, After(2)),
             R(2, switchGogglesOff, Then(3)),
             R(3, playSceneAnimation25, On("Finished", 4)),
             R(4, playSceneAnimation2, On("Finished", 5)),
             R(5, setVisibility4.Hide, Then(6, 7)),
             R(6, transitionToView3),
             R(7, raise));
        Flow("OnKeyItem2Triggered", R(1, setPuzzleItemState4), R(2, requestSave3));
        Flow("OnPuzzleItem3Triggered",
             R(1, delay3, After(2)),
             R(2, playSceneAnimation4, On("Finished", 3)),
             R(3, viewPointSuppress1, Then(4)),
             R(4, requestSave2));
        Flow("OnKeyItem1Triggered", R(1, setItemRegistered1), R(2, requestSave1));
        Flow("OnPuzzleItem4Triggered", R(1, returnHinge), R(2, requestSave4));
        Flow("OnReceiver2ItemDropped",
             R(1, Take(droppedObject2, droppedOn2)),
             R(2, matchComponent2, If(Socket.Matched, 3, 4)),
             R(3, removeItem2),
             R(4, setVisibility10.Show, On("Event1", 5)),
             R(5, playSceneAnimation13, Then(6), On("Finished", 8)),
             R(6, delay5, After(7)),
             R(7, goToView4),
             R(8, delay4, After(9)),
             R(9, playSceneAnimation1, Then(10, 11, 12)),
             R(10, setPuzzleItemState2),
             R(11, setPuzzleItemState7),
             R(12, checkpoint3));
        Flow("OnReceiver2ItemDroppedAlt", R(1, Take(droppedObject2, droppedOn2)));

        // The custom events' chains: each listener's comparisons all run, in
        // order, each branch when its name is the event's.
        Flow("CustomEvent1",
             R(1, compareString1, If(Socket.Same, "Branch 1a")),
             R(2, compareString2, If(Socket.Same, "Branch 1b")),
             R(3, compareString3, If(Socket.Same, "Branch 1c")));
        Flow("CustomEvent2",
             R(1, compareString6, If(Socket.Same, "Branch 2a")),
             R(2, compareString5, If(Socket.Same, "Branch 2b")),
             R(3, compareString4, If(Socket.Same, "Branch 2c")),
             R(4, compareString7, If(Socket.Same, "Branch 2d")));
        Flow("Branch 1a",
             R(1, playSceneAnimation10, On("Finished", 2)),
             R(2, playSceneAnimation11, On("Finished", 3)),
             R(3, playSceneAnimation12, On("Finished", 4)),
             R(4, playSceneAnimation18, On("Finished", 5)),
             R(5, playSceneAnimation19, On("Finished", 6)),
             R(6, playSceneAnimation20));
        Flow("Branch 1b", R(1, startTimer));
        Flow("Branch 1c", R(1, playSceneAnimation24, On("Finished", 2)), R(2, setVisibility6.Show));
        Flow("Branch 2a",
             R(1, playSceneAnimation14, On("Finished", 2)),
             R(2, playSceneAnimation15, On("Finished", 3)),
             R(3, playSceneAnimation21));
        Flow("Branch 2b", R(1, beginHinge));
        Flow("Branch 2c",
             R(1, playSceneAnimation23, On("Finished", 2)),
             R(2, playSceneAnimation5, Then(3)),
             R(3, playSceneAnimation6, On("Finished", 4)),
             R(4, setVisibility8.Hide, Then(5)),
             R(5, setVisibility9.Show));
        Flow("Branch 2d",
             R(1, playSceneAnimation22, Then(2)),
             R(2, audioSourceControl1, Then(3)),
             R(3, delay6, After(4)),
             R(4, setVisibility7.Show, Then(5, 6)),
             R(5, setPuzzleItemState5),
             R(6, checkpoint4));

        // The beam sequence, the graph's input.
        Flow("StartSequence",
             R(1, playSceneAnimation7, On("Finished", 2)),
             R(2, playSceneAnimation9, On("Finished", 3)),
             R(3, playSceneAnimation8, On("Finished", 4)),
             R(4, setBool1.True, Then(5)),
             R(5, goToView5, Then(6)),
             R(6, delay7, After(7)),
             R(7, playSceneAnimation16, Then(8, 9)),
             R(8, setRendererVisibility1.Show),
             R(9, setVisibility2.Show, Then(10)),
             R(10, playSceneAnimation17, On("Finished", 11)),
             R(11, setPuzzleItemState1, Then(12)),
             R(12, checkpoint1));
    }

    // A scene animation as most of the beam plays it: wrap mode 0, the
    // default clip first, the input held while it plays.
    private SceneAnimationStep Play(string label, string clip, float speed, Slot target)
    {
        return SceneAnimation(label, clip, speed, 0, true, true, target);
    }

    // The input: the beam sequence.
    public void StartSequence()
    {
        Input("StartSequence");
    }

}
