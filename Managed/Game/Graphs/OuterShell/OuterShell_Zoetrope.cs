using System;
using OrdelEngine;

// The zoetrope of the outer shell: the master presents and stows it; in
// between the player frees the shell items and the zoetrope item with its
// triggers, fills its three receivers, starts its mechanism with the mover,
// stops its emitter, sets its drum spinning, views it through the goggles
// from its eyepiece and frees key item A. Its tables are in
// OuterShell_ZoetropeTables.cs; here are its variables and flows.
public partial class OuterShell_Zoetrope : GraphFrame
{
    public const string Stamp = "1.4.0";

    public sealed class LogicEventArgs : EventArgs
    {
    }

    // The eight flags (only ever set true) and the drum's three clips, which
    // only the host's setters give.
    public bool ZoetropeItemPlaced;
    public bool EmitterStopped;
    public bool ShellItem3Placed;
    public bool DrumRunning;
    public bool ZoetropeReady;
    public bool MoverSequenceDone;
    public bool SlotsActive;
    public bool GogglesMessageSeen;
    public AudioClip DrumLoopClip1, DrumLoopClip2, DrumLoopClip3;

    private GameObject DroppedItemZ1, DroppedItemZ2, DroppedItemZ3;

    public OuterShell_Zoetrope() : base("OuterShell_Zoetrope", LevelNames.OuterShell)
    {
        WireVariables();
        WireSlots();
        WireNodes();
        WireCalls();
        WireEntryFlows();
        WireTriggerFlows();
        WireMechanismFlows();
    }

    public void PresentZoetrope()
    {
        Input("P");
    }

    public void StowZoetrope()
    {
        Input("S");
    }

    private void WireEntryFlows()
    {
        Flow("P",
             R(1, visZ1),
             R(2, transition1),
             R(3, delayZ1, After(5, 6)),
             R(4, gogglesOffAtPresent),
             R(5, animZ1),
             R(6, animZ2, On("Finished", 7, 8, 9, 10, 11)),
             R(7, stateZ3),
             R(8, regZ1),
             R(9, checkpointZ1),
             R(10, viewpointZ1),
             R(11, vpdisableZ2));
        Flow("S",
             R(1, delayZ5, After(2)),
             R(2, animZ12, On("Finished", 3)),
             R(3, animZ11, On("Finished", 4, 5, 6, 7, 8, 9, 10)),
             R(4, vpdisableZ1),
             R(5, viewpointZ2),
             R(6, stateZ11),
             R(7, visZ5.Hide),
             R(8, RaiseGraphEvent("raise GraphEvent", DeclaredEvent)),
             R(9, sourceZ4.StopSource),
             R(10, stopanimZ1));
    }

    // The triggers, the shell items, the zoetrope item and receivers Z1 and Z2.
    private void WireTriggerFlows()
    {
        Flow("trigger 1", R(1, animZ3, On("Finished", 2)), R(2, animZ4, On("Finished", 3, 4)), R(3, stateZ1), R(4, saveZ1));
        Flow("trigger 2", R(1, stateZ17), R(2, stateZ2), R(3, saveZ2));
        Flow("trigger 6", R(1, regZ2), R(2, saveZ3));
        Flow("trigger 3", R(1, animZ5, On("Finished", 2, 3, 4)), R(2, stateZ7), R(3, regZ8), R(4, checkpointZ6));
        Flow("shell item 1", R(1, stateZ13), R(2, checkpointZ2));
        Flow("shell item 2", R(1, regZ6), R(2, saveZ4));
        Flow("shell item 3", R(1, stateZ14), R(2, checkpointZ4));
        Flow("shell item 4", R(1, regZ5), R(2, saveZ5));
        Flow("zoetrope item 1", R(1, regZ3), R(2, saveZ6));
        Flow("zoetrope item 2", R(1, stateZ16), R(2, checkpointZ3));
        Flow("receiver Z1 dropped",
             R(1, Take(itemDroppedOnZ1, droppedItemZ1)),
             R(2, matchZ1, If(Socket.Matched, 3, 4, 5, 6, 7, 8)),
             R(3, visZ2),
             R(4, removeZ1),
             R(5, setboolZ1.True),
             R(6, stateZ4),
             R(7, regZ9),
             R(8, saveZ7));
        Flow("receiver Z1 dropped alt", R(1, Take(itemDroppedOnZ1, droppedItemZ1)));
        Flow("receiver Z1 received", R(1, messageZ2));
        Flow("receiver Z1 triggered", R(1, regZ4), R(2, saveZ8));
        Flow("receiver Z2 dropped",
             R(1, Take(itemDroppedOnZ2, droppedItemZ2)),
             R(2, matchZ2, If(Socket.Matched, 3, 4, 5, 6, 7)),
             R(3, visZ3),
             R(4, stateZ6),
             R(5, removeZ2),
             R(6, stateZ5),
             R(7, saveZ9));
        Flow("receiver Z2 dropped alt", R(1, Take(itemDroppedOnZ2, droppedItemZ2)));
        Flow("receiver Z2 received", R(1, messageZ1));
    }

    // The flows of the mechanism and its stop switch, the cover, receiver Z3,
    // the solved zoetrope, the hint view, the slots and key item A.
    private void WireMechanismFlows()
    {
        Flow("mover",
             R(1, branchZ1, If(Socket.True, 2)),
             R(2, branchZ10, If(Socket.False, 3, 4, 5, 6, 7, 8)),
             R(3, animZ17),
             R(4, animZ16),
             R(5, visZ6),
             R(6, sourceZ2),
             R(7, rvisZ2),
             R(8, delayZ6, After(9)),
             R(9, animZ7, On("Finished", 10, 11, 12, 13)),
             R(10, stateZ8),
             R(11, setboolZ7.True),
             R(12, regZ10),
             R(13, checkpointZ5));
        Flow("stop switch",
             R(1, emitterZ1.Stop),
             R(2, setboolZ3.True),
             R(3, animZ15, On("Finished", 4, 5)),
             R(4, goToViewPoint7),
             R(5, delayZ8, After(6, 7, 8, 9)),
             R(6, animZ14),
             R(7, sourceZ1.StopSource),
             R(8, rvisZ1.Hide),
             R(9, branchZ2, If(Socket.True, 10), If(Socket.False, 11)),
             R(10, branchZ4, If(Socket.True, "ready"), If(Socket.False, 11)),
             R(11, checkpointZ7));
        Flow("cover",
             R(1, delayZ3, If(Socket.Started, 2, 3), After(4, 5, 6, 7, 8, 9, 10, 11)),
             R(2, animZ10),
             R(3, loopZ1),
             R(4, transition2),
             R(5, animZ6),
             R(6, setboolZ2.True),
             R(7, branchZ6, If(Socket.True, 12), If(Socket.False, 13)),
             R(8, loopZ2),
             R(9, sourceZ3),
             R(10, drumFade),
             R(11, loopZ1.Stop),
             R(12, branchZ5, If(Socket.True, "ready"), If(Socket.False, 13)),
             R(13, saveZ1));
        Flow("receiver Z3 dropped",
             R(1, Take(itemDroppedOnZ3, droppedItemZ3)),
             R(2, matchZ3, If(Socket.Matched, 3, 4, 5, 6, 7, 8)),
             R(3, removeZ3),
             R(4, visZ4),
             R(5, raiseReceiverZ3),
             R(6, viewpointZ3),
             R(7, setboolZ4.True),
             R(8, branchZ3, If(Socket.True, 9), If(Socket.False, 10)),
             R(9, branchZ7, If(Socket.True, "ready"), If(Socket.False, 10)),
             R(10, checkpointZ8));
        Flow("receiver Z3 dropped alt", R(1, Take(itemDroppedOnZ3, droppedItemZ3)));
        Flow("ready", R(1, setboolZ5.True), R(2, animZ13), R(3, regZ11), R(4, saveZ2));
        Flow("hint view",
             R(1, branchZ8, If(Socket.False, 2), If(Socket.True, 3)),
             R(2, messageZ3),
             R(3, delayZ4, After(4)),
             R(4, branchZ12, If(Socket.True, 5), If(Socket.False, 6)),
             R(5, gogglesZ1, If(Socket.On, 7), If(Socket.Off, 8)),
             R(6, gogglesZ2, If(Socket.On, 9), If(Socket.Off, 10)),
             R(7, openOverlay1, Then("drum sound test")),
             R(8, openOverlay4, Then("drum sound test")),
             R(9, openOverlay2, Then("drum sound test", 11)),
             R(10, openOverlay3, Then("drum sound test")),
             R(11, setboolZ8.True));
        Flow("drum sound test", R(1, branchZ11, If(Socket.False, 2)), R(2, loopZ3));
        Flow("overlay closed",
             R(1, branchZ9, If(Socket.True, 2), If(Socket.False, 3)),
             R(2, goToNoView),
             R(3, branchZ13, If(Socket.True, 4, 5, 6), If(Socket.False, 10, 11)),
             R(4, gogglesOffAtReveal),
             R(5, goToViewPoint3),
             R(6, delayZ9, After(7)),
             R(7, animZ8, On("Finished", 8, 9, 12)),
             R(8, stateZ9),
             R(9, setboolZ6.True),
             R(10, goToNoView),
             R(11, messageZ4),
             R(12, checkpointZ10));
        Flow("trigger 5",
             R(1, stateZ12),
             R(2, delayZ7, After(3, 4, 5)),
             R(3, gogglesOffAtKey),
             R(4, goToViewPoint5),
             R(5, delayZ2, After(6)),
             R(6, animZ9, On("Finished", 7, 8)),
             R(7, stateZ10),
             R(8, checkpointZ9));
        Flow("key item 1", R(1, regZ7), R(2, saveZ3));
        Flow("key item 2", R(1, stateZ15), R(2, saveZ4));
    }
}
