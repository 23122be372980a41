using OrdelEngine;

// Turns the input camera's messages to its object into calls of callbacks
// that other code added, each with the object that received the message.
public class WidgetEventRelay : MonoBehaviour
{
    public delegate void VoidHandler(GameObject go);
    public delegate void BoolHandler(GameObject go, bool state);
    public delegate void FloatHandler(GameObject go, float delta);
    public delegate void VectorHandler(GameObject go, Vector2 delta);
    public delegate void ObjectHandler(GameObject go, GameObject other);
    public delegate void StringHandler(GameObject go, string text);

    // Free for the code that set the relay up.
    public object userValue;

    public VoidHandler whenSubmit;
    public VoidHandler whenClick;
    public VoidHandler whenDoubleClick;
    public BoolHandler whenHover;
    public BoolHandler whenPress;
    public BoolHandler whenSelect;
    public FloatHandler whenScroll;
    public VectorHandler whenDrag;
    public ObjectHandler whenDrop;
    public StringHandler whenInput;

    public static WidgetEventRelay ForObject(GameObject go)
    {
        WidgetEventRelay relay = go.GetComponent<WidgetEventRelay>();
        if (relay == null)
            relay = go.AddComponent<WidgetEventRelay>();
        return relay;
    }

    public static WidgetEventRelay Get(GameObject go)
    {
        return ForObject(go);
    }

    void OnSubmit()
    {
        if (whenSubmit != null)
            whenSubmit(gameObject);
    }

    void OnWidgetClick()
    {
        if (whenClick != null)
            whenClick(gameObject);
    }

    void OnWidgetDoubleClick()
    {
        if (whenDoubleClick != null)
            whenDoubleClick(gameObject);
    }

    void OnWidgetHover(bool over)
    {
        if (whenHover != null)
            whenHover(gameObject, over);
    }

    void OnWidgetPress(bool pressed)
    {
        if (whenPress != null)
            whenPress(gameObject, pressed);
    }

    void OnWidgetSelect(bool selected)
    {
        if (whenSelect != null)
            whenSelect(gameObject, selected);
    }

    void OnWidgetScroll(float delta)
    {
        if (whenScroll != null)
            whenScroll(gameObject, delta);
    }

    void OnWidgetDrag(Vector2 delta)
    {
        if (whenDrag != null)
            whenDrag(gameObject, delta);
    }

    void OnWidgetDrop(GameObject dropped)
    {
        if (whenDrop != null)
            whenDrop(gameObject, dropped);
    }

    void OnWidgetInput(string text)
    {
        if (whenInput != null)
            whenInput(gameObject, text);
    }
}
