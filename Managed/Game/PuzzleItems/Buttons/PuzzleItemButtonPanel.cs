using System;
using System.Collections.Generic;
using OrdelEngine;

// A panel of latching buttons; a tap flips one between in and out. When as many
// are in as the solution has, the panel checks them: armed and right, it is
// solved and they stay in; otherwise they all pop out again. A tap between the
// buttons goes on to the camera.
public class PuzzleItemButtonPanel : PuzzleItem
{
    public List<Component> buttons = new List<Component>();
    public List<Component> solution = new List<Component>();
    public AudioClip pressClip;
    public AudioClip releaseClip;
    public AudioClip successClip;
    public AudioClip failureClip;
    [NonSerialized] public List<Component> pressed = new List<Component>();
    [NonSerialized] public MessageList touches;
    public Vector3 pressDirection;
    public float pressDepth;
    public bool armed;

    public override void Start()
    {
        base.Start();
        // A restore may have pressed the solved buttons in already.
        if (pressed == null)
            pressed = new List<Component>();
        touches = GetComponent<MessageList>();
    }

    public void OnTouchBegan(ControlManagerBase.TouchInfo touch)
    {
        Ray ray;
        if (PuzzleItemTools.ScreenRay(touch.position, out ray))
        {
            for (int i = 0; i < buttons.Count; ++i)
            {
                if (buttons[i] != null && PuzzleItemTools.Hits(buttons[i].collider, ray))
                {
                    Toggle(buttons[i]);
                    return;
                }
            }
        }
        PuzzleItemTools.PassToCamera(touches, touch);
    }

    void Toggle(Component button)
    {
        if (pressed.Remove(button))
        {
            PopOut(button);
            PuzzleItemTools.Play(releaseClip, transform.position);
            return;
        }
        pressed.Add(button);
        button.transform.localPosition += pressDirection * pressDepth;
        PlayAnimation(button, 1f);
        Check();
        PuzzleItemTools.Play(pressClip, transform.position);
    }

    void PopOut(Component button)
    {
        button.transform.localPosition -= pressDirection * pressDepth;
        PlayAnimation(button, -1f);
    }

    // The button's first animation, forward from where it is or backward from its end.
    static void PlayAnimation(Component button, float speed)
    {
        Animation animation = button.GetComponent<Animation>();
        AnimationState state = animation != null ? GameUtil.ScanAnimationStates(animation) : null;
        if (state == null)
            return;
        state.speed = speed;
        if (speed < 0f)
            state.time = state.length;
        animation.Play(state.name);
    }

    void Check()
    {
        if (pressed.Count != solution.Count)
            return;
        if (armed && AllPressed())
        {
            RaiseTriggered();
            PuzzleItemTools.Play(successClip, transform.position);
            return;
        }
        for (int i = 0; i < pressed.Count; ++i)
            PopOut(pressed[i]);
        pressed.Clear();
        PuzzleItemTools.Play(failureClip, transform.position);
    }

    bool AllPressed()
    {
        for (int i = 0; i < solution.Count; ++i)
        {
            if (!pressed.Contains(solution[i]))
                return false;
        }
        return true;
    }

    public void Arm()
    {
        armed = true;
    }

    public override SavableState CreateState()
    {
        return new PuzzleItemButtonPanelState();
    }

    protected override void Save(PuzzleItemState state)
    {
        base.Save(state);
        ((PuzzleItemButtonPanelState)state).armed = armed;
    }

    protected override void Restore(PuzzleItemState state, SavedRecordCheck check)
    {
        base.Restore(state, check);
        armed = ((PuzzleItemButtonPanelState)state).armed;
        if (latched)
            StayIn();
    }

    // Solved, the panel's solution stays in, as it did when it was pressed;
    // restored, it is put in at once, its animations at their end.
    void StayIn()
    {
        if (pressed == null)
            pressed = new List<Component>();
        for (int i = 0; i < solution.Count; ++i)
        {
            Component button = solution[i];
            if (button == null || pressed.Contains(button))
                continue;
            pressed.Add(button);
            button.transform.localPosition += pressDirection * pressDepth;
            Animation animation = button.GetComponent<Animation>();
            AnimationState clip = animation != null ? GameUtil.ScanAnimationStates(animation) : null;
            if (clip == null)
                continue;
            clip.speed = 1f;
            clip.time = clip.length;
            animation.Play(clip.name);
        }
    }
}

public class PuzzleItemButtonPanelState : PuzzleItemState
{
    public bool armed;
}
