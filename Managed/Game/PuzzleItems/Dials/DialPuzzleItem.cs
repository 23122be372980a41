using System;
using OrdelEngine;

// A dial turned by dragging once the lockbox's graph lets it (its saved
// turn flag): until then it refuses the finger. Letting it turn starts its
// second sound, a loop. Let go within the tolerance of its target angle,
// it is solved (the graphs wait for its Triggered).
public class DialPuzzleItem : PuzzleItemSecondBase
{
    public AudioClip secondClip;
    [NonSerialized] public AudioSource secondSource;
    public bool turnFlag;
    public float targetAngle = 90f;
    public float tolerance = 5f;

    public override void Update()
    {
        base.Update();
        if (turnFlag && !IsHeld() && Mathf.Abs(GetTotalAngle() - targetAngle) <= tolerance)
            RaiseTriggered();
    }

    public void SetTurnFlag(bool value)
    {
        turnFlag = value;
        if (value)
            StartSecondSound();
        else
            PuzzleItemTools.Stop(secondSource);
    }

    void StartSecondSound()
    {
        if (secondClip == null)
            return;
        if (secondSource == null)
            secondSource = PuzzleItemTools.LoopSource(gameObject, secondClip);
        if (!secondSource.isPlaying)
        {
            secondSource.volume = 1f;
            secondSource.Play();
        }
    }

    // A flag the graph set by itself starts the sound at the first touch.
    public override void OnTouchBegan(ControlManagerBase.TouchInfo touch)
    {
        if (!turnFlag)
        {
            if (touches != null)
                touches.Release(touch);
            return;
        }
        StartSecondSound();
        base.OnTouchBegan(touch);
    }

    public override SavableState CreateState()
    {
        return new DialPuzzleItemState();
    }

    protected override void Save(PuzzleItemState state)
    {
        base.Save(state);
        ((DialPuzzleItemState)state).turnFlag = turnFlag;
    }

    protected override void Restore(PuzzleItemState state, SavedRecordCheck check)
    {
        base.Restore(state, check);
        SetTurnFlag(((DialPuzzleItemState)state).turnFlag);
    }
}

public class DialPuzzleItemState : PuzzleItemSecondBaseState
{
    public bool turnFlag;
}
