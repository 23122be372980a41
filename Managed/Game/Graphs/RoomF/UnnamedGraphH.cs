// The lens dial's graph without hints: the same names written on the same
// dial events as UnnamedGraphG.
public class UnnamedGraphH : GraphFrame
{
    public const string Stamp = "1.4.0";

    public UnnamedGraphH() : base("UnnamedGraphH", LevelNames.RoomF)
    {
        Pair("O67", DialEvents("H1", "H2", "H3", "H3"), PuzzleItemEvents(null, null, null));
        Slot lens = Pair("O9");

        ItemNameStep H1 = ItemName("H1", GraphText.M2, lens);
        ItemNameStep H2 = ItemName("H2", GraphText.M1, lens);
        ItemNameStep H3 = ItemName("H3", GraphText.M3, lens);

        Flow("H1", R(1, H1));
        Flow("H2", R(1, H2));
        Flow("H3", R(1, H3));
    }
}
