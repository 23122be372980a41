using OrdelEngine;

// Arrow keys and Tab move the input camera's selection to an adjacent widget;
// clicking this one selects its onClick widget.
public class KeyNavigation : MonoBehaviour
{
    public Component onClick;
    public Component onUp;
    public Component onDown;
    public Component onLeft;
    public Component onRight;
    public bool startsSelected;

    void Start()
    {
        if (startsSelected && (UICamera.selection == null || !UICamera.selection.active))
            UICamera.SetSelection(gameObject);
    }

    static void Select(Component c)
    {
        if (c != null)
            UICamera.SetSelection(c.gameObject);
    }

    void OnWidgetClick()
    {
        if (enabled && onClick != null)
            Select(onClick);
    }

    void OnWidgetKey(KeyCode key)
    {
        if (!enabled || !gameObject.active)
            return;
        switch (key)
        {
        case KeyCode.UpArrow: Select(onUp); break;
        case KeyCode.DownArrow: Select(onDown); break;
        case KeyCode.RightArrow: Select(onRight); break;
        case KeyCode.LeftArrow: Select(onLeft); break;
        case KeyCode.Tab:
            if (Input.GetKey(KeyCode.LeftShift) || Input.GetKey(KeyCode.RightShift))
                Select(First(onLeft, onUp, onDown, onRight));
            else
                Select(First(onRight, onDown, onUp, onLeft));
            break;
        }
    }

    static Component First(Component a, Component b, Component c, Component d)
    {
        return a != null ? a : b != null ? b : c != null ? c : d;
    }
}
