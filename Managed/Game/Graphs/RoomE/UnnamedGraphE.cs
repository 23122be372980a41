using OrdelEngine;

// The first room's graph: the opening and its timed hints, the key and the
// keyhole, the panel, the button and the lens case, the goggles' first uses,
// the window's hints, the three catches, the lens and its two settings, the
// levers, the hatch, the cog and the crank, the eyepiece, the tumblers and
// the clasp, and the lid's finale. Its tables are in UnnamedGraphETables.cs;
// here are its variables and its flows, each named by its trigger.
public partial class UnnamedGraphE : GraphFrame
{
    public const string Stamp = "1.4.0";

    // The public variables (the host's properties; the graph saver keeps
    // them).
    public bool GogglesFirstOn = true;
    public bool GogglesFirstOff = true;
    public bool O9Collected;
    public bool IntroPending = true;
    public bool O23Done;
    public bool O6AnimationPlayed;
    public bool O42ViewPending;
    public AudioClip SoundClip1, SoundClip2, SoundClip3, SoundClip4, SoundClip5, SoundClip6, SoundClip7, SoundClip8, SoundClip9,
        SoundClip10;

    private bool O32EntryArmed;
    private bool O42ExitArmed;
    private bool GogglesPromptActive;
    private bool O12DropFlag;
    private bool GogglesOnAnswer;
    private string GogglesEntryName = "";
    private GameObject DroppedItem1, DroppedItem2, DroppedItem3, DroppedItem4, ExaminedItem;
    // The goggles' texts, kept for nothing in this graph to read.
#pragma warning disable 414
    private string GoggleEntry1 = "", GoggleEntry2 = "", GoggleEntry3 = "";
#pragma warning restore 414

    public UnnamedGraphE() : base("UnnamedGraphE", LevelNames.RoomE)
    {
        Settings.NamesEventsAsWritten = true;
        WireVariables();
        WireSlots();
        WireNodesE1ToE60();
        WireNodesE61ToE138();
        WireNodesE214ToE162();
        WireNodesE216ToE213();
        WireCalls();
        WireOpeningFlows();
        WirePuzzleFlows();
        WireGogglesFlows();
        WireWindowAndLensFlows();
        WireLeverAndHatchFlows();
        WireClaspAndLidFlows();
    }

    // The delays' waiting flags, in node order.
    public bool E1Waiting { get { return E1.Waiting; } }
    public bool E41Waiting { get { return E41.Waiting; } }
    public bool E72Waiting { get { return E72.Waiting; } }
    public bool E93Waiting { get { return E93.Waiting; } }
    public bool E139Waiting { get { return E139.Waiting; } }
    public bool E204Waiting { get { return E204.Waiting; } }
    public bool E213Waiting { get { return E213.Waiting; } }

    // --- The start signal and its timed chain ------------------------------

    private void WireOpeningFlows()
    {
        Flow("Fired of master",
             R(1, E163, If(Socket.True, 2, 3, 4, 5, 6)),
             R(2, E16), R(3, E40), R(4, E17), R(5, goToO59), R(6, keyWatchOff));
        Flow("Out of E40", R(1, goToNoneAfterOverlay), R(2, E72), R(3, E75));
        Flow("Done of E72", R(1, E2), R(2, E1));
        Flow("Done of E1", R(1, E84), R(2, E43), R(3, E45.True), R(4, E46));
        Flow("Entered of O32",
             R(1, E42, If(Socket.True, 2, 3, 4, 5, 6, 7)),
             R(2, E44.False), R(3, E47), R(4, E148), R(5, showIndicatorO1), R(6, keyWatchOn), R(7, E3));
        Flow("Triggered of O11", R(1, E74), R(2, hideIndicatorO1), R(3, goToO43), R(4, E88), R(5, E89), R(6, E122));
        Flow("Out of E88", R(1, E90), R(2, E5), R(3, E73), R(4, showIndicatorO3), R(5, E123));
    }

    // --- The key, the keyhole, the panel, the button and the case ----------

    private void WirePuzzleFlows()
    {
        Flow("Triggered of O10",
             R(1, enableInventory), R(2, E110), R(3, hideIndicatorO3), R(4, E124), R(5, E82), R(6, E6), R(7, E7),
             R(8, E165.Hide));
        Flow("Out of E6", R(1, goToO13), R(2, E8), R(3, E9), R(4, showIndicatorO4), R(5, E125));
        Flow("Triggered of O33",
             R(1, E10), R(2, E11), R(3, goToO31), R(4, E140), R(5, E141), R(6, clearOptionAtLatch), R(7, hideIndicatorO4));
        Flow("ItemDropped of O12",
             R(1, Take(droppedOnO12, droppedItem1)),
             R(2, E12, If(Socket.Matched, 3, 4, 5, 6, 7, 8, 9, 10, 11)),
             R(3, E14), R(4, E15), R(5, E168.Show), R(6, E126), R(7, E13), R(8, E127), R(9, showIndicatorO53),
             R(10, E142.False), R(11, E162));
        Flow("Triggered of O34",
             R(1, E18), R(2, E19), R(3, goToO62), R(4, E20), R(5, hideIndicatorO53), R(6, showIndicatorO55), R(7, E182),
             R(8, E111));
        Flow("Triggered of O35",
             R(1, E78), R(2, E112), R(3, E128), R(4, hideIndicatorO55), R(5, E21), R(6, E79), R(7, E129), R(8, goToO52),
             R(9, E161));
        Flow("Triggered of O37", R(1, E120), R(2, E22), R(3, E166.Hide), R(4, E202), R(5, E130));
        Flow("Out of E120", R(1, E60), R(2, E131));
    }

    // --- The goggles -------------------------------------------------------

    private void WireGogglesFlows()
    {
        Flow("SwitchedOn of O5 (first)",
             R(1, E61, If(Socket.True, 2, 3, 4), If(Socket.False, 5)),
             R(2, E62.False), R(3, E76), R(4, E203),
             R(5, E144, If(Socket.False, 6, 7)),
             R(6, E145), R(7, hideHudPanel),
             R(8, E132));
        Flow("Out of E76", R(1, E77), R(2, E133));
        Flow("Out of E145", R(1, gogglesOffSecond), R(2, E213));
        Flow("SwitchedOff of O5 (second)",
             R(1, E64, If(Socket.True, 2, 3, 4, 5, 6)),
             R(2, E65.False), R(3, E63), R(4, E66), R(5, E205.True), R(6, E67),
             R(7, E134));
        Flow("SwitchedOn of O5 (third)",
             R(1, E138),
             R(2, E70, If(Socket.True, 3, 4, 5, 6, 7, 8, 9, 10, 11)),
             R(3, E71.False), R(4, E87), R(5, E103), R(6, E216), R(7, E210), R(8, E211), R(9, E208), R(10, E196),
             R(11, setOptionSecond),
             R(12, E198, If(Socket.True, 13), If(Socket.False, "SwitchedOff of O5 (third)")),
             R(13, E117, If(Socket.True, 14)),
             R(14, E39));
        Flow("SwitchedOff of O5 (third)", R(1, E199, If(Socket.True, 2)), R(2, E116));
    }

    // --- The window, the catches, the blind and the lens --------------------

    private void WireWindowAndLensFlows()
    {
        Flow("Entered of O42", R(1, E206, If(Socket.True, 2, 3, 4)), R(2, E91), R(3, E83), R(4, E207.False));
        Flow("Out of E91", R(1, E80), R(2, E92));
        Flow("Out of E80", R(1, E56), R(2, E51.True));
        Flow("Exited of O42",
             R(1, E58, If(Socket.True, 2, 3, 4, 5, 6, 7)),
             R(2, E52.False), R(3, E49), R(4, E54), R(5, E164.False), R(6, E184), R(7, E81));
        Flow("Entered of O40", R(1, E153, If(Socket.False, 2)), R(2, E104));
        Flow("Entered of a corner view", R(1, E154, If(Socket.False, 2)), R(2, E105));
        Flow("Triggered of O45", R(1, E50), R(2, E57), R(3, E186));
        Flow("Triggered of O46", R(1, E101), R(2, E100), R(3, E185));
        Flow("Triggered of O50", R(1, E55), R(2, E176));
        Flow("Finished of E176", R(1, E53), R(2, E187));
        Flow("Triggered of O39", R(1, E48), R(2, E167.Hide));
        Flow("Out of E48", R(1, E59), R(2, setOptionFirst), R(3, E94), R(4, E155.True));
        Flow("Out of E94", R(1, E95), R(2, E96), R(3, E135));
        Flow("ItemExamined of O2", R(1, Take(examinedItem, examinedItemVar)));
        Flow("ExaminationEnded of O2",
             R(1, Take(examinedItem, examinedItemVar)),
             R(2, E98, If(Socket.Same, 3, 4, 5, 6, 7)),
             R(3, E97), R(4, E152), R(5, E188), R(6, E99), R(7, E136));
    }

    // --- The levers, the music box, the hatch, the cog, the crank and the
    // eyepiece --------------------------------------------------------------

    private void WireLeverAndHatchFlows()
    {
        Flow("ItemDropped of O14",
             R(1, Take(droppedOnO14, droppedItem2)),
             R(2, E23, If(Socket.Matched, 3, 4, 5, 6), If(Socket.PartlyMatched, 7)),
             R(3, E24), R(4, E25), R(5, E169.Show), R(6, E190),
             R(7, E107));
        Flow("Triggered of O15", R(1, E26), R(2, goToO41), R(3, E93), R(4, E169.Hide));
        Flow("Done of E93",
             R(1, E113), R(2, E181), R(3, E160), R(4, E115.True), R(5, followerO6First), R(6, followerO6Second));
        Flow("Finished of E181",
             R(1, E156, If(Socket.True, 2, 3)),
             R(2, E157), R(3, E189),
             R(4, gogglesQuery),
             R(5, E118, If(Socket.True, 6), If(Socket.False, 9)),
             R(6, E200, If(Socket.Same, 7), If(Socket.Different, 8)),
             R(7, E109), R(8, E119),
             R(9, E119));
        Flow("ItemDropped of O16",
             R(1, Take(droppedOnO16, droppedItem3)),
             R(2, E27, If(Socket.Matched, 3, 4, 5, 6), If(Socket.PartlyMatched, 7)),
             R(3, E29), R(4, E28), R(5, E170.Show), R(6, E191),
             R(7, E106));
        Flow("Triggered of O17", R(1, E30), R(2, E180), R(3, E86), R(4, E114), R(5, followerO18), R(6, E170.Hide));
        Flow("Finished of E180", R(1, E31), R(2, E192));
        Flow("Triggered of O19", R(1, E32), R(2, E33), R(3, E171.Hide), R(4, E158), R(5, E193));
        Flow("ItemDropped of O20",
             R(1, Take(droppedOnO20, droppedItem4)),
             R(2, E34, If(Socket.Matched, 3, 4, 5, 6, 7)),
             R(3, E172.Show), R(4, E35), R(5, E194), R(6, E37), R(7, E209));
        Flow("Triggered of O21", R(1, E173.Hide), R(2, E36), R(3, E38), R(4, E177), R(5, followerO28), R(6, E195));
        Flow("Triggered of O23", R(1, E85), R(2, E174.Hide), R(3, E121), R(4, E143.True));
        Flow("Out of E121",
             R(1, goToNoneFirst), R(2, E68), R(3, E69.True), R(4, clearOption), R(5, E137), R(6, E102));
        Flow("Received of O14", R(1, E149));
        Flow("Received of O16", R(1, E150));
        Flow("Received of O20", R(1, E151));
        Flow("Tapped of a tumbler", R(1, E108));
    }

    // --- The clasp and the lid ---------------------------------------------------

    private void WireClaspAndLidFlows()
    {
        Flow("Triggered of O27", R(1, E175.Show), R(2, goToNoneAtClasp), R(3, E41), R(4, gogglesOffFirst));
        Flow("Started of E41", R(1, followerO29), R(2, E179));
        Flow("Finished of E179", R(1, goToO30), R(2, E139), R(3, E147));
        Flow("Done of E139", R(1, E178), R(2, E214), R(3, E215), R(4, E183), R(5, E201), R(6, E212), R(7, E197));
        Flow("Triggered of O29", R(1, transitionToO60), R(2, E204));
        Flow("Done of E204", R(1, E146));
        Flow("Out of E146", R(1, goToNoneSecond), R(2, E159));
        Flow("Done of E213", R(1, showHudPanel));
    }
}
