using System;
using OrdelEngine;

// The outer shell's top graph: it holds the goggle spinners, zoetrope,
// lockbox, top, cogs and inventory-items graphs and drives their lives,
// answers their events by calling the next one's entries, and handles what
// belongs to no single puzzle: three key receivers, the shell's switch and
// catch, six named custom events on the runtime's master object, and the
// opening, once, when the scene starts. The held graphs are public fields,
// so the graph saver on the host's object keeps their variables too.
public partial class OuterShell_Master : GraphFrame
{
    public const string Stamp = "1.4.0";

    // Game data: clips, transitions, custom events, messages, checkpoint.
    public const string ClipA = "Flap Open";
    public const string ShellClipB = "Shell Finale";
    public const string ShellClipC = "Shell Nod";
    public const string ShellClipD = "Shell Crest Rise";
    public const string ShellClipE = "Shell Last Turn";
    public const string TransitionClip1 = "Sweep Shell Switch";
    public const string TransitionClip2 = "Sweep Cogs Keyhole";
    public const string TransitionClip3 = "Sweep Cogs Finish";
    public const string TransitionClip4 = "Sweep Opening";
    public const string TransitionClip5 = "Sweep Lockbox";
    public const string TransitionClip6 = "Sweep Crest";
    public const string ExpectedEventName1 = "stow lockbox";
    public const string ExpectedEventName2 = "shell finale";
    public const string ExpectedEventName3 = "shell crest";
    public const string ExpectedEventName4 = "open cogs";
    public const string ExpectedEventName5 = ShellClipE;
    public const string ExpectedEventName6 = "close cogs";
    public const string MessageA = "The key turns in the top";
    public const string MessageB = "The shell can be opened";
    public const string MessageC = "The lockbox rises from the shell";
    public const string MessageD = "The crest shines";
    public const string CheckpointA = "shell flap open";

    public readonly OuterShell_GoggleSpinners GoggleSpinners;
    public readonly OuterShell_Zoetrope Zoetrope;
    public readonly OuterShell_Lockbox Lockbox;
    public readonly OuterShell_Top Top;
    public readonly OuterShell_Cogs Cogs;
    public readonly OuterShell_InvItems InvItems;

    public bool OpeningPlayed;
    private GameObject DroppedObjectA, DroppedObjectB, DroppedObjectC, EventSender;
    private readonly string[] customEventNames = new string[6];

    public OuterShell_Master() : base("OuterShell_Master", LevelNames.OuterShell)
    {
        Var<bool> openingFlag = Variable("OpeningPlayed", () => OpeningPlayed, v => OpeningPlayed = v);
        Var<GameObject> droppedA = Variable("dropped object A", () => DroppedObjectA, v => DroppedObjectA = v);
        Var<GameObject> droppedB = Variable("dropped object B", () => DroppedObjectB, v => DroppedObjectB = v);
        Var<GameObject> droppedC = Variable("dropped object C", () => DroppedObjectC, v => DroppedObjectC = v);
        Var<GameObject> sender = Variable("custom event sender", () => EventSender, v => EventSender = v);
        Var<string>[] eventNames = new Var<string>[6];
        for (int k = 0; k < eventNames.Length; ++k)
        {
            int index = k;
            eventNames[k] = Variable("custom event name " + (k + 1), () => customEventNames[index], v => customEventNames[index] = v);
        }

        // The view manager for transitions 4, 5 and 6; the opening's
        // one-shot; then the other objects in their table's order; the six
        // custom-event pairs on the master object.
        Slot viewManager4 = Head("view manager holder");
        Slot viewManager5 = Head("view manager holder");
        Slot viewManager6 = Head("view manager holder");
        LazyHooksHere();
        Master(OneShot("O"));
        Slot viewManager1 = Head("view manager holder");
        Slot viewManager2 = Head("view manager holder");
        Slot viewManager3 = Head("view manager holder");
        ComponentSlot<Camera>[] rig = new ComponentSlot<Camera>[6];
        for (int k = 0; k < rig.Length; ++k)
            rig[k] = ComponentOf<Camera>("camera rig");
        Slot gogglesAtCatch = Head("goggles holder");
        Slot gogglesAtCogs = Head("goggles holder");
        Slot shellBodyB = Pair("shell body");
        Slot shellBodyC = Pair("shell body");
        Slot shellBodyD = Pair("shell body");
        Slot shellBodyE = Pair("shell body");
        Pair("key receiver A", Dropped(droppedA, "RA", droppedA, "RA alt"));
        Slot keyReceiverAShown = Pair("key receiver A");
        Slot keyReceiverAOff = Pair("key receiver A");
        Slot keyItemAExpected = Pair("key item A");
        Slot keyItemARemoved = Pair("key item A");
        Pair("shell switch A", Triggered("SA"));
        Slot shellSwitchA = Pair("shell switch A");
        Pair("key receiver B", Dropped(droppedB, "RB", droppedB, "RB alt"), Received("RB received"));
        Slot keyReceiverBShown = Pair("key receiver B");
        Slot keyReceiverBOff = Pair("key receiver B");
        Slot keyItemB = Pair("key item B");
        Pair("key receiver C", Dropped(droppedC, "RC", droppedC, "RC alt"));
        Slot keyReceiverCOff = Pair("key receiver C");
        Slot keyItemC = Pair("key item C");
        Slot finishTrigger = Pair("cogs finish trigger");
        Pair("released object 1", Triggered("R1"));
        Slot shellPartA = Pair("shell part A");
        Slot collectable1 = Pair("collectable 1");
        Slot receiver1 = Pair("receiver 1");
        Slot zoetropeCover = Pair("zoetrope cover");
        Slot cogsReveal = Pair("cogs reveal object");
        Slot cogsCover = Pair("cogs cover object");
        Slot[] hidden = new Slot[11];
        for (int k = 0; k < hidden.Length; ++k)
            hidden[k] = Pair("event-2 hidden object " + (k + 1));
        Slot[] shown = new Slot[4];
        for (int k = 0; k < shown.Length; ++k)
            shown[k] = Pair("event-2 shown object " + (k + 1));
        Slot particleObject = Pair("particle effect object");
        Slot frontView1 = Pair("shell front view");
        Slot frontView2 = Pair("shell front view");
        Slot frontView4 = Pair("shell front view");
        Slot viewC = Pair("view C");
        Slot viewE = Pair("view E");
        Slot viewF = Pair("view F");
        for (int k = 0; k < eventNames.Length; ++k)
            MasterPair("master object", CustomEvent(eventNames[k], sender, "E" + (k + 1)));
        Slot droppedOnA = Argument("dropped on key receiver A");
        Slot droppedOnB = Argument("dropped on key receiver B");
        Slot droppedOnC = Argument("dropped on key receiver C");

        // The held graphs among the nodes, and the nodes with events, in the
        // order their subscriptions are made; then the others.
        GoggleSpinners = Hold("goggle spinners", new OuterShell_GoggleSpinners(), true);
        Zoetrope = Hold("zoetrope", new OuterShell_Zoetrope(), true);
        VisibilityStep visA = Visibility("vis A", keyReceiverAShown);
        Lockbox = Hold("lockbox", new OuterShell_Lockbox(), true);
        Top = Hold("top", new OuterShell_Top(), true);
        VisibilityStep visB = Visibility("vis B", keyReceiverBShown);
        VisibilityStep visC = Visibility("vis C", finishTrigger);
        Cogs = Hold("cogs", new OuterShell_Cogs(), true);
        SceneAnimationStep animA = SceneAnimation("anim A", ClipA, 1f, 1, true, false, shellPartA);
        InvItems = Hold("inventory items", new OuterShell_InvItems(), true);
        SceneAnimationStep animB = SceneAnimation("anim B", ShellClipB, 1f, 0, true, true, shellBodyB);
        VisibilityStep visD = Visibility("vis D", cogsReveal);
        VisibilityStep visE = Visibility("vis E", cogsCover);
        VisibilityStep visF = Visibility("vis F", hidden);
        SceneAnimationStep animC = SceneAnimation("anim C", ShellClipC, 1f, 1, true, false, shellBodyC);
        SceneAnimationStep animD = SceneAnimation("anim D", ShellClipD, 1f, 0, true, true, shellBodyD);
        SceneAnimationStep animE = SceneAnimation("anim E", ShellClipE, 1f, 0, true, true, shellBodyE);
        VisibilityStep visG = Visibility("vis G", shown);
        DelayedCallStep messageA = DelayedCall("message A", MessageA, 0.2f, 0);
        DelayedCallStep messageB = DelayedCall("message B", MessageB, 0f, 0);
        DelayedCallStep messageC = DelayedCall("message C", MessageC, 0.5f, 0);
        DelayedCallStep messageD = DelayedCall("message D", MessageD, 0.5f, 0);
        VisibilityStep visH = Visibility("vis H", zoetropeCover);
        MatchStep matchA = Match("match A", droppedOnA, keyItemAExpected, "");
        MatchStep matchB = Match("match B", droppedOnB, keyItemB, "");
        MatchStep matchC = Match("match C", droppedOnC, keyItemC, "");
        RemoveStep removeA = RemoveItem("remove A", keyItemARemoved);
        RemoveStep removeB = RemoveItem("remove B", keyItemB);
        RemoveStep removeC = RemoveItem("remove C", keyItemC);
        StateStep stateCollectable = State("state-collectable", 2, collectable1);
        StateStep stateSwitch = State("state-switch", 0, shellSwitchA);
        StateStep stateA = State("state-A", 0, keyReceiverAOff);
        StateStep stateB = State("state-B", 0, keyReceiverBOff);
        StateStep stateC = State("state-C", 0, keyReceiverCOff);
        RegisterStep registerSwitch = Register("register-switch", true, shellSwitchA);
        RegisterStep registerReceiver1 = Register("register-receiver-1", true, receiver1);
        CompareTextStep[] compare = new CompareTextStep[6];
        string[] expected = {ExpectedEventName1, ExpectedEventName2, ExpectedEventName3, ExpectedEventName4, ExpectedEventName5,
                             ExpectedEventName6};
        for (int k = 0; k < compare.Length; ++k)
            compare[k] = CompareText("compare " + (k + 1), eventNames[k], expected[k]);
        DelayStep delayInventory = Delay("delay inventory", 0.1f);
        DelayStep delayOpen = Delay("delay open", 7.5f);
        DelayStep delayC = Delay("delay C", 1f);
        DelayStep delayD1 = Delay("delay D1", 0.5f);
        DelayStep delayD2 = Delay("delay D2", 0.5f);
        CheckpointStep checkpoint = Checkpoint("checkpoint", CheckpointA);
        ParticleSystemStep particles = Particles("particles", false, particleObject);
        BranchStep openingTest = Branch("opening test", openingFlag);
        SetBoolStep openingSet = SetBool("opening set", openingFlag);
        LevelCompleteStep levelComplete = LevelComplete("level complete");

        // The running-flag copies of the zoetrope, the lockbox and the cogs.
        for (int k = 0; k < 9; ++k)
            Mirror("zoetrope flag " + (k + 1), Zoetrope, k);
        for (int k = 0; k < 4; ++k)
            Mirror("lockbox flag " + (k + 1), Lockbox, k);
        for (int k = 0; k < 11; ++k)
            Mirror("cogs flag " + (k + 1), Cogs, k);
        UpdateOrder("goggle spinners", "zoetrope", "lockbox", "top", "cogs", "anim A", "inventory items", "anim B", "anim C", "anim D",
                    "anim E");
        PollOrder("zoetrope flag 1", "zoetrope flag 2", "zoetrope flag 3", "zoetrope flag 4", "zoetrope flag 5", "zoetrope flag 6",
                  "zoetrope flag 7", "zoetrope flag 8", "zoetrope flag 9", "lockbox flag 1", "lockbox flag 2", "lockbox flag 3",
                  "lockbox flag 4", "cogs flag 1", "cogs flag 2", "cogs flag 3", "cogs flag 4", "cogs flag 5", "cogs flag 6",
                  "cogs flag 7", "cogs flag 8", "cogs flag 9", "cogs flag 10", "cogs flag 11", "delay inventory", "delay open",
                  "delay C", "delay D1", "delay D2");

        // Component calls.
        CallStep<ViewManager> transition1 = TransitionToView(viewManager1, frontView1, rig[0], TransitionClip1);
        CallStep<ViewManager> transition2 = TransitionToView(viewManager2, frontView2, rig[1], TransitionClip2);
        CallStep<ViewManager> transition3 = TransitionToView(viewManager3, viewC, rig[2], TransitionClip3);
        CallStep<ViewManager> transition4 = TransitionToViewAlt(viewManager4, frontView4, rig[3], TransitionClip4);
        CallStep<ViewManager> transition5 = TransitionToView(viewManager5, viewE, rig[4], TransitionClip5);
        CallStep<ViewManager> transition6 = TransitionToView(viewManager6, viewF, rig[5], TransitionClip6);
        CallStep<Goggles> gogglesOffAtCatch = Call<Goggles>("switch the goggles off at the catch", gogglesAtCatch, g => g.SwitchOff());
        CallStep<Goggles> gogglesOffAtCogs = Call<Goggles>("switch the goggles off at the cogs", gogglesAtCogs, g => g.SwitchOff());
        CallStep<InventoryReceiver> raiseKeyReceiverA = Call<InventoryReceiver>("raise key receiver A's Triggered", keyReceiverAShown,
                                                                                r => r.RaiseTriggered());
        OnGraphEvent(GoggleSpinners, "goggle spinners event");
        OnGraphEvent(Zoetrope, "zoetrope event");
        OnGraphEvent(Cogs, "cogs event");
        OnGraphEvent(InvItems, "inventory items event");

        // Flows.
        Flow("O",
             R(1, openingTest, If(Socket.False, 2, 3, 4)),
             R(2, transition4),
             R(3, openingSet.True),
             R(4, delayOpen, After(5)),
             R(5, messageB));
        Flow("RA alt", R(1, Take(droppedOnA, droppedA)));
        Flow("RA",
             R(1, Take(droppedOnA, droppedA)),
             R(2, matchA, If(Socket.Matched, 3, 4, 5, 6, 7)),
             R(3, visA),
             R(4, raiseKeyReceiverA),
             R(5, removeA),
             R(6, stateA),
             R(7, registerSwitch));
        Flow("RB alt", R(1, Take(droppedOnB, droppedB)));
        Flow("RB",
             R(1, Take(droppedOnB, droppedB)),
             R(2, matchB, If(Socket.Matched, 3, 4, 5, 6)),
             R(3, removeB),
             R(4, visB),
             R(5, EnterHeld("top entry", Top, t => t.TopEntry())),
             R(6, stateB));
        Flow("RB received", R(1, messageA));
        Flow("RC alt", R(1, Take(droppedOnC, droppedC)));
        Flow("RC",
             R(1, Take(droppedOnC, droppedC)),
             R(2, matchC, If(Socket.Matched, 3, 4, 5, 6)),
             R(3, removeC),
             R(4, visC),
             R(5, stateC),
             R(6, transition2));
        Flow("SA",
             R(1, stateSwitch),
             R(2, visH.Hide),
             R(3, transition1),
             R(4, EnterHeld("stow zoetrope", Zoetrope, z => z.StowZoetrope())));
        Flow("R1",
             R(1, animA, On("Finished", 3, 4, 5)),
             R(2, gogglesOffAtCatch),
             R(3, stateCollectable),
             R(4, registerReceiver1),
             R(5, checkpoint));
        Flow("E1", R(1, compare[0], If(Socket.Same, 2)), R(2, EnterHeld("stow lockbox", Lockbox, l => l.StowLockbox())));
        Flow("E2",
             R(1, compare[1], If(Socket.Same, 2, 3, 4)),
             R(2, animB, On("Finished", 5)),
             R(3, visF.Hide),
             R(4, visG),
             R(5, levelComplete));
        Flow("E3",
             R(1, compare[2], If(Socket.Same, 2, 3)),
             R(2, particles),
             R(3, animD, On("Finished", 4)),
             R(4, delayD1, After(5)),
             R(5, messageD, On("Out", 6)),
             R(6, delayD2, After(7)),
             R(7, transition6));
        Flow("E4", R(1, compare[3], If(Socket.Same, 2)), R(2, EnterHeld("open cogs", Cogs, c => c.OpenPanel())));
        Flow("E5", R(1, compare[4], If(Socket.Same, 2)), R(2, animE));
        Flow("E6", R(1, compare[5], If(Socket.Same, 2)), R(2, EnterHeld("close cogs", Cogs, c => c.ClosePanel())));
        Flow("goggle spinners event", R(1, EnterHeld("present zoetrope", Zoetrope, z => z.PresentZoetrope())));
        Flow("zoetrope event",
             R(1, delayC, After(2)),
             R(2, animC, On("Finished", 3)),
             R(3, messageC, On("Out", 4, 5)),
             R(4, transition5),
             R(5, EnterHeld("present lockbox", Lockbox, l => l.PresentLockbox())));
        Flow("cogs event", R(1, transition3), R(2, gogglesOffAtCogs), R(3, visD), R(4, visE.Hide));
        Flow("inventory items event", R(1, delayInventory));
    }
}
