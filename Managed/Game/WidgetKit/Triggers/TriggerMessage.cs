using OrdelEngine;

// Sends a named message to a target object (or to every object below it)
// on a widget message.
public class TriggerMessage : WidgetTrigger
{
    public enum MessageCondition
    {
        Click,
        PointerEnter,
        PointerLeave,
        PressDown,
        PressUp,
        DoubleClick,
    }

    public GameObject target;
    public string methodName;
    public MessageCondition condition = MessageCondition.Click;
    public bool toChildren;

    protected override void Hovered(bool over)
    {
        if ((over && condition == MessageCondition.PointerEnter) || (!over && condition == MessageCondition.PointerLeave))
            Fire();
    }

    protected override void Pressed(bool pressed)
    {
        if ((pressed && condition == MessageCondition.PressDown) || (!pressed && condition == MessageCondition.PressUp))
            Fire();
    }

    protected override void Clicked()
    {
        if (condition == MessageCondition.Click)
            Fire();
    }

    protected override void DoubleClicked()
    {
        if (condition == MessageCondition.DoubleClick)
            Fire();
    }

    void Fire()
    {
        if (string.IsNullOrEmpty(methodName))
            return;
        if (target == null)
            target = gameObject;
        if (toChildren)
        {
            Transform[] all = target.GetComponentsInChildren<Transform>();
            for (int i = 0; i < all.Length; ++i)
                all[i].gameObject.SendMessage(methodName, gameObject, SendMessageOptions.DontRequireReceiver);
        }
        else
            target.SendMessage(methodName, gameObject, SendMessageOptions.DontRequireReceiver);
    }
}
