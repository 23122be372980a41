using System.Collections.Generic;
using OrdelEngine;

// The puzzle item of a set of axis sliders and their condition markers:
// while active it shows the markers whose conditions hold, sounds when any
// changed, and is solved while its final marker shows and no slider is held.
// Its state is handed down to its sliders.
public class PuzzleItemSliderGroup : PuzzleItem
{
    public List<PuzzleItemAxisSlider> sliders = new List<PuzzleItemAxisSlider>();
    public List<ConditionMarker> markers = new List<ConditionMarker>();
    public ConditionMarker solvedMarker;
    public AudioClip ambientSound;
    public AudioClip changeSound;
    public AudioSource ambientSource;

    // The ambient source comes after the first activity update, so its loop
    // starts with the next change of the active state.
    public override void Start()
    {
        HandStateDown(state);
        UpdateActivity();
        if (ambientSound != null)
        {
            ambientSource = PuzzleItemTools.LoopSource(gameObject, ambientSound);
            ambientSource.volume = 1f;
        }
    }

    void HandStateDown(int value)
    {
        for (int i = 0; i < sliders.Count; ++i)
        {
            if (sliders[i] != null)
                sliders[i].SetState(value);
        }
    }

    public override void OnStateChanged(int newState)
    {
        HandStateDown(newState);
        UpdateActivity();
    }

    public void UpdateActivity()
    {
        bool active = state == kActive;
        enabled = active;
        if (ambientSource == null)
            return;
        if (active)
            ambientSource.Play();
        else
            ambientSource.Stop();
    }

    // A marker listed before its parent sees the parent as the frame before left it.
    public void Update()
    {
        bool changed = false;
        for (int i = 0; i < markers.Count; ++i)
        {
            if (markers[i] != null && markers[i].Refresh())
                changed = true;
        }
        if (changed)
            PuzzleItemTools.Play(changeSound, transform.position);
        if (solvedMarker != null && solvedMarker.visible && !AnySliderHeld())
            RaiseTriggered();
        else
            RaiseUntriggered();
    }

    bool AnySliderHeld()
    {
        for (int i = 0; i < sliders.Count; ++i)
        {
            if (sliders[i] != null && sliders[i].HasTouches())
                return true;
        }
        return false;
    }
}
