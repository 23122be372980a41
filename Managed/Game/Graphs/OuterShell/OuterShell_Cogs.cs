using System;
using OrdelEngine;

// The cog panel of the outer shell: the master opens and closes it; in
// between the player drops the loose cog and items A to F on their targets,
// works the notched lever, the four movers, the switches, the receptacles,
// the crank and the latch, and the finish trigger hands the panel back.
// Its tables are in OuterShell_CogsTables.cs; here are its variables and
// flows, each flow named for what starts it.
public partial class OuterShell_Cogs : GraphFrame
{
    public const string Stamp = "1.4.0";

    public sealed class LogicEventArgs : EventArgs
    {
    }

    public bool LeverUp;
    public bool ReceptacleOneFilled;
    public bool ReceptacleTwoFilled;
    public bool CrankReady;
    public bool ItemATriggered;
    public bool ItemETriggered;
    public bool ReceptacleHintShown;
    private int NotchReceived;
    private int NotchCopy;

    public OuterShell_Cogs() : base("OuterShell_Cogs", LevelNames.OuterShell)
    {
        WireVariables();
        WireSlots();
        WireNodes();
        WireCalls();
        WireDropFlows();
        WireMechanismFlows();
        WirePanelFlows();
    }

    // The master's two entries.
    public void OpenPanel()
    {
        Input("open");
    }

    public void ClosePanel()
    {
        Input("close");
    }

    // Drops on the ten targets and the cogs taken back.
    private void WireDropFlows()
    {
        for (int k = 1; k <= 4; ++k)
        {
            Slot dropped = DroppedOn("cog socket " + k);
            Flow("cog socket " + k + " dropped",
                 R(1, Take(dropped, EventValue("cog socket " + k))),
                 R(2, MatchOf("cog socket " + k), If(Socket.Matched, 3, 4, 5, 6, 7)),
                 R(3, socketRemoves[k - 1]),
                 R(4, socketOff[k - 1]),
                 R(5, seatedOn[k - 1]),
                 R(6, seatedShow[k - 1]),
                 R(7, node109));
            Flow("cog socket " + k + " dropped alt", R(1, Take(dropped, EventValue("cog socket " + k))));
            Flow("seated cog " + k, R(1, seatedHide[k - 1].Hide), R(2, seatedPickUps[k - 1]));
        }
        Flow("receiver A dropped",
             R(1, Take(DroppedOn("receiver A"), EventValue("receiver A"))),
             R(2, MatchOf("receiver A"), If(Socket.Matched, 3, 4, 5, 6, 7)),
             R(3, node18),
             R(4, node19),
             R(5, receiverADriveOn),
             R(6, receiverALinkedToDriveLink3),
             R(7, node110));
        Flow("receiver B dropped",
             R(1, Take(DroppedOn("receiver B"), EventValue("receiver B"))),
             R(2, MatchOf("receiver B"), If(Socket.Matched, 3, 4, 5, 6)),
             R(3, node55),
             R(4, node151),
             R(5, node53),
             R(6, node56, On("Finished", 7, 8)),
             R(7, node57),
             R(8, node167));
        Flow("receiver C dropped",
             R(1, Take(DroppedOn("receiver C"), EventValue("receiver C"))),
             R(2, MatchOf("receiver C"), If(Socket.Matched, 3, 4, 5), If(Socket.PartlyMatched, 9)),
             R(3, node62),
             R(4, node59),
             R(5, node60, On("Finished", 6, 7, 8)),
             R(6, node61),
             R(7, node65),
             R(8, node111),
             R(9, node64, On("Out", 10, 11)),
             R(10, node189),
             R(11, examineItemC));
        Flow("receiver D dropped",
             R(1, Take(DroppedOn("receiver D"), EventValue("receiver D"))),
             R(2, MatchOf("receiver D"), If(Socket.Matched, 3, 4, 5, 6, 7, 8, 9)),
             R(3, node82),
             R(4, node153),
             R(5, node83),
             R(6, node85),
             R(7, node86),
             R(8, node106),
             R(9, node172));
        Flow("receiver E dropped",
             R(1, Take(DroppedOn("receiver E"), EventValue("receiver E"))),
             R(2, MatchOf("receiver E"), If(Socket.Matched, 3, 4, 5, 6, 7)),
             R(3, node94),
             R(4, node95),
             R(5, receptacle2DriveOn),
             R(6, node155),
             R(7, node173));
        Flow("receiver F dropped",
             R(1, Take(DroppedOn("receiver F"), EventValue("receiver F"))),
             R(2, MatchOf("receiver F"), If(Socket.Matched, 3, 4, 5, 6, 7)),
             R(3, node96),
             R(4, node98),
             R(5, node101),
             R(6, node150),
             R(7, node164));
        foreach (string target in new[] {"receiver A", "receiver B", "receiver C", "receiver D", "receiver E", "receiver F"})
            Flow(target + " dropped alt", R(1, Take(DroppedOn(target), EventValue(target))));
    }

    // The lever, the movers, the finale, the puzzle items and the receptacles.
    private void WireMechanismFlows()
    {
        Flow("notched lever",
             R(1, Copy(notchCopy, notchReceived)),
             R(2, node0, If(Socket.True, 3), If(Socket.False, 6)),
             R(3, node6, If(Socket.Equal, 4, 5)),
             R(4, selectorLinkedToDriveLink1),
             R(5, node1, On("Finished", "lever down")),
             R(6, node5, If(Socket.Equal, 7, 8)),
             R(7, selectorLinkedToDriveLink2),
             R(8, node2, On("Finished", "lever up")));
        Flow("lever down", R(1, node3.False), R(2, driveLink4Off), R(3, driveLink1On), R(4, node112));
        Flow("lever up", R(1, node4.True), R(2, driveLink4On), R(3, driveLink1Off), R(4, node113));
        Flow("mover 0",
             R(1, moverDisabled[0]),
             R(2, node176, After(3, 4)),
             R(3, transitionToV2),
             R(4, node11, After(5)),
             R(5, node12, On("Finished", 6, 7, 8, 9, 10)),
             R(6, node13),
             R(7, node14),
             R(8, node154),
             R(9, moverUnregistered[0]),
             R(10, node157));
        Flow("mover 1",
             R(1, moverDisabled[1]),
             R(2, goToV1),
             R(3, node192, After(5, 6, 7)),
             R(4, moverUnregistered[1]),
             R(5, node20),
             R(6, node190),
             R(7, node69, After(8)),
             R(8, node68, On("Finished", 9, 10, 11, 12, 13)),
             R(9, node21),
             R(10, node103),
             R(11, node121),
             R(12, node193),
             R(13, node162));
        Flow("mover 2",
             R(1, moverDisabled[2]),
             R(2, node72),
             R(3, node71, After(5, 6)),
             R(4, moverUnregistered[2]),
             R(5, goToW3),
             R(6, node77, After(7, 8)),
             R(7, node104),
             R(8, node122, After(9)),
             R(9, node73, On("Finished", 10, 11)),
             R(10, node70),
             R(11, node114));
        Flow("mover 3",
             R(1, moverDisabled[3]),
             R(2, node76),
             R(3, node79, After(5)),
             R(4, moverUnregistered[3]),
             R(5, node182, On("FadedTo", 6, 7)),
             R(6, goQuietlyToV3),
             R(7, node183.FadeBack, On("FadedBack", 8)),
             R(8, node78, After(9, 10, 11, 12, 13)),
             R(9, node126),
             R(10, node185),
             R(11, node127.True),
             R(12, node105),
             R(13, node184, After(14, 15, 16)),
             R(14, goToW5),
             R(15, node145),
             R(16, node115));
        Flow("switch S1", R(1, node15), R(2, switchS2Flag), R(3, node178), R(4, node158));
        Flow("switch S2", R(1, node16), R(2, node198), R(3, node116));
        Flow("hatch H1", R(1, node49), R(2, node50.Hide), R(3, node51), R(4, node52), R(5, node165));
        Flow("released item G", R(1, node99), R(2, node100), R(3, node102.Hide), R(4, node188));
        Flow("flap item 1", R(1, node120), R(2, node174));
        Flow("flap item 2", R(1, moverRegistered[3]), R(2, node117));
        Flow("crank",
             R(1, node124, If(Socket.True, 2, 3), If(Socket.False, 9)),
             R(2, node128),
             R(3, node81, On("Finished", 4, 5, 6, 7, 8)),
             R(4, node80),
             R(5, node152),
             R(6, node186),
             R(7, node187.StopSource),
             R(8, node170),
             R(9, node123, On("Finished", 10)),
             R(10, node125));
        Flow("item A", R(1, node134.True), R(2, node136, If(Socket.True, 3, 4)), R(3, moverRegisteredAtA), R(4, node118));
        Flow("item E", R(1, node135.True), R(2, node137, If(Socket.True, 3, 4)), R(3, moverRegisteredAtE), R(4, node119));
        Flow("latch item",
             R(1, node142),
             R(2, node46.Hide),
             R(3, node47),
             R(4, node196),
             R(5, goToV4),
             R(6, node48),
             R(7, node175));
        Flow("loose cog", R(1, node143), R(2, node194), R(3, node159));
        Flow("item C", R(1, node144), R(2, node169), R(3, node197));
        Flow("compartment item K1", R(1, moverRegistered[2]), R(2, node160));
        Flow("bell item", R(1, node146), R(2, node161));
        Flow("item F", R(1, node147));
        Flow("item B", R(1, node148), R(2, node163));
        Flow("item D", R(1, node149), R(2, node166));
        Flow("pressure triggered", R(1, node58));
        Flow("pressure untriggered", R(1, node195));
        Flow("receptacle 1 placed", R(1, node87.True, Then("receptacle pair test")));
        Flow("receptacle 1 removed", R(1, node87.False, Then("receptacle pair test")));
        Flow("receptacle 2 placed", R(1, node88.True, Then("receptacle pair test")));
        Flow("receptacle 2 removed", R(1, node88.False, Then("receptacle pair test")));
        Flow("receptacle pair test",
             R(1, node89, If(Socket.True, 2), If(Socket.False, 3)),
             R(2, node90, If(Socket.True, 4), If(Socket.False, 3)),
             R(3, node92),
             R(4, node91),
             R(5, node168));
        Flow("receptacle hint", R(1, node180, If(Socket.False, 2, 3)), R(2, node181.True), R(3, node179));
    }

    // Opening, closing and the hand-over.
    private void WirePanelFlows()
    {
        Flow("open",
             R(1, node9),
             R(2, node107, On("Finished", 3, 4, 5, 6, 7, 8, 9, 10, 11, 12)),
             R(3, node7),
             R(4, node8),
             R(5, node10),
             R(6, moverRegistered[0]),
             R(7, node66),
             R(8, node67),
             R(9, node74),
             R(10, node75),
             R(11, node177),
             R(12, node156));
        Flow("close",
             R(1, node131),
             R(2, node133),
             R(3, node129, On("Finished", 4)),
             R(4, node132, On("Finished", 5, 6)),
             R(5, node130.Hide),
             R(6, node191.StopSource));
        Flow("finish trigger", R(1, node108, If(Socket.Started, 2)), R(2, RaiseGraphEvent("raise GraphEvent", DeclaredEvent)));
    }
}
