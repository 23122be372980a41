using OrdelEngine;

// Plays, reverses or toggles the tweens of a target on a widget message, and
// optionally deactivates the target when they have all ended.
public class TriggerTween : MonoBehaviour
{
    public GameObject target;
    public GameObject receiver;
    public string callbackName;
    public int group;
    public PlayCondition condition = PlayCondition.Click;
    public PlayDirection direction = PlayDirection.Forward;
    public bool restartOnPlay;
    public InactiveRule whenInactive = InactiveRule.Refuse;
    public FinishRule afterFinish = FinishRule.Never;
    public bool toChildren;

    WidgetTween[] playing;
    bool started;
    bool hoverShown;

    void Start()
    {
        started = true;
        if (target == null)
            target = gameObject;
    }

    void OnEnable()
    {
        if (started && hoverShown)
            OnWidgetHover(UICamera.IsHoverLit(gameObject));
    }

    void OnWidgetHover(bool over)
    {
        if (!enabled)
            return;
        if (PlayConditions.Fires(condition, PlayCondition.Hover, PlayCondition.HoverOn, PlayCondition.HoverOff, over))
            Fire(over);
        hoverShown = over;
    }

    void OnWidgetPress(bool pressed)
    {
        if (enabled && PlayConditions.Fires(condition, PlayCondition.Press, PlayCondition.PressOn, PlayCondition.PressOff, pressed))
            Fire(pressed);
    }

    void OnWidgetClick()
    {
        if (enabled && condition == PlayCondition.Click)
            Fire(true);
    }

    void OnActivate(bool state)
    {
        if (enabled &&
            PlayConditions.Fires(condition, PlayCondition.Activation, PlayCondition.ActivationOn, PlayCondition.ActivationOff, state))
            Fire(state);
    }

    void Fire(bool forward)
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
            if (receiver != null && !string.IsNullOrEmpty(callbackName))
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
