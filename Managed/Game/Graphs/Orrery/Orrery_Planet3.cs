using System;
using OrdelEngine;

// The third planet, Earth (a traced graph): its lever turns the wheel and
// swings the orrery's arm to Earth, then opens the shell and the orbit and
// changes the views; the shell opens the blue crystal, which goes into the
// inventory; the crystal in each of two cradles closes and hides it and sets
// its flag, and the second tilts the axis and opens five items (gate A). The
// moon's catch and the switch feed gate B, which opens the tide lever; the
// tide lever opens the globe, the globe turns the drum and opens the
// northern cradle; the silver crystal there opens the moon, which goes on
// the orbit and raises the graph's event. Every chain asks for a save. Its
// texts are in Orrery_Planet3Tables.cs.
public partial class Orrery_Planet3 : GraphFrame
{
    public const string Stamp = "1.4.0";

    public class LogicEventArgs : EventArgs
    {
    }

    public bool flag1;
    public bool flag2;
    public bool flag3;
    public bool flag4;
    private GameObject lastDropped1;
    private GameObject lastDropped2;
    private GameObject lastDropped3;
    private GameObject lastDropped4;

    public Orrery_Planet3() : base("Orrery_Planet3", LevelNames.Orrery)
    {
        Var<bool> moonCaught = Variable("flag1", () => flag1, v => flag1 = v);
        Var<bool> switched = Variable("flag2", () => flag2, v => flag2 = v);
        Var<bool> westCradled = Variable("flag3", () => flag3, v => flag3 = v);
        Var<bool> eastCradled = Variable("flag4", () => flag4, v => flag4 = v);
        Var<GameObject> dropped1 = Variable("lastDropped1", () => lastDropped1, v => lastDropped1 = v);
        Var<GameObject> dropped2 = Variable("lastDropped2", () => lastDropped2, v => lastDropped2 = v);
        Var<GameObject> dropped3 = Variable("lastDropped3", () => lastDropped3, v => lastDropped3 = v);
        Var<GameObject> dropped4 = Variable("lastDropped4", () => lastDropped4, v => lastDropped4 = v);

        // Slots, in the order the hook pass and the publication take them.
        Slot sceneObject1 = Pair("sceneObject1");
        Slot puzzleItem1a = Pair("puzzleItem1", Triggered("OnPuzzleItem1Triggered"));
        Slot sceneObject2 = Pair("sceneObject2");
        Slot puzzleItem2a = Pair("puzzleItem2");
        Slot puzzleItem2b = Pair("puzzleItem2", Triggered("OnPuzzleItem2Triggered"));
        Slot keyItem1a = Pair("keyItem1");
        Slot keyItem1b = Pair("keyItem1", Triggered("OnKeyItem1Triggered"));
        Slot receiver1a = Pair("receiver1", Dropped(dropped1, "OnReceiver1ItemDropped", dropped1, "OnReceiver1ItemDroppedAlt"));
        Slot droppedObject1 = Argument("droppedObject1");
        Slot keyItem1c = Pair("keyItem1");
        Slot keyItem1d = Pair("keyItem1");
        Slot droppedObject2 = Argument("droppedObject2");
        Slot receiver2a = Pair("receiver2", Dropped(dropped2, "OnReceiver2ItemDropped", dropped2, "OnReceiver2ItemDroppedAlt"));
        Slot receiver1b = Pair("receiver1");
        Slot receiver2b = Pair("receiver2");
        Slot puzzleItem3a = Pair("puzzleItem3", Triggered("OnPuzzleItem3Triggered"));
        Slot puzzleItem4 = Pair("puzzleItem4", Triggered("OnPuzzleItem4Triggered"));
        Slot puzzleItem5a = Pair("puzzleItem5");
        Slot puzzleItem5b = Pair("puzzleItem5", Triggered("OnPuzzleItem5Triggered"));
        Slot puzzleItem6a = Pair("puzzleItem6");
        Slot puzzleItem6b = Pair("puzzleItem6", Triggered("OnPuzzleItem6Triggered"));
        Slot puzzleItem7 = Pair("puzzleItem7");
        Slot puzzleItem8 = Pair("puzzleItem8");
        Slot puzzleItem9 = Pair("puzzleItem9");
        Slot puzzleItem3b = Pair("puzzleItem3");
        Slot puzzleItem10 = Pair("puzzleItem10");
        Slot sceneObject3 = Pair("sceneObject3");
        Slot receiver3a = Pair("receiver3", Dropped(dropped3, "OnReceiver3ItemDropped", dropped3, "OnReceiver3ItemDroppedAlt"));
        Slot keyItem2 = Pair("keyItem2");
        Slot droppedObject3 = Argument("droppedObject3");
        Slot keyItem3a = Pair("keyItem3");
        Slot receiver3b = Pair("receiver3");
        Slot droppedObject4 = Argument("droppedObject4");
        Slot keyItem3b = Pair("keyItem3", Triggered("OnKeyItem3Triggered"));
        Slot receiver4a = Pair("receiver4", Dropped(dropped4, "OnReceiver4ItemDropped", dropped4, "OnReceiver4ItemDroppedAlt"));
        Slot keyItem3c = Pair("keyItem3");
        Slot receiver4b = Pair("receiver4");
        Slot receiver3c = Pair("receiver3");
        Slot receiver4c = Pair("receiver4");
        Slot puzzleItem1b = Pair("puzzleItem1");
        Slot view1 = Pair("view1");
        Slot view2 = Pair("view2");
        Slot view3 = Pair("view3");
        Slot view4 = Pair("view4");
        Slot puzzleItem6c = Pair("puzzleItem6");
        Slot sceneObject4 = Pair("sceneObject4");
        Slot sceneObject5 = Pair("sceneObject5");

        // Nodes, in creation order, with their presets.
        PickUpStep pickUpItem1 = PickUp("pickUpItem1", false, keyItem1b);
        StateStep setPuzzleItemState1 = State("setPuzzleItemState1", 0, keyItem1a);
        VisibilityStep setVisibility1 = Visibility("setVisibility1", keyItem1d);
        SceneAnimationStep playSceneAnimation1 = Play("playSceneAnimation1", Texts.ClipName1, sceneObject2);
        SceneAnimationStep playSceneAnimation2 = Play("playSceneAnimation2", Texts.ClipName2, sceneObject1);
        StateStep setPuzzleItemState2 = State("setPuzzleItemState2", 2, puzzleItem2a, receiver4c);
        StateStep setPuzzleItemState3 = State("setPuzzleItemState3", 2, keyItem1c);
        StateStep setPuzzleItemState4 = State("setPuzzleItemState4", 0, puzzleItem2b);
        MatchStep matchComponent1 = Match("matchComponent1", droppedObject1, keyItem1c, "");
        SetBoolStep setBool1 = SetBool("setBool1", westCradled);
        SetBoolStep setBool2 = SetBool("setBool2", eastCradled);
        MatchStep matchComponent2 = Match("matchComponent2", droppedObject2, keyItem1d, "");
        BranchStep boolBranch1 = Branch("boolBranch1", westCradled);
        BranchStep boolBranch2 = Branch("boolBranch2", eastCradled);
        SceneAnimationStep playSceneAnimation3 = Play("playSceneAnimation3", Texts.ClipName3, sceneObject5);
        VisibilityStep setVisibility2 = Visibility("setVisibility2", receiver1b);
        StateStep setPuzzleItemState5 = State("setPuzzleItemState5", 0, receiver1b);
        VisibilityStep setVisibility3 = Visibility("setVisibility3", receiver2b);
        StateStep setPuzzleItemState6 = State("setPuzzleItemState6", 0, receiver2b);
        SetBoolStep setBool3 = SetBool("setBool3", moonCaught);
        StateStep setPuzzleItemState7 = State("setPuzzleItemState7", 0, puzzleItem3a);
        SetBoolStep setBool4 = SetBool("setBool4", switched);
        BranchStep boolBranch3 = Branch("boolBranch3", moonCaught);
        BranchStep boolBranch4 = Branch("boolBranch4", switched);
        StateStep setPuzzleItemState8 = State("setPuzzleItemState8", 2, puzzleItem5a);
        StateStep setPuzzleItemState9 = State("setPuzzleItemState9", 0, puzzleItem5b);
        StateStep setPuzzleItemState10 = State("setPuzzleItemState10", 2, puzzleItem6a);
        StateStep setPuzzleItemState11 =
            State("setPuzzleItemState11", 2, puzzleItem7, puzzleItem9, puzzleItem8, puzzleItem3b, puzzleItem10);
        MatchStep matchComponent3 = Match("matchComponent3", droppedObject3, keyItem2, "");
        SceneAnimationStep playSceneAnimation4 = Play("playSceneAnimation4", Texts.ClipName4, sceneObject4);
        StateStep setPuzzleItemState12 = State("setPuzzleItemState12", 2, keyItem3a);
        StateStep setPuzzleItemState13 = State("setPuzzleItemState13", 0, receiver3b);
        VisibilityStep setVisibility4 = Visibility("setVisibility4", receiver4b);
        MatchStep matchComponent4 = Match("matchComponent4", droppedObject4, keyItem3a, "");
        VisibilityStep setVisibility5 = Visibility("setVisibility5", keyItem3c);
        PickUpStep pickUpItem2 = PickUp("pickUpItem2", false, keyItem3b);
        RemoveStep removeItem1 = RemoveItem("removeItem1", keyItem3c);
        StateStep setPuzzleItemState14 = State("setPuzzleItemState14", 0, keyItem3c);
        SceneAnimationStep playSceneAnimation5 = Play("playSceneAnimation5", Texts.ClipName5, sceneObject3);
        StateStep setPuzzleItemState15 = State("setPuzzleItemState15", 2, receiver3c);
        StateStep setPuzzleItemState16 = State("setPuzzleItemState16", 2, puzzleItem1b);
        AnimationStep playAnimation1 = Animation("playAnimation1", Texts.ClipName6, 1f, 0, true, puzzleItem1b);
        ViewPointStep viewPointCall1 = ViewPointCall("viewPointCall1", view1, view3, view4);
        ViewPointOffStep viewPointSuppress1 = ViewPointSuppress("viewPointSuppress1", view2);
        StateStep setPuzzleItemState17 = State("setPuzzleItemState17", 1, puzzleItem6c);
        RequestSaveStep requestSave1 = RequestSave("requestSave1");
        RequestSaveStep requestSave2 = RequestSave("requestSave2");
        RequestSaveStep requestSave3 = RequestSave("requestSave3");
        RequestSaveStep requestSave4 = RequestSave("requestSave4");
        RequestSaveStep requestSave5 = RequestSave("requestSave5");
        RequestSaveStep requestSave6 = RequestSave("requestSave6");
        RequestSaveStep requestSave7 = RequestSave("requestSave7");
        RequestSaveStep requestSave8 = RequestSave("requestSave8");
        RequestSaveStep requestSave9 = RequestSave("requestSave9");
        RequestSaveStep requestSave10 = RequestSave("requestSave10");
        RequestSaveStep requestSave11 = RequestSave("requestSave11");
        GraphEventStep raise = RaiseGraphEvent("graph event", DeclaredEvent);

        Traced(OrreryPlanetTexts.For("Earth", Keys).Publish(
            PublicationKeys, sceneObject1, puzzleItem1a, sceneObject2, puzzleItem2a, puzzleItem2b, keyItem1a, keyItem1b, receiver1a,
            droppedObject1, keyItem1c, keyItem1d, droppedObject2, receiver2a, receiver1b, receiver2b,
            moonCaught, puzzleItem3a, puzzleItem4, switched,
            puzzleItem5a, puzzleItem5b, puzzleItem6a, puzzleItem6b, puzzleItem7, puzzleItem8, puzzleItem9, puzzleItem3b,
            puzzleItem10, sceneObject3, receiver3a,
            keyItem2, droppedObject3, keyItem3a, receiver3b, droppedObject4, keyItem3b, receiver4a, keyItem3c, receiver4b,
            receiver3c, receiver4c, puzzleItem1b,
            westCradled, eastCradled,
            view1, view2, view3, view4, puzzleItem6c, sceneObject4, sceneObject5));

        // Flows: the puzzle items' and key items' chains.
        Flow("OnPuzzleItem1Triggered",
             R(1, playSceneAnimation1, Then(2)),
             R(2, playSceneAnimation2, On("Finished", 3)),
             R(3, setPuzzleItemState2, Then(4)),
             R(4, viewPointCall1, Then(5)),
             R(5, viewPointSuppress1, Then(6)),
             R(6, requestSave2));
        Flow("OnPuzzleItem2Triggered", R(1, setPuzzleItemState4, Then(2)), R(2, setPuzzleItemState3, Then(3)), R(3, requestSave3));
        Flow("OnKeyItem1Triggered",
             R(1, pickUpItem1, Then(2)),
             R(2, setPuzzleItemState1, Then(3)),
             R(3, setVisibility1.Hide, Then(4)),
             R(4, requestSave4));
        Flow("OnPuzzleItem5Triggered", R(1, setPuzzleItemState9, Then(2)), R(2, setPuzzleItemState10, Then(3)), R(3, requestSave7));
        Flow("OnPuzzleItem6Triggered",
             R(1, playSceneAnimation5, On("Finished", 2)),
             R(2, setPuzzleItemState15, Then(3)),
             R(3, setPuzzleItemState17, Then(4)),
             R(4, requestSave8));
        Flow("OnKeyItem3Triggered",
             R(1, pickUpItem2, Then(2)),
             R(2, setPuzzleItemState14, Then(3)),
             R(3, setVisibility5.Hide, Then(4)),
             R(4, requestSave10));
        Flow("AnimatePuzzleItem1", R(1, playAnimation1, Then(2)), R(2, setPuzzleItemState16, Then(3)), R(3, requestSave1));

        // The receivers' chains and the flag gates.
        Flow("OnReceiver1ItemDropped",
             R(1, Take(droppedObject1, dropped1), Then(2)),
             R(2, matchComponent1, If(Socket.Matched, 3)),
             R(3, setPuzzleItemState5, Then(4)),
             R(4, setVisibility2.Hide, On("Out", 5)),
             R(5, setBool1.True, Then("Gate A", 6)),
             R(6, requestSave5));
        Flow("OnReceiver1ItemDroppedAlt", R(1, Take(droppedObject1, dropped1)));
        Flow("OnReceiver2ItemDropped",
             R(1, Take(droppedObject2, dropped2), Then(2)),
             R(2, matchComponent2, If(Socket.Matched, 3)),
             R(3, setPuzzleItemState6, Then(4)),
             R(4, setVisibility3.Hide, On("Out", 5)),
             R(5, setBool2.True, Then("Gate A", 6)),
             R(6, requestSave5));
        Flow("OnReceiver2ItemDroppedAlt", R(1, Take(droppedObject2, dropped2)));
        Flow("Gate A",
             R(1, boolBranch1, If(Socket.True, 2)),
             R(2, boolBranch2, If(Socket.True, 3)),
             R(3, playSceneAnimation3, Then(4)),
             R(4, setPuzzleItemState11));
        Flow("OnPuzzleItem3Triggered",
             R(1, setPuzzleItemState7, Then(2)),
             R(2, setBool3.True, Then("Gate B at boolBranch3", 3)),
             R(3, requestSave6));
        Flow("OnPuzzleItem4Triggered", R(1, setBool4.True, Then("Gate B at boolBranch4", 2)), R(2, requestSave6));
        Flow("Gate B at boolBranch3", R(1, boolBranch3, If(Socket.True, "Gate B at boolBranch4")));
        Flow("Gate B at boolBranch4", R(1, boolBranch4, If(Socket.True, 2)), R(2, setPuzzleItemState8));
        Flow("OnReceiver3ItemDropped",
             R(1, Take(droppedObject3, dropped3), Then(2)),
             R(2, matchComponent3, If(Socket.Matched, 3)),
             R(3, playSceneAnimation4, Then(4)),
             R(4, setPuzzleItemState12, Then(5)),
             R(5, setPuzzleItemState13, Then(6)),
             R(6, requestSave9));
        Flow("OnReceiver3ItemDroppedAlt", R(1, Take(droppedObject3, dropped3)));
        Flow("OnReceiver4ItemDropped",
             R(1, Take(droppedObject4, dropped4), Then(2)),
             R(2, matchComponent4, If(Socket.Matched, 3)),
             R(3, removeItem1, Then(4)),
             R(4, setVisibility4.Show, Then(5)),
             R(5, raise, Then(6)),
             R(6, requestSave11));
        Flow("OnReceiver4ItemDroppedAlt", R(1, Take(droppedObject4, dropped4)));
    }

    // Every scene animation of the planet: forwards, wrap mode 0, the
    // default clip first and the input held.
    private SceneAnimationStep Play(string label, string clip, Slot target)
    {
        return SceneAnimation(label, clip, 1f, 0, true, true, target);
    }

    // The input nothing calls: a clip on the lever, then the lever opened.
    public void AnimatePuzzleItem1()
    {
        Input("AnimatePuzzleItem1");
    }
}
