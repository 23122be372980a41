using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;
using OrdelEngine;

// The gallery's glue, as the game's graphs would be: it says when each item
// is solved (and the keypad's pattern, the rack's end), asks for a save each
// time, starts the timed challenge when its start button is pressed,
// switches the tilt level on while its view is current, and
// says once the level has restored its saved state what every item holds,
// so a run can be told from the log what the run before left. An item
// solved a second time is an error: each is solved once.
public class GalleryReport : MonoBehaviour
{
    public PuzzleItemPatternKeypad keypad;
    public GearRack rack;
    public PuzzleItem challengeStart;
    public SavableAnimationPlayer challenger;
    public SavableAnimationPlayer challenged;
    public PuzzleItemTiltLevel tiltLevel;
    public ViewPoint tiltLevelView;
    int frames;
    bool rackReported;
    readonly HashSet<PuzzleItem> solved = new HashSet<PuzzleItem>();

    void Start()
    {
        OrdelEngine.Object[] found = FindObjectsOfType(typeof(PuzzleItem));
        for (int i = 0; i < found.Length; ++i)
            ((PuzzleItem)found[i]).Triggered += OnTriggered;
        if (keypad != null)
            keypad.KeyEvent += OnPattern;
        if (rack != null)
            rack.ReachedEnd += OnRackAtItsEnd;
        if (challengeStart != null)
            challengeStart.Triggered += OnChallengeStarted;
        if (tiltLevel != null && tiltLevelView != null)
        {
            tiltLevelView.Entered += OnTiltLevelEntered;
            tiltLevelView.Exited += OnTiltLevelExited;
        }
    }

    void OnTiltLevelEntered(object sender, EventArgs args)
    {
        tiltLevel.SetActive(true);
    }

    void OnTiltLevelExited(object sender, EventArgs args)
    {
        tiltLevel.SetActive(false);
    }

    void OnTriggered(object sender, EventArgs args)
    {
        PuzzleItem item = (PuzzleItem)sender;
        if (!solved.Add(item))
            Debug.LogError("Gallery: " + item.name + " was solved a second time");
        Debug.Log("Gallery: " + item.name + " triggered");
        Save();
    }

    // A pattern opened once is closed: the graphs' way of keeping it done.
    void OnPattern(object sender, PuzzleItemPatternKeypad.SolvedArgs args)
    {
        Debug.Log("Gallery: " + keypad.name + " pattern " + args.Pattern);
        keypad.SetKeyValue(args.Pattern, false);
        Save();
    }

    void OnRackAtItsEnd(object sender, EventArgs args)
    {
        if (rackReported)
            return;
        rackReported = true;
        Debug.Log("Gallery: " + rack.name + " reached its end");
        Save();
    }

    void OnChallengeStarted(object sender, EventArgs args)
    {
        if (challenger != null && challenged != null)
            challenger.PlayEntry(challenged);
    }

    static void Save()
    {
        if (SaveGameManager.instance != null)
            SaveGameManager.instance.RequestSave();
    }

    // The level restores its state in the view manager's first update.
    void Update()
    {
        if (++frames < 2)
            return;
        ReportTheItems();
        enabled = false;
    }

    void ReportTheItems()
    {
        List<string> lines = new List<string>();
        OrdelEngine.Object[] found = FindObjectsOfType(typeof(PuzzleItem));
        for (int i = 0; i < found.Length; ++i)
            lines.Add(Describe((PuzzleItem)found[i]));
        if (rack != null)
            lines.Add(string.Format(CultureInfo.InvariantCulture, "Gallery: {0} at fraction {1:0.00}", rack.name, rack.fraction));
        lines.Sort(StringComparer.Ordinal);
        for (int i = 0; i < lines.Count; ++i)
            Debug.Log(lines[i]);
    }

    static string Describe(PuzzleItem item)
    {
        StringBuilder line = new StringBuilder();
        line.AppendFormat(CultureInfo.InvariantCulture, "Gallery: {0} latched {1} state {2}", item.name, item.IsTriggered(), item.GetState());
        PuzzleItemSecondBase turned = item as PuzzleItemSecondBase;
        if (turned != null)
            line.AppendFormat(CultureInfo.InvariantCulture, " at {0:0}", turned.GetTotalAngle());
        PuzzleItemSelectorHub hub = item as PuzzleItemSelectorHub;
        if (hub != null)
            line.AppendFormat(CultureInfo.InvariantCulture, " in phase {0} at {1}", (int)hub.phase, (int)hub.position);
        PuzzleItemNotchedSlider notched = item as PuzzleItemNotchedSlider;
        if (notched != null)
            line.AppendFormat(CultureInfo.InvariantCulture, " on notch {0}", notched.NearestNotch());
        PuzzleItemNotchedWheel wheel = item as PuzzleItemNotchedWheel;
        if (wheel != null)
            line.AppendFormat(CultureInfo.InvariantCulture, " on notch {0}", wheel.NearestNotch());
        PuzzleItemSpringSlider spring = item as PuzzleItemSpringSlider;
        if (spring != null)
            line.AppendFormat(CultureInfo.InvariantCulture, " at fraction {0:0.00}", spring.GetFraction());
        PuzzleItemAxisSlider axis = item as PuzzleItemAxisSlider;
        if (axis != null)
            line.AppendFormat(CultureInfo.InvariantCulture, " at offset {0:0.00}", axis.GetOffset());
        PuzzleItemCrank crank = item as PuzzleItemCrank;
        if (crank != null)
            line.AppendFormat(CultureInfo.InvariantCulture, " with its load at {0:0.00}", crank.loadTravel);
        PuzzleItemPatternKeypad keys = item as PuzzleItemPatternKeypad;
        if (keys != null)
            line.Append(" with pattern 0 ").Append(keys.patterns.Length > 0 && keys.patterns[0].enabled ? "open" : "closed");
        PuzzleItemSequenceDial sequence = item as PuzzleItemSequenceDial;
        if (sequence != null)
            line.AppendFormat(CultureInfo.InvariantCulture, " with {0} steps done", sequence.stepsDone);
        PuzzleItemTrackNetwork network = item as PuzzleItemTrackNetwork;
        if (network != null && network.shuttle != null)
            line.AppendFormat(CultureInfo.InvariantCulture, " with its shuttle from {0} to {1} at {2:0.00}", network.shuttle.fromNode.name,
                              network.shuttle.toNode.name, network.shuttle.GetPosition());
        return line.ToString();
    }
}
