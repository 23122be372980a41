using OrdelEngine;

// The orrery's timer: seven countdown clocks, a start clock and two branches
// of three. Six triggers hand a branch on (the current clock starts its
// countdown and the next one begins); when a countdown runs out the start
// clock reports Finished and, a second later, begins again with a save; a
// finish trigger completes its branch (an object registered, two entries
// switched off, the branch restarted, a variant chosen, a checkpoint). Its
// input StartTimer begins the start clock at once. The light beam holds it.
public partial class Orrery_Timer : GraphFrame
{
    public const string Stamp = "1.4.0";

    // The graph's texts: its checkpoints.
    public static class Texts
    {
        public const string CheckpointName1 = "timer branch b";
        public const string CheckpointName2 = "timer branch a";
    }

    // The values the completions pass: variant 0, and the entries they
    // switch off (entry 0 of each branch's last clock, entry 0 or 1 of the
    // start clock).
    private readonly int variantIndex = 0;
    private readonly int entryIndexB3 = 0;
    private readonly bool entryValueB3 = false;
    private readonly int entryIndexA3 = 0;
    private readonly bool entryValueA3 = false;
    private readonly int entryIndexStartB = 1;
    private readonly bool entryValueStartB = false;
    private readonly int entryIndexStartA = 0;
    private readonly bool entryValueStartA = false;

    public class LogicEventArgs : System.EventArgs
    {
    }

    public Orrery_Timer() : base("Orrery_Timer", LevelNames.Orrery)
    {
        // Slots, in the order the hook pass takes them, with their hooks.
        Slot variantItem = Head("variantItem");
        Slot playerB3 = Head("playerB3");
        Slot playerA3 = Head("playerA3");
        Slot startPlayer = Head("startPlayer");
        Slot startPlayer5 = Head("startPlayer");
        Head("playerB3");
        Head("playerA3");
        Slot startPlayer8 = Pair("startPlayer");
        Pair("startPlayer");
        ComponentSlot<SavableAnimationPlayer> playerA1Player = ComponentOf<SavableAnimationPlayer>("playerA1");
        ComponentSlot<SavableAnimationPlayer> playerB1Player = ComponentOf<SavableAnimationPlayer>("playerB1");
        ComponentSlot<SavableAnimationPlayer> playerA2Player = ComponentOf<SavableAnimationPlayer>("playerA2");
        Pair("triggerA3", Triggered("OnTriggerA3"));
        Slot playerA2 = Pair("playerA2");
        Pair("triggerB2", Triggered("OnTriggerB2"));
        Slot playerB1 = Pair("playerB1");
        ComponentSlot<SavableAnimationPlayer> playerB2Player = ComponentOf<SavableAnimationPlayer>("playerB2");
        Pair("triggerB3", Triggered("OnTriggerB3"));
        Slot playerB2 = Pair("playerB2");
        ComponentSlot<SavableAnimationPlayer> playerB3Player = ComponentOf<SavableAnimationPlayer>("playerB3");
        Pair("startPlayer", AnimationPlayerFinished("OnStartPlayerFinished"));
        Pair("finishItemA", Triggered("OnFinishA"));
        Pair("finishItemB", Triggered("OnFinishB"));
        ComponentSlot<SavableAnimationPlayer> playerA3Player = ComponentOf<SavableAnimationPlayer>("playerA3");
        Slot registerTargetB = Pair("registerTargetB");
        Slot registerTargetA = Pair("registerTargetA");
        Pair("triggerA1", Triggered("OnTriggerA1"));
        Pair("triggerA2", Triggered("OnTriggerA2"));
        Slot playerA1 = Pair("playerA1");
        Pair("triggerB1", Triggered("OnTriggerB1"));
        Slot startPlayer31 = Pair("startPlayer");

        // Nodes, in creation order.
        RequestSaveStep requestSave1 = RequestSave("requestSave1");
        CheckpointStep checkpoint1 = Checkpoint("checkpoint1", Texts.CheckpointName1);
        CheckpointStep checkpoint2 = Checkpoint("checkpoint2", Texts.CheckpointName2);
        RegisterStep setItemRegistered1 = Register("setItemRegistered1", true, registerTargetA);
        RegisterStep setItemRegistered2 = Register("setItemRegistered2", true, registerTargetB);
        DelayStep delay1 = Delay("delay1", 1.0f);

        // The clocks' calls: the current clock plays its entry, handing over
        // to the next one's player (passed on as it is, present or not).
        CallStep<SavableAnimationPlayer> handOverA1 =
            Call<SavableAnimationPlayer>("startPlayer PlayEntry playerA1", startPlayer31, p => p.PlayEntry(playerA1Player.Component));
        CallStep<SavableAnimationPlayer> handOverA2 =
            Call<SavableAnimationPlayer>("playerA1 PlayEntry playerA2", playerA1, p => p.PlayEntry(playerA2Player.Component));
        CallStep<SavableAnimationPlayer> handOverA3 =
            Call<SavableAnimationPlayer>("playerA2 PlayEntry playerA3", playerA2, p => p.PlayEntry(playerA3Player.Component));
        CallStep<SavableAnimationPlayer> handOverB1 =
            Call<SavableAnimationPlayer>("startPlayer PlayEntry playerB1", startPlayer8, p => p.PlayEntry(playerB1Player.Component));
        CallStep<SavableAnimationPlayer> handOverB2 =
            Call<SavableAnimationPlayer>("playerB1 PlayEntry playerB2", playerB1, p => p.PlayEntry(playerB2Player.Component));
        CallStep<SavableAnimationPlayer> handOverB3 =
            Call<SavableAnimationPlayer>("playerB2 PlayEntry playerB3", playerB2, p => p.PlayEntry(playerB3Player.Component));
        CallStep<SavableAnimationPlayer> beginStart = Call<SavableAnimationPlayer>("startPlayer Begin", startPlayer, p => p.Begin());
        CallStep<SavableAnimationPlayer> entryOffA3 = Call<SavableAnimationPlayer>(
            "playerA3 SetEntryValue", playerA3, p => p.SetEntryValue(entryIndexA3, entryValueA3));
        CallStep<SavableAnimationPlayer> entryOffStartA = Call<SavableAnimationPlayer>(
            "startPlayer SetEntryValue A", startPlayer5, p => p.SetEntryValue(entryIndexStartA, entryValueStartA));
        CallStep<SavableAnimationPlayer> restartA3 = Call<SavableAnimationPlayer>("playerA3 Restart", playerA3, p => p.Restart());
        CallStep<SavableAnimationPlayer> entryOffB3 = Call<SavableAnimationPlayer>(
            "playerB3 SetEntryValue", playerB3, p => p.SetEntryValue(entryIndexB3, entryValueB3));
        CallStep<SavableAnimationPlayer> entryOffStartB = Call<SavableAnimationPlayer>(
            "startPlayer SetEntryValue B", startPlayer5, p => p.SetEntryValue(entryIndexStartB, entryValueStartB));
        CallStep<SavableAnimationPlayer> restartB3 = Call<SavableAnimationPlayer>("playerB3 Restart", playerB3, p => p.Restart());
        CallStep<PuzzleItem> selectVariant = Call<PuzzleItem>("variantItem SelectVariant", variantItem, i => i.SelectVariant(variantIndex));

        // Flows.
        Flow("OnTriggerA1", R(1, handOverA1));
        Flow("OnTriggerA2", R(1, handOverA2));
        Flow("OnTriggerA3", R(1, handOverA3));
        Flow("OnTriggerB1", R(1, handOverB1));
        Flow("OnTriggerB2", R(1, handOverB2));
        Flow("OnTriggerB3", R(1, handOverB3));
        Flow("OnStartPlayerFinished", R(1, delay1, After("Restart")));
        Flow("Restart", R(1, beginStart), R(2, requestSave1));
        Flow("OnFinishA",
             R(1, setItemRegistered1),
             R(2, entryOffA3),
             R(3, entryOffStartA),
             R(4, restartA3),
             R(5, selectVariant),
             R(6, checkpoint2));
        Flow("OnFinishB",
             R(1, setItemRegistered2),
             R(2, entryOffB3),
             R(3, entryOffStartB),
             R(4, restartB3),
             R(5, checkpoint1),
             R(6, selectVariant));
    }

    // The input: the start clock begins again, with a save, at once.
    public void StartTimer()
    {
        Input("Restart");
    }
}
