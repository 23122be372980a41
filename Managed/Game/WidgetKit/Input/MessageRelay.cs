using OrdelEngine;

// Passes chosen widget messages of its object on to another object.
public class MessageRelay : MonoBehaviour
{
    public GameObject target;
    public bool relayHover;
    public bool relayPress;
    public bool relayClick;
    public bool relayDoubleClick;
    public bool relaySelect;
    public bool relayDrag;
    public bool relayDrop;
    public bool relayInput;
    public bool relaySubmit;

    void Pass(bool flag, string message)
    {
        if (flag && target != null)
            target.SendMessage(message, SendMessageOptions.DontRequireReceiver);
    }

    void Pass(bool flag, string message, object argument)
    {
        if (flag && target != null)
            target.SendMessage(message, argument, SendMessageOptions.DontRequireReceiver);
    }

    void OnWidgetHover(bool over) { Pass(relayHover, UiMessages.Hover, over); }
    void OnWidgetPress(bool pressed) { Pass(relayPress, UiMessages.Press, pressed); }
    void OnWidgetClick() { Pass(relayClick, UiMessages.Click); }
    void OnWidgetDoubleClick() { Pass(relayDoubleClick, UiMessages.DoubleClick); }
    void OnWidgetSelect(bool selected) { Pass(relaySelect, UiMessages.Select, selected); }
    void OnWidgetDrag(Vector2 delta) { Pass(relayDrag, UiMessages.Drag, delta); }
    void OnWidgetDrop(GameObject dropped) { Pass(relayDrop, UiMessages.Drop, dropped); }
    void OnWidgetInput(string text) { Pass(relayInput, UiMessages.Input, text); }
    void OnSubmit() { Pass(relaySubmit, UiMessages.Submit); }
}
