using OrdelEngine;

// The second room's graph: the same objects as UnnamedGraphE's room played
// another way (the opening overlay unlocks the views and the inventory at
// once; saves are asked for after each step of the story instead of at
// checkpoints; the goggles' entry decides the tumblers). Its tables are in
// UnnamedGraphFTables.cs; here are its variables and its flows, numbered as
// the graph's tables number them.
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
        EventWord<SetVisibilityNode>("Event1", "Shown");
        EventWord<SetVisibilityNode>("Out", "Hidden");
        WireSlots();
        WireNodesF1ToF52();
        WireNodesF53ToF119();
        WireCalls();
    }

    public bool F34Waiting { get { return F34.Waiting; } }
    public bool F46Waiting { get { return F46.Waiting; } }
    public bool F71Waiting { get { return F71.Waiting; } }

    private void SaveAs(RequestSaveStep workOf)
    {
        SaveNow(workOf.Label);
    }

    // 1: the start signal.
    private void Opening()
    {
        goToO64.Run();
        F9.Run();
        F33.Run();
        F10.Run();
        keyWatchOff.Run();
    }

    // 2-9: the switch, the key, the latch, the keyhole, the panel, the button
    // and the lens case.
    private void TriggeredO11()
    {
        F1.Run();
        F74.Run();
        SaveAs(F82);
    }

    private void TriggeredO10()
    {
        F106.Hide.Run();
        F2.Run();
        F53.PlayWith(SoundClip1);
    }

    private void TriggeredO33()
    {
        F4.Run();
        F5.Run();
        F75.Run();
        SaveAs(F83);
        goToO31.Run();
    }

    private void DroppedOnO12()
    {
        S[6].Take(DroppedItem1);
        F6.Run();
        if (!F6.Matched)
            return;
        F7.Run();
        F8.Run();
        F107.Show.Run();
        SaveAs(F84);
    }

    private void TriggeredO34()
    {
        F11.Run();
        F12.Run();
        F79.Run();
        F54.PlayWith(SoundClip2);
        goToO13.Run();
    }

    private void TriggeredO35()
    {
        F13.Run();
        F73.Run();
        SaveAs(F85);
        goToO52.Run();
        F55.PlayWith(SoundClip3);
    }

    private void TriggeredO37()
    {
        F108.Hide.Run();
        F65.Run();
    }

    // 10-19: the levers, the hatch, the cog and the crank.
    private void DroppedOnO14()
    {
        S[12].Take(DroppedItem2);
        F15.Run();
        if (F15.Matched)
        {
            F16.Run();
            F17.Run();
            F110.Show.Run();
        }
        if (F15.PartlyMatched)
            F50.Run();
    }

    private void TriggeredO15()
    {
        F18.Run();
        goToO41.Run();
        F46.Run();
        F110.Hide.Run();
    }

    private void DroppedOnO16()
    {
        S[15].Take(DroppedItem3);
        F19.Run();
        if (F19.Matched)
        {
            F21.Run();
            F20.Run();
            F111.Show.Run();
        }
        if (F19.PartlyMatched)
            F49.Run();
    }

    private void TriggeredO17()
    {
        F22.Run();
        F97.Run();
        F57.PlayWith(SoundClip5);
        followerO18.Run();
        F111.Hide.Run();
    }

    private void TriggeredO19()
    {
        F24.Run();
        F25.Run();
        F112.Hide.Run();
        SaveAs(F87);
    }

    private void DroppedOnO20()
    {
        S[23].Take(DroppedItem4);
        F26.Run();
        if (!F26.Matched)
            return;
        F113.Show.Run();
        F27.Run();
        SaveAs(F88);
        F29.Run();
    }

    private void TriggeredO21()
    {
        F114.Hide.Run();
        F28.Run();
        F30.Run();
        F101.Run();
        followerO28.Run();
    }

    // 20-24: the clasp, the blind, the lens stand and the catch.
    private void TriggeredO27()
    {
        F32.Run();
        goToNoneAtClasp.Run();
        F34.Run();
        gogglesOff.Run();
    }

    private void StartedF34()
    {
        followerO29.Run();
        F81.Run();
    }

    private void TriggeredO39()
    {
        F109.Hide.Run();
        F36.Run();
    }

    private void TriggeredO50()
    {
        F41.Run();
        F92.Run();
    }

    private void TriggeredO45()
    {
        F38.Run();
        F42.Run();
        SaveAs(F89);
    }

    // 26-29: the goggles' entry, the eyepiece and the other catch.
    private void EntryShownO5()
    {
        F67.Run();
        if (F60.In(Flag1))
            F31.Run();
        F62.SetTrue(ref Flag2);
    }

    private void EntryHiddenO5()
    {
        F62.SetFalse(ref Flag2);
        if (F61.In(Flag1))
            F59.Run();
    }

    private void TriggeredO23()
    {
        F45.Run();
        F115.Hide.Run();
        F66.Run();
        SaveAs(F90);
    }

    private void TriggeredO46()
    {
        F48.Run();
        F47.Run();
        SaveAs(F91);
    }

    // 34-46: what the nodes' own events start, and the delays' polls.
    private void OutF2()
    {
        F3.Run();
        SaveAs(F93);
    }

    private void OutF33()
    {
        goToNoneAfterOverlay.Run();
        F44.Run();
        F72.Run();
        F37.Run();
        F40.Run();
        enableInventory.Run();
        allowExamination.Run();
        enableHudControl.Run();
        keyWatchOn.Run();
    }

    private void FinishedF35()
    {
        F77.Run();
        F78.Run();
    }

    private void OutF36()
    {
        F43.Run();
        SaveAs(F95);
    }

    private void OutF65()
    {
        F14.Run();
        SaveAs(F98);
    }

    private void FinishedF68()
    {
        F69.PlayWith(SoundClip6);
        F70.PlayWith(SoundClip7);
        SaveAs(F99);
    }

    private void OutF78()
    {
        goToNoneAfterNotice.Run();
        SaveAs(F100);
    }

    private void FinishedF80()
    {
        F63.In(Flag2);
        if (F63.True)
            F52.Run();
        if (F63.False)
            F64.Run();
        SaveAs(F103);
        F58.SetTrue(ref Flag1);
    }

    private void FinishedF81()
    {
        goToO30.Run();
        F71.Run();
        F76.Run();
    }

    private void FinishedF92()
    {
        F39.Run();
        SaveAs(F104);
    }

    private void FinishedF97()
    {
        F23.Run();
        SaveAs(F105);
    }

    private void DoneF46()
    {
        followerO6.Run();
        F56.PlayWith(SoundClip4);
        F80.Run();
    }

    private void DoneF71()
    {
        F68.Run();
        F116.Show.Run();
    }
}

public class UnnamedGraphFComponent : GraphHost<UnnamedGraphF>
{
    protected override string CompiledVersion
    {
        get { return UnnamedGraphF.Stamp; }
    }

    public AudioClip SoundClip1
    {
        get { return Graph != null ? Graph.SoundClip1 : null; }
        set { if (Graph != null) Graph.SoundClip1 = value; }
    }

    public AudioClip SoundClip2
    {
        get { return Graph != null ? Graph.SoundClip2 : null; }
        set { if (Graph != null) Graph.SoundClip2 = value; }
    }

    public AudioClip SoundClip3
    {
        get { return Graph != null ? Graph.SoundClip3 : null; }
        set { if (Graph != null) Graph.SoundClip3 = value; }
    }

    public AudioClip SoundClip4
    {
        get { return Graph != null ? Graph.SoundClip4 : null; }
        set { if (Graph != null) Graph.SoundClip4 = value; }
    }

    public AudioClip SoundClip5
    {
        get { return Graph != null ? Graph.SoundClip5 : null; }
        set { if (Graph != null) Graph.SoundClip5 = value; }
    }

    public bool Flag1
    {
        get { return Graph != null && Graph.Flag1; }
        set { if (Graph != null) Graph.Flag1 = value; }
    }

    public AudioClip SoundClip6
    {
        get { return Graph != null ? Graph.SoundClip6 : null; }
        set { if (Graph != null) Graph.SoundClip6 = value; }
    }

    public AudioClip SoundClip7
    {
        get { return Graph != null ? Graph.SoundClip7 : null; }
        set { if (Graph != null) Graph.SoundClip7 = value; }
    }
}
