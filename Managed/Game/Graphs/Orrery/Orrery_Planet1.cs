using System;
using OrdelEngine;

// The first planet, Mercury (a traced graph): its lever closes itself and
// opens its shell, whose opening brings out the key and the three lamps; the
// shell closes them, hides the veil, opens the stars, the sun disc and the
// cradle, and moves the camera; half a second later the orrery's arm swings
// to Mercury and, when it stops, the close view opens and the stone comes
// half-way. The pin opens the stone with the wheel's turn. The key and the
// stone go into the inventory; the key in the cradle shows it and triggers
// it, the stone on its orbit shows it and raises the graph's event. Its texts
// are in Orrery_Planet1Tables.cs.
public partial class Orrery_Planet1 : GraphFrame
{
    public const string Stamp = "1.4.0";

    public class LogicEventArgs : EventArgs
    {
    }

    private GameObject lastDropped1;
    private GameObject lastDropped2;

    public Orrery_Planet1() : base("Orrery_Planet1", LevelNames.Orrery)
    {
        Var<GameObject> dropped1 = Variable("lastDropped1", () => lastDropped1, v => lastDropped1 = v);
        Var<GameObject> dropped2 = Variable("lastDropped2", () => lastDropped2, v => lastDropped2 = v);

        // Slots, in declaration order, with their hooks.
        Slot puzzleItem1a = Pair("puzzleItem1", Triggered("E1"));
        Slot sceneObject2 = Pair("sceneObject2");
        Slot puzzleItem2a = Pair("puzzleItem2");
        Slot puzzleItem3a = Pair("puzzleItem3");
        Slot puzzleItem4a = Pair("puzzleItem4");
        Slot puzzleItem5a = Pair("puzzleItem5");
        Slot puzzleItem2b = Pair("puzzleItem2", Triggered("E2"));
        Slot puzzleItem5b = Pair("puzzleItem5");
        Slot puzzleItem4b = Pair("puzzleItem4");
        Slot puzzleItem3b = Pair("puzzleItem3");
        Slot keyItem1a = Pair("keyItem1");
        Slot keyItem1b = Pair("keyItem1", Triggered("E3"));
        Slot droppedObject1 = Argument("droppedObject1");
        Slot keyItem1c = Pair("keyItem1");
        Slot puzzleItem6 = Pair("puzzleItem6", Triggered("E4"));
        Slot keyItem2a = Pair("keyItem2");
        Slot keyItem2b = Pair("keyItem2", Tapped("E5"));
        Slot keyItem2c = Pair("keyItem2");
        Slot keyItem2d = Pair("keyItem2", Triggered("E6"));
        Slot puzzleItem7 = Pair("puzzleItem7");
        Slot puzzleItem8 = Pair("puzzleItem8");
        Slot puzzleItem9 = Pair("puzzleItem9");
        Slot puzzleItem10 = Pair("puzzleItem10");
        Slot sceneObject3 = Pair("sceneObject3");
        Slot receiver1a = Pair("receiver1", Dropped(dropped1, "E7", dropped1, "E8"));
        Slot receiver1b = Pair("receiver1");
        Slot receiver1c = Pair("receiver1");
        Slot receiver1d = Pair("receiver1");
        Slot droppedObject2 = Argument("droppedObject2");
        Slot receiver2a = Pair("receiver2", Dropped(dropped2, "E9", dropped2, "E10"));
        Slot keyItem2e = Pair("keyItem2");
        Slot receiver2b = Pair("receiver2");
        Slot keyItem1d = Pair("keyItem1");
        Slot puzzleItem1b = Pair("puzzleItem1");
        Slot viewPoint1 = Pair("viewPoint1");
        Slot view1 = Pair("view1");
        Slot viewManagerHolder = Pair("viewManagerHolder");
        Slot sceneObject1 = Pair("sceneObject1");

        // Nodes, in declaration order, with their presets.
        StateStep setPuzzleItemState1 = State("setPuzzleItemState1", 0, puzzleItem3b, puzzleItem5b, puzzleItem4b, puzzleItem2b);
        VisibilityStep setVisibility1 = Visibility("setVisibility1", sceneObject3);
        PickUpStep pickUpItem1 = PickUp("pickUpItem1", false, keyItem1b);
        VisibilityStep setVisibility2 = Visibility("setVisibility2", keyItem1c);
        VisibilityStep setVisibility3 = Visibility("setVisibility3", receiver1b);
        MatchStep matchComponent1 = Match("matchComponent1", droppedObject1, keyItem1d, "");
        StateStep setPuzzleItemState2 =
            State("setPuzzleItemState2", 2, puzzleItem7, puzzleItem9, puzzleItem8, puzzleItem10, receiver1c);
        SceneAnimationStep playSceneAnimation1 = SceneAnimation("playSceneAnimation1", Texts.ClipName1, 1f, 0, true, true, sceneObject1);
        DelayedCallStep delayedCall1 = DelayedCall("delayedCall1", Texts.NoticeName1, 0.5f, 0);
        StateStep setPuzzleItemState3 = State("setPuzzleItemState3", 2, keyItem2c);
        PickUpStep pickUpItem2 = PickUp("pickUpItem2", false, keyItem2d);
        StateStep setPuzzleItemState4 = State("setPuzzleItemState4", 0, keyItem2b);
        VisibilityStep setVisibility4 = Visibility("setVisibility4", keyItem2c);
        VisibilityStep setVisibility5 = Visibility("setVisibility5", receiver2b);
        MatchStep matchComponent2 = Match("matchComponent2", droppedObject2, keyItem2e, "");
        RemoveStep removeItem1 = RemoveItem("removeItem1", keyItem1a);
        RemoveStep removeItem2 = RemoveItem("removeItem2", keyItem1c);
        RemoveStep removeItem3 = RemoveItem("removeItem3", keyItem2e);
        StateStep setPuzzleItemState5 = State("setPuzzleItemState5", 2, keyItem1a, puzzleItem4a, puzzleItem5a, puzzleItem3a);
        StateStep setPuzzleItemState6 = State("setPuzzleItemState6", 1, keyItem2a);
        AnimationStep playAnimation1 = Animation("playAnimation1", Texts.ClipName2, 1f, 0, true, puzzleItem2a);
        StateStep setPuzzleItemState7 = State("setPuzzleItemState7", 0, puzzleItem1a);
        SceneAnimationStep playSceneAnimation2 = SceneAnimation("playSceneAnimation2", Texts.ClipName3, 1f, 0, true, true, sceneObject2);
        StateStep setPuzzleItemState8 = State("setPuzzleItemState8", 2, puzzleItem1b);
        AnimationStep playAnimation2 = Animation("playAnimation2", Texts.ClipName4, 1f, 0, true, puzzleItem1b);
        ViewPointStep viewPointCall1 = ViewPointCall("viewPointCall1", viewPoint1);
        DelayStep delay1 = Delay("delay1", 0.5f);
        GraphEventStep raise = RaiseGraphEvent("graph event", DeclaredEvent);
        CallStep<ViewManager> goToView1 = GoToView(viewManagerHolder, view1);
        CallStep<InventoryReceiver> raiseReceiverTriggered =
            Call<InventoryReceiver>("receiver1 RaiseTriggered", receiver1d, r => r.RaiseTriggered());

        Traced(OrreryPlanetTexts.For("Mercury", Keys).Publish(
            PublicationKeys, puzzleItem1a, sceneObject2, puzzleItem2a, puzzleItem3a, puzzleItem4a, puzzleItem5a, puzzleItem2b,
            puzzleItem5b, puzzleItem4b, puzzleItem3b, keyItem1a, keyItem1b, droppedObject1, keyItem1c, puzzleItem6, keyItem2a,
            keyItem2b, keyItem2c, keyItem2d, puzzleItem7, puzzleItem8, puzzleItem9, puzzleItem10, sceneObject3, receiver1a,
            receiver1b, receiver1c, receiver1d, droppedObject2, receiver2a, keyItem2e, receiver2b, keyItem1d, puzzleItem1b,
            viewPoint1, view1, viewManagerHolder, sceneObject1));

        // Flows: the entries' chains, E1 to E10, and the external input.
        Flow("E1",
             R(1, setPuzzleItemState7, Then(2)),
             R(2, playAnimation1, On("Finished", 3)),
             R(3, setPuzzleItemState5));
        Flow("E2",
             R(1, setPuzzleItemState1, Then(2)),
             R(2, setVisibility1.Hide, Then(3)),
             R(3, setPuzzleItemState2, Then(4)),
             R(4, goToView1, Then(5)),
             R(5, delay1, After(6)),
             R(6, playSceneAnimation2, On("Finished", 7)),
             R(7, viewPointCall1, Then(8)),
             R(8, setPuzzleItemState6));
        Flow("E3", R(1, pickUpItem1, Then(2)), R(2, setVisibility2.Hide));
        Flow("E4", R(1, playSceneAnimation1, Then(2)), R(2, setPuzzleItemState3));
        Flow("E5", R(1, delayedCall1));
        Flow("E6", R(1, pickUpItem2, Then(2)), R(2, setPuzzleItemState4, Then(3)), R(3, setVisibility4.Hide));
        Flow("E7",
             R(1, Take(droppedObject1, dropped1), Then(2)),
             R(2, matchComponent1, If(Socket.Matched, 3)),
             R(3, removeItem2, Then(4)),
             R(4, setVisibility3.Show, Then(5)),
             R(5, raiseReceiverTriggered, Then(6)),
             R(6, removeItem1));
        Flow("E8", R(1, Take(droppedObject1, dropped1)));
        Flow("E9",
             R(1, Take(droppedObject2, dropped2), Then(2)),
             R(2, matchComponent2, If(Socket.Matched, 3)),
             R(3, removeItem3, Then(4)),
             R(4, setVisibility5.Show, Then(5)),
             R(5, raise));
        Flow("E10", R(1, Take(droppedObject2, dropped2)));
        Flow("AnimatePuzzleItem1", R(1, playAnimation2, Then(2)), R(2, setPuzzleItemState8));
    }

    // The input nothing calls: a clip on the lever, then the lever opened.
    public void AnimatePuzzleItem1()
    {
        Input("AnimatePuzzleItem1");
    }

}
