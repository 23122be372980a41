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
        EventWord<SetVisibilityNode>("Event1", "Shown");
        EventWord<SetVisibilityNode>("Out", "Hidden");
        WireSlots();
        WireNodesE1ToE60();
        WireNodesE61ToE138();
        WireNodesE214ToE162();
        WireNodesE216ToE213();
        WireCalls();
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

    private void Opening()
    {
        if (!E163.In(IntroPending))
            return;
        E16.Run();
        E40.Run();
        E17.Run();
        goToO59.Run();
        keyWatchOff.Run();
    }

    private void OutE40()
    {
        goToNoneAfterOverlay.Run();
        E72.Run();
        E75.Run();
    }

    private void DoneE72()
    {
        E2.Run();
        E1.Run();
    }

    private void DoneE1()
    {
        E84.Run();
        E43.Run();
        E45.SetTrue(ref O32EntryArmed);
        E46.Run();
    }

    private void EnteredO32()
    {
        if (!E42.In(O32EntryArmed))
            return;
        E44.SetFalse(ref O32EntryArmed);
        E47.Run();
        E148.Run();
        showIndicatorO1.Run();
        keyWatchOn.Run();
        E3.Run();
    }

    private void TriggeredO11()
    {
        E74.Run();
        hideIndicatorO1.Run();
        goToO43.Run();
        E88.Run();
        E89.Run();
        E122.Run();
    }

    private void OutE88()
    {
        E90.Run();
        E5.Run();
        E73.Run();
        showIndicatorO3.Run();
        E123.Run();
    }

    // --- The key, the keyhole, the panel, the button and the case ----------

    private void TriggeredO10()
    {
        enableInventory.Run();
        E110.PlayWith(SoundClip1);
        hideIndicatorO3.Run();
        E124.Run();
        E82.Run();
        E6.Run();
        E7.Run();
        E165.Hide.Run();
    }

    private void OutE6()
    {
        goToO13.Run();
        E8.Run();
        E9.Run();
        showIndicatorO4.Run();
        E125.Run();
    }

    private void TriggeredO33()
    {
        E10.Run();
        E11.Run();
        goToO31.Run();
        E140.Run();
        E141.Run();
        clearOptionAtLatch.Run();
        hideIndicatorO4.Run();
    }

    private void DroppedOnO12()
    {
        droppedOnO12.Take(DroppedItem1);
        E12.Run();
        if (!E12.Matched)
            return;
        E14.Run();
        E15.Run();
        E168.Show.Run();
        E126.Run();
        E13.Run();
        E127.Run();
        showIndicatorO53.Run();
        E142.SetFalse(ref O12DropFlag);
        E162.Run();
    }

    private void TriggeredO34()
    {
        E18.Run();
        E19.Run();
        goToO62.Run();
        E20.Run();
        hideIndicatorO53.Run();
        showIndicatorO55.Run();
        E182.Run();
        E111.PlayWith(SoundClip2);
    }

    private void TriggeredO35()
    {
        E78.Run();
        E112.PlayWith(SoundClip3);
        E128.Run();
        hideIndicatorO55.Run();
        E21.Run();
        E79.Run();
        E129.Run();
        goToO52.Run();
        E161.Run();
    }

    private void TriggeredO37()
    {
        E120.Run();
        E22.Run();
        E166.Hide.Run();
        E202.Run();
        E130.Run();
    }

    private void OutE120()
    {
        E60.Run();
        E131.Run();
    }

    // --- The goggles -------------------------------------------------------

    private void SwitchedOnFirst()
    {
        E61.In(GogglesFirstOn);
        if (E61.True)
        {
            E62.SetFalse(ref GogglesFirstOn);
            E76.Run();
            E203.Run();
        }
        if (E61.False)
        {
            E144.In(O23Done);
            if (E144.False)
            {
                E145.Run();
                hideHudPanel.Run();
            }
        }
        E132.Run();
    }

    private void OutE76()
    {
        E77.Run();
        E133.Run();
    }

    private void OutE145()
    {
        gogglesOffSecond.Run();
        E213.Run();
    }

    private void SwitchedOffSecond()
    {
        if (E64.In(GogglesFirstOff))
        {
            E65.SetFalse(ref GogglesFirstOff);
            E63.Run();
            E66.Run();
            E205.SetTrue(ref O42ViewPending);
            E67.Run();
        }
        E134.Run();
    }

    private void SwitchedOnThird()
    {
        E138.Run();
        if (E70.In(GogglesPromptActive))
        {
            E71.SetFalse(ref GogglesPromptActive);
            E87.Run();
            E103.Run();
            E216.PlayWith(SoundClip8);
            E210.PlayWith(SoundClip9);
            E211.PlayWith(SoundClip10);
            E208.Run();
            E196.Run();
            setOptionSecond.Run();
        }
        E198.In(O23Done);
        if (E198.True && E117.In(O6AnimationPlayed))
            E39.Run();
        if (E198.False)
            SwitchedOffThird();
    }

    // E199 on O6AnimationPlayed: the tumblers to state 1.
    private void SwitchedOffThird()
    {
        if (E199.In(O6AnimationPlayed))
            E116.Run();
    }

    // --- The window --------------------------------------------------------

    private void EnteredO42()
    {
        if (!E206.In(O42ViewPending))
            return;
        E91.Run();
        E83.Run();
        E207.SetFalse(ref O42ViewPending);
    }

    private void OutE91()
    {
        E80.Run();
        E92.Run();
    }

    private void OutE80()
    {
        E56.Run();
        E51.SetTrue(ref O42ExitArmed);
    }

    private void ExitedO42()
    {
        if (!E58.In(O42ExitArmed))
            return;
        E52.SetFalse(ref O42ExitArmed);
        E49.Run();
        E54.Run();
        E164.SetFalse(ref IntroPending);
        E184.Run();
        E81.Run();
    }

    private void EnteredO40()
    {
        E153.In(O9Collected);
        if (E153.False)
            E104.Run();
    }

    private void EnteredCorner()
    {
        E154.In(O9Collected);
        if (E154.False)
            E105.Run();
    }

    // --- The catches, the blind and the lens ----------------------------------

    private void TriggeredO45()
    {
        E50.Run();
        E57.Run();
        E186.Run();
    }

    private void TriggeredO46()
    {
        E101.Run();
        E100.Run();
        E185.Run();
    }

    private void TriggeredO50()
    {
        E55.Run();
        E176.Run();
    }

    private void FinishedE176()
    {
        E53.Run();
        E187.Run();
    }

    private void TriggeredO39()
    {
        E48.Run();
        E167.Hide.Run();
    }

    private void OutE48()
    {
        E59.Run();
        setOptionFirst.Run();
        E94.Run();
        E155.SetTrue(ref O9Collected);
    }

    private void OutE94()
    {
        E95.Run();
        E96.Run();
        E135.Run();
    }

    private void ExaminedO2()
    {
        examinedItem.Take(ExaminedItem);
    }

    private void ExaminationEndedO2()
    {
        examinedItem.Take(ExaminedItem);
        E98.Run();
        if (!E98.Same)
            return;
        E97.Run();
        E152.Run();
        E188.Run();
        E99.Run();
        E136.Run();
    }

    // --- The levers, the music box and the hatch ------------------------------

    private void DroppedOnO14()
    {
        droppedOnO14.Take(DroppedItem2);
        E23.Run();
        if (E23.Matched)
        {
            E24.Run();
            E25.Run();
            E169.Show.Run();
            E190.Run();
        }
        if (E23.PartlyMatched)
            E107.Run();
    }

    private void TriggeredO15()
    {
        E26.Run();
        goToO41.Run();
        E93.Run();
        E169.Hide.Run();
    }

    private void DoneE93()
    {
        E113.PlayWith(SoundClip4);
        E181.Run();
        E160.Run();
        E115.SetTrue(ref O6AnimationPlayed);
        followerO6First.Run();
        followerO6Second.Run();
    }

    private void FinishedE181()
    {
        if (E156.In(O23Done))
        {
            E157.Run();
            E189.Run();
        }
        gogglesQuery.Run();
        E118.In(GogglesOnAnswer);
        if (E118.True)
        {
            E200.RunWith(GogglesEntryName);
            if (E200.Same)
                E109.Run();
            if (E200.Different)
                E119.Run();
        }
        if (E118.False)
            E119.Run();
    }

    private void DroppedOnO16()
    {
        droppedOnO16.Take(DroppedItem3);
        E27.Run();
        if (E27.Matched)
        {
            E29.Run();
            E28.Run();
            E170.Show.Run();
            E191.Run();
        }
        if (E27.PartlyMatched)
            E106.Run();
    }

    private void TriggeredO17()
    {
        E30.Run();
        E180.Run();
        E86.Run();
        E114.PlayWith(SoundClip5);
        followerO18.Run();
        E170.Hide.Run();
    }

    private void FinishedE180()
    {
        E31.Run();
        E192.Run();
    }

    // --- The cog, the crank and the eyepiece -----------------------------------

    private void TriggeredO19()
    {
        E32.Run();
        E33.Run();
        E171.Hide.Run();
        E158.Run();
        E193.Run();
    }

    private void DroppedOnO20()
    {
        droppedOnO20.Take(DroppedItem4);
        E34.Run();
        if (!E34.Matched)
            return;
        E172.Show.Run();
        E35.Run();
        E194.Run();
        E37.Run();
        E209.Run();
    }

    private void TriggeredO21()
    {
        E173.Hide.Run();
        E36.Run();
        E38.Run();
        E177.Run();
        followerO28.Run();
        E195.Run();
    }

    private void TriggeredO23()
    {
        E85.Run();
        E174.Hide.Run();
        E121.Run();
        E143.SetTrue(ref O23Done);
    }

    private void OutE121()
    {
        goToNoneFirst.Run();
        E68.Run();
        E69.SetTrue(ref GogglesPromptActive);
        clearOption.Run();
        E137.Run();
        E102.Run();
    }

    // --- The clasp and the lid ---------------------------------------------------

    private void TriggeredO27()
    {
        E175.Show.Run();
        goToNoneAtClasp.Run();
        E41.Run();
        gogglesOffFirst.Run();
    }

    private void StartedE41()
    {
        followerO29.Run();
        E179.Run();
    }

    private void FinishedE179()
    {
        goToO30.Run();
        E139.Run();
        E147.Run();
    }

    private void DoneE139()
    {
        E178.Run();
        E214.PlayWith(SoundClip6);
        E215.PlayWith(SoundClip7);
        E183.Run();
        E201.Run();
        E212.Run();
        E197.Run();
    }

    private void TriggeredO29()
    {
        transitionToO60.Run();
        E204.Run();
    }

    private void OutE146()
    {
        goToNoneSecond.Run();
        E159.Run();
    }
}

public class UnnamedGraphEComponent : GraphHost<UnnamedGraphE>
{
    protected override string CompiledVersion
    {
        get { return UnnamedGraphE.Stamp; }
    }

    public bool GogglesFirstOn
    {
        get { return Graph != null && Graph.GogglesFirstOn; }
        set { if (Graph != null) Graph.GogglesFirstOn = value; }
    }

    public bool GogglesFirstOff
    {
        get { return Graph != null && Graph.GogglesFirstOff; }
        set { if (Graph != null) Graph.GogglesFirstOff = value; }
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

    public bool O9Collected
    {
        get { return Graph != null && Graph.O9Collected; }
        set { if (Graph != null) Graph.O9Collected = value; }
    }

    public AudioClip SoundClip8
    {
        get { return Graph != null ? Graph.SoundClip8 : null; }
        set { if (Graph != null) Graph.SoundClip8 = value; }
    }

    public bool IntroPending
    {
        get { return Graph != null && Graph.IntroPending; }
        set { if (Graph != null) Graph.IntroPending = value; }
    }

    public bool O23Done
    {
        get { return Graph != null && Graph.O23Done; }
        set { if (Graph != null) Graph.O23Done = value; }
    }

    public bool O6AnimationPlayed
    {
        get { return Graph != null && Graph.O6AnimationPlayed; }
        set { if (Graph != null) Graph.O6AnimationPlayed = value; }
    }

    public bool O42ViewPending
    {
        get { return Graph != null && Graph.O42ViewPending; }
        set { if (Graph != null) Graph.O42ViewPending = value; }
    }

    public AudioClip SoundClip9
    {
        get { return Graph != null ? Graph.SoundClip9 : null; }
        set { if (Graph != null) Graph.SoundClip9 = value; }
    }

    public AudioClip SoundClip10
    {
        get { return Graph != null ? Graph.SoundClip10 : null; }
        set { if (Graph != null) Graph.SoundClip10 = value; }
    }
}
