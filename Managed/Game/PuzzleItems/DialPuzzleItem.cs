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

    public override void SaveState(SavableState state)
    {
        base.SaveState(state);
        DialPuzzleItemState saved = state as DialPuzzleItemState;
        if (saved != null)
            saved.turnFlag = turnFlag;
    }

    public override void RestoreState(SavableState state, int version)
    {
        base.RestoreState(state, version);
        DialPuzzleItemState saved = state as DialPuzzleItemState;
        if (saved != null)
            SetTurnFlag(saved.turnFlag);
    }
}

public class DialPuzzleItemState : PuzzleItemSecondBaseState
{
    public bool turnFlag;
}
