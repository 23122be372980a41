using OrdelEngine;

// What the station's two graphs hold themselves and a restored station needs
// again, kept in the saved game beside the puzzle items, the inventory and
// the mechanism's clip records: the mechanism's two flags (the bolt's next
// trigger and the final switch hang on them), the crown wheel's hint gate
// (whether a tap has come to it, whether it is open: the release lever
// closes it), and whether the barrier is gone. A restore puts the flags and
// the gate back and redoes what the graphs did once and the level does not
// keep by itself: the key plate's lamp and the final switch's lit slot (the
// bolt driven home), the barrier taken away. On the mechanism graph's host.
public class StationKeeper : SavableBehaviour<StationKeeperState>
{
    // The barrier's count that takes it away (the barrier graph's goal).
    public const int kBarrierGoal = 5;

    public Station_BarrierComponent barrier;
    public PuzzleItem releaseItem;

    Station_Mechanism Mechanism()
    {
        Station_MechanismComponent host = GetComponent<Station_MechanismComponent>();
        return host != null ? host.Graph : null;
    }

    Station_Barrier Barrier()
    {
        return barrier != null ? barrier.Graph : null;
    }

    bool Released()
    {
        return releaseItem != null && releaseItem.IsTriggered();
    }

    protected override void Save(StationKeeperState saved)
    {
        Station_Mechanism mechanism = Mechanism();
        Station_Barrier barrierGraph = Barrier();
        saved.flag1 = mechanism != null && mechanism.Flag1.Value;
        saved.flag2 = mechanism != null && mechanism.Flag2.Value;
        saved.gateEntered = mechanism != null && mechanism.HintGate.Node.Entered;
        saved.gateOpen = mechanism != null && mechanism.HintGate.Node.IsOpen;
        saved.released = Released();
        saved.barrierGone = saved.released || (barrierGraph != null && barrierGraph.Count.Value >= kBarrierGoal);
    }

    // The bolt driven home is the one way flag 2 comes on: it lit the key
    // plate and put the lit material into the switch's slot.
    protected override void Restore(StationKeeperState saved, SavedRecordCheck check)
    {
        Station_Mechanism mechanism = Mechanism();
        if (mechanism != null)
        {
            mechanism.Flag1.Value = saved.flag1;
            mechanism.Flag2.Value = saved.flag2;
            RestoreGate(mechanism.HintGate, saved);
            if (saved.flag2)
            {
                mechanism.LightFirstReceiver.Run();
                mechanism.SetSwitchMaterial.Run();
            }
        }
        Station_Barrier barrierGraph = Barrier();
        if (saved.barrierGone && barrierGraph != null)
            barrierGraph.Removal.Run();
    }

    // A first In without start-open takes the gate's first call and raises
    // nothing; then it opens or closes without raising either.
    static void RestoreGate(CountedGateStep gate, StationKeeperState saved)
    {
        bool open;
        if (saved.gateEntered)
            gate.Node.Enter(false, gate.Count, out open);
        if (saved.gateOpen)
            gate.Node.Open(gate.StartOpen, gate.Count, out open);
        else
            gate.Node.Close(gate.StartOpen, gate.Count, out open);
        if (gate.IsOpen != null)
            gate.IsOpen.Value = open;
    }
}

public class StationKeeperState : SavableState
{
    public bool flag1;
    public bool flag2;
    public bool gateEntered;
    public bool gateOpen;
    public bool released;
    public bool barrierGone;
}
