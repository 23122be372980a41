using OrdelEngine;

// Sends a named message to a target object (or to every object below it)
// on a widget message.
public class TriggerMessage : MonoBehaviour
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
        if ((over && condition == MessageCondition.PointerEnter) || (!over && condition == MessageCondition.PointerLeave))
            Fire();
        hoverShown = over;
    }

    void OnWidgetPress(bool pressed)
    {
        if (enabled && ((pressed && condition == MessageCondition.PressDown) || (!pressed && condition == MessageCondition.PressUp)))
            Fire();
    }

    void OnWidgetClick()
    {
        if (enabled && condition == MessageCondition.Click)
            Fire();
    }

    void OnWidgetDoubleClick()
    {
        if (enabled && condition == MessageCondition.DoubleClick)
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
