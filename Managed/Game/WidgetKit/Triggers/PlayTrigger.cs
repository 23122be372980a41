using OrdelEngine;

// What the animation and tween triggers share: the condition that plays
// them, with the forward flag (the message's value, or true for a click),
// the direction and the rules for inactive targets and the end, and the
// receiver told when the played things finish.
public abstract class PlayTrigger : WidgetTrigger
{
    public GameObject receiver;
    public string callbackName;
    public PlayCondition condition = PlayCondition.Click;
    public PlayDirection direction = PlayDirection.Forward;
    public bool restartOnPlay;
    public InactiveRule whenInactive = InactiveRule.Refuse;
    public FinishRule afterFinish = FinishRule.Never;

    protected abstract void Fire(bool forward);

    protected override void Hovered(bool over)
    {
        if (PlayConditions.Fires(condition, PlayCondition.Hover, PlayCondition.HoverOn, PlayCondition.HoverOff, over))
            Fire(over);
    }

    protected override void Pressed(bool pressed)
    {
        if (PlayConditions.Fires(condition, PlayCondition.Press, PlayCondition.PressOn, PlayCondition.PressOff, pressed))
            Fire(pressed);
    }

    protected override void Clicked()
    {
        if (condition == PlayCondition.Click)
            Fire(true);
    }

    protected override void Activated(bool state)
    {
        if (PlayConditions.Fires(condition, PlayCondition.Activation, PlayCondition.ActivationOn, PlayCondition.ActivationOff,
                                 state))
            Fire(state);
    }

    // Whether the finish receiver and message are to be handed on.
    protected bool HasCallback
    {
        get { return receiver != null && !string.IsNullOrEmpty(callbackName); }
    }
}
