using OrdelEngine;

// The second room's graph: the same objects as UnnamedGraphE's room played
// another way (the opening overlay unlocks the views and the inventory at
// once; saves are asked for after each step of the story instead of at
// checkpoints; the goggles' entry decides the tumblers). Its tables are in
// UnnamedGraphFTables.cs; here are its variables and its flows, each named
// by its trigger. A save a flow asks for in place is named by that flow;
// the four a node event's handler asks for, by the request-save node whose
// work it does.
public partial class UnnamedGraphF : GraphFrame
{
    public const string Stamp = "1.4.0";

    public AudioClip SoundClip1, SoundClip2, SoundClip3, SoundClip4, SoundClip5, SoundClip6, SoundClip7;
    public bool Flag1;
    private bool Flag2;
    private GameObject DroppedItem1, DroppedItem2, DroppedItem3, DroppedItem4;
#pragma warning disable 414
    private string GoggleEntry = "";
#pragma warning restore 414

    public UnnamedGraphF() : base("UnnamedGraphF", LevelNames.RoomF)
    {
        Settings.NamesEventsAsWritten = true;
        WireVariables();
        WireSlots();
        WireNodesF1ToF52();
        WireNodesF53ToF119();
        WireCalls();
        WireSceneFlows();
        WireNodeEventFlows();
    }

    public bool F34Waiting { get { return F34.Waiting; } }
    public bool F46Waiting { get { return F46.Waiting; } }
    public bool F71Waiting { get { return F71.Waiting; } }

    // A save asked for in place, at its flow's place.
    private SaveRequestStep Save(string flow)
    {
        return SaveRequest(flow);
    }

    // --- The flows of the scene's events: the start signal, the puzzle
    // items, the drops, the goggles' entry, taps and receivers --------------

    private void WireSceneFlows()
    {
        Flow("Fired of master", R(1, goToO64), R(2, F9), R(3, F33), R(4, F10), R(5, keyWatchOff));
        Flow("Triggered of O11", R(1, F1), R(2, F74), R(3, Save("Triggered of O11")));
        Flow("Triggered of O10", R(1, F106.Hide), R(2, F2), R(3, F53));
        Flow("Triggered of O33", R(1, F4), R(2, F5), R(3, F75), R(4, Save("Triggered of O33")), R(5, goToO31));
        Flow("ItemDropped of O12",
             R(1, Take(S6, droppedItem1)),
             R(2, F6, If(Socket.Matched, 3, 4, 5, 6)),
             R(3, F7), R(4, F8), R(5, F107.Show), R(6, Save("ItemDropped of O12")));
        Flow("Triggered of O34", R(1, F11), R(2, F12), R(3, F79), R(4, F54), R(5, goToO13));
        Flow("Triggered of O35", R(1, F13), R(2, F73), R(3, Save("Triggered of O35")), R(4, goToO52), R(5, F55));
        Flow("Triggered of O37", R(1, F108.Hide), R(2, F65));
        Flow("ItemDropped of O14",
             R(1, Take(S12, droppedItem2)),
             R(2, F15, If(Socket.Matched, 3, 4, 5), If(Socket.PartlyMatched, 6)),
             R(3, F16), R(4, F17), R(5, F110.Show),
             R(6, F50));
        Flow("Triggered of O15", R(1, F18), R(2, goToO41), R(3, F46), R(4, F110.Hide));
        Flow("ItemDropped of O16",
             R(1, Take(S15, droppedItem3)),
             R(2, F19, If(Socket.Matched, 3, 4, 5), If(Socket.PartlyMatched, 6)),
             R(3, F21), R(4, F20), R(5, F111.Show),
             R(6, F49));
        Flow("Triggered of O17", R(1, F22), R(2, F97), R(3, F57), R(4, followerO18), R(5, F111.Hide));
        Flow("Triggered of O19", R(1, F24), R(2, F25), R(3, F112.Hide), R(4, Save("Triggered of O19")));
        Flow("ItemDropped of O20",
             R(1, Take(S23, droppedItem4)),
             R(2, F26, If(Socket.Matched, 3, 4, 5, 6)),
             R(3, F113.Show), R(4, F27), R(5, Save("ItemDropped of O20")), R(6, F29));
        Flow("Triggered of O21", R(1, F114.Hide), R(2, F28), R(3, F30), R(4, F101), R(5, followerO28));
        Flow("Triggered of O27", R(1, F32), R(2, goToNoneAtClasp), R(3, F34), R(4, gogglesOff));
        Flow("Triggered of O29", R(1, F35));
        Flow("Triggered of O39", R(1, F109.Hide), R(2, F36));
        Flow("Triggered of O50", R(1, F41), R(2, F92));
        Flow("Triggered of O45", R(1, F38), R(2, F42), R(3, Save("Triggered of O45")));
        Flow("EntryShown of O5", R(1, F67), R(2, F60, If(Socket.True, 3)), R(3, F31), R(4, F62.True));
        Flow("EntryHidden of O5", R(1, F62.False), R(2, F61, If(Socket.True, 3)), R(3, F59));
        Flow("Triggered of O23", R(1, F45), R(2, F115.Hide), R(3, F66), R(4, Save("Triggered of O23")));
        Flow("Triggered of O46", R(1, F48), R(2, F47), R(3, Save("Triggered of O46")));
        Flow("Tapped of a tumbler", R(1, F51));
        Flow("Received of O14", R(1, F119));
        Flow("Received of O20", R(1, F117));
        Flow("Received of O16", R(1, F118));
    }

    // --- The flows of the nodes' own events, and of the delays -----------------

    private void WireNodeEventFlows()
    {
        Flow("Out of F2", R(1, F3), R(2, Save("Out of F2")));
        Flow("Out of F33",
             R(1, goToNoneAfterOverlay), R(2, F44), R(3, F72), R(4, F37), R(5, F40), R(6, enableInventory), R(7, allowExamination),
             R(8, enableHudControl), R(9, keyWatchOn));
        Flow("Finished of F35", R(1, F77), R(2, F78));
        Flow("Out of F36", R(1, F43), R(2, Save("Out of F36")));
        Flow("Out of F65", R(1, F14), R(2, Save("Out of F65")));
        Flow("Finished of F68", R(1, F69), R(2, F70), R(3, Save("Finished of F68")));
        Flow("Out of F78", R(1, goToNoneAfterNotice), R(2, Save("Out of F78")));
        Flow("Finished of F79", R(1, SaveRequest("F86")));
        Flow("Finished of F80",
             R(1, F63, If(Socket.True, 2), If(Socket.False, 3)),
             R(2, F52), R(3, F64),
             R(4, Save("Finished of F80")), R(5, F58.True));
        Flow("Finished of F81", R(1, goToO30), R(2, F71), R(3, F76));
        Flow("Finished of F92", R(1, F39), R(2, Save("Finished of F92")));
        Flow("Finished of F97", R(1, F23), R(2, Save("Finished of F97")));
        Flow("Finished of F101", R(1, SaveRequest("F102")));
        Flow("Shown of F110", R(1, SaveRequest("F94")));
        Flow("Shown of F111", R(1, SaveRequest("F96")));
        Flow("Started of F34", R(1, followerO29), R(2, F81));
        Flow("Done of F46", R(1, followerO6), R(2, F56), R(3, F80));
        Flow("Done of F71", R(1, F68), R(2, F116.Show));
    }
}
