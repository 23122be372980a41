using OrdelEngine;

// Plays, reverses or toggles the tweens of a target on a widget message, and
// optionally deactivates the target when they have all ended.
public class TriggerTween : PlayTrigger
{
    public GameObject target;
    public int group;
    public bool toChildren;

    WidgetTween[] playing;

    protected override void OnStarted()
    {
        if (target == null)
            target = gameObject;
    }

    protected override void Fire(bool forward)
    {
        GameObject go = target != null ? target : gameObject;
        if (!go.active)
        {
            if (whenInactive != InactiveRule.Activate)
                return;
            UiTools.SetActive(go, true);
        }
        playing = toChildren ? go.GetComponentsInChildren<WidgetTween>() : go.GetComponents<WidgetTween>();
        if (playing.Length == 0)
        {
            if (afterFinish != FinishRule.Never)
                UiTools.SetActive(target, false);
            return;
        }
        if (direction == PlayDirection.Backward)
            forward = !forward;
        for (int i = 0; i < playing.Length; ++i)
        {
            WidgetTween tween = playing[i];
            if (tween.groupNumber != group)
                continue;
            if (direction == PlayDirection.Toggle)
                tween.Toggle();
            else
                tween.Play(forward);
            if (restartOnPlay)
                tween.Rewind();
            if (HasCallback)
            {
                tween.finishReceiver = receiver;
                tween.finishMessage = callbackName;
            }
        }
    }

    void Update()
    {
        if (afterFinish == FinishRule.Never || playing == null)
            return;
        bool allAgree = true;
        for (int i = 0; i < playing.Length; ++i)
        {
            WidgetTween tween = playing[i];
            if (tween == null)
                continue;
            if (tween.enabled)
                return;
            if (tween.direction != (int)afterFinish)
                allAgree = false;
        }
        if (allAgree)
            UiTools.SetActive(target, false);
        playing = null;
    }
}
