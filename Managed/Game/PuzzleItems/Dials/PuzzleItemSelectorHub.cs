using System;
using OrdelEngine;

// A three-detent selector knob that runs one puzzle of three spring sliders
// (B, D, E), one further item (A) and three panels. Detent and phase together
// give each slider's mode (active, just enabled, or off; see the table below)
// and the visible panels; a touch is refused while a slider that matters in its
// detent is half way along. It is solved when E is solved in the last phase.
public class PuzzleItemSelectorHub : PuzzleItemSecondBase
{
    public enum Position
    {
        Between = 0,
        Detent1 = 1,
        Detent2 = 2,
        Detent3 = 3
    }

    public enum Phase
    {
        First = 0,
        Second = 1,
        Last = 2
    }

    // What each detent does in each phase: a slider and its new state ("D2"),
    // "DA" for D active once A is solved (else enabled), "P2" for the phase.
    // The last column is done after any phase's cell.
    static readonly string[][] kStates = {
        //            phase 0      phase 1         phase 2      then
        new string[] {"B1 D0",     "B0 D0",        "B0 D1",     "E1"},  // between detents
        new string[] {"B1 D0",     "P2 B0 DA",     "B0 DA",     "E1"},  // detent 1
        new string[] {"B2 D0",     "P0 B2 D0",     "B0 D1",     "E1"},  // detent 2
        new string[] {"B1 D0 E2",  "B0 D0 E1",     "B0 D1 E2",  ""},    // detent 3
    };

    // The panels shown in each phase: B's, D's and C.
    static readonly bool[][] kShown = {
        new bool[] {true, false, false},
        new bool[] {false, false, true},
        new bool[] {false, true, false},
    };

    const int kSliderB = 0;
    const int kSliderD = 1;
    const int kSliderE = 2;
    const int kPhase = 3;
    const int kActiveOnceASolved = -1;

    struct Assignment
    {
        public int target;
        public int value;
    }

    // The table read once into assignments: [position][phase or then].
    static readonly Assignment[][][] s_Table = ReadTable();

    public PuzzleItem itemA;
    public PuzzleItemSpringSlider sliderB;
    public VisibilityToggle panelC;
    public PuzzleItemSpringSlider sliderD;
    public PuzzleItemSpringSlider sliderE;
    [NonSerialized] public VisibilityToggle toggleB;
    [NonSerialized] public VisibilityToggle toggleD;
    public float detent1;
    public float detent2;
    public float detent3;
    public float tolerance = 10f;
    public float snapSpeed = 360f;
    public float damping = 0.99f;
    public Position position = Position.Between;
    public Phase phase = Phase.First;

    static Assignment[][][] ReadTable()
    {
        Assignment[][][] table = new Assignment[kStates.Length][][];
        for (int p = 0; p < kStates.Length; ++p)
        {
            table[p] = new Assignment[kStates[p].Length][];
            for (int column = 0; column < kStates[p].Length; ++column)
                table[p][column] = ReadCell(kStates[p][column]);
        }
        return table;
    }

    static Assignment[] ReadCell(string cell)
    {
        string[] words = cell.Split(new char[] {' '}, StringSplitOptions.RemoveEmptyEntries);
        Assignment[] cellAssignments = new Assignment[words.Length];
        for (int i = 0; i < words.Length; ++i)
        {
            string word = words[i];
            Assignment a = new Assignment();
            a.target = "BDEP".IndexOf(word[0]);
            a.value = word[1] == 'A' ? kActiveOnceASolved : word[1] - '0';
            cellAssignments[i] = a;
        }
        return cellAssignments;
    }

    public override void Start()
    {
        base.Start();
        toggleB = sliderB != null ? sliderB.GetComponent<VisibilityToggle>() : null;
        toggleD = sliderD != null ? sliderD.GetComponent<VisibilityToggle>() : null;
        SetItemState(sliderB, kEnabled);
        SetItemState(sliderE, kEnabled);
        SetItemState(sliderD, kDisabled);
        Show(panelC, false);
        Show(toggleD, false);
        if (sliderD != null)
            sliderD.Triggered += OnDTriggered;
        if (itemA != null)
            itemA.Triggered += OnATriggered;
        if (sliderE != null)
            sliderE.Triggered += OnETriggered;
    }

    static void SetItemState(PuzzleItem item, int value)
    {
        if (item != null)
            item.SetState(value);
    }

    static void Show(VisibilityToggle toggle, bool shown)
    {
        if (toggle != null)
            toggle.SetVisible(shown);
    }

    void OnDTriggered(object sender, EventArgs args)
    {
        SetItemState(itemA, kEnabled);
    }

    void OnATriggered(object sender, EventArgs args)
    {
        if (phase == Phase.Last && position == Position.Detent1)
            SetItemState(sliderD, kActive);
    }

    void OnETriggered(object sender, EventArgs args)
    {
        if (phase != Phase.Last)
            return;
        RaiseTriggered();
        SetState(kEnabled);
        SetItemState(sliderE, kEnabled);
    }

    public override void Update()
    {
        base.Update();
        if (IsHeld())
            SetPosition((int)Position.Between);
    }

    // Into the first detent within the tolerance (by the plain difference),
    // else coasting down between them.
    public override void OnFreeSpin()
    {
        for (int i = 1; i <= 3; ++i)
        {
            float g = Detent(i) - angle;
            if (!(Mathf.Abs(g) < tolerance))
                continue;
            SetPosition(FirstDetentAt(Detent(i)));
            float dt = Time.deltaTime;
            velocity = PuzzleItemTools.Sign(g) * snapSpeed;
            if (Mathf.Abs(g) < Mathf.Abs(velocity) * dt)
                velocity = PuzzleItemTools.PerSecond(g, dt);
            return;
        }
        SetPosition((int)Position.Between);
        Damp(damping);
    }

    float Detent(int number)
    {
        return number == 1 ? detent1 : number == 2 ? detent2 : detent3;
    }

    // Two detents at one angle are the first of them.
    int FirstDetentAt(float at)
    {
        for (int i = 1; i < 3; ++i)
        {
            if (Detent(i) == at)
                return i;
        }
        return 3;
    }

    // The table's cell of the position and phase, then its last column.
    public void SetPosition(int p)
    {
        if (p == (int)position)
            return;
        if (p >= 0 && p < s_Table.Length)
        {
            Apply(s_Table[p][(int)phase]);
            Apply(s_Table[p][s_Table[p].Length - 1]);
        }
        position = (Position)p;
    }

    void Apply(Assignment[] cell)
    {
        for (int i = 0; i < cell.Length; ++i)
        {
            int value = cell[i].value;
            if (value == kActiveOnceASolved)
                value = itemA != null && itemA.IsTriggered() ? kActive : kEnabled;
            switch (cell[i].target)
            {
                case kSliderB:
                    SetItemState(sliderB, value);
                    break;
                case kSliderD:
                    SetItemState(sliderD, value);
                    break;
                case kSliderE:
                    SetItemState(sliderE, value);
                    break;
                case kPhase:
                    SetPhase(value);
                    break;
            }
        }
    }

    public void SetPhase(int q)
    {
        if (q == (int)phase)
            return;
        if (q >= 0 && q < kShown.Length)
        {
            Show(toggleB, kShown[q][0]);
            Show(toggleD, kShown[q][1]);
            Show(panelC, kShown[q][2]);
        }
        phase = (Phase)q;
    }

    // Refused while the slider that matters in this detent is half way along.
    public override void OnTouchBegan(ControlManagerBase.TouchInfo touch)
    {
        if (DebugTrigger())
            return;
        if (Refuses())
        {
            if (touches != null)
                touches.Release(touch);
            return;
        }
        base.OnTouchBegan(touch);
    }

    bool Refuses()
    {
        if (position == Position.Detent1 && phase == Phase.Last)
        {
            float f = Fraction(sliderD);
            if (f > 0.99f)
                return false;
            if (f <= 0.01f)
            {
                SetPhase((int)Phase.Second);
                return false;
            }
            return true;
        }
        if (position == Position.Detent2 && phase == Phase.First)
        {
            float f = Fraction(sliderB);
            if (f > 0.99f)
                SetPhase((int)Phase.Second);
            else if (f > 0.01f)
                return true;
            return false;
        }
        return position == Position.Detent3 && Fraction(sliderE) > 0.01f;
    }

    static float Fraction(PuzzleItemSpringSlider slider)
    {
        return slider != null ? slider.GetFraction() : 0f;
    }

    public override SavableState CreateState()
    {
        return new PuzzleItemSelectorHubState();
    }

    protected override void Save(PuzzleItemState state)
    {
        base.Save(state);
        PuzzleItemSelectorHubState saved = (PuzzleItemSelectorHubState)state;
        saved.phase = (int)phase;
        saved.position = (int)position;
    }

    // The linked items and panels restore their own states: the table is not applied.
    protected override void Restore(PuzzleItemState state, SavedRecordCheck check)
    {
        base.Restore(state, check);
        PuzzleItemSelectorHubState saved = (PuzzleItemSelectorHubState)state;
        // The two go together: a phase or a position the hub does not have keeps both.
        if (check.InRange("phase", saved.phase, 0, 2) & check.InRange("position", saved.position, 0, 3))
        {
            phase = (Phase)saved.phase;
            position = (Position)saved.position;
        }
    }
}

public class PuzzleItemSelectorHubState : PuzzleItemSecondBaseState
{
    public int phase;
    public int position;
}
