// The names of the script messages the input camera sends to the object
// under the pointer; every receiver of the kit implements methods of these
// names. All are sent with no receiver required.
public static class UiMessages
{
    public const string Hover = "OnWidgetHover";             // bool
    public const string Press = "OnWidgetPress";             // bool
    public const string Select = "OnWidgetSelect";           // bool
    public const string Click = "OnWidgetClick";
    public const string DoubleClick = "OnWidgetDoubleClick";
    public const string Drag = "OnWidgetDrag";               // Vector2 motion in pixels
    public const string Drop = "OnWidgetDrop";               // the dropped game object
    public const string Input = "OnWidgetInput";             // typed text
    public const string Key = "OnWidgetKey";                 // KeyCode
    public const string Scroll = "OnWidgetScroll";           // float
    public const string Tooltip = "OnWidgetTooltip";         // bool
    // Sent by text input fields (and relayed by message relays).
    public const string Submit = "OnSubmit";
    public const string InputChanged = "OnInputChanged";
    // A toggle's default notification, handled by its companions and the triggers.
    public const string Activate = "OnActivate";
    // Sent by the string table, with itself as argument, after a language loads.
    public const string Localize = "Localize";
}
