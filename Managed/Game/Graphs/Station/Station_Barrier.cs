using OrdelEngine;

// The station's barrier: destroyed once five triggers of the counted items
// have come in (any five among them, counted by one counter that is never
// reset), or at once when the release item triggers. The six items are
// looked for every frame until they exist; each trigger from the fifth on
// removes the barrier again, which is gone by then and so changes nothing.
// The game is saved once the count has taken the barrier away (the release
// lever's removal is saved with the mechanism's release sequence), and the
// station's keeper (StationKeeper) takes it away again in a restored level.
public class Station_Barrier : GraphFrame
{
    public const string Stamp = "1.4.0";

    internal readonly Var<int> Count;
    internal readonly Step Removal;

    public Station_Barrier() : base("Station_Barrier", LevelNames.Station)
    {
        // Variables.
        Var<int> count = Count = Variable("count", 0);

        // Slots: the hook pass first, then the barrier.
        LazyHooksHere();
        Slot barrier = Pair("barrier object");
        Lazy("counted item 1", Triggered("counted item Triggered"));
        Lazy("counted item 2", Triggered("counted item Triggered"));
        Lazy("counted item 3", Triggered("counted item Triggered"));
        Lazy("counted item 4", Triggered("counted item Triggered"));
        Lazy("counted item 5", Triggered("counted item Triggered"));
        Lazy("release item", Triggered("removal"));

        // Nodes: the counter from 0 against the goal 5, the destroyer at once.
        CounterStep counter = Counter("counter", 0, 5, count);
        DestroyStep destroyer = Destroy("destroyer", 0f, barrier);
        Removal = destroyer;

        // Flows.
        Flow("counted item Triggered", R(1, counter, If(Socket.GreaterOrEqual, "removal", 2)),
             R(2, SaveRequest("save the removal")));
        Flow("removal", R(1, destroyer));
    }
}
