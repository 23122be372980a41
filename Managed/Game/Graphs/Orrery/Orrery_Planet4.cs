using System;
using OrdelEngine;

// The fourth planet, Mars (a traced graph): its catch moves the camera and,
// half a second later, swings the orrery's arm to Mars and opens its lamp,
// its shell, its moon's catch and its orbit, the key half-way; the shell
// opens the moon lamp, the moon's catch the latch; the pin frees the key and
// turns the wheel; the key, tapped, shows a notice, and triggered goes into
// the inventory; on the orbit it shows the orbit and its glow and raises the
// graph's event. Its texts are in Orrery_Planet4Tables.cs.
public partial class Orrery_Planet4 : GraphFrame
{
    public const string Stamp = "1.4.0";

    public class LogicEventArgs : EventArgs
    {
    }

    private GameObject lastDropped;

    public Orrery_Planet4() : base("Orrery_Planet4", LevelNames.Orrery)
    {
        Var<GameObject> dropped = Variable("lastDropped", () => lastDropped, v => lastDropped = v);

        // Slots, in the order the hook pass takes them, with their hooks.
        Slot puzzleItem1 = Pair("puzzleItem1", Triggered("OnPuzzleItem1Triggered"));
        Slot sceneObject1 = Pair("sceneObject1");
        Slot puzzleItem2 = Pair("puzzleItem2");
        Slot keyItem1a = Pair("keyItem1");
        Slot keyItem1b = Pair("keyItem1", Tapped("OnKeyItem1Tapped"));
        Slot puzzleItem3a = Pair("puzzleItem3");
        Slot puzzleItem4a = Pair("puzzleItem4");
        Slot puzzleItem3b = Pair("puzzleItem3", Triggered("OnPuzzleItem3Triggered"));
        Slot viewPoint1 = Pair("viewPoint1");
        Slot puzzleItem4b = Pair("puzzleItem4", Triggered("OnPuzzleItem4Triggered"));
        Slot puzzleItem5 = Pair("puzzleItem5");
        Slot puzzleItem6 = Pair("puzzleItem6");
        Slot puzzleItem7 = Pair("puzzleItem7", Triggered("OnPuzzleItem7Triggered"));
        Slot keyItem1c = Pair("keyItem1");
        Slot keyItem1d = Pair("keyItem1", Triggered("OnKeyItem1Triggered"));
        Slot receiver1a = Pair("receiver1");
        Slot receiver1b = Pair("receiver1", Dropped(dropped, "OnReceiver1ItemDropped", dropped, "OnReceiver1ItemDroppedAlt"));
        Slot droppedObject1 = Argument("droppedObject1");
        Slot keyItem1e = Pair("keyItem1");
        Slot receiver1c = Pair("receiver1");
        Slot sceneObject2 = Pair("sceneObject2");
        Slot viewPoint2 = Pair("viewPoint2");
        Slot view1 = Pair("view1");
        Slot viewManagerHolder = Pair("viewManagerHolder");
        Slot sceneObject3 = Pair("sceneObject3");

        // Nodes, in creation order, with their presets.
        SceneAnimationStep playSceneAnimation1 = SceneAnimation("playSceneAnimation1", Texts.ClipName1, 1f, 0, true, true, sceneObject1);
        StateStep setPuzzleItemState1 = State("setPuzzleItemState1", 0, puzzleItem1);
        ViewPointStep viewPointCall1 = ViewPointCall("viewPointCall1", viewPoint1, viewPoint2);
        StateStep setPuzzleItemState2 = State("setPuzzleItemState2", 2, puzzleItem2, puzzleItem3a, puzzleItem4a, receiver1a);
        StateStep setPuzzleItemState3 = State("setPuzzleItemState3", 0, puzzleItem3b);
        StateStep setPuzzleItemState4 = State("setPuzzleItemState4", 2, puzzleItem6);
        StateStep setPuzzleItemState5 = State("setPuzzleItemState5", 1, keyItem1a);
        DelayedCallStep delayedCall1 = DelayedCall("delayedCall1", Texts.SpriteName1, 0.5f, 0);
        StateStep setPuzzleItemState6 = State("setPuzzleItemState6", 0, puzzleItem4b);
        StateStep setPuzzleItemState7 = State("setPuzzleItemState7", 2, puzzleItem5);
        StateStep setPuzzleItemState8 = State("setPuzzleItemState8", 2, keyItem1c);
        PickUpStep pickUpItem1 = PickUp("pickUpItem1", false, keyItem1d);
        VisibilityStep setVisibility1 = Visibility("setVisibility1", keyItem1e);
        StateStep setPuzzleItemState9 = State("setPuzzleItemState9", 0, keyItem1b);
        SceneAnimationStep playSceneAnimation2 = SceneAnimation("playSceneAnimation2", Texts.ClipName2, 1f, 0, true, true, sceneObject3);
        MatchStep matchComponent1 = Match("matchComponent1", droppedObject1, keyItem1e, "");
        VisibilityStep setVisibility2 = Visibility("setVisibility2", receiver1c, sceneObject2);
        RemoveStep removeItem1 = RemoveItem("removeItem1", keyItem1c);
        DelayStep delay1 = Delay("delay1", 0.5f);
        GraphEventStep raise = RaiseGraphEvent("graph event", DeclaredEvent);
        CallStep<ViewManager> goToView1 = GoToView(viewManagerHolder, view1);

        Traced(OrreryPlanetTexts.For("Mars", Keys).Publish(
            PublicationKeys, puzzleItem1, sceneObject1, puzzleItem2, keyItem1a, keyItem1b, puzzleItem3a, puzzleItem4a, puzzleItem3b,
            viewPoint1, puzzleItem4b, puzzleItem5, puzzleItem6, puzzleItem7, keyItem1c, keyItem1d, receiver1a, receiver1b,
            droppedObject1, keyItem1e, receiver1c, sceneObject2, viewPoint2, view1, viewManagerHolder, sceneObject3));

        // Flows: the hooked events' chains, each step continuing into the next.
        Flow("OnPuzzleItem1Triggered",
             R(1, goToView1, Then(2)),
             R(2, delay1, After(3)),
             R(3, playSceneAnimation1, Then(4)),
             R(4, setPuzzleItemState1, Then(5)),
             R(5, viewPointCall1, Then(6)),
             R(6, setPuzzleItemState2, Then(7)),
             R(7, setPuzzleItemState5));
        Flow("OnPuzzleItem3Triggered", R(1, setPuzzleItemState3, Then(2)), R(2, setPuzzleItemState4));
        Flow("OnPuzzleItem4Triggered", R(1, setPuzzleItemState6, Then(2)), R(2, setPuzzleItemState7));
        Flow("OnPuzzleItem7Triggered", R(1, setPuzzleItemState8, Then(2)), R(2, playSceneAnimation2));
        Flow("OnKeyItem1Tapped", R(1, delayedCall1));
        Flow("OnKeyItem1Triggered",
             R(1, pickUpItem1, Then(2)),
             R(2, setVisibility1.Hide, On("Out", 3)),
             R(3, setPuzzleItemState9));
        Flow("OnReceiver1ItemDropped",
             R(1, Take(droppedObject1, dropped), Then(2)),
             R(2, matchComponent1, If(Socket.Matched, 3)),
             R(3, removeItem1, Then(4)),
             R(4, setVisibility2.Show, Then(5)),
             R(5, raise));
        Flow("OnReceiver1ItemDroppedAlt", R(1, Take(droppedObject1, dropped)));
    }

}
