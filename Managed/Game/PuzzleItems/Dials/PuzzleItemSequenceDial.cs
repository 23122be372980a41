using System.Collections;
using System.Collections.Generic;
using OrdelEngine;

// A combination dial. Reaching the next step's angle plays that step forward
// with a success sound; skipping ahead plays a failure sound and reverses
// all steps so far. The final step solves it and releases the finger. Ticks
// come every 15 degrees, it has no momentum, and its save is the count of
// steps done rather than the angle.
public class PuzzleItemSequenceDial : PuzzleItemSecondBase
{
    public List<SequenceDialStep> steps = new List<SequenceDialStep>();
    public List<AudioClip> tickClips = new List<AudioClip>();
    public AudioClip successClip;
    public AudioClip failureClip;
    public float tolerance = 10f;
    public int stepsDone;

    // The first step whose zone holds the dial's angle, or -1.
    public int StepIndex()
    {
        for (int i = 0; i < steps.Count; ++i)
        {
            if (steps[i] != null && Mathf.Abs(Mathf.DeltaAngle(angle, steps[i].angle)) < tolerance)
                return i;
        }
        return -1;
    }

    public override void Update()
    {
        float before = angle;
        base.Update();
        if (tickClips.Count > 0 && (int)(before / 15f) != (int)(angle / 15f))
            PuzzleItemTools.PlayRandom(tickClips, transform.position);
        int i = StepIndex();
        if (i == -1 || i == stepsDone - 1)
            return;
        if (i == stepsDone)
            DoStep(i);
        else if (i > stepsDone && stepsDone > 0)
            UndoEverything();
    }

    void DoStep(int i)
    {
        ++stepsDone;
        Play(i, true);
        PuzzleItemTools.Play(successClip, transform.position);
        if (stepsDone == steps.Count)
        {
            RaiseTriggered();
            ReleaseTouches();
        }
    }

    void UndoEverything()
    {
        for (int i = 0; i < stepsDone; ++i)
            Play(i, false);
        PuzzleItemTools.Play(failureClip, transform.position);
        stepsDone = 0;
    }

    // Every state of the step's animation from its start forward, or from its end backward.
    void Play(int step, bool forward)
    {
        Animation animation = steps[step] != null ? steps[step].animation : null;
        if (animation == null)
            return;
        foreach (AnimationState state in (IEnumerable)animation)
        {
            state.time = forward ? 0f : state.length;
            state.speed = forward ? 1f : -1f;
        }
        animation.Play();
    }

    public override void OnFreeSpin()
    {
        velocity = 0f;
    }

    public override SavableState CreateState()
    {
        return new PuzzleItemSequenceDialState();
    }

    protected override void Save(PuzzleItemState state)
    {
        base.Save(state);
        ((PuzzleItemSequenceDialState)state).stepsDone = stepsDone;
    }

    // The steps done end in their done poses; a count the dial cannot have
    // (the level changed since the save) keeps the level's, with a warning.
    protected override void Restore(PuzzleItemState state, SavedRecordCheck check)
    {
        base.Restore(state, check);
        PuzzleItemSequenceDialState saved = (PuzzleItemSequenceDialState)state;
        if (!check.InRange("stepsDone", saved.stepsDone, 0, steps.Count))
            return;
        stepsDone = saved.stepsDone;
        for (int i = 0; i < stepsDone; ++i)
            Play(i, true);
    }
}

public class PuzzleItemSequenceDialState : PuzzleItemState
{
    public int stepsDone;
}
