// Which message plays a clip or a tween (and, for messages with a value,
// whether forward): shared by the animation and tween triggers.
public enum PlayCondition
{
    Click,
    Hover,
    Press,
    HoverOn,
    HoverOff,
    PressOn,
    PressOff,
    Activation,
    ActivationOn,
    ActivationOff,
}

public static class PlayConditions
{
    // Whether the message fires the condition; `forward` is the value.
    public static bool Fires(PlayCondition condition, PlayCondition any, PlayCondition on, PlayCondition off, bool value)
    {
        return condition == any || (value && condition == on) || (!value && condition == off);
    }
}
