using System;
using OrdelEngine;

// The second planet, Venus (a traced graph): its lever moves the camera and,
// half a second later, turns the wheel; then the camera moves on and, half a
// second later, the orrery's arm swings to Venus, opening the shell and the
// orbit, bringing the stone half-way and opening the close view. The shell
// drifts the clouds and lifts the veil, opening the key, the crystal and the
// cradle. The crystal, the key and the stone go into the inventory when
// triggered; the key in the cradle turns the drum and opens the stone; the
// stone on its orbit shows it and raises the graph's event. Its texts are in
// Orrery_Planet2Tables.cs.
public partial class Orrery_Planet2 : GraphFrame
{
    public const string Stamp = "1.4.0";

    public class LogicEventArgs : EventArgs
    {
    }

    private GameObject lastDropped1;
    private GameObject lastDropped2;

    public Orrery_Planet2() : base("Orrery_Planet2", LevelNames.Orrery)
    {
        Var<GameObject> dropped1 = Variable("lastDropped1", () => lastDropped1, v => lastDropped1 = v);
        Var<GameObject> dropped2 = Variable("lastDropped2", () => lastDropped2, v => lastDropped2 = v);

        // Slots, in declaration order, with their hooks.
        Slot puzzleItem1a = Pair("puzzleItem1", Triggered("E1"));
        Slot sceneObject1 = Pair("sceneObject1");
        Slot puzzleItem2a = Pair("puzzleItem2");
        Slot sceneObject2 = Pair("sceneObject2");
        Slot puzzleItem2b = Pair("puzzleItem2", Triggered("E2"));
        Slot sceneObject3 = Pair("sceneObject3");
        Slot puzzleItem3a = Pair("puzzleItem3");
        Slot puzzleItem4a = Pair("puzzleItem4");
        Slot puzzleItem3b = Pair("puzzleItem3", Triggered("E3"));
        Slot puzzleItem4b = Pair("puzzleItem4", Triggered("E4"));
        Slot droppedObject1 = Argument("droppedObject1");
        Slot receiver1a = Pair("receiver1", Dropped(dropped1, "E5", dropped1, "E6"));
        Slot receiver1b = Pair("receiver1");
        Slot sceneObject4 = Pair("sceneObject4");
        Slot puzzleItem5a = Pair("puzzleItem5");
        Slot puzzleItem5b = Pair("puzzleItem5");
        Slot puzzleItem4c = Pair("puzzleItem4");
        Slot receiver2a = Pair("receiver2");
        Slot puzzleItem5c = Pair("puzzleItem5", Triggered("E7"));
        Slot puzzleItem1b = Pair("puzzleItem1");
        Slot droppedObject2 = Argument("droppedObject2");
        Slot puzzleItem5d = Pair("puzzleItem5");
        Slot receiver2b = Pair("receiver2", Dropped(dropped2, "E8", dropped2, "E9"));
        Slot receiver2c = Pair("receiver2");
        Slot viewPoint1 = Pair("viewPoint1");
        Slot viewPoint2 = Pair("viewPoint2");
        Slot viewManagerHolder1 = Pair("viewManagerHolder");
        Slot viewManagerHolder2 = Pair("viewManagerHolder");
        Slot view2 = Pair("view2");
        Slot view1 = Pair("view1");
        Slot sceneObject5 = Pair("sceneObject5");

        // Nodes, in declaration order, with their presets.
        SceneAnimationStep playSceneAnimation1 = Play("playSceneAnimation1", Texts.ClipName1, sceneObject1);
        StateStep setPuzzleItemState1 = State("setPuzzleItemState1", 2, puzzleItem2a, receiver2a);
        SceneAnimationStep playSceneAnimation2 = Play("playSceneAnimation2", Texts.ClipName2, sceneObject2);
        SceneAnimationStep playSceneAnimation3 = Play("playSceneAnimation3", Texts.ClipName3, sceneObject3);
        StateStep setPuzzleItemState2 = State("setPuzzleItemState2", 2, puzzleItem4a, puzzleItem3a, receiver1b);
        PickUpStep pickUpItem1 = PickUp("pickUpItem1", false, puzzleItem3b);
        StateStep setPuzzleItemState3 = State("setPuzzleItemState3", 0, puzzleItem3b);
        VisibilityStep setVisibility1 = Visibility("setVisibility1", puzzleItem3b);
        StateStep setPuzzleItemState4 = State("setPuzzleItemState4", 0, puzzleItem4b);
        VisibilityStep setVisibility2 = Visibility("setVisibility2", puzzleItem4b);
        PickUpStep pickUpItem2 = PickUp("pickUpItem2", false, puzzleItem4b);
        MatchStep matchComponent1 = Match("matchComponent1", droppedObject1, puzzleItem4c, "");
        SceneAnimationStep playSceneAnimation4 = Play("playSceneAnimation4", Texts.ClipName4, sceneObject5);
        SceneAnimationStep playSceneAnimation5 = Play("playSceneAnimation5", Texts.ClipName5, sceneObject4);
        StateStep setPuzzleItemState5 = State("setPuzzleItemState5", 1, puzzleItem5a);
        StateStep setPuzzleItemState6 = State("setPuzzleItemState6", 2, puzzleItem5b);
        PickUpStep pickUpItem3 = PickUp("pickUpItem3", false, puzzleItem5c);
        VisibilityStep setVisibility3 = Visibility("setVisibility3", puzzleItem5c);
        StateStep setPuzzleItemState7 = State("setPuzzleItemState7", 0, puzzleItem5c);
        RemoveStep removeItem1 = RemoveItem("removeItem1", puzzleItem4c);
        AnimationStep playAnimation1 = Animation("playAnimation1", Texts.ClipName6, 1f, 0, true, puzzleItem1b);
        StateStep setPuzzleItemState8 = State("setPuzzleItemState8", 2, puzzleItem1b);
        RemoveStep removeItem2 = RemoveItem("removeItem2", puzzleItem5d);
        MatchStep matchComponent2 = Match("matchComponent2", droppedObject2, puzzleItem5d, "");
        VisibilityStep setVisibility4 = Visibility("setVisibility4", receiver2c);
        ViewPointStep viewPointCall1 = ViewPointCall("viewPointCall1", viewPoint1);
        ViewPointStep viewPointCall2 = ViewPointCall("viewPointCall2", viewPoint2);
        DelayStep delay1 = Delay("delay1", 0.5f);
        DelayStep delay2 = Delay("delay2", 0.5f);
        GraphEventStep raise = RaiseGraphEvent("graph event", DeclaredEvent);
        CallStep<ViewManager> goToView1 = GoToView(viewManagerHolder1, view1);
        CallStep<ViewManager> goToView2 = GoToView(viewManagerHolder2, view2);

        Traced(OrreryPlanetTexts.For("Venus", Keys).Publish(
            PublicationKeys, puzzleItem1a, sceneObject1, puzzleItem2a, sceneObject2, puzzleItem2b, sceneObject3, puzzleItem3a,
            puzzleItem4a, puzzleItem3b, puzzleItem4b, droppedObject1, receiver1a, receiver1b, sceneObject4, puzzleItem5a,
            puzzleItem5b, puzzleItem4c, receiver2a, puzzleItem5c, puzzleItem1b, droppedObject2, puzzleItem5d, receiver2b,
            receiver2c, viewPoint1, viewPoint2, viewManagerHolder1, viewManagerHolder2, view2, view1, sceneObject5));

        // Flows: the entries' chains, E1 to E9, and the external input.
        Flow("E1",
             R(1, goToView1, Then(2)),
             R(2, delay1, After(3)),
             R(3, playSceneAnimation1, On("Finished", 4)),
             R(4, goToView2, Then(5)),
             R(5, delay2, After(6)),
             R(6, playSceneAnimation5, On("Finished", 7)),
             R(7, setPuzzleItemState1, Then(8)),
             R(8, setPuzzleItemState5, Then(9)),
             R(9, viewPointCall1));
        Flow("E2",
             R(1, playSceneAnimation2, On("Finished", 2)),
             R(2, playSceneAnimation3, Then(3)),
             R(3, setPuzzleItemState2, Then(4)),
             R(4, viewPointCall2));
        Flow("E3", R(1, pickUpItem1, Then(2)), R(2, setPuzzleItemState3, Then(3)), R(3, setVisibility1.Hide));
        Flow("E4", R(1, pickUpItem2, Then(2)), R(2, setPuzzleItemState4, Then(3)), R(3, setVisibility2.Hide));
        Flow("E5",
             R(1, Take(droppedObject1, dropped1), Then(2)),
             R(2, matchComponent1, If(Socket.Matched, 3)),
             R(3, removeItem1, Then(4)),
             R(4, playSceneAnimation4, On("Finished", 5)),
             R(5, setPuzzleItemState6));
        Flow("E6", R(1, Take(droppedObject1, dropped1)));
        Flow("E7", R(1, pickUpItem3, Then(2)), R(2, setPuzzleItemState7, Then(3)), R(3, setVisibility3.Hide));
        Flow("E8",
             R(1, Take(droppedObject2, dropped2), Then(2)),
             R(2, matchComponent2, If(Socket.Matched, 3)),
             R(3, removeItem2, Then(4)),
             R(4, setVisibility4.Show, Then(5)),
             R(5, raise));
        Flow("E9", R(1, Take(droppedObject2, dropped2)));
        Flow("AnimatePuzzleItem1", R(1, playAnimation1, Then(2)), R(2, setPuzzleItemState8));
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
