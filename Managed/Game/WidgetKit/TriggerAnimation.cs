using OrdelEngine;

// Plays an animation through the clip player on a widget message: forward
// on the message's true value (or a click), backward on false.
public class TriggerAnimation : MonoBehaviour
{
    public Animation target;
    public string clipName;
    public GameObject receiver;
    public string callbackName;
    public PlayCondition condition = PlayCondition.Click;
    public PlayDirection direction = PlayDirection.Forward;
    public bool restartOnPlay;
    public bool dropSelection;
    public InactiveRule whenInactive = InactiveRule.Refuse;
    public FinishRule afterFinish = FinishRule.Never;

    bool started;
    bool hoverShown;

    void Start()
    {
        started = true;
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
        if (target == null)
        {
            target = GetComponentInChildren<Animation>();
            if (target == null)
                return;
        }
        if (dropSelection && UICamera.selection == gameObject)
            UICamera.SetSelection(null);
        PlayDirection d = forward ? direction : (PlayDirection)(-(int)direction);
        ClipPlayer player = ClipPlayer.Play(target, clipName, d, whenInactive, afterFinish);
        if (player == null)
            return;
        if (restartOnPlay)
            player.Reset();
        if (receiver != null && !string.IsNullOrEmpty(callbackName))
        {
            player.finishReceiver = receiver;
            player.finishMessage = callbackName;
        }
    }
}
