// The lens dial's graph without hints: the same names written on the same
// dial events as UnnamedGraphG.
public class UnnamedGraphH : GraphFrame
{
    public const string Stamp = "1.4.0";

    private readonly Slot lens;
    private readonly ItemNameStep H1, H2, H3;

    public UnnamedGraphH() : base("UnnamedGraphH", "H")
    {
        Pair("O67", SceneNames.O67, DialEvents(() => H1.Run(), () => H2.Run(), () => H3.Run(), () => H3.Run()),
                    PuzzleItemEvents(null, null, null));
        lens = Pair("O9", SceneNames.O9);

        H1 = ItemName(1, GraphText.M2, lens);
        H2 = ItemName(2, GraphText.M1, lens);
        H3 = ItemName(3, GraphText.M3, lens);
    }
}

public class UnnamedGraphHComponent : GraphHost<UnnamedGraphH>
{
    protected override string CompiledVersion
    {
        get { return UnnamedGraphH.Stamp; }
    }
}
